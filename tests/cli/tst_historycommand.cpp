// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history on the command line: every ping recorded, read back with
// "history", the last results in "list", and --retry-failed.
#include "history/HistoryStore.h"
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "text/TextFile.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

constexpr int kWaitMs = 30000;

const QByteArray kAccepted
    = "HTTP/1.0 200 OK\r\n\r\n<?xml version=\"1.0\"?><methodResponse><params><param><value>"
      "<struct><member><name>flerror</name><value><boolean>0</boolean></value></member>"
      "</struct></value></param></params></methodResponse>";

QByteArray script(const QString &name, const QString &location)
{
    return QStringLiteral("<script>\r\n<name>%1</name>\r\n<location>%2</location>\r\n</script>\r\n")
        .arg(name, location)
        .toUtf8();
}

class ProgramHome
{
public:
    ProgramHome() { QDir().mkpath(m_dir.filePath(QStringLiteral("scripts"))); }

    QString path() const { return m_dir.path(); }
    QString historyFile() const { return m_dir.filePath(QStringLiteral("history.sqlite")); }
    void writeScript(const QString &name, const QByteArray &bytes) const
    {
        QVERIFY(writeFileBytes(m_dir.filePath(QStringLiteral("scripts/") + name), bytes));
    }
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
    LoopbackServer feedSite, accepting, busy;
    Peers()
    {
        feedSite.setReply({ "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n",
            "<rss version=\"2.0\"><channel><title>Notes</title></channel></rss>" });
        accepting.setReply({ kAccepted });
        busy.setReply({ "HTTP/1.0 503 Service Unavailable\r\n\r\n", "<p>busy</p>" });
    }
    QString feed() const { return feedSite.url(QStringLiteral("/feed.xml")); }
    void writeScripts(const ProgramHome &home) const
    {
        home.writeScript(QStringLiteral("automatic_a_ok.xml"),
            script(QStringLiteral("Ok Dir"), accepting.url(QStringLiteral("/RPC2"))));
        home.writeScript(QStringLiteral("automatic_b_busy.xml"),
            script(QStringLiteral("Busy Dir"), busy.url(QStringLiteral("/RPC2"))));
    }
};

} // namespace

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
        const QJsonObject run = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(run.value("feed").toString(), peers.feed());
        QCOMPARE(run.value("task").toString(), QStringLiteral("automatic"));
        QCOMPARE(run.value("source").toString(), QStringLiteral("command line"));
        const QJsonArray results = run.value("results").toArray();
        QCOMPARE(results.size(), 2);
        QCOMPARE(
            results.at(1).toObject().value("reason").toString(), QStringLiteral("http-status"));
        QCOMPARE(results.at(1).toObject().value("httpStatus").toInt(), 503);
        QCOMPARE(home.run({ "history", "--feed", "http://other.example/rss" }).out, QByteArray());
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
        const ProgramRun none = home.run({ "ping", peers.feed(), "--retry-failed" });
        QCOMPARE(none.exitCode, 3);
        QVERIFY2(none.err.contains("no run of"), none.err.constData());

        QCOMPARE(home.run({ "ping", peers.feed() }).exitCode, 1);
        QCOMPARE(peers.accepting.requests().size(), 1);
        QCOMPARE(peers.busy.requests().size(), 1);

        peers.busy.setReply({ kAccepted });
        const ProgramRun retry = home.run({ "ping", peers.feed(), "--retry-failed" });
        QCOMPARE(retry.exitCode, 0);
        QCOMPARE(peers.accepting.requests().size(), 1);
        QCOMPARE(peers.busy.requests().size(), 2);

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
        std::vector<std::unique_ptr<QProcess>> runs;
        for (int i = 0; i < 10; ++i) {
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->setProcessEnvironment(home.environment());
            runs.back()->start(QStringLiteral(QUILLMERE_SUBMIT),
                { "ping", peers.feed() + QStringLiteral("?run=%1").arg(i), "--no-save" });
        }
        for (auto &run : runs) {
            QTRY_VERIFY_WITH_TIMEOUT(run->state() == QProcess::NotRunning, kWaitMs);
            QCOMPARE(run->exitCode(), 1);
            QVERIFY2(
                !run->readAllStandardError().contains("not recorded"), "a run went unrecorded");
        }
        HistoryStore store(home.historyFile());
        QVERIFY(store.open());
        const QList<RecordedRun> recorded = store.runs();
        QCOMPARE(recorded.size(), 10);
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
        QVERIFY(QDir().mkpath(home.historyFile())); // a folder where the file goes
        const ProgramRun ping = home.run({ "ping", peers.feed() });
        QCOMPARE(ping.exitCode, 1);
        QCOMPARE(ping.err.count("this run is not recorded"), 1);
        QCOMPARE(peers.accepting.requests().size(), 1);
        QCOMPARE(peers.busy.requests().size(), 1);
        const ProgramRun history = home.run({ "history" });
        QCOMPARE(history.exitCode, 3);
    }
};

QTEST_GUILESS_MAIN(tst_HistoryCommand)
#include "tst_historycommand.moc"
