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
    void desktopEntry_iconAndWindowClassMatchTheProgram();
    void submitList_namesShippedDirectories_seedsDataFolder();
    void submitPing_storesSettingsInDataFolder();
    void window_showsAndQuits_seedsDataFolder();

private:
    QString installed(const QString &path) const { return m_prefix.filePath(path); }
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
        QTest::addRow("man page of %s", program) << "share/man/man1/" + name + ".1" << false;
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
        { "ping", feed, "--name", "Weblog", "--only", "Loopback Directory" }, user.environment());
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
