// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quillmere-submit in the user's language: a person reads German messages
// under a German locale, a program reading --json gets the same English
// whatever the locale.
#include "support/PingDirectory.h"
#include "support/ProgramRun.h"
#include "support/RefusingPort.h"
#include "text/TextFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kWaitMs = 120000;

QByteArray scriptBytes(const QString &name, const QString &location, const QString &more = {})
{
    return QStringLiteral(
        "<script>\r\n<name>%1</name>\r\n<location>%2</location>\r\n%3</script>\r\n")
        .arg(name, location, more)
        .toUtf8();
}

enum class Language { English, German };

// A program folder of its own, run with no display in one language.
class ProgramHome
{
public:
    ProgramHome() { QDir().mkpath(scriptsFolder()); }

    QString scriptsFolder() const { return m_dir.filePath(QStringLiteral("scripts")); }

    bool writeScript(const QString &fileName, const QByteArray &bytes) const
    {
        return writeFileBytes(scriptsFolder() + QLatin1Char('/') + fileName, bytes);
    }

    ProgramRun run(const QStringList &arguments, Language language) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_MESSAGES" })
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("QUILLMERE_HOME"), m_dir.path());
        const bool german = language == Language::German;
        environment.insert(QStringLiteral("LANGUAGE"), german ? QStringLiteral("de") : QString());
        environment.insert(QStringLiteral("LC_ALL"),
            german ? QStringLiteral("de_DE.UTF-8") : QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("LANG"),
            german ? QStringLiteral("de_DE.UTF-8") : QStringLiteral("C.UTF-8"));
        return runProgram(QStringLiteral(QUILLMERE_SUBMIT), arguments, environment, kWaitMs);
    }

private:
    QTemporaryDir m_dir;
};

// How long each directory took is the one thing two runs never share.
QByteArray withoutTimes(QByteArray json)
{
    static const QRegularExpression seconds(QStringLiteral("\"seconds\":[-+.0-9eE]+"));
    return QString::fromUtf8(json).replace(seconds, QStringLiteral("\"seconds\":0")).toUtf8();
}

} // namespace

class tst_CommandLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void german_messagesForAPerson_data();
    void german_messagesForAPerson();
    void json_sameEnglishInEveryLanguage_data();
    void json_sameEnglishInEveryLanguage();

private:
    // Which directories a row's catalogue holds.
    enum Scripts { None = 0, Ok = 1, Failing = 2, Refused = 4, Unknown = 8 };
    void writeScripts(const ProgramHome &home, int scripts) const;
    void addRows();

    QTemporaryDir m_records;
    ExternalServer m_okPing;
    ExternalServer m_failPing;
    RefusingPort m_refusing;
    QString m_noFeed; // an address where no feed comes from
};

void tst_CommandLanguage::initTestCase()
{
    QVERIFY(QFileInfo(QStringLiteral(QUILLMERE_SUBMIT)).isExecutable());
    QVERIFY(m_refusing.port() != 0);
    QVERIFY(startPingDirectory(m_okPing, m_records, QStringLiteral("ok")));
    QVERIFY(startPingDirectory(m_failPing, m_records, QStringLiteral("fail")));
    m_noFeed = QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(m_refusing.port());
}

void tst_CommandLanguage::writeScripts(const ProgramHome &home, int scripts) const
{
    if (scripts & Ok)
        QVERIFY(home.writeScript(QStringLiteral("automatic_ok.xml"),
            scriptBytes(QStringLiteral("Ok Dir"), m_okPing.baseUrl() + QStringLiteral("/RPC2"))));
    if (scripts & Failing)
        QVERIFY(home.writeScript(QStringLiteral("automatic_fail.xml"),
            scriptBytes(
                QStringLiteral("Fail Dir"), m_failPing.baseUrl() + QStringLiteral("/RPC2"))));
    if (scripts & Refused)
        QVERIFY(home.writeScript(QStringLiteral("automatic_refused.xml"),
            scriptBytes(QStringLiteral("Refused Dir"),
                QStringLiteral("http://127.0.0.1:%1/").arg(m_refusing.port()))));
    if (scripts & Unknown)
        QVERIFY(home.writeScript(QStringLiteral("automatic_pigeon.xml"),
            scriptBytes(QStringLiteral("Pigeon Dir"), QStringLiteral("http://127.0.0.1/"),
                QStringLiteral("<protocol>carrier-pigeon</protocol>\r\n"))));
}

