// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quillmere-submit run as a deploy script runs it: a separate process, its own
// program folder, no display, real directories on loopback.
#include "catalogue/UpdateFile.h"
#include "settings/Settings.h"
#include "support/ExternalServer.h"
#include "support/LoopbackServer.h"
#include "support/PingDirectory.h"
#include "support/ProgramRun.h"
#include "support/RefusingPort.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <memory>
#include <vector>

#include <csignal>
#include <sys/types.h>

namespace {

// Two minutes, as an upper limit for each wait. The waits return as soon as their event comes, so
// a passing test does not spend it; it bounds how long a hanging program can hold up the test.
constexpr int kWaitMs = 120000;

// A program started and left running, to be signalled; killed if the test
// ends first.
class RunningProgram
{
public:
    // The spy is connected to the process before start() is called, so an end that follows at once
    // is still recorded. The constructor reports no failure: callers find out through isRunning()
    // or signal().
    RunningProgram(const QStringList &arguments, const QProcessEnvironment &environment)
        : m_finished(&m_process, &QProcess::finished)
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(QUILLMERE_SUBMIT), arguments);
        m_process.waitForStarted(kWaitMs);
    }
    ~RunningProgram()
    {
        // Waiting after the kill lets the process be gone before QProcess is destroyed, which
        // would otherwise warn about a process still running. A program that has ended already is
        // left alone.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // What the program has written to standard output so far.
    QByteArray outputSoFar()
    {
        // Reading drains the process's buffer, so the pieces are collected in m_out. Each call
        // therefore returns the output from its start, and a test can poll this in a loop and
        // still compare the whole text at the end.
        m_out += m_process.readAllStandardOutput();
        return m_out;
    }
    bool signal(int signalNumber) const
    {
        // The running check has to come first: processId() is 0 once the process has ended, and
        // kill() with 0 would signal the test's own process group.
        return isRunning() && ::kill(pid_t(m_process.processId()), signalNumber) == 0;
    }
    // What a program that ended too early said, for the failure message.
    QByteArray earlyEnd()
    {
        return "ended early with status " + QByteArray::number(m_process.exitCode()) + ": "
            + m_process.readAllStandardOutput() + m_process.readAllStandardError();
    }
    // Like runProgram: -1 when it crashed, was ended by a signal, or did not
    // end in time.
    ProgramRun waitForEnd()
    {
        ProgramRun result;
        // The wait turns the event loop, so the loopback servers in this process keep answering
        // while the program winds down. It counts a finish that arrives during the call, so go
        // straight from signal() to here without turning the loop in between.
        if (!m_finished.wait(kWaitMs))
            return result;
        // QProcess gives a meaningful exit code just for a normal exit. Death by an unhandled
        // signal counts as a crash, so a test that expects 130 also proves that the program caught
        // SIGINT and left by itself.
        if (m_process.exitStatus() == QProcess::NormalExit)
            result.exitCode = m_process.exitCode();
        // Goes through outputSoFar() so that what was read while polling is part of the result as
        // well.
        result.out = outputSoFar();
        result.err = m_process.readAllStandardError();
        return result;
    }

private:
    // Has to stay above m_finished: members are built in this order, the spy connects to the
    // process in its constructor, and it is destroyed before the process.
    QProcess m_process;
    QSignalSpy m_finished;
    QByteArray m_out;
};

// Plain text: the feed's details reach the directories as the feed spells them.
const QString kFeedTitle = QStringLiteral("Ann's Notes");
// initTestCase() puts these values into feed.xml without escaping, so a value with "&" or "<"
// would make the feed ill-formed. The expected texts of the details test spell the same values out
// and have to change along with them.
const QString kFeedDescription = QStringLiteral("Short notes");
const QString kFeedKeywords = QStringLiteral("notes, daily");

// A file that cannot be opened and an empty one both give an empty array, so a comparison proves
// something just where the expected content is not empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every line of out as a JSON object; false when any line is something else.
bool jsonLines(const QByteArray &out, QList<QJsonObject> *objects)
{
    // Clearing first lets a test hand in the same list for one run after another. When the
    // function returns false, the list holds the objects read before the bad line.
    objects->clear();
    // "a\nb\n" splits into "a", "b" and "": the empty last piece proves the closing line feed, and
    // the loop stops short of it. Empty output gives a single empty piece and passes with no
    // objects, so callers also check how many they got.
    const QList<QByteArray> lines = out.split('\n');
    if (lines.isEmpty() || !lines.last().isEmpty())
        return false; // the output ends with a line feed
    for (int i = 0; i + 1 < lines.size(); ++i) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(lines.at(i), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return false;
        objects->append(document.object());
    }
    return true;
}

// The text in more goes inside the script element after the location, which is where tests add a
// protocol, a post template or subs. Nothing is escaped, so the caller passes text that is valid
// XML. The three-argument arg() substitutes in one pass, so a "%1" inside a name or location would
// stay as it is. Characters beyond Latin-1 would be lost.
QByteArray scriptBytes(const QString &name, const QString &location, const QString &more = {})
{
    return QStringLiteral(
        "<script>\r\n<name>%1</name>\r\n<location>%2</location>\r\n%3</script>\r\n")
        .arg(name, location, more)
        .toLatin1();
}

// A program folder of its own: scripts/, and settings.dat once written.
class ProgramHome
{
public:
    // Makes the scripts folder and nothing else. The settings file and the cache folder are left
    // out, so a test can take their existence afterwards as the program's doing.
    ProgramHome() { QDir().mkpath(scriptsFolder()); }

    QString path() const { return m_dir.path(); }
    QString scriptsFolder() const { return m_dir.filePath(QStringLiteral("scripts")); }
    QString settingsFile() const { return m_dir.filePath(QStringLiteral("settings.dat")); }
    // A path, not a promise that the folder exists. Tests check that it is absent to show that a
    // run ended before it began to send, and find saved reply pages in it.
    QString cacheFolder() const { return m_dir.filePath(QStringLiteral("Cache")); }

    bool writeScript(const QString &fileName, const QByteArray &bytes) const
    {
        return writeFileBytes(scriptsFolder() + QLatin1Char('/') + fileName, bytes);
    }

    // Runs quillmere-submit in this folder with no display at all; the
    // event loop keeps turning meanwhile, so peers in this process answer.
    ProgramRun run(const QStringList &arguments, const QString &outputFile = {}) const
    {
        return runProgram(
            QStringLiteral(QUILLMERE_SUBMIT), arguments, environment(), kWaitMs, outputFile);
    }

    // Starts from the test's own environment, so that search paths and the like still reach the
    // program, then takes out what could lead it to a display. QUILLMERE_HOME points it at this
    // temporary folder in place of a real one. Tests that start a RunningProgram use this as well,
    // so both ways of running see the same surroundings.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("QUILLMERE_HOME"), path());
        return environment;
    }

private:
    // Removed together with the object, so settings, scripts and cached pages have to be looked at
    // while the ProgramHome is still alive.
    QTemporaryDir m_dir;
};

} // namespace

// The servers and their folders are shared by the tests, while each test function makes its own
// ProgramHome. Settings and catalogues therefore do not carry over, but recorded pings,
// posted.json and files added to the feed folder do, and tests that read those have to allow for
// what earlier ones left.
class tst_submitcommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void ping_json_outcomesRowsAndExitStatus_data();
    void ping_json_outcomesRowsAndExitStatus();
    void ping_plainOutputWithoutDisplay_lineADirectoryAndSummary();
    void ping_groupScript_oneRequestAndCoveredEntryCountsAsAccepted();
    void ping_weblogName_givenOrFeedTitle_data();
    void ping_weblogName_givenOrFeedTitle();
    void submit_formAndRejection_fieldsFromOptionsOrFeed_data();
    void submit_formAndRejection_fieldsFromOptionsOrFeed();
    void settings_noSaveLeavesNoFileAndNormalRunStoresFeed();
    void nothingToRun_clearMessageAndStatus3_data();
    void nothingToRun_clearMessageAndStatus3();
    void usageError_oneLineAndHintAndStatus2_data();
    void usageError_oneLineAndHintAndStatus2();
    void helpAndVersion_onStandardOutput();
    void details_printsWhatASubmissionTakes_data();
    void details_printsWhatASubmissionTakes();
    void details_noFeed_reasonAndStatus3_data();
    void details_noFeed_reasonAndStatus3();
    void ping_homePage_pingsTheFeedItNames();
    void list_kindsAndFormats_data();
    void list_kindsAndFormats();
    void protocols_listedRunAndUnknownNeverSent();
    void unusableScript_listedWithReasonAndNeverRun();
    void update_fromNginx_scriptsWrittenAndMessagePrinted();
    void binary_loadsNoWindowModule();
    void indexNowKey_madeSavedOnceAndPrintedWithItsFile();
    void ping_indexNowWithoutUsableKey_skippedAndHowToMakeOne_data();
    void ping_indexNowWithoutUsableKey_skippedAndHowToMakeOne();
    void ping_extendedPingAndIndexNow_feedPagesReachBoth();
    void ping_feedNamingHubs_selfPublishedToNamedHubsOthersSkipped_data();
    void ping_feedNamingHubs_selfPublishedToNamedHubsOthersSkipped();
    void ping_feedUnreadable_hubsLeftOutRestSent();
    void ping_failures_jsonReasonTellsThemApart();
    void ping_tenRunsAtOnce_everyFeedKept();
    void output_fullDisk_status1AndWhy_data();
    void output_fullDisk_status1AndWhy();
    void ping_lineOutWhileNextDirectoryStillWaited_data();
    void ping_lineOutWhileNextDirectoryStillWaited();
    void interrupted_resultsHeldBehindSlowOneStillPrinted_data();
    void interrupted_resultsHeldBehindSlowOneStillPrinted();
    void interrupted_whileReadingFeed_summaryOfNothingSent();

private:
    void writePingScripts(const ProgramHome &home) const;
    void writeFormScripts(const ProgramHome &home) const;

    // The shared ping directories record the calls they get here, under the names "ok" and "fail".
    // Tests read them back with recordedPings().
    QTemporaryDir m_records;
    ExternalServer m_okPing;
    ExternalServer m_failPing;
    ExternalServer m_php;
    ExternalServer m_feeds;
    // Served by the PHP server, which also leaves posted.json here for the submit test to read.
    QTemporaryDir m_site;
    QTemporaryDir m_feedRoot;
    // Supplies the address for a refused connection, both as a feed that cannot be read and as a
    // directory that cannot be reached.
    RefusingPort m_refusing;
    QString m_feedUrl;
    QString m_refusedUrl;
};

// Starts the servers that the tests share. Qt Test runs no test function when a check in here
// fails, so the tests can rely on the servers being up and the addresses being filled in.
void tst_submitcommand::initTestCase()
{
    QVERIFY(QFileInfo(QStringLiteral(QUILLMERE_SUBMIT)).isExecutable());
    QVERIFY(startPingDirectory(m_okPing, m_records, QStringLiteral("ok")));
    QVERIFY(startPingDirectory(m_failPing, m_records, QStringLiteral("fail")));

    // The variable has to name the source folder; when it is unset the path starts at "/tests" and
    // the copies below fail.
    const QString php = qEnvironmentVariable("QUILLMERE_SOURCE_DIR")
        + QStringLiteral("/tests/submit/fixtures/php/");
    // The pages run from copies in a temporary folder, so what a submission writes next to them
    // stays out of the source folder.
    for (const char *page : { "form.php", "already.php" })
        QVERIFY(QFile::copy(php + QLatin1String(page), m_site.filePath(QLatin1String(page))));
    QVERIFY(m_php.startPhp(m_site.path()));

    // The closing <keywords> element is where the third field of a submission comes from when
    // --keywords is not given.
    const QString feed = QStringLiteral("<?xml version=\"1.0\"?><rss><channel><title>%1</title>"
                                        "<description>%2</description><keywords>%3</keywords>"
                                        "</channel></rss>")
                             .arg(kFeedTitle, kFeedDescription, kFeedKeywords);
    QVERIFY(writeFileBytes(m_feedRoot.filePath(QStringLiteral("feed.xml")), feed.toUtf8()));
    QVERIFY(writeFileBytes(m_feedRoot.filePath(QStringLiteral("untitled.xml")),
        "<rss><channel><description>none</description></channel></rss>"));
    // The link is relative on purpose: "feed.xml" has to be resolved against the page's address,
    // which gives the same address as m_feedUrl.
    QVERIFY(writeFileBytes(m_feedRoot.filePath(QStringLiteral("home.html")),
        "<!DOCTYPE html><html><head><link rel=\"alternate\" type=\"application/rss+xml\" "
        "href=\"feed.xml\"></head><body>Home</body></html>"));
    QVERIFY(writeFileBytes(
        m_feedRoot.filePath(QStringLiteral("nofeed.html")), "<html><body>No feed</body></html>"));
    // nginx serves the folder itself, so files that later tests add, such as pages.xml and
    // hubbed.xml, are available without a restart.
    QVERIFY(m_feeds.startNginx(m_feedRoot.path()));
    m_feedUrl = m_feeds.baseUrl() + QStringLiteral("/feed.xml");
    // Has the same path as the real feed, so the two differ in the port. Tests use it as a feed
    // that cannot be read and, as a script location, as a directory that refuses.
    m_refusedUrl = QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(m_refusing.port());
}

