// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history on the command line: every ping recorded, read back with
// "history", the last results in "list", and --retry-failed.
#include "cli/HistoryCommand.h"
#include "history/HistoryStore.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "text/TextFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Drives the command-line program against loopback HTTP servers and checks what its history
// records, prints and refuses. Most tests start the real program as a child process in a temporary
// home, so scripts have to be written there before a ping can find its directories. The reply page
// tests instead call the command's function in this process, because they plant a run with a known
// page and can make a write fail on demand. Results are read through exit codes, captured output,
// the servers' request counts and the history store itself.
constexpr int kWaitMs = 30000;

// A flerror of 0 is what marks the ping as taken. The reply gives no Content-Length, so under
// HTTP/1.0 its body ends where the connection closes.
const QByteArray kAccepted
    = "HTTP/1.0 200 OK\r\n\r\n<?xml version=\"1.0\"?><methodResponse><params><param><value>"
      "<struct><member><name>flerror</name><value><boolean>0</boolean></value></member>"
      "</struct></value></param></params></methodResponse>";

// Both values go into the XML unescaped, so a name or address passed here must not contain
// characters such as & or <.
QByteArray script(const QString &name, const QString &location)
{
    return QStringLiteral("<script>\r\n<name>%1</name>\r\n<location>%2</location>\r\n</script>\r\n")
        .arg(name, location)
        .toUtf8();
}

// Owns the temporary folder that serves as the program's home; the folder goes away with the
// object, so it has to outlive each run started in it. The scripts folder is made up front so that
// writeScript has a place to write.
class ProgramHome
{
public:
    ProgramHome() { QDir().mkpath(m_dir.filePath(QStringLiteral("scripts"))); }

    QString path() const { return m_dir.path(); }
    QString historyFile() const { return m_dir.filePath(QStringLiteral("history.sqlite")); }
    // A failed QVERIFY here marks the test as failed but returns only from this helper, so the
    // calling test carries on.
    void writeScript(const QString &name, const QByteArray &bytes) const
    {
        QVERIFY(writeFileBytes(m_dir.filePath(QStringLiteral("scripts/") + name), bytes));
    }
    // Starts from the tests' own environment and drops the display settings, so a run behaves
    // alike on a desktop and on a machine without one. QUILLMERE_HOME points the program at the
    // temporary folder.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("QUILLMERE_HOME"), path());
        return environment;
    }
    ProgramRun run(const QStringList &arguments) const
    {
        return runProgram(QStringLiteral(QUILLMERE_SUBMIT), arguments, environment(), kWaitMs);
    }

private:
    QTemporaryDir m_dir;
};

// A feed site, a directory that takes the ping and one that is busy.
struct Peers
{
    // Separate servers keep separate request counts, which is how the tests tell which directory
    // was asked and how often.
    LoopbackServer feedSite, accepting, busy;
    Peers()
    {
        feedSite.setReply({ "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n",
            "<rss version=\"2.0\"><channel><title>Notes</title></channel></rss>" });
        accepting.setReply({ kAccepted });
        // The tests expect this answer to be recorded as "http-status 503" and to turn the exit
        // code of the whole ping into 1, even though the other directory accepts.
        busy.setReply({ "HTTP/1.0 503 Service Unavailable\r\n\r\n", "<p>busy</p>" });
    }
    QString feed() const { return feedSite.url(QStringLiteral("/feed.xml")); }
    void writeScripts(const ProgramHome &home) const
    {
        // The tests rely on Ok Dir being the first result and Busy Dir the second, and on the task
        // being "automatic", so renaming these files would upset their expectations.
        home.writeScript(QStringLiteral("automatic_a_ok.xml"),
            script(QStringLiteral("Ok Dir"), accepting.url(QStringLiteral("/RPC2"))));
        home.writeScript(QStringLiteral("automatic_b_busy.xml"),
            script(QStringLiteral("Busy Dir"), busy.url(QStringLiteral("/RPC2"))));
    }
};

