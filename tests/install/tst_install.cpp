// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The installed programs, run as a user runs them: the build is installed into
// a temporary prefix and the programs are started from there, with the
// per-user data folder in a temporary folder and no QUILLMERE_HOME.
#include "settings/Settings.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kWaitMs = 120000;
const QString kDesktopId = QStringLiteral("org.quillmere.Quillmere");

ProgramRun run(
    const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    return runProgram(program, arguments, environment, kWaitMs);
}

// Every file and folder below a folder with its size and time, to show that
// nothing was added to or changed in it.
QStringList treeBelow(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries << QStringLiteral("%1 %2 %3")
                       .arg(QDir(folder).relativeFilePath(info.filePath()))
                       .arg(info.isDir() ? -1 : info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

// Every file below a folder, by its path relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QStringList fileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// A user of the installed programs: a home, a per-user data folder and the
// folder the programs must choose inside it.
class User
{
public:
    User()
    {
        for (const char *name : { "home", "data", "config", "cache" })
            QDir().mkpath(m_dir.filePath(QLatin1String(name)));
    }

    QString programFolder() const { return m_dir.filePath(QStringLiteral("data/Quillmere")); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name :
            { "QUILLMERE_HOME", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_DATA_DIRS" })
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        environment.insert(
            QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral("cache")));
        return environment;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class tst_Install : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void installedTree_holdsFile_data();
    void installedTree_holdsFile();
    void compressedFile_reproducibleGzip_data();
    void compressedFile_reproducibleGzip();
    void manPages_nameTheProjectVersion();
    void components_splitTheInstallWhole();
    void component_holdsFile_data();
    void component_holdsFile();
    void desktopEntry_iconAndWindowClassMatchTheProgram();
    void submitList_namesShippedDirectories_seedsDataFolder();
    void submitPing_storesSettingsInDataFolder();
    void window_showsAndQuits_seedsDataFolder();

private:
    QString installed(const QString &path) const { return m_prefix.filePath(path); }
    // Installs one component into a prefix of its own and returns its files.
    QStringList installComponent(const QString &component, const QString &prefix);
    QString shippedCatalogue() const { return installed("share/quillmere/catalogue"); }

    QTemporaryDir m_prefix;
    QStringList m_prefixTree;
};

void tst_Install::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DESTDIR"));
    const ProgramRun install = run(QStringLiteral(QUILLMERE_CMAKE),
        { "--install", QStringLiteral(QUILLMERE_BUILD_DIR), "--prefix", m_prefix.path() },
        environment);
    QVERIFY2(install.exitCode == 0, install.err.constData());
    m_prefixTree = treeBelow(m_prefix.path());
    QVERIFY(!fileNames(shippedCatalogue()).isEmpty());
}

void tst_Install::installedTree_holdsFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");

    for (const char *program : { "quillmere", "quillmere-submit", "quillmere-catalog" }) {
        const QString name = QLatin1String(program);
        QTest::addRow("bin/%s", program) << "bin/" + name << true;
        QTest::addRow("man page of %s", program) << "share/man/man1/" + name + ".1.gz" << false;
    }
    for (const char *package : { "quillmere", "quillmere-cli" }) {
        const QString folder = "share/doc/" + QLatin1String(package) + "/";
        QTest::addRow("copyright of %s", package) << folder + "copyright" << false;
        QTest::addRow("changelog of %s", package) << folder + "changelog.Debian.gz" << false;
    }
    QTest::newRow("desktop entry") << "share/applications/" + kDesktopId + ".desktop" << false;
    QTest::newRow("metainfo") << "share/metainfo/" + kDesktopId + ".metainfo.xml" << false;
    for (const int size : { 16, 32, 48, 64, 128, 256 }) {
        QTest::addRow("icon %d", size)
            << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kDesktopId)
            << false;
    }
    QTest::newRow("scalable icon")
        << "share/icons/hicolor/scalable/apps/" + kDesktopId + ".svg" << false;
}

void tst_Install::installedTree_holdsFile()
{
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo info(installed(path));
    QVERIFY2(info.isFile(), qPrintable(path));
    QVERIFY(info.size() > 0);
    QCOMPARE(info.isExecutable(), executable);
}