// Results are reported in the order of the script file names, so these three come out as fail, ok,
// refused. A failing check in this helper leaves the helper and not the calling test, which goes
// on but is counted as failed.
void tst_submitcommand::writePingScripts(const ProgramHome &home) const
{
    QVERIFY(home.writeScript(QStringLiteral("automatic_fail.xml"),
        scriptBytes(QStringLiteral("Fail Dir"), m_failPing.baseUrl() + QStringLiteral("/RPC2"))));
    QVERIFY(home.writeScript(QStringLiteral("automatic_ok.xml"),
        scriptBytes(QStringLiteral("Ok Dir"), m_okPing.baseUrl() + QStringLiteral("/RPC2"))));
    QVERIFY(home.writeScript(QStringLiteral("automatic_refused.xml"),
        scriptBytes(QStringLiteral("Refused Dir"),
            QStringLiteral("http://127.0.0.1:%1/").arg(m_refusing.port()))));
}

// The file name decides the kind: neither script names a protocol, yet the list shows "manual"
// entries with the protocol "form". The words in braces in the post template are filled in by the
// program, and the submit test checks what arrived for each of them.
void tst_submitcommand::writeFormScripts(const ProgramHome &home) const
{
    QVERIFY(home.writeScript(QStringLiteral("manual_dup.xml"),
        scriptBytes(QStringLiteral("Dup Dir"), m_php.baseUrl() + QStringLiteral("/already.php"))));
    QVERIFY(home.writeScript(QStringLiteral("manual_form.xml"),
        scriptBytes(QStringLiteral("Form Dir"), m_php.baseUrl() + QStringLiteral("/form.php"),
            QStringLiteral("<post>author={author}&email={email}&title={title}&url={url}"
                           "&description={description}&keywords={keywords}</post>\r\n"))));
}

// Status 1 goes with each row in which at least one directory fails, status 0 with those where "Ok
// Dir" is alone.
void tst_submitcommand::ping_json_outcomesRowsAndExitStatus_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("every directory")
        << QStringList() << QStringList({ "Fail Dir", "Ok Dir", "Refused Dir" }) << 1;
    QTest::newRow("only the one that accepts")
        << QStringList({ "--only", "Ok*" }) << QStringList({ "Ok Dir" }) << 0;
    QTest::newRow("two only patterns") << QStringList({ "--only", "F*", "--only", "R?fused Dir" })
                                       << QStringList({ "Fail Dir", "Refused Dir" }) << 1;
    // "*Dir" matches all three names, then "[FR]*" takes out Fail Dir and Refused Dir, which
    // leaves Ok Dir.
    QTest::newRow("skip wins over only")
        << QStringList({ "--only", "*Dir", "--skip", "[FR]*" }) << QStringList({ "Ok Dir" }) << 0;
    // "fail*" does not match "Fail Dir", so nothing is skipped and the whole catalogue runs.
    QTest::newRow("patterns are case-sensitive")
        << QStringList({ "--skip", "fail*" })
        << QStringList({ "Fail Dir", "Ok Dir", "Refused Dir" }) << 1;
}

void tst_submitcommand::ping_json_outcomesRowsAndExitStatus()
{
    QFETCH(QStringList, selection);
    QFETCH(QStringList, names);
    QFETCH(int, exitCode);
    ProgramHome home;
    writePingScripts(home);

    // With two jobs, directories are handled at the same time, yet the lines are compared by
    // position below: the order of the output must not depend on which answer comes first.
    const ProgramRun result
        = home.run(QStringList({ "ping", m_feedUrl, "--name", "Weblog", "--json", "--jobs", "2" })
            + selection);
    QCOMPARE(result.exitCode, exitCode);
    QList<QJsonObject> lines;
    QVERIFY2(jsonLines(result.out, &lines), result.out.constData());
    // One line for each directory and the summary after them.
    QCOMPARE(lines.size(), names.size() + 1);

    struct Expected
    {
        QString script, outcome;
        QStringList rows;
        int httpStatus;
    };
    // Fail Dir answers 200 because the HTTP exchange went well and the refusal is inside the
    // reply. Refused Dir never got a reply, so its status is 0.
    const QHash<QString, Expected> expected {
        { "Fail Dir", { "automatic_fail.xml", "failed", { "Ping failed" }, 200 } },
        { "Ok Dir", { "automatic_ok.xml", "accepted", {}, 200 } },
        { "Refused Dir",
            { "automatic_refused.xml", "failed",
                { "Submitting feed to Refused Dir: Unable to connect" }, 0 } },
    };
    int failed = 0;
    for (int i = 0; i < names.size(); ++i) {
        const QJsonObject &line = lines.at(i);
        // value() returns a copy; binding it to a const reference keeps that copy alive until the
        // end of this turn of the loop.
        const Expected &want = expected.value(names.at(i));
        QCOMPARE(line.value("name").toString(), names.at(i));
        QCOMPARE(line.value("script").toString(), want.script);
        QCOMPARE(line.value("protocol").toString(), QStringLiteral("ping"));
        QCOMPARE(line.value("outcome").toString(), want.outcome);
        QCOMPARE(line.value("rows").toVariant().toStringList(), want.rows);
        // The default of -1 tells a missing key from a real 0, which is the expected status for
        // Refused Dir. The counts in the summary are read the same way.
        QCOMPARE(line.value("httpStatus").toInt(-1), want.httpStatus);
        QVERIFY(line.value("replyPage").isNull()); // pings keep no reply pages
        QVERIFY(line.value("seconds").toDouble(-1) >= 0);
        // The comparison adds 1 for a failure and 0 otherwise. In the "every directory" row this
        // reaches 2, so the summary has to say 1 accepted and 2 failed.
        failed += want.outcome == QLatin1String("failed");
    }
    const QJsonObject summary = lines.last();
    QCOMPARE(summary.value("summary").toBool(), true);
    QCOMPARE(summary.value("accepted").toInt(-1), names.size() - failed);
    QCOMPARE(summary.value("failed").toInt(-1), failed);
    QCOMPARE(summary.value("covered").toInt(-1), 0);
    QVERIFY(summary.value("seconds").toDouble(-1) >= 0);
    // Always there, so a script need not tell a missing key from false.
    QCOMPARE(summary.value("interrupted"), QJsonValue(false));
    QCOMPARE(summary.value("unfinished"), QJsonValue(0));
    // Not a terminal: no progress bar, and nothing else to say.
    QCOMPARE(result.err, QByteArray());
}

void tst_submitcommand::ping_plainOutputWithoutDisplay_lineADirectoryAndSummary()
{
    ProgramHome home;
    writePingScripts(home);
    const ProgramRun result = home.run({ "ping", m_feedUrl, "--name", "Weblog" });
    QCOMPARE(result.exitCode, 1);
    // The same three directories as in the JSON test, but in the plain form a refused connection
    // is named as such, while the JSON row for it says "Unable to connect".
    QCOMPARE(result.out,
        QByteArray("fail Fail Dir: Ping failed\n"
                   "ok Ok Dir\n"
                   "fail Refused Dir: connection refused\n"
                   "3 directories: 1 accepted, 2 failed\n"));
    // No display, no terminal: nothing on standard error either.
    QCOMPARE(result.err, QByteArray());
}

void tst_submitcommand::ping_groupScript_oneRequestAndCoveredEntryCountsAsAccepted()
{
    LoopbackServer web;
    // A ping reply in which flerror is 0 means that the directory took the ping.
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n",
        "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct><member>"
        "<name>flerror</name><value><boolean>0</boolean></value></member></struct></value>"
        "</param></params></methodResponse>" });
    ProgramHome home;
    // The three subs share one script. Their locations are appended to the script's own, so a
    // single request can name several of them.
    QVERIFY(home.writeScript(QStringLiteral("automatic_group.xml"),
        scriptBytes(QStringLiteral("Group"), web.url(QStringLiteral("/rpc?to=")),
            QStringLiteral("<sub><name>News</name><location>news</location></sub>\r\n"
                           "<sub><name>Tech</name><location>tech</location></sub>\r\n"
                           "<sub><name>Sport</name><location>sport</location></sub>\r\n"))));

    const ProgramRun result
        = home.run({ "ping", m_feedUrl, "--name", "Weblog", "--skip", "Sport", "--json" });
    QCOMPARE(result.exitCode, 0);
    QList<QJsonObject> lines;
    QVERIFY2(jsonLines(result.out, &lines), result.out.constData());
    // News, Tech and the summary: a sub left out by --skip gets no line, as the run had nothing to
    // do for it.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).value("name").toString(), QStringLiteral("News"));
    // Subs of one script share a file name, so the key adds "|" and the sub's name to tell them
    // apart.
    QCOMPARE(lines.at(0).value("script").toString(), QStringLiteral("automatic_group.xml|News"));
    QCOMPARE(lines.at(0).value("outcome").toString(), QStringLiteral("accepted"));
    QCOMPARE(lines.at(1).value("name").toString(), QStringLiteral("Tech"));
    // The request sent for News names Tech too. Tech is reported as covered, with status 0 because
    // it had no exchange of its own, and the run still ends with status 0.
    QCOMPARE(lines.at(1).value("outcome").toString(), QStringLiteral("covered"));
    QCOMPARE(lines.at(1).value("httpStatus").toInt(-1), 0);
    QCOMPARE(lines.at(2).value("accepted").toInt(-1), 1);
    QCOMPARE(lines.at(2).value("covered").toInt(-1), 1);
    QCOMPARE(lines.at(2).value("failed").toInt(-1), 0);
    // One combined request for both subs; the skipped one is left out.
    QCOMPARE(web.requests().size(), 1);
    // "/rpc?to=" followed by "news" and "tech"; the skipped "sport" would have come next.
    QVERIFY(web.requests().at(0).startsWith("POST /rpc?to=newstech HTTP/1.0\r\n"));
}

void tst_submitcommand::ping_weblogName_givenOrFeedTitle_data()
{
    QTest::addColumn<QStringList>("nameArguments");
    QTest::addColumn<QString>("expectedName");

    // "&", "<" and quotes have a meaning in XML, so the name arrives unchanged just when the
    // program escapes it in the request.
    QTest::newRow("given") << QStringList({ "--name", "Ann & <Bo> \"x\"" })
                           << QStringLiteral("Ann & <Bo> \"x\"");
    QTest::newRow("the feed's title") << QStringList() << kFeedTitle;
    // What XML does not allow is left out; CR LF arrives as sent.
    QTest::newRow("line break kept, form feed and non-character left out") << QStringList(
        { "--name", QStringLiteral("Line\r\nTwo\x0c\uffff!") }) << QStringLiteral("Line\r\nTwo!");
}

