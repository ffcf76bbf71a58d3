// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The feed download against peers that end a reply dishonestly: a reset
// connection, a close inside the header block, a body shorter than announced,
// a byte now and then that keeps the idle time-out from ever firing. None of
// them may pass for a feed; a feed whole by its length, though, is one
// whatever the peer does after it.
#include "feed/FeedDownload.h"
#include "support/HostilePeers.h"
#include "support/LoopbackServer.h"

#include <QPointer>
#include <QtTest>

namespace {
const QByteArray kFeed = "<rss><channel><title>My News</title>"
                         "<description>Cats</description></channel></rss>";

// The engine's signals in order; runs of progress count as one.
struct SignalLog
{
    QStringList events;
    int details = 0;

    explicit SignalLog(FeedDownload *download)
    {
        QObject::connect(download, &FeedDownload::connected, download,
            [this] { events << QStringLiteral("connected"); });
        QObject::connect(download, &FeedDownload::progressChanged, download, [this] {
            if (events.isEmpty() || events.constLast() != QLatin1String("progress"))
                events << QStringLiteral("progress");
        });
        QObject::connect(download, &FeedDownload::succeeded, download, [this](const Feed &) {
            events << QStringLiteral("succeeded");
            ++details;
        });
        QObject::connect(download, &FeedDownload::failed, download,
            [this] { events << QStringLiteral("failed"); });
        QObject::connect(download, &FeedDownload::redirected, download,
            [this] { events << QStringLiteral("redirected"); });
    }
    bool ended() const { return events.contains("succeeded") || events.contains("failed"); }
};

} // namespace

class tst_FeedFaults : public QObject
{
    Q_OBJECT
private slots:
    void hostilePeer_failsWithoutDetails_data() { addHostilePeerRows(kFeed); }
    void hostilePeer_failsWithoutDetails()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(int, mode);
        QFETCH(int, chunkDelayMs);
        LoopbackServer server;
        server.setChunkDelay(chunkDelayMs);
        server.setReply(chunks, LoopbackServer::Mode(mode));
        FeedDownload download;
        SignalLog log(&download);
        download.start(server.url(QStringLiteral("/feed.xml")), hostilePeerTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 20000);
        QCOMPARE(log.events.constFirst(), QStringLiteral("connected"));
        QCOMPARE(log.events.constLast(), QStringLiteral("failed"));
        QCOMPARE(log.events.count("failed"), 1);
        QCOMPARE(log.details, 0);
        QVERIFY(!download.isRunning());
        QCOMPARE(server.requests().size(), 1);
        QTRY_COMPARE(server.closedCount(), 1);
    }

    void wholeReplyPeer_feedReadAtOnce_data() { addPeerRows(wholeReplyPeers(kFeed)); }
    void wholeReplyPeer_feedReadAtOnce()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(int, mode);
        QFETCH(int, chunkDelayMs);
        LoopbackServer server;
        server.setChunkDelay(chunkDelayMs);
        server.setReply(chunks, LoopbackServer::Mode(mode));
        FeedDownload download;
        SignalLog log(&download);
        Feed feed;
        connect(
            &download, &FeedDownload::succeeded, this, [&feed](const Feed &got) { feed = got; });
        // The idle time-out never comes into it: the feed is whole by its length.
        HttpTimeouts timeouts = hostilePeerTimeouts();
        timeouts.idleMs = 600000;
        timeouts.deadlineMs = 1200000;
        download.start(server.url(QStringLiteral("/feed.xml")), timeouts);
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 20000);
        QCOMPARE(log.events, QStringList({ "connected", "progress", "succeeded" }));
        QCOMPARE(feed.title, QStringLiteral("My News"));
        QVERIFY(!download.isRunning());
        QTRY_COMPARE(server.closedCount(), 1);
    }

    void slowRedirectChain_endsAtTheDeadline()
    {
        // Every hop is quick enough for its own deadline; only the deadline of
        // the whole download stops a server that redirects slowly for ever.
        LoopbackServer server;
        server.setChunkDelay(200);
        server.setReply({ "HTTP/1.0 302 Found\r\nLocation: /next.xml\r\n", "\r\n" });
        FeedDownload download;
        SignalLog log(&download);
        download.start(server.url(QStringLiteral("/feed.xml")), hostilePeerTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 20000);
        QCOMPARE(log.events.constLast(), QStringLiteral("failed"));
        QCOMPARE(log.events.count("failed"), 1);
        QVERIFY(log.events.count("redirected") < FeedDownload::MaxRedirects);
        QVERIFY(!download.isRunning());
    }

    void hostilePeer_engineDeletedInFailed_noUseAfterFree_data() { addHostilePeerRows(kFeed); }
    void hostilePeer_engineDeletedInFailed_noUseAfterFree()
    {
        // Also meant for valgrind: the failure comes from inside a socket or
        // timer signal, and the engine and its client go away in its handler.
        QFETCH(QByteArrayList, chunks);
        QFETCH(int, mode);
        QFETCH(int, chunkDelayMs);
        LoopbackServer server;
        server.setChunkDelay(chunkDelayMs);
        server.setReply(chunks, LoopbackServer::Mode(mode));
        auto *download = new FeedDownload;
        QPointer<FeedDownload> guard(download);
        connect(download, &FeedDownload::failed, this, [download] { delete download; });
        download->start(server.url(QStringLiteral("/feed.xml")), hostilePeerTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 20000);
        QTRY_COMPARE(server.closedCount(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_GUILESS_MAIN(tst_FeedFaults)
#include "tst_feedfaults.moc"