void tst_Install::compressedFile_reproducibleGzip_data()
{
    QTest::addColumn<QString>("path");
    for (const char *page : { "quillmere", "quillmere-submit", "quillmere-catalog" })
        QTest::addRow("%s.1", page) << "share/man/man1/" + QLatin1String(page) + ".1.gz";
    QTest::newRow("changelog") << "share/doc/quillmere/changelog.Debian.gz";
}

// Debian keeps manual pages and changelogs compressed at the highest level
// and without the file's name or time inside (gzip -9n), so two builds of the
// same sources give the same package.
void tst_Install::compressedFile_reproducibleGzip()
{
    QFETCH(QString, path);
    QFile file(installed(path));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray header = file.read(10);
    QCOMPARE(header.size(), 10);
    QCOMPARE(header.left(3), QByteArray("\x1f\x8b\x08")); // gzip, deflate
    QCOMPARE(int(header.at(3)) & 0x08, 0); // no file name
    QCOMPARE(header.mid(4, 4), QByteArray(4, '\0')); // no time
    QCOMPARE(int(header.at(8)), 2); // the slowest, best compression
}

void tst_Install::manPages_nameTheProjectVersion()
{
    for (const char *page : { "quillmere", "quillmere-submit", "quillmere-catalog" }) {
        QProcess gunzip;
        gunzip.start(QStringLiteral("gzip"),
            { "-dc", installed("share/man/man1/" + QLatin1String(page) + ".1.gz") });
        QVERIFY(gunzip.waitForFinished(kWaitMs));
        QCOMPARE(gunzip.exitCode(), 0);
        const QByteArray title = gunzip.readAllStandardOutput().split('\n').value(0);
        QVERIFY2(title.startsWith(".TH ") && title.contains("\"Quillmere " QUILLMERE_VERSION "\""),
            title.constData());
    }
}

QStringList tst_Install::installComponent(const QString &component, const QString &prefix)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DESTDIR"));
    const ProgramRun install = run(QStringLiteral(QUILLMERE_CMAKE),
        { "--install", QStringLiteral(QUILLMERE_BUILD_DIR), "--prefix", prefix, "--component",
            component },
        environment);
    if (install.exitCode != 0)
        qWarning("%s", install.err.constData());
    return filesBelow(prefix);
}

// The two packages are made of the two install components: together they
// hold every installed file, and no file is in both.
void tst_Install::components_splitTheInstallWhole()
{
    QTemporaryDir cliPrefix;
    QTemporaryDir windowPrefix;
    const QStringList cli
        = installComponent(QStringLiteral(QUILLMERE_CLI_COMPONENT), cliPrefix.path());
    const QStringList window
        = installComponent(QStringLiteral(QUILLMERE_WINDOW_COMPONENT), windowPrefix.path());
    QVERIFY(!cli.isEmpty());
    QVERIFY(!window.isEmpty());
    for (const QString &file : cli)
        QVERIFY2(!window.contains(file), qPrintable(file + " is in both components"));
    QStringList both = cli + window;
    both.sort();
    QCOMPARE(both, filesBelow(m_prefix.path()));
}

void tst_Install::component_holdsFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("component");
    const QString cli = QStringLiteral(QUILLMERE_CLI_COMPONENT);
    const QString window = QStringLiteral(QUILLMERE_WINDOW_COMPONENT);
    for (const char *program : { "quillmere-submit", "quillmere-catalog" }) {
        QTest::addRow("%s", program) << "bin/" + QLatin1String(program) << cli;
        QTest::addRow("%s.1", program)
            << "share/man/man1/" + QLatin1String(program) + ".1.gz" << cli;
    }
    QTest::newRow("shipped catalogue")
        << "share/quillmere/catalogue/" + fileNames(shippedCatalogue()).value(0) << cli;
    QTest::newRow("cli copyright") << "share/doc/quillmere-cli/copyright" << cli;
    QTest::newRow("quillmere") << "bin/quillmere" << window;
    QTest::newRow("quillmere.1") << "share/man/man1/quillmere.1.gz" << window;
    QTest::newRow("desktop entry") << "share/applications/" + kDesktopId + ".desktop" << window;
    QTest::newRow("metainfo") << "share/metainfo/" + kDesktopId + ".metainfo.xml" << window;
    QTest::newRow("icon") << "share/icons/hicolor/48x48/apps/" + kDesktopId + ".png" << window;
    QTest::newRow("window copyright") << "share/doc/quillmere/copyright" << window;
}