void tst_submitcommand::ping_weblogName_givenOrFeedTitle()
{
    QFETCH(QStringList, nameArguments);
    QFETCH(QString, expectedName);
    ProgramHome home;
    writePingScripts(home);

    const ProgramRun result
        = home.run(QStringList({ "ping", m_feedUrl, "--only", "Ok Dir" }) + nameArguments);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray("ok Ok Dir\n1 directory: 1 accepted, 0 failed\n"));
    // The record file is shared with other tests and grows with each ping, so the call of this run
    // is the last one and the total says nothing.
    const QList<QJsonObject> calls = recordedPings(m_records.filePath(QStringLiteral("ok")));
    QVERIFY(!calls.isEmpty());
    QCOMPARE(calls.last().value("name").toString(), expectedName);
    QCOMPARE(calls.last().value("url").toString(), m_feedUrl);
}

void tst_submitcommand::submit_formAndRejection_fieldsFromOptionsOrFeed_data()
{
    // False stands for the refusing address, so the row passes just when the program gets by
    // without the feed.
    QTest::addColumn<bool>("feedServed");
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<QStringList>("expected"); // title, description, keywords

    // Takes all three fields from feed.xml, so a program that failed to read one of them would
    // post something else than the constants.
    QTest::newRow("all from the feed")
        << true << QStringList() << QStringList({ kFeedTitle, kFeedDescription, kFeedKeywords });
    QTest::newRow("title given, the rest from the feed")
        << true << QStringList({ "--title", "Mine" })
        << QStringList({ "Mine", kFeedDescription, kFeedKeywords });
    // Everything given and asked to go on without it: the feed is never
    // fetched, so an unreachable one does not matter.
    QTest::newRow("all given") << false
                               << QStringList({ "--title", "T & U", "--description", "",
                                      "--keywords", "k", "--even-if-unreadable" })
                               << QStringList({ "T & U", "", "k" });
}

void tst_submitcommand::submit_formAndRejection_fieldsFromOptionsOrFeed()
{
    QFETCH(bool, feedServed);
    QFETCH(QStringList, details);
    QFETCH(QStringList, expected);
    ProgramHome home;
    writeFormScripts(home);
    // An earlier row leaves its post here. Without this, a run that posted nothing could be judged
    // by the old fields.
    QFile::remove(m_site.filePath(QStringLiteral("posted.json")));
    const QString feedUrl = feedServed ? m_feedUrl : m_refusedUrl;

    const ProgramRun result = home.run(QStringList({ "submit", feedUrl, "--author", "Ann & <Bo>",
                                           "--email", "ann+x@example.com", "--json" })
        + details);
    // Dup Dir turns the feed down in each row, so status 1 is right even though Form Dir accepts.
    QCOMPARE(result.exitCode, 1);
    QList<QJsonObject> lines;
    QVERIFY2(jsonLines(result.out, &lines), result.out.constData());
    QCOMPARE(lines.size(), 3);

    // The saved reply is named after the host without its port. Both form directories share that
    // host, but the accepted one reports no reply page.
    const QString page = home.cacheFolder() + QStringLiteral("/127.0.0.1.html");
    QCOMPARE(lines.at(0).value("name").toString(), QStringLiteral("Dup Dir"));
    QCOMPARE(lines.at(0).value("script").toString(), QStringLiteral("manual_dup.xml"));
    QCOMPARE(lines.at(0).value("outcome").toString(), QStringLiteral("failed"));
    QCOMPARE(lines.at(0).value("rows").toVariant().toStringList(),
        QStringList({ "Submitting feed to Dup Dir: Feed already listed" }));
    // The page came back with 200; the failure is read from the text of the page and not from the
    // status.
    QCOMPARE(lines.at(0).value("httpStatus").toInt(), 200);
    QCOMPARE(lines.at(0).value("replyPage").toString(), page);
    QVERIFY(readTextFile(page).contains(QStringLiteral("already listed")));
    QCOMPARE(lines.at(1).value("name").toString(), QStringLiteral("Form Dir"));
    QCOMPARE(lines.at(1).value("outcome").toString(), QStringLiteral("accepted"));
    // Comparing with an empty array also fails when the key is missing, which toStringList() would
    // have turned into an empty list.
    QCOMPARE(lines.at(1).value("rows").toArray(), QJsonArray());
    QVERIFY(lines.at(1).value("replyPage").isNull());
    QCOMPARE(lines.at(2).value("summary").toBool(), true);
    QCOMPARE(lines.at(2).value("accepted").toInt(), 1);
    QCOMPARE(lines.at(2).value("failed").toInt(), 1);

    QFile posted(m_site.filePath(QStringLiteral("posted.json")));
    QVERIFY(posted.open(QIODevice::ReadOnly));
    // The PHP page stores the decoded form fields under "post", so the comparisons below show what
    // a directory sees after form decoding: the "&" in the author and the "+" in the address have
    // to survive it.
    const QJsonObject fields
        = QJsonDocument::fromJson(posted.readAll()).object().value("post").toObject();
    QCOMPARE(fields.value("author").toString(), QStringLiteral("Ann & <Bo>"));
    QCOMPARE(fields.value("email").toString(), QStringLiteral("ann+x@example.com"));
    // The address given on the command line is sent as the url field, even in the row where
    // nothing can be read from it.
    QCOMPARE(fields.value("url").toString(), feedUrl);
    QCOMPARE(fields.value("title").toString(), expected.at(0));
    QCOMPARE(fields.value("description").toString(), expected.at(1));
    QCOMPARE(fields.value("keywords").toString(), expected.at(2));

    // The author and address are remembered for next time, as the window does.
    const Settings settings(home.settingsFile());
    QCOMPARE(settings.value(QStringLiteral("Name")), QStringLiteral("Ann & <Bo>"));
    QCOMPARE(settings.value(QStringLiteral("Email")), QStringLiteral("ann+x@example.com"));
    // In the "all given" row this is the refusing address: a feed is remembered whether or not it
    // could be read.
    QCOMPARE(settings.recentFeeds(), QStringList({ feedUrl }));
}

void tst_submitcommand::settings_noSaveLeavesNoFileAndNormalRunStoresFeed()
{
    ProgramHome home;
    writePingScripts(home);
    const QStringList arguments { "ping", m_feedUrl, "--name", "Weblog", "--only", "Ok Dir" };

    // The first two runs share their arguments, so --no-save is the one difference between leaving
    // no file and storing the feed.
    QCOMPARE(home.run(arguments + QStringList({ "--no-save" })).exitCode, 0);
    QVERIFY(!QFileInfo::exists(home.settingsFile()));

    QCOMPARE(home.run(arguments).exitCode, 0);
    const Settings settings(home.settingsFile());
    QCOMPARE(settings.recentFeeds(), QStringList({ m_feedUrl }));
    // A ping has no e-mail address to remember; none is made up.
    QCOMPARE(settings.value(QStringLiteral("Email")), QString());

    // --no-save leaves an existing file byte for byte as it was.
    const QByteArray before = fileBytes(home.settingsFile());
    // The catalogue holds automatic scripts alone, so this submit has nothing to run and ends with
    // status 3. Its feed differs from the stored one, and no author or address was stored before,
    // so a save would change the bytes compared below.
    QCOMPARE(home.run({ "submit", m_refusedUrl, "--author", "X", "--email", "x@example.com",
                          "--title", "T", "--description", "D", "--keywords", "K", "--no-save",
                          "--only", "Nothing" })
                 .exitCode,
        3);
    // Compares raw bytes and not values, so a rewrite that kept each setting but changed the
    // layout would be noticed too.
    QCOMPARE(fileBytes(home.settingsFile()), before);
}

void tst_submitcommand::nothingToRun_clearMessageAndStatus3_data()
{
    // "", "automatic", "both", or "file": a file where the scripts folder goes
    QTest::addColumn<QString>("catalogue");
    // True puts a folder where settings.dat belongs, which is a way to make the file unreadable
    // that does not depend on the user's permissions.
    QTest::addColumn<bool>("settingsIsFolder");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // Words in braces stand for addresses and paths that the test function fills in. {scripts} has
    // to wait until then, because each row gets a ProgramHome of its own.
    const QString feed = QStringLiteral("{feed}");
    // A null string is empty too, so no scripts are written for this row.
    QTest::newRow("empty catalogue")
        << QString() << false << QStringList({ "ping", feed, "--name", "W" })
        << QStringLiteral("no automatic directories in the catalogue");
    QTest::newRow("no manual directories")
        << QStringLiteral("automatic") << false
        << QStringList({ "submit", feed, "--author", "A", "--email", "a@b.c", "--title", "T",
               "--description", "D", "--keywords", "K" })
        << QStringLiteral("no manual directories in the catalogue");
    // "ok*" misses "Ok Dir" because of its case. The catalogue is not empty here, and the message
    // has to say that the patterns are the reason.
    QTest::newRow("no directory matches")
        << QStringLiteral("automatic") << false
        << QStringList({ "ping", feed, "--name", "W", "--only", "ok*" })
        << QStringLiteral("no directory matches the --only and --skip patterns");
    QTest::newRow("settings unreadable")
        << QStringLiteral("automatic") << true << QStringList({ "ping", feed, "--name", "W" })
        << QStringLiteral("settings.dat is not a file");
    // Without --name a ping takes its name from the feed's title, so an unreadable feed stops the
    // run before anything is sent.
    QTest::newRow("ping title download failed")
        << QStringLiteral("automatic") << false << QStringList({ "ping", "{refused}" })
        << QStringLiteral("cannot read the feed {refused}: connection refused; nothing was sent");
    QTest::newRow("submit details download failed")
        << QStringLiteral("both") << false
        << QStringList({ "submit", "{refused}", "--author", "A", "--email", "a@b.c" })
        << QStringLiteral("cannot read the feed {refused}: connection refused");
    // The feed can be fetched and read here; what stops the run is that it offers no title, and
    // the message names the option that replaces it.
    QTest::newRow("feed without a title")
        << QStringLiteral("automatic") << false << QStringList({ "ping", "{untitled}" })
        << QStringLiteral("has no title; give --name");
    // The reason is the system's own text for "not a directory", asked for at run time so that the
    // row holds for any wording or language. %1 is filled here, {scripts} in the test function.
    const QString unreadable = QStringLiteral("the catalogue folder cannot be read ({scripts}: %1)")
                                   .arg(qt_error_string(ENOTDIR));
    QTest::newRow("ping, catalogue folder is a file")
        << QStringLiteral("file") << false << QStringList({ "ping", feed, "--name", "W" })
        << unreadable;
    QTest::newRow("submit, catalogue folder is a file")
        << QStringLiteral("file") << false
        << QStringList({ "submit", feed, "--author", "A", "--email", "a@b.c", "--title", "T",
               "--description", "D", "--keywords", "K" })
        << unreadable;
    QTest::newRow("list, catalogue folder is a file")
        << QStringLiteral("file") << false << QStringList({ "list" }) << unreadable;
}