// Runs a command's function in this process with its standard output and
// error caught in files of folder, as a program run would give them.
ProgramRun called(const QString &folder, const std::function<int()> &command)
{
    const QString files[] = { folder + QStringLiteral("/out"), folder + QStringLiteral("/err") };
    int saved[2] = { -1, -1 };
    // Text still buffered from the test's own output has to leave before the descriptors are
    // switched, or it would land in the caught files.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int stream = 0; stream < 2; ++stream) {
        // Index 0 stands for descriptor 1, standard output, and index 1 for descriptor 2, standard
        // error. The duplicate keeps the real stream reachable for the restore below.
        saved[stream] = ::dup(stream + 1);
        // O_TRUNC matters because the tests call this twice with one folder: the second call must
        // not find text of the first.
        const int file = ::open(QFile::encodeName(files[stream]).constData(),
            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(file, stream + 1);
        ::close(file);
    }
    ProgramRun run;
    run.exitCode = command();
    // The command's output may still sit in the stdio buffers; it must be flushed while the
    // descriptors still lead to the files.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int stream = 0; stream < 2; ++stream) {
        ::dup2(saved[stream], stream + 1);
        ::close(saved[stream]);
    }
    run.out = readFileBytes(files[0]);
    run.err = readFileBytes(files[1]);
    return run;
}

// A history with one run as the command line records it: an accepted ping,
// then a refused submission whose reply page the run stored in pageFile.
qint64 recordRunWithPage(
    const QString &historyFile, const QString &pageFile, const QByteArray &page)
{
    // A return of 0 means failure, which is why callers check for an id above 0.
    if (!writeFileBytes(pageFile, page))
        return 0;
    RecordedRun run;
    run.startedAt = QDateTime::currentDateTimeUtc();
    run.task = QStringLiteral("manual");
    run.feedAddress = QStringLiteral("https://blog.example/feed.xml");
    run.source = QStringLiteral("command line");
    RecordedResult took;
    took.name = QStringLiteral("Ok Dir");
    took.scriptFile = QStringLiteral("manual_a_ok.xml");
    took.outcome = RecordedResult::Outcome::Accepted;
    took.httpStatus = 200;
    // Starts as a copy of the accepted result, so each field that differs has to be set again
    // below.
    RecordedResult refused = took;
    refused.name = QStringLiteral("Busy Dir");
    refused.scriptFile = QStringLiteral("manual_b_busy.xml");
    refused.outcome = RecordedResult::Outcome::Failed;
    refused.reason = QStringLiteral("http-status");
    refused.httpStatus = 503;
    // Only the second result gets a page, so position 2 can be written out while position 1 serves
    // as the case without one.
    refused.replyPageFile = pageFile;
    run.results = { took, refused };
    recordInHistory(historyFile, run, 30);
    // The id is read back from the store. The callers pass a new history file, so the first run
    // listed is the one just recorded.
    HistoryStore store(historyFile);
    const QList<RecordedRun> runs = store.open() ? store.runs() : QList<RecordedRun>();
    return runs.isEmpty() ? 0 : runs.first().id;
}

} // namespace

// Each test builds its own home or folder and its own servers, so none depends on what another
// left behind.
class tst_HistoryCommand : public QObject
{
    Q_OBJECT
private slots:
    void ping_recordedThenHistoryAndListShowIt()
    {
        Peers peers;
        ProgramHome home;
        peers.writeScripts(home);
        QCOMPARE(home.run({ "history" }).out, QByteArray()); // nothing yet, and no file made
        QVERIFY(!QFile::exists(home.historyFile()));

        const ProgramRun ping = home.run({ "ping", peers.feed() });
        QCOMPARE(ping.exitCode, 1);

        const ProgramRun history = home.run({ "history" });
        QCOMPARE(history.exitCode, 0);
        // Without trimming, the final newline would give a third, empty entry. Only the ends of
        // the whole output are trimmed, so the end of the first line keeps its tabs for the field
        // count.
        const QList<QByteArray> lines = history.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        const QList<QByteArray> ok = lines.at(0).split('\t');
        QCOMPARE(ok.size(), 5);
        QCOMPARE(ok.at(1), peers.feed().toUtf8());
        QCOMPARE(ok.at(2), QByteArray("accepted"));
        QCOMPARE(ok.at(3), QByteArray("Ok Dir"));
        QCOMPARE(lines.at(1).split('\t').mid(2),
            QList<QByteArray>({ "failed", "Busy Dir", "http-status 503" }));

        const ProgramRun json = home.run({ "history", "--json", "--feed", peers.feed() });
        // Parsing fails if anything but white space follows the object, so this also shows that
        // the feed filter gave exactly one run.
        const QJsonObject run = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(run.value("schema").toInt(), 1);
        {
            HistoryStore store(home.historyFile());
            QVERIFY(store.open());
            QCOMPARE(run.value("run").toInteger(), store.lastRunOf(peers.feed()).id);
        }
        QCOMPARE(run.value("feed").toString(), peers.feed());
        QCOMPARE(run.value("task").toString(), QStringLiteral("automatic"));
        QCOMPARE(run.value("source").toString(), QStringLiteral("command line"));
        const QJsonArray results = run.value("results").toArray();
        QCOMPARE(results.size(), 2);
        for (int i = 0; i < results.size(); ++i) {
            const QJsonObject result = results.at(i).toObject();
            // Positions count from 1: the result at index 0 has position 1. The reply page command
            // takes its position in the same way.
            QCOMPARE(result.value("position").toInt(), i + 1);
            // Compared as a QJsonValue because a missing key would pass as false through toBool();
            // here the key itself must be present.
            QCOMPARE(result.value("hasReplyPage"), QJsonValue(false));
            QVERIFY(!result.contains("replyPage"));
        }
        QCOMPARE(results.at(0).toObject().value("name").toString(), QStringLiteral("Ok Dir"));
        QCOMPARE(
            results.at(1).toObject().value("reason").toString(), QStringLiteral("http-status"));
        QCOMPARE(results.at(1).toObject().value("httpStatus").toInt(), 503);
        QCOMPARE(home.run({ "history", "--feed", "http://other.example/rss" }).out, QByteArray());
        // A start date far in the future leaves out the run just recorded, and an empty result
        // prints nothing.
        QCOMPARE(home.run({ "history", "--since", "2999-01-01" }).out, QByteArray());

        const ProgramRun list = home.run({ "list" });
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(list.out,
            QStringLiteral("automatic\tOk Dir\tautomatic_a_ok.xml\tping\taccepted\t%1\n"
                           "automatic\tBusy Dir\tautomatic_b_busy.xml\tping\tfailed\t%1\n")
                .arg(today)
                .toUtf8());
    }