void tst_Install::component_holdsFile()
{
    QFETCH(QString, path);
    QFETCH(QString, component);
    QTemporaryDir prefix;
    QVERIFY2(installComponent(component, prefix.path()).contains(path), qPrintable(path));
}

void tst_Install::desktopEntry_iconAndWindowClassMatchTheProgram()
{
    QFile entry(installed("share/applications/" + kDesktopId + ".desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = entry.readAll().split('\n');
    // The menu starts the installed program by name, shows the themed icon the
    // window uses, and groups the window (X11 class "Quillmere") under it.
    QVERIFY(lines.contains("Exec=quillmere"));
    QVERIFY(lines.contains("Icon=" + kDesktopId.toLatin1()));
    QVERIFY(lines.contains("StartupWMClass=Quillmere"));
}

void tst_Install::submitList_namesShippedDirectories_seedsDataFolder()
{
    const User user;
    const ProgramRun list = run(installed("bin/quillmere-submit"), { "list" }, user.environment());
    QVERIFY2(list.exitCode == 0, list.err.constData());

    QStringList listed;
    for (const QByteArray &line : list.out.split('\n')) {
        // Kind, name, script file, protocol, last result, its date.
        const QList<QByteArray> columns = line.split('\t');
        if (columns.size() == 6)
            listed << QString::fromUtf8(columns.at(2));
    }
    listed.sort();
    QCOMPARE(listed, fileNames(shippedCatalogue()));
    QCOMPARE(fileNames(user.programFolder() + "/scripts"), fileNames(shippedCatalogue()));
    QCOMPARE(treeBelow(m_prefix.path()), m_prefixTree);
}

void tst_Install::submitPing_storesSettingsInDataFolder()
{
    const User user;
    // The first run seeds the data folder; a directory of this test's own is
    // added to it, so the ping stays on this machine.
    QCOMPARE(run(installed("bin/quillmere-submit"), { "list" }, user.environment()).exitCode, 0);
    LoopbackServer directory;
    directory.setReply({ "HTTP/1.0 200 OK\r\n\r\n",
        "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct><member>"
        "<name>flerror</name><value><boolean>0</boolean></value></member></struct></value>"
        "</param></params></methodResponse>" });
    QFile script(user.programFolder() + "/scripts/automatic_loopback.xml");
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("<script>\r\n<name>Loopback Directory</name>\r\n<location>"
        + directory.url(QStringLiteral("/rpc")).toLatin1() + "</location>\r\n</script>\r\n");
    script.close();

    const QString feed = QStringLiteral("https://example.com/feed.xml");
    const ProgramRun ping = run(installed("bin/quillmere-submit"),
        { "ping", feed, "--name", "Weblog", "--only", "Loopback Directory",
            "--even-if-unreadable" },
        user.environment());
    QVERIFY2(ping.exitCode == 0, ping.err.constData());
    QCOMPARE(directory.requests().size(), 1);
    QCOMPARE(Settings(user.programFolder() + "/settings.dat").recentFeeds(), QStringList { feed });
    QCOMPARE(treeBelow(m_prefix.path()), m_prefixTree);
}

void tst_Install::window_showsAndQuits_seedsDataFolder()
{
    const User user;
    QProcessEnvironment environment = user.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUILLMERE_QUIT_WHEN_SHOWN"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QUILLMERE_EVENT_LOOP_PROBE"), QStringLiteral("1"));

    const ProgramRun window = run(installed("bin/quillmere"), {}, environment);
    QVERIFY2(window.exitCode == 0, window.err.constData());
    QVERIFY2(window.err.contains("quillmere: window shown"), window.err.constData());
    QCOMPARE(fileNames(user.programFolder() + "/scripts"), fileNames(shippedCatalogue()));
    QCOMPARE(treeBelow(m_prefix.path()), m_prefixTree);
}

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_install.moc"