void tst_submitcommand::nothingToRun_clearMessageAndStatus3()
{
    QFETCH(QString, catalogue);
    QFETCH(bool, settingsIsFolder);
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    ProgramHome home;
    // The folder made by ProgramHome has to go first, as a file cannot take the name of an
    // existing folder.
    if (catalogue == QLatin1String("file")) {
        QVERIFY(QDir(home.scriptsFolder()).removeRecursively());
        QVERIFY(writeFileBytes(home.scriptsFolder(), QByteArrayLiteral("not a folder")));
    } else if (!catalogue.isEmpty()) {
        // Both "automatic" and "both" get the ping scripts; the check further down adds the form
        // scripts for "both".
        writePingScripts(home);
    }
    if (catalogue == QLatin1String("both"))
        writeFormScripts(home);
    if (settingsIsFolder)
        QVERIFY(QDir().mkpath(home.settingsFile()));
    const QString untitled = m_feeds.baseUrl() + QStringLiteral("/untitled.xml");
    // replace() changes the string in place, and going over the list by reference makes the change
    // stick in the arguments that are run.
    for (QString &argument : arguments)
        argument.replace("{feed}", m_feedUrl)
            .replace("{refused}", m_refusedUrl)
            .replace("{untitled}", untitled);
    message.replace("{refused}", m_refusedUrl).replace("{scripts}", home.scriptsFolder());

    const ProgramRun result = home.run(arguments);
    QCOMPARE(result.exitCode, 3);
    // The reason goes to standard error, so a script that reads standard output never takes it for
    // a result.
    QCOMPARE(result.out, QByteArray());
    QVERIFY2(result.err.startsWith("quillmere-submit: "), result.err.constData());
    QVERIFY2(QString::fromUtf8(result.err).contains(message), result.err.constData());
    // One line feed means one line: the message is not followed by a usage text.
    QCOMPARE(result.err.count('\n'), 1);
    // Nothing ran, so nothing was pinged.
    QVERIFY(!QFileInfo::exists(home.cacheFolder()));
    // The program may neither delete nor overwrite the file that sits where its scripts folder
    // belongs.
    if (catalogue == QLatin1String("file"))
        QCOMPARE(fileBytes(home.scriptsFolder()), QByteArrayLiteral("not a folder"));
}

// Most messages are given in part, since the test looks for them inside the first line. Each row
// has one mistake, so the message shows which check caught it.
void tst_submitcommand::usageError_oneLineAndHintAndStatus2_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    const QString feed = QStringLiteral("http://example.com/feed.xml");
    QTest::newRow("no command") << QStringList() << "no command given";
    QTest::newRow("unknown command") << QStringList({ "send" }) << "unknown command \"send\"";
    QTest::newRow("unknown option") << QStringList({ "list", "--all" }) << "unknown option --all";
    QTest::newRow("ping without feed")
        << QStringList({ "ping" }) << "ping needs the feed's address";
    QTest::newRow("feed not http")
        << QStringList({ "ping", "ftp://example.com/f", "--name", "W" }) << "is invalid";
    // A line feed let through here could end the request line early and turn "X: y" into a header
    // of its own.
    QTest::newRow("feed with a line feed")
        << QStringList({ "ping", "http://example.com/f\nX: y", "--name", "W" }) << "is invalid";
    // U+3002 is an ideographic full stop, which host name rules treat as ".". The host thus reads
    // "a..b", and its empty middle label has no ASCII form.
    QTest::newRow("feed host with no ascii form")
        << QStringList({ "ping", QStringLiteral("http://a\u3002\u3002b/f"), "--name", "W" })
        << "cannot be written in ASCII";
    QTest::newRow("value missing")
        << QStringList({ "ping", feed, "--name" }) << "--name needs a value";
    QTest::newRow("empty name") << QStringList({ "ping", feed, "--name", "" })
                                << "--name must not be empty";
    QTest::newRow("option of another command")
        << QStringList({ "ping", feed, "--author", "A" }) << "ping does not take --author";
    QTest::newRow("submit without author")
        << QStringList({ "submit", feed, "--email", "a@b.c" }) << "submit needs --author NAME";
    QTest::newRow("submit without email")
        << QStringList({ "submit", feed, "--author", "A" }) << "submit needs --email ADDRESS";
    QTest::newRow("bad email") << QStringList({ "submit", feed, "--author", "A", "--email",
        "ab.c" }) << "the e-mail address \"ab.c\" is invalid";
    QTest::newRow("jobs zero") << QStringList({ "ping", feed, "--jobs", "0" })
                               << "--jobs takes a whole number from 1 to 64, not \"0\"";
    // Also shows that a value may be joined to its option with "=".
    QTest::newRow("jobs too many") << QStringList({ "ping", feed, "--jobs=65" }) << "not \"65\"";
    QTest::newRow("jobs not a number")
        << QStringList({ "ping", feed, "--jobs", "x" }) << "not \"x\"";
    // Seconds are turned into milliseconds held in an int, whose largest value is 2147483647.
    // 2147483 seconds make 2147483000 and fit; the next row's 2147484 would make 2147484000 and
    // overflow.
    QTest::newRow("timeout zero") << QStringList({ "ping", feed, "--timeout",
        "0" }) << "--timeout takes a whole number of seconds from 1 to 2147483, not \"0\"";
    QTest::newRow("deadline beyond an int of milliseconds")
        << QStringList({ "update", "--deadline", "2147484" }) << "not \"2147484\"";
    // list sends nothing, so a timeout given to it is treated as a mistake and not quietly
    // ignored.
    QTest::newRow("timeout for a command without the network")
        << QStringList({ "list", "--timeout", "5" }) << "--timeout";
    QTest::newRow("both kinds") << QStringList({ "list", "--manual", "--automatic" })
                                << "give --manual or --automatic, not both";
    QTest::newRow("extra argument")
        << QStringList({ "update", "now" }) << "unexpected argument \"now\"";
    QTest::newRow("flag with a value")
        << QStringList({ "list", "--json=yes" }) << "--json takes no value";
    QTest::newRow("indexnow key too short")
        << QStringList({ "ping", feed, "--indexnow-key", "abc" })
        << "--indexnow-key \"abc\" cannot be used: an IndexNow key is 8 to 128 characters long, "
           "not 3";
    // The key becomes the name of a file at the site's root, with ".txt" after it, so characters
    // such as "/" and "." are refused.
    QTest::newRow("indexnow key with a path")
        << QStringList({ "ping", feed, "--indexnow-key=../../etc/passwd" })
        << "an IndexNow key holds only a-z, A-Z, 0-9 and \"-\"";
    // The key itself has ten allowed characters and would be fine for ping; what is wrong is
    // giving it to submit.
    QTest::newRow("indexnow key of a form") << QStringList(
        { "submit", feed, "--author", "A", "--email", "a@b.c", "--indexnow-key", "0123456789" })
                                            << "submit does not take --indexnow-key";
}

void tst_submitcommand::usageError_oneLineAndHintAndStatus2()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    ProgramHome home;
    const ProgramRun result = home.run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    const QString err = QString::fromUtf8(result.err);
    // Takes the text before the first line feed, so a message that turned up in the hint line
    // would not satisfy the check.
    const QString firstLine = err.section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(firstLine.startsWith("quillmere-submit: "), qPrintable(err));
    QVERIFY2(firstLine.contains(message), qPrintable(err));
    // One line, then where the help is: never the whole usage again.
    QCOMPARE(err.count(QLatin1Char('\n')), 2);
    QVERIFY2(
        err.section(QLatin1Char('\n'), 1, 1).startsWith("Try 'quillmere-submit "), qPrintable(err));
    // A command that could not be understood must leave no trace in the program folder.
    QVERIFY(!QFileInfo::exists(home.settingsFile()));
}

void tst_submitcommand::helpAndVersion_onStandardOutput()
{
    ProgramHome home;
    const ProgramRun help = home.run({ "ping", "--help" });
    QCOMPARE(help.exitCode, 0);
    // Help that was asked for is a result, so it goes to standard output with status 0, unlike the
    // hint after a usage error.
    QVERIFY(help.out.startsWith("Usage:\n"));
    QCOMPARE(help.err, QByteArray());
    const ProgramRun version = home.run({ "--version" });
    QCOMPARE(version.exitCode, 0);
    // The macro has to expand to a string literal, since the compiler joins it with the literals
    // on both sides.
    QVERIFY2(version.out.startsWith("quillmere-submit " QUILLMERE_VERSION "\n"),
        version.out.constData());
}

void tst_submitcommand::details_printsWhatASubmissionTakes_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    // Site, Self and Hubs are empty for this feed but keep their labels, with no spaces after the
    // colon. Someone reading the output thus finds the same labels for each feed.
    QTest::newRow("rss at an address") << QStringLiteral("{feeds}/feed.xml") << false
                                       << QByteArray("Feed:        {feeds}/feed.xml\n"
                                                     "Title:       Ann's Notes\n"
                                                     "Description: Short notes\n"
                                                     "Keywords:    notes, daily\n"
                                                     "Encoding:    UTF-8\n"
                                                     "Site:\nSelf:\nHubs:\n")
                                       << QByteArray();
    // The note about the page goes to standard error, so that standard output stays a single JSON
    // object. The "feed" value is the address that was found, not the page that was given.
    QTest::newRow("home page naming its feed")
        << QStringLiteral("{feeds}/home.html") << true
        << QByteArray("{\"description\":\"Short notes\",\"encoding\":\"UTF-8\",\"feed\":"
                      "\"{feeds}/feed.xml\",\"hubs\":[],\"keywords\":\"notes, daily\","
                      "\"self\":\"\",\"site\":\"\",\"title\":\"Ann's Notes\"}\n")
        << QByteArray("Found the feed {feeds}/feed.xml on that page\n");
    // The byte 0xE9 of the windows-1252 file is printed as UTF-8, C3 A9. The escape character in
    // the title becomes "?", so "[31m" is plain text and cannot colour a terminal. The <br> in the
    // subtitle turns into a space, the two categories are joined with a comma, and the second hub
    // is lined up under the first.
    QTest::newRow("local atom file, escape sequence in its title")
        << QStringLiteral("{local}/atom.xml") << false
        << QByteArray("Feed:        {local}/atom.xml\n"
                      "Title:       Caf\xc3\xa9 ?[31mred\n"
                      "Description: Line one line two\n"
                      "Keywords:    a, b\n"
                      "Encoding:    windows-1252\n"
                      "Site:        https://example.com/\n"
                      "Self:        https://example.com/atom.xml\n"
                      "Hubs:        https://hub1.example/\n"
                      "             https://hub2.example/\n")
        << QByteArray();
}

void tst_submitcommand::details_printsWhatASubmissionTakes()
{
    QFETCH(QString, feed);
    QFETCH(bool, json);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    ProgramHome home;
    // Written for each row, though just the local one reads it. The bytes are windows-1252, as the
    // XML declaration says, and would not be valid UTF-8.
    QVERIFY(writeFileBytes(home.path() + QStringLiteral("/atom.xml"),
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>"
        "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Caf\xe9 \x1b[31mred</title>"
        "<subtitle type=\"html\">Line one&lt;br&gt;line two</subtitle>"
        "<category term=\"a\"/><category term=\"b\"/><link href=\"https://example.com/\"/>"
        "<link rel=\"self\" href=\"https://example.com/atom.xml\"/>"
        "<link rel=\"hub\" href=\"https://hub1.example/\"/>"
        "<link rel=\"hub\" href=\"https://hub2.example/\"/></feed>"));
    // Takes its text by value because replace() works in place, so the fetched test data stays as
    // it was. The address and both expected outputs go through it, which keeps them in step.
    const auto filled = [&](QByteArray text) {
        return text.replace("{feeds}", m_feeds.baseUrl().toUtf8())
            .replace("{local}", home.path().toUtf8());
    };
    const QString address = QString::fromUtf8(filled(feed.toUtf8()));
    const ProgramRun result = home.run(
        json ? QStringList({ "details", address, "--json" }) : QStringList({ "details", address }));
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, filled(out));
    QCOMPARE(result.err, filled(err));
    // Reading a feed writes nothing of the user's.
    QVERIFY(!QFile::exists(home.settingsFile()));
}

void tst_submitcommand::details_noFeed_reasonAndStatus3_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QByteArray>("err");
    // A short word that scripts can test for, while the message is meant for people.
    QTest::addColumn<QString>("reason"); // in the JSON error
    // The page itself arrives without trouble, so the failure is one of content and is reported as
    // "rejected".
    QTest::newRow("page naming no feed")
        << QStringLiteral("{feeds}/nofeed.html")
        << QByteArray("quillmere-submit: cannot read the feed {feeds}/nofeed.html: "
                      "{feeds}/nofeed.html is a web page that names no feed\n")
        << QStringLiteral("rejected");
    QTest::newRow("no such file")
        << QStringLiteral("{local}/missing.xml")
        << QByteArray("quillmere-submit: cannot read the feed {local}/missing.xml: No such file "
                      "or directory\n")
        << QStringLiteral("unreadable-file");
    // A folder can exist and be readable, so it needs a message of its own, but it shares the
    // reason with a missing file.
    QTest::newRow("a folder") << QStringLiteral("{local}")
                              << QByteArray("quillmere-submit: cannot read the feed {local}: it "
                                            "is a folder\n")
                              << QStringLiteral("unreadable-file");
    QTest::newRow("refused") << QStringLiteral("{refused}")
                             << QByteArray("quillmere-submit: cannot read the feed {refused}: "
                                           "connection refused\n")
                             << QStringLiteral("refused");
    QTest::newRow("not found") << QStringLiteral("{feeds}/missing.xml")
                               << QByteArray("quillmere-submit: cannot read the feed "
                                             "{feeds}/missing.xml: the server answered 404 Not "
                                             "Found\n")
                               << QStringLiteral("http-status");
}