    void retryFailed_onlyThoseSentThenNothingLeft()
    {
        Peers peers;
        ProgramHome home;
        peers.writeScripts(home);
        // With no earlier run of this feed there is nothing to take failures from, so the program
        // refuses with 3. The request counts of 1 after the next ping show that this attempt sent
        // nothing.
        const ProgramRun none = home.run({ "ping", peers.feed(), "--retry-failed" });
        QCOMPARE(none.exitCode, 3);
        QVERIFY2(none.err.contains("no run of"), none.err.constData());

        QCOMPARE(home.run({ "ping", peers.feed() }).exitCode, 1);
        QCOMPARE(peers.accepting.requests().size(), 1);
        QCOMPARE(peers.busy.requests().size(), 1);

        // The busy directory now accepts, so the retry can succeed. Its count goes from 1 to 2
        // while the accepting one stays at 1.
        peers.busy.setReply({ kAccepted });
        const ProgramRun retry = home.run({ "ping", peers.feed(), "--retry-failed" });
        QCOMPARE(retry.exitCode, 0);
        QCOMPARE(peers.accepting.requests().size(), 1);
        QCOMPARE(peers.busy.requests().size(), 2);

        // The failure has since been accepted, so a second retry is a success with nothing sent,
        // unlike the refusal when no run exists.
        const ProgramRun nothing = home.run({ "ping", peers.feed(), "--retry-failed" });
        QCOMPARE(nothing.exitCode, 0);
        QVERIFY2(nothing.err.contains("nothing to retry"), nothing.err.constData());
        QCOMPARE(peers.busy.requests().size(), 2);
    }

