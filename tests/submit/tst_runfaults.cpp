// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The submission run against directories that end a reply dishonestly: a
// reset connection, a close inside the header block, a body shorter than
// announced, a byte now and then that keeps the idle time-out from ever
// firing. Each must leave a failure row for that directory, never pass for
// accepted, and the run must go on. A reply whole by its length is judged,
// whatever the directory does after it.
#include "SubmitFixture.h"
#include "support/HostilePeers.h"
#include "support/LoopbackServer.h"

#include <QPointer>

namespace {
const QByteArray kPage = "<html><body><p>Thanks, your feed was added.</p></body></html>";
const QByteArray kPingAcceptedBody = "<?xml version=\"1.0\"?><methodResponse>"
                                     "<params><param><value><struct><member><name>flerror</name>"
                                     "<value><boolean>0</boolean></value></member></struct></value>"
                                     "</param></params></methodResponse>";
const QByteArray kPingAccepted = "HTTP/1.0 200 OK\r\n\r\n" + kPingAcceptedBody;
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
        next.setReply({ automatic ? kPingAccepted : "HTTP/1.0 200 OK\r\n\r\n<p>ok</p>" });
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
        QCOMPARE(englishTexts(h.log.outcomeOf(0).rowTexts),
            QStringList { outcomeText("Hostile", ": Unable to connect") });
        QTRY_COMPARE(hostile.closedCount(), 1);
    }

    void wholeReplyDirectory_acceptedAtOnce_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("automatic");
        for (const bool automatic : { true, false }) {
            for (const HostilePeer &peer : wholeReplyPeers(automatic ? kPingAcceptedBody : kPage)) {
                QTest::addRow("%s, %s", peer.name, automatic ? "ping" : "form")
                    << peer.chunks << int(peer.mode) << automatic;
            }
        }
    }
    void wholeReplyDirectory_acceptedAtOnce()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(int, mode);
        QFETCH(bool, automatic);
        RunHarness h;
        // The idle time-out never comes into it: the reply is whole by its length.
        h.options.timeouts = hostilePeerTimeouts();
        h.options.timeouts.idleMs = 600000;
        h.options.timeouts.deadlineMs = 1200000;
        LoopbackServer peer;
        peer.setReply(chunks, LoopbackServer::Mode(mode));
        const QString prefix = automatic ? QStringLiteral("automatic") : QStringLiteral("manual");
        h.writeScript(prefix + "_dir.xml", scriptBytes("Dir", peer.url("/add")));
        h.addEntry("Dir", prefix + "_dir.xml");
        h.submission.kind = automatic ? ScriptKind::Automatic : ScriptKind::Manual;
        h.submission.name = QStringLiteral("Ann");
        h.submission.feedUrl = QStringLiteral("http://example.com/feed.xml");

        QVERIFY(h.runToEnd(20000));
        QCOMPARE(peer.requests().size(), 1);
        const QStringList expected { "started 0", progress("Dir"), "finished 0 accepted", "done" };
        QCOMPARE(h.log.events, expected);
        QTRY_COMPARE(peer.closedCount(), 1);
    }

    // Replies that used to pass for accepted without a row: a directory that
    // closes with nothing or without a status line, a page that is no XML-RPC
    // answer, an answer cut short by an orderly close, and a failure word
    // found only in a header.
    void misleadingReply_judgedByWhatArrived_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QStringList>("rows"); // after the progress row
        const QString unable = failure(outcomeText("Dir", ": Unable to submit"));
        const QString invalid = failure(outcomeText("Dir", ": Invalid Directory"));
        for (const bool automatic : { true, false }) {
            const char *task = automatic ? "ping" : "form";
            QTest::addRow("%s, closed without a byte", task)
                << QByteArray() << automatic << QStringList { unable };
            QTest::addRow("%s, no status line", task)
                << QByteArray("<html>Thanks</html>") << automatic << QStringList { unable };
        }
        QTest::newRow("ping, parking page")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"
                          "<html><body>This domain is for sale</body></html>")
            << true << QStringList { invalid };
        QTest::newRow("ping, method response") << kPingAccepted << true << QStringList();
        QTest::newRow("ping, answer cut off by the close")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n"
                          "<?xml version=\"1.0\"?><methodResponse><params>")
            << true << QStringList { invalid };
        QTest::newRow("form, failure word in a header only")
            << QByteArray("HTTP/1.0 200 OK\r\nX-Note: no-error\r\n\r\n<p>Thanks</p>") << false
            << QStringList();
    }
    void misleadingReply_judgedByWhatArrived()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, automatic);
        QFETCH(QStringList, rows);
        RunHarness h;
        LoopbackServer peer;
        peer.setReply({ reply });
        const QString prefix = automatic ? QStringLiteral("automatic") : QStringLiteral("manual");
        h.writeScript(prefix + "_dir.xml", scriptBytes("Dir", peer.url("/add")));
        h.addEntry("Dir", prefix + "_dir.xml");
        h.submission.kind = automatic ? ScriptKind::Automatic : ScriptKind::Manual;
        h.submission.feedUrl = QStringLiteral("http://example.com/feed.xml");

        QVERIFY(h.runToEnd(20000));
        QCOMPARE(peer.requests().size(), 1);
        const QStringList expected = QStringList { "started 0", progress("Dir") } + rows
            + QStringList { rows.isEmpty() ? "finished 0 accepted" : "finished 0 failed", "done" };
        QCOMPARE(h.log.events, expected);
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