void tst_submitcommand::details_noFeed_reasonAndStatus3()
{
    QFETCH(QString, feed);
    QFETCH(QByteArray, err);
    QFETCH(QString, reason);
    ProgramHome home;
    const auto filled = [&](QByteArray text) {
        return text.replace("{feeds}", m_feeds.baseUrl().toUtf8())
            .replace("{local}", home.path().toUtf8())
            .replace("{refused}", m_refusedUrl.toUtf8());
    };
    const QString address = QString::fromUtf8(filled(feed.toUtf8()));
    // The plain form comes first: status 3, the message on standard error and nothing on standard
    // output.
    const ProgramRun result = home.run({ "details", address });
    QCOMPARE(result.exitCode, 3);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.err, filled(err));

    // With --json the failure is an object of its own, with why.
    const ProgramRun json = home.run({ "details", address, "--json" });
    QCOMPARE(json.exitCode, 3);
    QCOMPARE(json.err, filled(err));
    QList<QJsonObject> lines;
    QVERIFY2(jsonLines(json.out, &lines), json.out.constData());
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.at(0).value("reason").toString(), reason);
    // The object's text equals the message without the "quillmere-submit: " prefix. The line feed
    // is added to match the one that ends the message.
    QCOMPARE(lines.at(0).value("error").toString().toUtf8() + '\n',
        filled(err).mid(int(strlen("quillmere-submit: "))));
}

// A home page given for the feed: the feed it names is what the directories
// receive and what is kept among the recent feeds.
void tst_submitcommand::ping_homePage_pingsTheFeedItNames()
{
    ProgramHome home;
    writePingScripts(home);
    const QString page = m_feeds.baseUrl() + QStringLiteral("/home.html");
    // There is no --name, so the title too has to be read through the page from the feed it links
    // to.
    const ProgramRun result = home.run({ "ping", page, "--only", "Ok Dir" });
    QCOMPARE(result.exitCode, 0);
    // The user typed one address and another one is used, so the program says which.
    QCOMPARE(result.err, ("Found the feed " + m_feedUrl + " on that page\n").toUtf8());
    const QList<QJsonObject> calls = recordedPings(m_records.filePath(QStringLiteral("ok")));
    QVERIFY(!calls.isEmpty());
    QCOMPARE(calls.last().value("url").toString(), m_feedUrl);
    QCOMPARE(calls.last().value("name").toString(), kFeedTitle);
    QCOMPARE(Settings(home.settingsFile()).recentFeeds(), QStringList { m_feedUrl });
}

void tst_submitcommand::list_kindsAndFormats_data()
{
    // The plain form has six columns divided by tabs: kind, name, script file, protocol and two
    // that are empty here. The JSON row shows lastResult and lastResultAt as null for the same
    // untouched catalogue.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray automatic = "automatic\tFail Dir\tautomatic_fail.xml\tping\t\t\n"
                                 "automatic\tOk Dir\tautomatic_ok.xml\tping\t\t\n"
                                 "automatic\tRefused Dir\tautomatic_refused.xml\tping\t\t\n";
    const QByteArray manual = "manual\tDup Dir\tmanual_dup.xml\tform\t\t\n"
                              "manual\tForm Dir\tmanual_form.xml\tform\t\t\n";
    // Automatic entries come before manual ones, and each kind keeps the order of its file names.
    QTest::newRow("both kinds") << QStringList({ "list" }) << automatic + manual;
    QTest::newRow("automatic") << QStringList({ "list", "--automatic" }) << automatic;
    QTest::newRow("manual") << QStringList({ "list", "--manual" }) << manual;
    QTest::newRow("json") << QStringList({ "list", "--manual", "--json" })
                          << QByteArray("{\"kind\":\"manual\",\"lastResult\":null,"
                                        "\"lastResultAt\":null,\"name\":\"Dup Dir\","
                                        "\"protocol\":\"form\",\"script\":\"manual_dup.xml\"}\n"
                                        "{\"kind\":\"manual\",\"lastResult\":null,"
                                        "\"lastResultAt\":null,\"name\":\"Form Dir\","
                                        "\"protocol\":\"form\",\"script\":\"manual_form.xml\"}\n");
}

void tst_submitcommand::list_kindsAndFormats()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, expected);
    ProgramHome home;
    writePingScripts(home);
    writeFormScripts(home);
    const ProgramRun result = home.run(arguments);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, expected);
    QCOMPARE(result.err, QByteArray());
}

// A notification address, a hub and a protocol this program does not know:
// the list names each protocol, the run names it per directory, and the
// unknown one is told about and never sent.
void tst_submitcommand::protocols_listedRunAndUnknownNeverSent()
{
    LoopbackServer notify, unknown;
    // The answer has the status "true". The script below calls the exchange failed when the reply
    // contains "status":"false", so this one is accepted.
    notify.setReply({ "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n",
        "{\"status\":\"true\",\"description\":\"Feed marked for immediate update.\"}" });
    unknown.setReply({ "HTTP/1.0 200 OK\r\n\r\n" });
    ProgramHome home;
    QVERIFY(home.writeScript(QStringLiteral("automatic_index.xml"),
        scriptBytes(QStringLiteral("Index"), notify.url(QStringLiteral("/pubnotify?url={url}")),
            QStringLiteral("<protocol>get</protocol>\r\n<fail>\"status\":\"false\"</fail>\r\n"))));
    QVERIFY(home.writeScript(QStringLiteral("automatic_later.xml"),
        scriptBytes(QStringLiteral("Later"), unknown.url(),
            QStringLiteral("<protocol>carrier-pigeon</protocol>\r\n"))));

    const ProgramRun list = home.run({ "list" });
    QCOMPARE(list.exitCode, 0);
    // The list prints the protocol as the script spells it, even one that the program cannot run,
    // so its user can see what was asked for.
    QCOMPARE(list.out,
        QByteArray("automatic\tIndex\tautomatic_index.xml\tget\t\t\n"
                   "automatic\tLater\tautomatic_later.xml\tcarrier-pigeon\t\t\n"));
    // The warning goes to standard error and the status stays 0, so a script that reads the table
    // is not disturbed by an entry it cannot use.
    QCOMPARE(list.err,
        QByteArray("quillmere-submit: Later (automatic_later.xml) cannot run: unknown protocol "
                   "\"carrier-pigeon\"\n"));

    const ProgramRun run
        = home.run({ "ping", m_feedUrl, "--name", "Weblog", "--json", "--no-save" });
    QCOMPARE(run.exitCode, 0);
    QList<QJsonObject> lines;
    QVERIFY2(jsonLines(run.out, &lines), run.out.constData());
    // Index and the summary. The directory with the unknown protocol has no line and does not
    // count as a failure, so the run ends with status 0.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).value("name").toString(), QStringLiteral("Index"));
    QCOMPARE(lines.at(0).value("protocol").toString(), QStringLiteral("get"));
    QCOMPARE(lines.at(0).value("outcome").toString(), QStringLiteral("accepted"));
    QVERIFY(lines.at(1).value("summary").toBool());
    QVERIFY2(run.err.contains("skipping Later: cannot run: unknown protocol"), run.err.constData());
    // Only letters and digits stay, so the address cannot add a parameter.
    QByteArray feed;
    // Builds the expected value by the same rule: ":" is the byte 3A and becomes "%3A", "."
    // becomes "%2E", so the address starts with "http%3A%2F%2F127%2E0". toHex() gives small
    // letters, hence toUpper().
    for (const char c : m_feedUrl.toUtf8())
        feed += QChar::isLetterOrNumber(uchar(c)) ? QByteArray(1, c)
                                                  : '%' + QByteArray(1, c).toHex().toUpper();
    QCOMPARE(notify.requests().size(), 1);
    QVERIFY2(notify.requests().at(0).startsWith("GET /pubnotify?url=" + feed + " HTTP/1.0\r\n"),
        notify.requests().at(0).constData());
    // Counts connections and not requests, so even opening one without sending anything would be
    // noticed.
    QCOMPARE(unknown.connectionCount(), 0);
}

// A folder named like a script: the list shows it with the reason, and
// naming it with --only tells why it is not run.
void tst_submitcommand::unusableScript_listedWithReasonAndNeverRun()
{
    ProgramHome home;
    writePingScripts(home);
    // The name fits the pattern of an automatic script, so the program finds the entry and then
    // learns that it is not a file.
    QVERIFY(QDir(home.scriptsFolder()).mkdir(QStringLiteral("automatic_box.xml")));
    const QByteArray reason = "cannot run: a folder, not a script file";

    const ProgramRun list = home.run({ "list", "--automatic" });
    QCOMPARE(list.exitCode, 0);
    // Without a readable script there is no display name, so the file name stands in for it, and
    // the protocol column is empty as well.
    QCOMPARE(list.out,
        QByteArray("automatic\tautomatic_box.xml\tautomatic_box.xml\t\t\t\n"
                   "automatic\tFail Dir\tautomatic_fail.xml\tping\t\t\n"
                   "automatic\tOk Dir\tautomatic_ok.xml\tping\t\t\n"
                   "automatic\tRefused Dir\tautomatic_refused.xml\tping\t\t\n"));
    QCOMPARE(list.err, "quillmere-submit: automatic_box.xml (automatic_box.xml) " + reason + '\n');

    const ProgramRun json = home.run({ "list", "--automatic", "--json" });
    QCOMPARE(json.exitCode, 0);
    QList<QJsonObject> lines;
    QVERIFY2(jsonLines(json.out, &lines), json.out.constData());
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0).value("script").toString(), QStringLiteral("automatic_box.xml"));
    QCOMPARE(lines.at(0).value("cannotRun").toString(), QString::fromUtf8(reason));
    // The key is present just for an entry that cannot run, so its presence alone tells a script
    // what to leave out.
    QVERIFY(!lines.at(1).contains("cannotRun"));

    // The pattern matches the file name that stands in for the missing display name. No other
    // directory is chosen, so nothing is left to run and the status is 3.
    const ProgramRun run = home.run(
        { "ping", m_feedUrl, "--name", "W", "--only", "automatic_box.xml", "--no-save" });
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.err.contains("quillmere-submit: skipping automatic_box.xml: " + reason),
        run.err.constData());
    QVERIFY(!run.out.contains("Process completed successfully"));
    QVERIFY(!QFileInfo::exists(home.cacheFolder()));
}

