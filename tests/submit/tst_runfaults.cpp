// The submission run against directories that end a reply dishonestly: a
// reset connection, a body shorter than announced, a byte now and then that
// keeps the idle time-out from ever firing. Each must leave a failure row for
// that directory, never pass for accepted, and the run must go on.
#include "SubmitFixture.h"
#include "support/HostilePeers.h"
#include "support/LoopbackServer.h"

#include <QPointer>

namespace {
const QByteArray kPage = "<html><body><p>Thanks, your feed was added.</p></body></html>";
void useShortTimeouts(RunHarness &h)
{
    // The deadline well above the idle time-out: only the deadline can stop
    // a directory that sends a byte every 100 ms.
    h.options.timeouts = hostilePeerTimeouts();
}
} // namespace

class tst_RunFaults : public QObject
{
    Q_OBJECT
private slots:
    void hostileDirectory_failureRowAndRunGoesOn_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("chunkDelayMs");
        QTest::addColumn<bool>("automatic");
        for (const HostilePeer &peer : hostilePeers(kPage)) {
            for (const bool automatic : { true, false }) {
                QTest::addRow("%s, %s", peer.name, automatic ? "ping" : "form")
                    << peer.chunks << int(peer.mode) << peer.chunkDelayMs << automatic;
            }
        }
    }
    void hostileDirectory_failureRowAndRunGoesOn()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(int, mode);
        QFETCH(int, chunkDelayMs);
        QFETCH(bool, automatic);
        RunHarness h;
        useShortTimeouts(h);
        LoopbackServer hostile, next;
        hostile.setChunkDelay(chunkDelayMs);
        hostile.setReply(chunks, LoopbackServer::Mode(mode));
        next.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "<p>ok</p>" });
        const QString prefix = automatic ? QStringLiteral("automatic") : QStringLiteral("manual");
        h.writeScript(prefix + "_hostile.xml", scriptBytes("Hostile", hostile.url("/add")));
        h.writeScript(prefix + "_next.xml", scriptBytes("Next", next.url("/add")));
        h.addEntry("Hostile", prefix + "_hostile.xml");
        h.addEntry("Next", prefix + "_next.xml");
        h.submission.kind = automatic ? ScriptKind::Automatic : ScriptKind::Manual;
        h.submission.name = QStringLiteral("Ann");
        h.submission.feedUrl = QStringLiteral("http://example.com/feed.xml");

        QVERIFY(h.runToEnd(30000));
        QCOMPARE(hostile.requests().size(), 1);
        QCOMPARE(next.requests().size(), 1);
        const QStringList expected {
            "started 0",
            progress("Hostile"),
            failure(outcomeText("Hostile", ": Unable to connect")),
            "finished 0 failed",
            "started 1",
            progress("Next"),
            "finished 1 accepted",
            "done",
        };
        QCOMPARE(h.log.events, expected);
        QCOMPARE(h.log.outcomeOf(0).result, SubmissionOutcome::Result::Failed);
        QCOMPARE(h.log.outcomeOf(0).rowTexts,
            QStringList { outcomeText("Hostile", ": Unable to connect") });
        QTRY_COMPARE(hostile.closedCount(), 1);
    }

    void hostileDirectory_runDeletedInRow_noUseAfterFree_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("chunkDelayMs");
        for (const HostilePeer &peer : hostilePeers(kPage))
            QTest::newRow(peer.name) << peer.chunks << int(peer.mode) << peer.chunkDelayMs;
    }
    void hostileDirectory_runDeletedInRow_noUseAfterFree()
    {
        // Also meant for valgrind: the failure row is written from inside a
        // socket or timer signal, and the run and its client go away in its
        // handler.
        QFETCH(QByteArrayList, chunks);
        QFETCH(int, mode);
        QFETCH(int, chunkDelayMs);
        RunHarness h;
        useShortTimeouts(h);
        LoopbackServer hostile;
        hostile.setChunkDelay(chunkDelayMs);
        hostile.setReply(chunks, LoopbackServer::Mode(mode));
        h.writeScript("manual_hostile.xml", scriptBytes("Hostile", hostile.url("/add")));
        h.addEntry("Hostile", "manual_hostile.xml");
        h.submission.kind = ScriptKind::Manual;
        SubmissionRun *run = h.run;
        connect(run, &SubmissionRun::rowAdded, this, [run](const SubmissionLogRow &row) {
            if (row.kind == SubmissionLogRow::Kind::Failure)
                delete run;
        });
        h.start();
        QTRY_VERIFY_WITH_TIMEOUT(!h.run, 20000);
        QCOMPARE(h.log.events.constLast(), failure(outcomeText("Hostile", ": Unable to connect")));
        QTRY_COMPARE(hostile.closedCount(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_GUILESS_MAIN(tst_RunFaults)
#include "tst_runfaults.moc"