// The feed is never there: the pings name the weblog themselves, and the
// run says in the user's language why the feed is not used.
void tst_CommandLanguage::addRows()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("scripts");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    const QByteArray noFeed = m_noFeed.toUtf8();
    const QByteArray feedUnread = "quillmere-submit: der Feed " + noFeed
        + " kann nicht gelesen werden: Verbindung abgelehnt; erweiterte Pings nennen den Feed als "
          "Website\n";
    QTest::newRow("ping taken") << QStringList { "ping", m_noFeed, "--name", "Weblog", "--no-save",
        "--even-if-unreadable" } << int(Ok)
                                << 0
                                << QByteArray(
                                       "ok Ok Dir\n1 Verzeichnis: 1 angenommen, 0 fehlgeschlagen\n")
                                << feedUnread;
    // The directory's own words and every name stay as they came.
    QTest::newRow("ping failed")
        << QStringList { "ping", m_noFeed, "--name", "Weblog", "--no-save", "--even-if-unreadable" }
        << int(Failing | Refused)
        << 1
        // The first word stays English, so a script can match it in any language.
        << QByteArray("fail Fail Dir: Ping failed\n"
                      "fail Refused Dir: Verbindung abgelehnt\n"
                      "2 Verzeichnisse: 0 angenommen, 2 fehlgeschlagen\n")
        << feedUnread;
    // The columns are for programs and stay as they are; why a directory
    // cannot run is for the person.
    QTest::newRow("list")
        << QStringList { "list" } << int(Ok | Unknown) << 0
        << QByteArray("automatic\tOk Dir\tautomatic_ok.xml\tping\t\t\n"
                      "automatic\tPigeon Dir\tautomatic_pigeon.xml\tcarrier-pigeon\t\t\n")
        << QByteArray("quillmere-submit: Pigeon Dir (automatic_pigeon.xml) nicht ausführbar: "
                      "unbekanntes Protokoll „carrier-pigeon“\n");
}

void tst_CommandLanguage::german_messagesForAPerson_data()
{
    addRows();
    QTest::newRow("usage error")
        << QStringList { "ping", m_noFeed, "--jobs", "0" } << int(None) << 2 << QByteArray()
        << QByteArray("quillmere-submit: --jobs nimmt eine ganze Zahl von 1 bis 64 an, nicht "
                      "„0“\nSiehe „quillmere-submit ping --help“.\n");
    QTest::newRow("empty catalogue") << QStringList { "list" } << int(None) << 3 << QByteArray()
                                     << QByteArray("quillmere-submit: keine Verzeichnisse im "
                                                   "Katalog ");
    QTest::newRow("help") << QStringList { "--help" } << int(None) << 0
                          << QByteArray(
                                 "Aufruf:\n  quillmere-submit COMMAND [options]\n\nBefehle:\n"
                                 "  ping          jedem automatischen Verzeichnis")
                          << QByteArray();
}

void tst_CommandLanguage::german_messagesForAPerson()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, scripts);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    ProgramHome home;
    writeScripts(home, scripts);

    const ProgramRun german = home.run(arguments, Language::German);
    QCOMPARE(german.exitCode, exitCode);
    // The usage and the help go on for many lines, and an empty catalogue is
    // named by its folder: those rows give how the text starts.
    const bool whole = exitCode != 2 && exitCode != 3 && !arguments.contains("--help");
    if (whole) {
        QCOMPARE(german.out, out);
        QCOMPARE(german.err, err);
    } else {
        QVERIFY2(german.out.startsWith(out), german.out.constData());
        QVERIFY2(german.err.startsWith(err), german.err.constData());
    }

    // The same run in English tells the same in English.
    const ProgramRun english = home.run(arguments, Language::English);
    QCOMPARE(english.exitCode, exitCode);
    QVERIFY(english.out + english.err != german.out + german.err);
    QVERIFY2(!QString::fromUtf8(english.out + english.err)
                  .contains(QRegularExpression(QStringLiteral("[äöüß„]|Verzeichnis|Aufruf"))),
        english.err.constData());
}

void tst_CommandLanguage::json_sameEnglishInEveryLanguage_data()
{
    addRows();
}

void tst_CommandLanguage::json_sameEnglishInEveryLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, scripts);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, err);
    ProgramHome home;
    writeScripts(home, scripts);
    arguments << QStringLiteral("--json");

    const ProgramRun english = home.run(arguments, Language::English);
    const ProgramRun german = home.run(arguments, Language::German);
    QCOMPARE(english.exitCode, exitCode);
    QCOMPARE(german.exitCode, exitCode);
    QVERIFY(!english.out.isEmpty());
    QCOMPARE(withoutTimes(german.out), withoutTimes(english.out));
    // Standard error is still for a person (a list for programs has none).
    QVERIFY2(german.err.isEmpty() || german.err == err, german.err.constData());
}

QTEST_GUILESS_MAIN(tst_CommandLanguage)
#include "tst_commandlanguage.moc"