void tst_submitcommand::update_fromNginx_scriptsWrittenAndMessagePrinted()
{
    QTemporaryDir source;
    QVERIFY(writeFileBytes(source.filePath(QStringLiteral("automatic_new.xml")),
        scriptBytes(QStringLiteral("New Dir"), QStringLiteral("http://example.com/RPC2"))));
    QVERIFY(writeFileBytes(source.filePath(QStringLiteral("manual_new.xml")),
        scriptBytes(QStringLiteral("New Form"), QStringLiteral("http://example.com/add"))));
    QTemporaryDir served;
    const QString updateFile = served.filePath(QStringLiteral("update.txt"));
    // Packs the two scripts of the source folder into one body, in the form that the update
    // command downloads.
    QVERIFY(writeFileBytes(updateFile, buildUpdateBody(source.path())));
    ExternalServer nginx;
    // The program asks for /update.php. The exact-match location answers that path with the
    // prepared file as plain text, so no PHP is needed here.
    QVERIFY(nginx.startNginx(served.path(),
        QStringLiteral("location = /update.php { default_type text/plain; alias %1; }")
            .arg(updateFile)));

    ProgramHome home;
    Settings settings(home.settingsFile());
    // Points the update command at the local server; it reads the host and port from this setting.
    QVERIFY(settings.setValue(
        QStringLiteral("UpdateServer"), QStringLiteral("127.0.0.1:%1").arg(nginx.port())));

    const ProgramRun result = home.run({ "update" });
    QCOMPARE(result.exitCode, 0);
    // The expected text comes from the same function the program's message is compared by, with 2
    // for the two scripts that are new to this catalogue.
    QCOMPARE(result.out, updateMessage(2).toUtf8() + '\n');
    // Listing afterwards shows that the files were not just counted but written where the
    // catalogue is read, with their kinds taken from the names.
    QCOMPARE(home.run({ "list" }).out,
        QByteArray("automatic\tNew Dir\tautomatic_new.xml\tping\t\t\n"
                   "manual\tNew Form\tmanual_new.xml\tform\t\t\n"));

    // Up to date now; --json says the same as one object.
    const ProgramRun again = home.run({ "update", "--json" });
    QCOMPARE(again.exitCode, 0);
    QList<QJsonObject> lines;
    QVERIFY(jsonLines(again.out, &lines));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.at(0).value("written").toInt(-1), 0);
    QCOMPARE(lines.at(0).value("message").toString(), updateMessage(0));

    // A server that cannot be reached: status 1 and why, the catalogue kept.
    QVERIFY(settings.setValue(
        QStringLiteral("UpdateServer"), QStringLiteral("127.0.0.1:%1").arg(m_refusing.port())));
    // The setting now names the refusing port, so the same command fails on its first connection.
    const ProgramRun failed = home.run({ "update" });
    QCOMPARE(failed.exitCode, 1);
    QCOMPARE(failed.out, QByteArray());
    QVERIFY2(failed.err.contains("the catalogue could not be downloaded from http://127.0.0.1:"),
        failed.err.constData());
    QVERIFY(QFileInfo::exists(home.scriptsFolder() + QStringLiteral("/automatic_new.xml")));
    // With --json, an object that says why as well.
    const ProgramRun failedJson = home.run({ "update", "--json" });
    QCOMPARE(failedJson.exitCode, 1);
    QVERIFY2(jsonLines(failedJson.out, &lines), failedJson.out.constData());
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.at(0).value("reason").toString(), QStringLiteral("refused"));
}

void tst_submitcommand::binary_loadsNoWindowModule()
{
    // What the program loads, its libraries' libraries included: a window
    // module among them would tie it to a display sooner or later.
    QProcess ldd;
    // The loader's list covers indirect dependencies too, so a window module pulled in by another
    // library shows up here.
    ldd.start(QStringLiteral("ldd"), { QStringLiteral(QUILLMERE_SUBMIT) });
    QVERIFY(ldd.waitForFinished(kWaitMs));
    QCOMPARE(ldd.exitCode(), 0);
    const QString loaded = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    // Checked first so that the loop below means something: an empty list, or one from a program
    // without shared Qt libraries, would pass the "does not contain" checks by itself.
    QVERIFY2(loaded.contains(QStringLiteral("libQt6Core")), qPrintable(loaded));
    for (const char *module : { "libQt6Gui", "libQt6Widgets", "libQt6OpenGL", "libQt6WebEngine" })
        QVERIFY2(!loaded.contains(QLatin1String(module)), module);
}

void tst_submitcommand::indexNowKey_madeSavedOnceAndPrintedWithItsFile()
{
    ProgramHome home;
    // The address has a port and a path on purpose. The key file belongs at the root of the site,
    // so "/blog/feed.xml" is dropped while ":8443" stays.
    const ProgramRun first = home.run({ "indexnow-key", "https://example.com:8443/blog/feed.xml" });
    QCOMPARE(first.exitCode, 0);
    const QList<QByteArray> lines = first.out.split('\n');
    const QString key = QString::fromLatin1(lines.value(0));
    // 32 hexadecimal digits satisfy the rules for keys given by hand: 8 to 128 characters from
    // a-z, A-Z, 0-9 and "-".
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(key).hasMatch(),
        first.out.constData());
    QCOMPARE(lines.value(1),
        "Publish a file that holds the key at https://example.com:8443/" + key.toLatin1()
            + ".txt.");
    QCOMPARE(Settings(home.settingsFile()).value(SettingsKey::IndexNowKey), key);

    // A key in use is what the site serves: later calls print it again.
    const ProgramRun second = home.run({ "indexnow-key" });
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(second.out.split('\n').value(0), key.toLatin1());
    QVERIFY2(second.out.contains(key.toLatin1() + ".txt"), second.out.constData());
    // Had the second call made a new key, the file already published on the site would no longer
    // match the one in the settings.
    QCOMPARE(Settings(home.settingsFile()).value(SettingsKey::IndexNowKey), key);
}

void tst_submitcommand::ping_indexNowWithoutUsableKey_skippedAndHowToMakeOne_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("message");
    QTest::newRow("none") << QString()
                          << "no IndexNow key is set up; make one with "
                             "\"quillmere-submit indexnow-key";
    // One character over the limit of 128, made of allowed letters, so just the length is at
    // fault.
    QTest::newRow("setting too long")
        << QString(129, QLatin1Char('a'))
        << "cannot be used (an IndexNow key is 8 to 128 characters long, not 129); make one";
    // Nine characters, which is long enough, so the space is the one thing wrong with it.
    QTest::newRow("setting with a space") << "abcd efgh"
                                          << "(an IndexNow key holds only a-z, A-Z, 0-9 and \"-\")";
}

void tst_submitcommand::ping_indexNowWithoutUsableKey_skippedAndHowToMakeOne()
{
    QFETCH(QString, setting);
    QFETCH(QString, message);
    LoopbackServer engine;
    engine.setReply({ "HTTP/1.0 200 OK\r\n\r\n" });
    ProgramHome home;
    writePingScripts(home);
    QVERIFY(home.writeScript(QStringLiteral("automatic_engine.xml"),
        scriptBytes(QStringLiteral("Engine"), engine.url(QStringLiteral("/indexnow")),
            QStringLiteral("<protocol>indexnow</protocol>\r\n"))));
    // For the "none" row the settings file is not written at all, so the program meets a folder as
    // fresh as after an installation.
    if (!setting.isEmpty())
        QVERIFY(Settings(home.settingsFile()).setValue(SettingsKey::IndexNowKey, setting));
    // The record is shared with other tests, so the count is taken before the run and compared
    // afterwards.
    const int before = int(recordedPings(m_records.filePath(QStringLiteral("ok"))).size());

    // The engine is skipped, the rest is sent, and the run ends as they do.
    const ProgramRun run = home.run({ "ping", m_feedUrl, "--name", "Weblog" });
    QVERIFY2(run.exitCode == 0 || run.exitCode == 1, run.err.constData());
    // The line may be the first one or follow another. Looking for the line feed before it keeps a
    // match in the middle of a line from counting.
    QVERIFY2(run.out.contains("\nskipped Engine: ") || run.out.startsWith("skipped Engine: "),
        run.out.constData());
    QVERIFY2(run.err.startsWith("quillmere-submit: "), run.err.constData());
    QVERIFY2(run.err.contains(message.toUtf8()), run.err.constData());
    // Without a usable key the engine must not be contacted at all, not even with a request that
    // it would turn down.
    QCOMPARE(engine.connectionCount(), 0);
    QVERIFY(int(recordedPings(m_records.filePath(QStringLiteral("ok"))).size()) > before);

    // Left out, the others run as ever.
    const ProgramRun skipped
        = home.run({ "ping", m_feedUrl, "--name", "Weblog", "--only", "Ok Dir" });
    QCOMPARE(skipped.exitCode, 0);
    QCOMPARE(engine.connectionCount(), 0);
}

void tst_submitcommand::ping_extendedPingAndIndexNow_feedPagesReachBoth()
{
    const QString base = m_feeds.baseUrl();
    // Listed oldest first; the dates say which page is newest.
    const QString feed
        = QStringLiteral("<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Pages</title>"
                         "<link>https://site.example/home</link>"
                         "<item><title>Old</title><link>%1/old.html</link>"
                         "<pubDate>Mon, 02 Mar 2026 10:00:00 GMT</pubDate></item>"
                         "<item><title>Away</title><link>https://elsewhere.example/x.html</link>"
                         "<pubDate>Tue, 03 Mar 2026 10:00:00 GMT</pubDate></item>"
                         "<item><title>New</title><link>%1/new.html</link>"
                         "<pubDate>Wed, 04 Mar 2026 10:00:00 GMT</pubDate></item>"
                         "</channel></rss>")
              .arg(base);
    QVERIFY(writeFileBytes(m_feedRoot.filePath(QStringLiteral("pages.xml")), feed.toUtf8()));
    const QString feedUrl = base + QStringLiteral("/pages.xml");

    ProgramHome home;
    // Saves the key in the settings of this program folder and prints it, so the test can publish
    // it before the ping.
    const ProgramRun made = home.run({ "indexnow-key", feedUrl });
    QCOMPARE(made.exitCode, 0);
    const QString key = QString::fromLatin1(made.out.split('\n').value(0));
    // The feed folder is the root of the site, so the file is served at the address that goes out
    // as keyLocation.
    QVERIFY(writeFileBytes(m_feedRoot.filePath(key + QStringLiteral(".txt")), key.toLatin1()));

    QTemporaryDir records;
    ExternalServer extended;
    // Uses a record folder of its own, so the comparison below can ask for exactly one call.
    QVERIFY(startPingDirectory(extended, records, QStringLiteral("extended")));
    LoopbackServer engine;
    engine.setReply({ "HTTP/1.0 202 Accepted\r\n\r\n" });
    QVERIFY(home.writeScript(QStringLiteral("automatic_extended.xml"),
        scriptBytes(QStringLiteral("Extended"), extended.baseUrl() + QStringLiteral("/RPC2"),
            QStringLiteral("<protocol>extended-ping</protocol>\r\n"))));
    QVERIFY(home.writeScript(QStringLiteral("automatic_engine.xml"),
        scriptBytes(QStringLiteral("Engine"), engine.url(QStringLiteral("/indexnow")),
            QStringLiteral("<protocol>indexnow</protocol>\r\n"))));

    const ProgramRun run = home.run({ "ping", feedUrl, "--name", "Weblog", "--no-save" });
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("ok Engine\nok Extended\n2 directories: 2 accepted, 0 failed\n"));
    // "site" is the channel's link and "changes" the page dated 4 March, though it stands last in
    // the feed. The call therefore goes by the dates and not by position.
    QCOMPARE(recordedPings(records.filePath(QStringLiteral("extended"))),
        QList<QJsonObject>({ QJsonObject { { "method", "extendedPing" }, { "name", "Weblog" },
            { "site", "https://site.example/home" }, { "changes", base + "/new.html" },
            { "feed", feedUrl } } }));
    QCOMPARE(engine.requests().size(), 1);
    const QByteArray request = engine.requests().at(0);
    // The body starts four bytes after the blank line's position, which is the length of
    // "\r\n\r\n".
    const QJsonObject sent
        = QJsonDocument::fromJson(request.mid(request.indexOf("\r\n\r\n") + 4)).object();
    QCOMPARE(sent.value("key").toString(), key);
    QCOMPARE(sent.value("keyLocation").toString(), base + "/" + key + ".txt");
    // The feed comes first, then its pages from newest to oldest. The page on elsewhere.example is
    // left out: it belongs to another host than the key file.
    QCOMPARE(
        sent.value("urlList"), QJsonArray({ feedUrl, base + "/new.html", base + "/old.html" }));

    // Nothing new since: the engine hears of the feed alone.
    const ProgramRun again = home.run({ "ping", feedUrl, "--name", "Weblog", "--only", "Engine" });
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(engine.requests().size(), 2);
    const QByteArray second = engine.requests().at(1);
    QCOMPARE(QJsonDocument::fromJson(second.mid(second.indexOf("\r\n\r\n") + 4))
                 .object()
                 .value("urlList"),
        QJsonArray({ feedUrl }));
}