    void tenRunsAtOnce_everyOneRecorded()
    {
        Peers peers;
        ProgramHome home;
        peers.writeScripts(home);
        // QProcess can be neither copied nor moved, hence the pointers. If a check returns early,
        // destroying them also kills processes still running.
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int i = 0; i < 10; ++i) {
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->setProcessEnvironment(home.environment());
            // All ten are started before any is waited for, so they compete for one history file.
            // The address differs for each, from ?run=0 to ?run=9.
            runs.back()->start(QStringLiteral(QUILLMERE_SUBMIT),
                { "ping", peers.feed() + QStringLiteral("?run=%1").arg(i), "--no-save" });
        }
        for (auto &run : runs) {
            // This wait keeps processing events, through which QProcess learns that its program
            // has ended.
            QTRY_VERIFY_WITH_TIMEOUT(run->state() == QProcess::NotRunning, kWaitMs);
            QCOMPARE(run->exitCode(), 1);
            QVERIFY2(
                !run->readAllStandardError().contains("not recorded"), "a run went unrecorded");
        }
        HistoryStore store(home.historyFile());
        QVERIFY(store.open());
        const QList<RecordedRun> recorded = store.runs();
        QCOMPARE(recorded.size(), 10);
        // Ten records alone could hide one run stored twice and another lost; ten different
        // addresses rule that out.
        QSet<QString> feeds;
        for (const RecordedRun &run : recorded)
            feeds.insert(run.feedAddress);
        QCOMPARE(feeds.size(), 10);
    }

    void historyCannotBeWritten_runCompletesAndSaysSo()
    {
        Peers peers;
        ProgramHome home;
        peers.writeScripts(home);
        // SQLite cannot open a folder as a database, so recording fails whatever rights the user
        // has.
        QVERIFY(QDir().mkpath(home.historyFile())); // a folder where the file goes
        const ProgramRun ping = home.run({ "ping", peers.feed() });
        // The same code as for a recorded ping with one busy directory: failing to record does not
        // alter the outcome, and the notice appears once, not once per result.
        QCOMPARE(ping.exitCode, 1);
        QCOMPARE(ping.err.count("this run is not recorded"), 1);
        QCOMPARE(peers.accepting.requests().size(), 1);
        QCOMPARE(peers.busy.requests().size(), 1);
        const ProgramRun history = home.run({ "history" });
        QCOMPARE(history.exitCode, 3);
    }

    void replyPage_writtenWholeFromTheHistorysOwnCopy()
    {
        QTemporaryDir dir;
        const ProgramFiles files(dir.path());
        const QString pageFile = dir.filePath(QStringLiteral("busy.example.html"));
        // The lone byte e9 is not valid UTF-8, and the page ends in CRLF, so any detour through
        // text or line-end conversion would show up in the byte comparison.
        const QByteArray page("<html><p>Busy, try later \xe9</p></html>\r\n");
        const qint64 runId = recordRunWithPage(files.historyFile, pageFile, page);
        QVERIFY(runId > 0);
        // A later run replaces the stored page; the history kept its own.
        QVERIFY(QFile::remove(pageFile));
        const QString output = dir.filePath(QStringLiteral("reply.html"));
        QVERIFY(writeFileBytes(output, "an older page, replaced"));

        // Success is silent in both modes, JSON included. The second pass writes over the page
        // from the first.
        for (const bool json : { false, true }) {
            const ProgramRun written = called(
                dir.path(), [&] { return writeHistoryReplyPage(files, runId, 2, output, json); });
            QCOMPARE(written.exitCode, 0);
            QCOMPARE(written.out, QByteArray());
            QCOMPARE(written.err, QByteArray());
            QCOMPARE(readFileBytes(output), page);
        }
    }

    // Supplies the rows for the test of the same name. Column names and types must match its
    // QFETCH lines, which is why the offsets are spelled as qint64.
    void replyPage_refusedWithItsReason_data()
    {
        QTest::addColumn<QString>("why"); // which of the cases below
        QTest::addColumn<qint64>("runOffset"); // added to the recorded run's id
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message"); // %1: the history file, %2: the run, %3: the output

        QTest::newRow("no history yet") << "no history" << qint64(0) << 2 << "no-history"
                                        << "there is no history yet: %1 does not exist";
        // The history holds a single run, so the id after it is sure to be unknown: if the
        // recorded run were 7, this row would ask for 8.
        QTest::newRow("unknown run") << "" << qint64(1) << 2 << "no-such-run"
                                     << "there is no run %2 in the history";
        // The recorded id is not known when the rows are built, so no offset could reach 0; the
        // case is picked by name instead.
        QTest::newRow("run zero") << "zero" << qint64(0) << 2 << "no-such-run"
                                  << "there is no run 0 in the history";
        // With two results the valid positions are 1 and 2; this row and the next test the values
        // just outside, 0 and 3.
        QTest::newRow("position zero") << "" << qint64(0) << 0 << "no-such-result"
                                       << "run %2 has no result 0: its results are 1 to 2";
        QTest::newRow("position past the last") << "" << qint64(0) << 3 << "no-such-result"
                                                << "run %2 has no result 3: its results are 1 to 2";
        QTest::newRow("no page kept")
            << "" << qint64(0) << 1 << "no-reply-page"
            << "result 1 of run %2 (Ok Dir) has no reply page kept with it";
        // The message stops after the colon because the system's own wording follows, and the test
        // compares only the start.
        QTest::newRow("folder missing") << "folder missing" << qint64(0) << 2 << "write-failed"
                                        << "cannot write %3: ";
        QTest::newRow("disk full") << "disk full" << qint64(0) << 2 << "write-failed"
                                   << "cannot write %3: No space left on device";
        QTest::newRow("history unreadable")
            << "newer history" << qint64(0) << 2 << "unreadable-history"
            << "The history in %1 could not be used: it was made by a newer version of "
               "Quillmere (history version 99)";
    }

    void replyPage_refusedWithItsReason()
    {
        QFETCH(QString, why);
        QFETCH(qint64, runOffset);
        QFETCH(int, position);
        QFETCH(QString, reason);
        QFETCH(QString, message);

        QTemporaryDir dir;
        const ProgramFiles files(dir.path());
        qint64 runId = 0;
        // For "no history" the file is never made and the id stays 0; the last check of the test
        // then shows that the refusal did not create it.
        if (why != QLatin1String("no history")) {
            runId = recordRunWithPage(files.historyFile,
                dir.filePath(QStringLiteral("busy.example.html")), "<p>busy</p>");
            QVERIFY(runId > 0);
        }
        if (why == QLatin1String("newer history")) {
            {
                // The inner block destroys the connection object and its query before
                // removeDatabase, which otherwise warns that the connection is still in use.
                QSqlDatabase db
                    = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
                db.setDatabaseName(files.historyFile);
                QVERIFY(db.open());
                // SQLite leaves user_version to the application; 99 is the number the expected
                // message names as a newer history version.
                QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 99")));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("newer"));
        }
        runId = why == QLatin1String("zero") ? 0 : runId + runOffset;
        QString output = dir.filePath(QStringLiteral("reply.html"));
        if (why == QLatin1String("folder missing"))
            output = dir.filePath(QStringLiteral("missing/reply.html"));
        const QByteArray before("the page written before");
        // Written to reply.html even when the output goes to the missing folder, so the check for
        // an untouched page holds in every row.
        QVERIFY(writeFileBytes(dir.filePath(QStringLiteral("reply.html")), before));
        if (why == QLatin1String("disk full"))
            setWriteFailureHookForTesting(
                [](const QString &) { return QStringLiteral("No space left on device"); });
        // The hook outlives this function unless cleared, and a failed check returns early, so a
        // guard removes it on every way out from here. In rows that set no hook it changes
        // nothing.
        const auto unhook = qScopeGuard([] { setWriteFailureHookForTesting({}); });
        // Rows use different sets of markers. QString::arg would warn about a value whose marker
        // is absent, while replace simply finds nothing.
        const QString said = QString(message)
                                 .replace(QStringLiteral("%1"), files.historyFile)
                                 .replace(QStringLiteral("%2"), QString::number(runId))
                                 .replace(QStringLiteral("%3"), output);

        for (const bool json : { false, true }) {
            const ProgramRun refused = called(dir.path(),
                [&] { return writeHistoryReplyPage(files, runId, position, output, json); });
            QCOMPARE(refused.exitCode, 3);
            // Standard error carries the readable message in both modes; JSON mode adds a line on
            // standard output and takes nothing away here.
            QVERIFY2(refused.err.startsWith("quillmere-submit: " + said.toUtf8()),
                refused.err.constData());
            QCOMPARE(refused.err.count('\n'), 1);
            if (json) {
                QVERIFY(refused.out.endsWith('\n'));
                QCOMPARE(refused.out.count('\n'), 1);
                const QJsonObject line = QJsonDocument::fromJson(refused.out).object();
                QCOMPARE(line.value("reason").toString(), reason);
                QVERIFY2(line.value("error").toString().startsWith(said), refused.out.constData());
                // Just the reason and the error, so a new member in this line needs a change here
                // too.
                QCOMPARE(line.size(), 2);
            } else {
                QCOMPARE(refused.out, QByteArray());
            }
            // Whatever went wrong, a page written before is left as it was,
            // and no part of a new one lies beside it.
            QCOMPARE(readFileBytes(dir.filePath(QStringLiteral("reply.html"))), before);
            // The trailing star also catches a temporary file named after the output, such as
            // reply.html with a suffix.
            QCOMPARE(QDir(dir.path()).entryList({ QStringLiteral("reply.html*") }, QDir::Files),
                QStringList { QStringLiteral("reply.html") });
        }
        QCOMPARE(QFile::exists(files.historyFile), why != QLatin1String("no history"));
    }
};

// Sets up a QCoreApplication without any GUI, so the tests themselves need no display either.
QTEST_GUILESS_MAIN(tst_HistoryCommand)
#include "tst_historycommand.moc"