void tst_submitcommand::ping_feedNamingHubs_selfPublishedToNamedHubsOthersSkipped_data()
{
    QTest::addColumn<QString>("feed"); // %1, %2: the two hubs; %3: the feed's own address

    // The hub links use a prefix bound to the Atom namespace, so they are found by namespace and
    // not by the bare tag name. The self link stands between them to show that the order of the
    // links does not matter.
    QTest::newRow("rss, atom10 prefix") << QStringLiteral(
        "<?xml version=\"1.0\"?><rss version=\"2.0\" "
        "xmlns:atom10=\"http://www.w3.org/2005/Atom\"><channel><title>Hubbed</title>"
        "<atom10:link rel=\"hub\" href=\"%1\"/>"
        "<atom10:link rel=\"self\" type=\"application/rss+xml\" href=\"%3\"/>"
        "<atom10:link rel=\"hub\" href=\"%2\"/>"
        "<item><title>One</title></item></channel></rss>");
    QTest::newRow("atom") << QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Hubbed</title>"
        "<link rel=\"self\" href=\"%3\"/><link rel=\"hub\" href=\"%1\"/>"
        "<link rel=\"hub\" href=\"%2\"/><id>urn:x</id>"
        "<updated>2026-01-01T00:00:00Z</updated></feed>");
}

// Hub A is named by the feed only, hub B by the feed and the catalogue, hub
// C by the catalogue only: A and B each get one publish of the feed's own
// address, C nothing.
void tst_submitcommand::ping_feedNamingHubs_selfPublishedToNamedHubsOthersSkipped()
{
    QFETCH(QString, feed);
    LoopbackServer hubA, hubB, hubC;
    for (LoopbackServer *hub : { &hubA, &hubB, &hubC })
        hub->setReply({ "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n" });
    // Differs from the address given on the command line, so the request shows which of the two
    // was published.
    const QString self = QStringLiteral("https://feeds.example/own.xml");
    // The markers are filled by number, not by position: hub A goes to %1, hub B to %2 and the
    // feed's own address to %3, wherever they stand in the row's text.
    QVERIFY(writeFileBytes(m_feedRoot.filePath(QStringLiteral("hubbed.xml")),
        feed.arg(hubA.url(QStringLiteral("/hub")), hubB.url(), self).toUtf8()));
    const QString typed = m_feeds.baseUrl() + QStringLiteral("/hubbed.xml");

    ProgramHome home;
    const QString websub = QStringLiteral("<protocol>websub</protocol>\r\n");
    // Written without the trailing "/" the feed gives: the same hub.
    QVERIFY(home.writeScript(QStringLiteral("automatic_hub_b.xml"),
        scriptBytes(QStringLiteral("Hub B"), hubB.url().chopped(1), websub)));
    QVERIFY(home.writeScript(QStringLiteral("automatic_hub_c.xml"),
        scriptBytes(QStringLiteral("Hub C"), hubC.url(), websub)));

    const ProgramRun run = home.run({ "ping", typed, "--name", "W", "--json", "--no-save" });
    QCOMPARE(run.exitCode, 0);
    QList<QJsonObject> lines;
    QVERIFY2(jsonLines(run.out, &lines), run.out.constData());
    // Hub A from the feed, Hub B and Hub C from the catalogue, then the summary. Had "Hub B" and
    // the address in the feed not been seen as the same hub, there would be one line more.
    QCOMPARE(lines.size(), 4);
    const QString namedA = QStringLiteral("WebSub hub named by your feed: 127.0.0.1");
    QCOMPARE(lines.at(0).value("name").toString(), namedA);
    QCOMPARE(lines.at(0).value("protocol").toString(), QStringLiteral("websub"));
    QCOMPARE(lines.at(0).value("outcome").toString(), QStringLiteral("accepted"));
    QCOMPARE(lines.at(1).value("name").toString(), QStringLiteral("Hub B"));
    QCOMPARE(lines.at(1).value("outcome").toString(), QStringLiteral("accepted"));
    QCOMPARE(lines.at(2).value("name").toString(), QStringLiteral("Hub C"));
    // A skipped hub is no failure, so the run ends with status 0.
    QCOMPARE(lines.at(2).value("outcome").toString(), QStringLiteral("skipped"));
    QCOMPARE(lines.at(2).value("rows"),
        QJsonArray({ QStringLiteral("Submitting feed to Hub C: not named by your feed") }));
    QCOMPARE(lines.at(3).value("skipped").toInt(), 1);
    QCOMPARE(lines.at(3).value("accepted").toInt(), 2);
    // Lists the hubs as the feed spells them, hub B with its closing "/".
    QCOMPARE(lines.at(3).value("namedHubs"),
        QJsonArray({ hubA.url(QStringLiteral("/hub")), hubB.url() }));

    // The feed's own address with everything but letters and digits encoded, so "." is sent as
    // "%2E".
    const QByteArray publish = "hub.mode=publish&hub.url=https%3A%2F%2Ffeeds%2Eexample%2Fown%2Exml";
    for (LoopbackServer *hub : { &hubA, &hubB }) {
        // Hub B is named in two places but must hear of the feed once. This is checked before the
        // second run below, which sends to both hubs again.
        QCOMPARE(hub->requests().size(), 1);
        QVERIFY(hub->requests().at(0).endsWith("\r\n\r\n" + publish));
    }
    QVERIFY(hubA.requests().at(0).startsWith("POST /hub HTTP/1."));
    QCOMPARE(hubC.connectionCount(), 0);

    // The summary a person reads says so too.
    const ProgramRun plain = home.run({ "ping", typed, "--name", "W", "--no-save" });
    QCOMPARE(plain.exitCode, 0);
    QVERIFY2(plain.out.endsWith(
                 QStringLiteral("skipped Hub C: not named by your feed\n"
                                "3 directories: 2 accepted, 0 failed, 1 skipped (WebSub hubs named "
                                "by your feed: %1, %2)\n")
                     .arg(hubA.url(QStringLiteral("/hub")), hubB.url())
                     .toUtf8()),
        plain.out.constData());
}

void tst_submitcommand::ping_feedUnreadable_hubsLeftOutRestSent()
{
    LoopbackServer hub;
    ProgramHome home;
    QVERIFY(home.writeScript(QStringLiteral("automatic_hub.xml"),
        scriptBytes(
            QStringLiteral("Hub"), hub.url(), QStringLiteral("<protocol>websub</protocol>\r\n"))));
    QVERIFY(home.writeScript(QStringLiteral("automatic_ok.xml"),
        scriptBytes(QStringLiteral("Ok"), m_okPing.baseUrl() + QStringLiteral("/RPC2"))));

    const ProgramRun run
        = home.run({ "ping", m_refusedUrl, "--name", "W", "--no-save", "--even-if-unreadable" });
    // --even-if-unreadable lets the ping go on. The hub is left out of the count, so one accepted
    // directory makes the run a success.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("ok Ok\n1 directory: 1 accepted, 0 failed\n"));
    QVERIFY2(run.err.contains("cannot read the feed"), run.err.constData());
    // Which hubs may be told is written in the feed, so without it a hub cannot be served, while
    // an ordinary ping needs just the address and the name.
    QVERIFY2(run.err.contains("skipping Hub: it needs the feed"), run.err.constData());
    QCOMPARE(hub.connectionCount(), 0);
}

// Every way an exchange can fail reads "Unable to connect" or a refusal in
// the log; the JSON tells them apart. The settings would wait ten minutes;
// --timeout and --deadline end the slow peers' exchanges long before the
// harness gives up on the program.
void tst_submitcommand::ping_failures_jsonReasonTellsThemApart()
{
    // Each server ends its exchange in a different way. The silent one sends nothing, so the 1
    // second idle limit ends it. The dribbling one sends something each 100 ms and never becomes
    // idle, so it runs into the 3 second deadline.
    LoopbackServer silent, dribbling, resetting, cut, missing, refusing;
    silent.setReply({}, LoopbackServer::Mode::Silent);
    dribbling.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "<" }, LoopbackServer::Mode::Endless);
    dribbling.setChunkDelay(100);
    resetting.setReply(
        { "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n", "<?xml" }, LoopbackServer::Mode::Reset);
    // Promises 100 bytes and closes after 5, so the reply is cut short without a reset.
    cut.setReply({ "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n", "<?xml" });
    missing.setReply({ "HTTP/1.0 404 Not Found\r\n\r\n" });
    refusing.setReply({ "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n",
        "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct><member>"
        "<name>flerror</name><value><boolean>1</boolean></value></member><member>"
        "<name>message</name><value>No thanks</value></member></struct></value></param>"
        "</params></methodResponse>" });

    // The first part of each pair is both the directory's name and the reason expected for it.
    // Names under ".invalid" are reserved never to resolve, so that entry does not depend on the
    // network.
    const QList<QPair<QString, QString>> peers {
        { QStringLiteral("refused"), m_refusedUrl },
        { QStringLiteral("name-not-found"), QStringLiteral("http://nowhere.invalid/RPC2") },
        { QStringLiteral("idle-timeout"), silent.url() },
        { QStringLiteral("deadline"), dribbling.url() },
        { QStringLiteral("reset"), resetting.url() },
        { QStringLiteral("incomplete"), cut.url() },
        // nginx answers a TLS greeting with plain HTTP: the handshake fails.
        { QStringLiteral("tls"),
            m_feeds.baseUrl().replace(QStringLiteral("http:"), QStringLiteral("https:")) },
        { QStringLiteral("http-status"), missing.url() },
        { QStringLiteral("rejected"), refusing.url() },
    };
    ProgramHome home;
    // 600 seconds for both limits. If the options on the command line did not win over the
    // settings, the slow peers would outlast the wait of two minutes.
    QVERIFY(writeFileBytes(home.settingsFile(), "[Settings]\r\nTimeout=600\r\nDeadline=600\r\n"));
    for (const auto &[reason, address] : peers)
        QVERIFY(home.writeScript(
            QStringLiteral("automatic_%1.xml").arg(reason), scriptBytes(reason, address)));

    // Nine jobs for nine peers, so the slow ones wait side by side and the run takes about as long
    // as the longest limit. The feed is unreadable as well, which the option allows.
    const ProgramRun run = home.run({ "ping", m_refusedUrl, "--name", "W", "--no-save",
        "--even-if-unreadable", "--json", "--jobs", "9", "--timeout", "1", "--deadline", "3" });
    QCOMPARE(run.exitCode, 1);
    QList<QJsonObject> lines;
    QVERIFY2(jsonLines(run.out, &lines), run.out.constData());
    QCOMPARE(lines.size(), peers.size() + 1);
    for (const QJsonObject &line : qAsConst(lines)) {
        // The summary has no outcome or reason of its own.
        if (line.contains("summary"))
            continue;
        QCOMPARE(line.value("outcome").toString(), QStringLiteral("failed"));
        // Each directory is named after the reason its peer earns.
        QCOMPARE(line.value("reason").toString(), line.value("name").toString());
    }
}

void tst_submitcommand::output_fullDisk_status1AndWhy_data()
{
    // These commands would otherwise end with status 0 or, for the ping, with a report of
    // failures; here the lost output decides.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("list") << QStringList({ "list" });
    QTest::newRow("list --json") << QStringList({ "list", "--json" });
    QTest::newRow("details") << QStringList({ "details", "{feed}" });
    QTest::newRow("ping") << QStringList(
        { "ping", "{refused}", "--name", "W", "--no-save", "--even-if-unreadable" });
    QTest::newRow("help") << QStringList({ "--help" });
    QTest::newRow("version") << QStringList({ "--version" });
}

// A report that never reached its reader is no success, whatever the
// command itself did.
void tst_submitcommand::output_fullDisk_status1AndWhy()
{
    QFETCH(QStringList, arguments);
    // The device can be opened like a file but fails each write with "no space left", which stands
    // for a full disk.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("this system has no /dev/full");
    ProgramHome home;
    writePingScripts(home);
    for (QString &argument : arguments)
        argument.replace("{feed}", m_feedUrl).replace("{refused}", m_refusedUrl);
    const ProgramRun run = home.run(arguments, QStringLiteral("/dev/full"));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.endsWith(
                 "quillmere-submit: cannot write to standard output: No space left on device\n")
            || run.err.endsWith("quillmere-submit: cannot write to standard output: a write "
                                "failed\n"),
        run.err.constData());
}

// Ten deploy steps pinging at once on one program folder: each stores its
// feed among the recent ones, and none of them is lost to another's write.
void tst_submitcommand::ping_tenRunsAtOnce_everyFeedKept()
{
    ProgramHome home;
    // The directory refuses at once, so the runs are short and their writes to the settings file
    // fall close together.
    QVERIFY(home.writeScript(QStringLiteral("automatic_refused.xml"),
        scriptBytes(QStringLiteral("Refused"), m_refusedUrl)));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLMERE_HOME"), home.path());
    QStringList feeds;
    // QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < 10; ++i) {
        // The number makes each address different: ten equal ones would be kept as a single recent
        // feed and hide a loss.
        feeds << QStringLiteral("%1?run=%2").arg(m_refusedUrl).arg(i);
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->setProcessEnvironment(environment);
        runs.back()->start(QStringLiteral(QUILLMERE_SUBMIT),
            { QStringLiteral("ping"), feeds.last(), QStringLiteral("--name"), QStringLiteral("W"),
                QStringLiteral("--even-if-unreadable") });
    }
    // The waiting starts after all ten have been started; waiting inside the first loop would run
    // them one after another.
    for (const auto &run : runs) {
        QVERIFY(run->waitForFinished(kWaitMs));
        QCOMPARE(run->exitCode(), 1); // the directory refuses; the feed is stored all the same
    }
    QStringList kept = Settings(home.settingsFile()).recentFeeds();
    // The order depends on which run wrote last, so both lists are sorted before they are
    // compared.
    kept.sort();
    feeds.sort();
    QCOMPARE(kept, feeds);
    // The lock file beside the settings has to be gone once the last run has ended.
    QVERIFY(!QFileInfo::exists(home.settingsFile() + QStringLiteral(".lock")));
}

void tst_submitcommand::ping_lineOutWhileNextDirectoryStillWaited_data()
{
    QTest::addColumn<bool>("json");
    QTest::newRow("plain") << false;
    QTest::newRow("json") << true;
}

// A deploy script reading the output, through a pipe, learns of each
// directory as it ends, not when the run does: the second directory never
// answers, and the first one's line must arrive all the same.
void tst_submitcommand::ping_lineOutWhileNextDirectoryStillWaited()
{
    QFETCH(bool, json);
    LoopbackServer silent;
    silent.setReply({}, LoopbackServer::Mode::Silent);
    ProgramHome home;
    // The digits in the file names put the answering directory ahead of the silent one.
    QVERIFY(home.writeScript(QStringLiteral("automatic_1ok.xml"),
        scriptBytes(QStringLiteral("Ok Dir"), m_okPing.baseUrl() + QStringLiteral("/RPC2"))));
    QVERIFY(home.writeScript(QStringLiteral("automatic_2silent.xml"),
        scriptBytes(QStringLiteral("Silent Dir"), silent.url(QStringLiteral("/RPC2")))));
    // The largest limit the settings allow, so the program does not give up on the silent
    // directory while the test is still watching.
    const QString patience = QString::number(Settings::MaxTimeoutSeconds);
    // One job at a time, so the second directory is contacted after the first has ended.
    QStringList arguments { "ping", m_feedUrl, "--name", "Weblog", "--no-save", "--jobs", "1",
        "--timeout", patience, "--deadline", patience };
    if (json)
        arguments << "--json";
    RunningProgram program(arguments, home.environment());

    // The keys are sorted, so "name" is followed directly by "outcome" and this piece can be
    // looked for as it stands.
    const QByteArray line = json ? QByteArray("\"name\":\"Ok Dir\",\"outcome\":\"accepted\"")
                                 : QByteArray("ok Ok Dir\n");
    // Also stops when the program ends, so a failure shows at once and not after two minutes; the
    // check that follows tells the two cases apart.
    QTRY_VERIFY_WITH_TIMEOUT(program.outputSoFar().contains(line) || !program.isRunning(), kWaitMs);
    QVERIFY2(program.isRunning(), program.earlyEnd().constData());
    // A line feed at the end means that the line arrived whole and not as part of a buffer.
    QVERIFY2(program.outputSoFar().endsWith('\n'), program.outputSoFar().constData());
    // The silent directory has its request, so the first line did come out while the run was
    // waiting for the second.
    QCOMPARE(silent.requests().size(), 1);
}

void tst_submitcommand::interrupted_resultsHeldBehindSlowOneStillPrinted_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<bool>("json");

    // SIGINT is what Ctrl-C sends, SIGTERM what a service manager or a plain kill sends; both have
    // to end the run in the same orderly way.
    QTest::newRow("ping, Ctrl-C") << QStringLiteral("ping") << int(SIGINT) << false;
    QTest::newRow("ping, Ctrl-C, json") << QStringLiteral("ping") << int(SIGINT) << true;
    QTest::newRow("ping, SIGTERM") << QStringLiteral("ping") << int(SIGTERM) << false;
    QTest::newRow("ping, SIGTERM, json") << QStringLiteral("ping") << int(SIGTERM) << true;
    QTest::newRow("submit, Ctrl-C") << QStringLiteral("submit") << int(SIGINT) << false;
    QTest::newRow("submit, SIGTERM, json") << QStringLiteral("submit") << int(SIGTERM) << true;
}

// The fast directory answers while the slow one above it holds its result
// back for list order; a stop then must not lose it.
void tst_submitcommand::interrupted_resultsHeldBehindSlowOneStillPrinted()
{
    QFETCH(QString, command);
    QFETCH(int, signalNumber);
    QFETCH(bool, json);
    const bool ping = command == QLatin1String("ping");

    LoopbackServer slow;
    slow.setReply({}, LoopbackServer::Mode::Silent);
    // What counts as accepted differs by kind: a ping needs an XML reply with flerror 0, a form a
    // page that thanks the sender.
    const QByteArray body = ping
        ? QByteArray("<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
                     "<member><name>flerror</name><value><boolean>0</boolean></value></member>"
                     "</struct></value></param></params></methodResponse>")
        : QByteArray("<html><body>Thank you for your submission.</body></html>");
    LoopbackServer fast;
    // Kept open: the program closes the connection once it has the whole
    // reply, in the same step that takes the result, so the close tells the
    // test the result is in.
    fast.setReply(
        { "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n",
            body },
        LoopbackServer::Mode::KeepOpen);

    ProgramHome home;
    const QString kind = ping ? QStringLiteral("automatic") : QStringLiteral("manual");
    const QString form
        = ping ? QString() : QStringLiteral("<post>title={title}&url={url}</post>\r\n");
    // The digits put the slow directory first, so the fast one's finished result has to wait
    // behind it. By display name, "Fast Dir" would have come first.
    QVERIFY(home.writeScript(kind + QStringLiteral("_1slow.xml"),
        scriptBytes(QStringLiteral("Slow Dir"), slow.url(QStringLiteral("/in")), form)));
    QVERIFY(home.writeScript(kind + QStringLiteral("_2fast.xml"),
        scriptBytes(QStringLiteral("Fast Dir"), fast.url(QStringLiteral("/in")), form)));

    const QString patience = QString::number(Settings::MaxTimeoutSeconds);
    QStringList arguments = ping
        ? QStringList({ "ping", m_feedUrl, "--name", "Weblog" })
        : QStringList({ "submit", m_feedUrl, "--author", "Ann", "--email", "ann@example.com",
            "--title", "T", "--description", "D", "--keywords", "K" });
    // Two jobs, so that both directories are contacted at once; with one, the fast one would never
    // get its turn.
    arguments << "--jobs"
              << "2"
              << "--timeout" << patience << "--deadline" << patience;
    if (json)
        arguments << "--json";
    RunningProgram program(arguments, home.environment());
    // The stop may be sent once the fast result is in and the slow request has arrived. Any
    // earlier, the counts below would depend on timing.
    QTRY_VERIFY_WITH_TIMEOUT(
        (fast.closedCount() == 1 && slow.requests().size() == 1) || !program.isRunning(), kWaitMs);
    // Fails with the program's own words when it has ended before it could be signalled.
    QVERIFY2(program.signal(signalNumber), program.earlyEnd().constData());
    const ProgramRun result = program.waitForEnd();

    // The shell's convention for a program stopped by a signal: SIGINT is 2 and gives 130, SIGTERM
    // is 15 and gives 143.
    QCOMPARE(result.exitCode, 128 + signalNumber);
    if (json) {
        QList<QJsonObject> lines;
        QVERIFY2(jsonLines(result.out, &lines), result.out.constData());
        // The fast directory and the summary; the slow one has no line, and appears in the summary
        // as the one unfinished.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).value("name").toString(), QStringLiteral("Fast Dir"));
        QCOMPARE(lines.at(0).value("outcome").toString(), QStringLiteral("accepted"));
        QCOMPARE(lines.at(1).value("summary"), QJsonValue(true));
        QCOMPARE(lines.at(1).value("interrupted"), QJsonValue(true));
        QCOMPARE(lines.at(1).value("accepted"), QJsonValue(1));
        QCOMPARE(lines.at(1).value("failed"), QJsonValue(0));
        QCOMPARE(lines.at(1).value("unfinished"), QJsonValue(1));
    } else {
        // The slow directory is neither accepted nor failed: nobody knows.
        QCOMPARE(result.out,
            QByteArray("ok Fast Dir\n"
                       "Interrupted after 1 of 2 directories: 1 accepted, 0 failed\n"));
    }
    // The feed was stored before anything was sent, and stays whole.
    QCOMPARE(Settings(home.settingsFile()).recentFeeds(), QStringList({ m_feedUrl }));
    QVERIFY(!QFileInfo::exists(home.settingsFile() + QStringLiteral(".lock")));
}

// Stopped before any directory was sent to: the summary still comes, and
// nothing is sent afterwards.
void tst_submitcommand::interrupted_whileReadingFeed_summaryOfNothingSent()
{
    // Takes the request for the feed and never answers, which holds the program in the step before
    // any sending.
    LoopbackServer feed;
    feed.setReply({}, LoopbackServer::Mode::Silent);
    LoopbackServer directory;
    ProgramHome home;
    QVERIFY(home.writeScript(QStringLiteral("automatic_dir.xml"),
        scriptBytes(QStringLiteral("Dir"), directory.url(QStringLiteral("/in")))));

    const QString patience = QString::number(Settings::MaxTimeoutSeconds);
    // There is no --name, so the title has to come from the feed and the program must wait for it.
    RunningProgram program({ "ping", feed.url(QStringLiteral("/feed.xml")), "--timeout", patience,
                               "--deadline", patience },
        home.environment());
    // The request has arrived at the feed's server, so the signal meets the program while it is
    // reading.
    QTRY_VERIFY_WITH_TIMEOUT(feed.requests().size() == 1 || !program.isRunning(), kWaitMs);
    QVERIFY2(program.signal(SIGINT), program.earlyEnd().constData());
    const ProgramRun result = program.waitForEnd();

    QCOMPARE(result.exitCode, 130);
    // The directory had been chosen already, so the summary counts it as one that was not reached.
    QCOMPARE(result.out, QByteArray("Interrupted after 0 of 1 directory: 0 accepted, 0 failed\n"));
    QCOMPARE(directory.connectionCount(), 0);
}

// An application object without a display is enough: its event loop serves the loopback peers. The
// include below brings in the generated code that a Q_OBJECT class defined in a source file needs.
QTEST_GUILESS_MAIN(tst_submitcommand)
#include "tst_submitcommand.moc"
