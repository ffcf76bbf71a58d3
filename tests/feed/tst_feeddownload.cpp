// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feed/FeedDownload.h"
#include "http/HttpClient.h"
#include "support/ExternalServer.h"
#include "support/FeedSite.h"
#include "support/LoopbackServer.h"
#include "support/RefusingPort.h"
#include "support/TestCertificates.h"

#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>

namespace {
using FeedSite::kFeed;

// Generous: the 20 MB feed and the idle time-out take a while on a busy machine.
constexpr int kLongWaitMs = 30000;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

// Every signal of one engine, in the order it came, as short texts, with
// what the engine reported alongside.
struct SignalLog
{
    QStringList events;
    // Filled by succeeded alone, so an empty list means no feed was reported. Clearing events does
    // not clear this.
    QList<Feed> details;
    // progress() as each progressChanged and each redirected found it.
    QList<QPair<qint64, qint64>> progress;
    // Kept apart from progress, because it shows whether the count was already reset when
    // redirected was emitted.
    QList<QPair<qint64, qint64>> progressAtRedirect;

    // Build the log right after the engine and before other handlers are connected: Qt calls
    // direct connections in the order they were made, so an event is logged before a later handler
    // can stop or delete the engine. The engine is also the context object, so the connections end
    // with it and the log may outlive it.
    explicit SignalLog(FeedDownload &download)
    {
        FeedDownload *d = &download;
        QObject::connect(d, &FeedDownload::connected, d, [this] { events << "connected"; });
        QObject::connect(d, &FeedDownload::progressChanged, d, [this, d] {
            events << "progress";
            // The signal carries no numbers, so they are read from the engine while the signal is
            // being delivered.
            progress << qMakePair(d->progress().received(), d->progress().total());
        });
        QObject::connect(d, &FeedDownload::redirected, d, [this, d](const QString &address) {
            events << QStringLiteral("redirected(%1)").arg(address);
            progressAtRedirect << qMakePair(d->progress().received(), d->progress().total());
        });
        QObject::connect(d, &FeedDownload::succeeded, d, [this](const Feed &found) {
            events << "succeeded";
            details << found;
        });
        QObject::connect(d, &FeedDownload::failed, d, [this] { events << "failed"; });
    }

    // Looks at the whole log, so a test that starts a second download must clear events first, or
    // this is true at once from the earlier outcome.
    bool ended() const { return events.contains("succeeded") || events.contains("failed"); }
    // Counts both kinds of outcome, so a download that reported twice, or reported both ways,
    // gives more than 1.
    int outcomes() const { return events.count("succeeded") + events.count("failed"); }

    // The log with each run of progress signals as one: how many pieces a
    // reply arrives in is up to TCP.
    QStringList milestones() const
    {
        QStringList out;
        for (const QString &event : events) {
            // Only neighbours are merged: connected, progress, progress, succeeded becomes
            // connected, progress, succeeded, while a progress after a second connected stays an
            // entry of its own.
            if (event == QLatin1String("progress") && !out.isEmpty()
                && out.constLast() == QLatin1String("progress"))
                continue;
            out << event;
        }
        return out;
    }
};

// A peer that takes the request and answers with a TCP reset.
class ResettingServer : public QObject
{
public:
    // Sends no reply bytes at all: it waits for the complete request head and then resets the
    // connection. The download thus gets as far as connected and fails before there is any
    // progress.
    ResettingServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting sockets, so they are taken
            // until none is left.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // A pending socket starts out as a child of the QTcpServer. This hands it to the
                // test server object instead.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                    // Gathered across calls because the request may arrive in pieces; the blank
                    // line searched for below marks the end of its head.
                    m_received += socket->readAll();
                    if (!m_received.contains("\r\n\r\n"))
                        return;
                    // A zero linger time turns the close into a reset.
                    const linger noLinger { 1, 0 };
                    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &noLinger,
                        sizeof noLinger);
                    // Closes the socket at once, so the linger option has to be set before this
                    // call to have its effect.
                    socket->abort();
                    // Lets the test tell a failure caused by the reset from one with another
                    // cause.
                    ++m_resets;
                });
            }
        });
        // Port 0 lets the system choose a free port, which url() then reads back from the server.
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(m_server.serverPort());
    }
    int resets() const { return m_resets; }

private:
    QTcpServer m_server;
    QByteArray m_received;
    int m_resets = 0;
};
} // namespace

class tst_FeedDownload : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Serves the files under m_root to many of the tests. It is started in initTestCase, which Qt
    // Test runs before the data functions, so those can already build addresses with nginxUrl().
    ExternalServer m_nginx;
    // Held for the whole run, so no other program can take its port.
    RefusingPort m_refusing;

    QString nginxUrl(const QString &path) const { return m_nginx.baseUrl() + path; }

private slots:
    // Qt Test runs none of the test functions if a check here fails, so they can rely on the
    // folder, the refusing port and nginx being ready. The site is written before the server that
    // serves it is started.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY(m_refusing.port() != 0);
        QVERIFY(FeedSite::write(m_root.path()));
        QVERIFY(m_nginx.startNginx(m_root.path(), FeedSite::redirects()));
    }

    // Covers the plain path from start to outcome: running state and address are set as soon as
    // start returns, while signals come later from the event loop.
    void plainFeed_succeedsWithDetailsAndFullProgress()
    {
        FeedDownload download;
        SignalLog log(download);
        const QString address = nginxUrl(QStringLiteral("/feed.xml"));
        download.start(address, HttpTimeouts());
        QVERIFY(download.isRunning());
        QCOMPARE(download.currentAddress(), address);
        // Nothing is reported inside start.
        QVERIFY(log.events.isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        QCOMPARE(log.milestones(), QStringList({ "connected", "progress", "succeeded" }));
        QVERIFY(!download.isRunning());
        QCOMPARE(log.details.size(), 1);
        QCOMPARE(log.details.at(0).title, QStringLiteral("My News"));
        QCOMPARE(log.details.at(0).description, QStringLiteral("Cats & Dogs"));
        QCOMPARE(log.details.at(0).keywords, QStringLiteral("cats, dogs"));
        // Counted against the announced length all along, and full at the end.
        for (const auto &[received, total] : log.progress) {
            // The total is the size of the feed alone: when the length is announced, the bytes of
            // the reply's head are not counted.
            QCOMPARE(total, qint64(kFeed.size()));
            QVERIFY(received <= total);
        }
        QCOMPARE(download.progress().total(), qint64(kFeed.size()));
        QCOMPARE(download.progress().received(), qint64(kFeed.size()));
        QCOMPARE(download.currentAddress(), address);
    }

    void redirect_followedToFeed_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("301 absolute") << "/old.xml";
        QTest::newRow("302 relative location") << "/relative.xml";
    }

    // The first reply has its own connected and progress, and the target then gets a second pair.
    // Afterwards currentAddress() is the address the feed came from, not the one passed to start,
    // and details are reported once, for the target only.
    void redirect_followedToFeed()
    {
        QFETCH(QString, path);
        FeedDownload download;
        SignalLog log(download);
        download.start(nginxUrl(path), HttpTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        const QString target = nginxUrl(QStringLiteral("/feed.xml"));
        QCOMPARE(log.milestones(),
            QStringList({ "connected", "progress", "redirected(" + target + ")", "connected",
                "progress", "succeeded" }));
        QCOMPARE(download.currentAddress(), target);
        // The redirect starts the count afresh.
        QCOMPARE(log.progressAtRedirect, (QList<QPair<qint64, qint64>>({ { 0, 0 } })));
        QCOMPARE(download.progress().received(), qint64(kFeed.size()));
        QCOMPARE(download.progress().total(), qint64(kFeed.size()));
        QCOMPARE(log.details.size(), 1);
        QCOMPARE(log.details.at(0).title, QStringLiteral("My News"));
        QCOMPARE(log.details.at(0).description, QStringLiteral("Cats & Dogs"));
        QCOMPARE(log.details.at(0).keywords, QStringLiteral("cats, dogs"));
    }

    // Feeds are served over TLS today, and sites redirect between the two.
    void secureFeed_directAndRedirectedBothWays_data()
    {
        QTest::addColumn<QString>("start"); // "plain" or "secure", then the path
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("lands"); // where the feed is found
        QTest::newRow("https feed") << "secure"
                                    << "/feed.xml"
                                    << "secure";
        QTest::newRow("http to https") << "plain"
                                       << "/tosecure.xml"
                                       << "secure";
        QTest::newRow("https to http") << "secure"
                                       << "/toplain.xml"
                                       << "plain";
    }

    // Each row builds its own certificates and three servers, then checks that the feed is found
    // and that the final address has the expected scheme.
    void secureFeed_directAndRedirectedBothWays()
    {
        QFETCH(QString, start);
        QFETCH(QString, path);
        QFETCH(QString, lands);
        TestCertificates certificates;
        QVERIFY2(certificates.isValid(), qPrintable(certificates.error()));
        // Names the authority file that signed the test servers' certificates, and has to be in
        // place before the download starts.
        qputenv("QUILLMERE_CA_FILE", QFile::encodeName(certificates.caFile()));
        // The check macros return from the function on failure, so a scope guard clears the
        // variable on that way out too and later tests do not inherit it.
        const auto clearAuthority = qScopeGuard([] { qunsetenv("QUILLMERE_CA_FILE"); });
        ExternalServer secure, plain;
        // The start order follows the redirects: plain needs the address of secure for its
        // configuration, and secureBack needs the address of plain.
        QVERIFY(secure.startSecureNginx(
            m_root.path(), certificates.certificate(TestCertificates::Valid), certificates.key()));
        QVERIFY(plain.startNginx(m_root.path(),
            QStringLiteral("    location = /tosecure.xml { return 301 %1/feed.xml; }\n")
                .arg(secure.baseUrl())));
        // The secure server learns the plain one's address only now: a second
        // secure server redirects back.
        ExternalServer secureBack;
        QVERIFY(secureBack.startSecureNginx(m_root.path(),
            certificates.certificate(TestCertificates::Valid), certificates.key(),
            QStringLiteral("    location = /toplain.xml { return 302 %1/feed.xml; }\n")
                .arg(plain.baseUrl())));
        // Picks the server that knows the path. A plain start uses plain; a secure start with
        // /toplain.xml uses secureBack; a secure start with /feed.xml uses secure.
        const QString first = (start == QLatin1String("plain")                ? plain.baseUrl()
                                      : path == QLatin1String("/toplain.xml") ? secureBack.baseUrl()
                                                                              : secure.baseUrl())
            + path;
        // Checks the test's own setup: a wrong scheme here would let a row pass without testing
        // the change of protocol it is named for.
        QVERIFY(first.startsWith(start == QLatin1String("plain") ? "http://" : "https://"));

        FeedDownload download;
        SignalLog log(download);
        download.start(first, HttpTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        QCOMPARE(log.events.constLast(), QStringLiteral("succeeded"));
        QCOMPARE(log.details.at(0).title, QStringLiteral("My News"));
        QVERIFY(download.currentAddress().startsWith(
            lands == QLatin1String("plain") ? "http://" : "https://"));
    }

    // The address /toloop.xml leads to /loop.xml, which keeps redirecting to itself, so each
    // redirect that is followed logs the same target.
    void redirectLoop_failsAfterMaxRedirects()
    {
        FeedDownload download;
        SignalLog log(download);
        download.start(nginxUrl(QStringLiteral("/toloop.xml")), HttpTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);

        // The first request and twenty redirects followed, the twenty-first
        // redirect refused.
        const QString loop = QStringLiteral("redirected(%1)").arg(nginxUrl("/loop.xml"));
        QStringList expected;
        // Each followed redirect gives three entries, and the last reply gives connected and
        // progress but failed in place of redirected, since the limit is checked before the signal
        // goes out.
        for (int i = 0; i < FeedDownload::MaxRedirects; ++i)
            expected << "connected"
                     << "progress" << loop;
        expected << "connected"
                 << "progress"
                 << "failed";
        QCOMPARE(log.milestones(), expected);
        // The number is written out on purpose: 20 followed redirects plus the first request make
        // 21 connections, so changing MaxRedirects makes this check fail.
        QCOMPARE(log.events.count("connected"), 21);
        QVERIFY(!download.isRunning());

        // A new start gets a fresh allowance.
        log.events.clear();
        // Had the count of redirects carried over from the loop, this single redirect would be
        // refused.
        download.start(nginxUrl(QStringLiteral("/old.xml")), HttpTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        QCOMPARE(log.events.constLast(), QStringLiteral("succeeded"));
        QCOMPARE(log.details.constLast().title, QStringLiteral("My News"));
    }

    // The rows differ in how far the download gets. A 404 is a full reply, so connected and
    // progress come first; a refused port or an address without a host never connects and gives
    // failed alone.
    void failure_endsInFailed_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("404") << nginxUrl(QStringLiteral("/missing.xml"))
                             << QStringList({ "connected", "progress", "failed" });
        QTest::newRow("refused")
            << QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(m_refusing.port())
            << QStringList({ "failed" });
        QTest::newRow("no host") << QStringLiteral("http:///feed.xml") << QStringList({ "failed" });
        QTest::newRow("empty address") << QString() << QStringList({ "failed" });
    }

    // Runs each address twice on one engine, so a failure must leave nothing behind that changes
    // the next try.
    void failure_endsInFailed()
    {
        QFETCH(QString, address);
        QFETCH(QStringList, expected);
        FeedDownload download;
        SignalLog log(download);
        download.start(address, HttpTimeouts());
        // Even an address that cannot be used at all is reported from the event loop, not from
        // inside start, so a caller can finish its own work after start before failed arrives.
        QVERIFY(log.events.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        QCOMPARE(log.milestones(), expected);
        QVERIFY(!download.isRunning());

        // Trying the same address again fails the same way.
        log.events.clear();
        download.start(address, HttpTimeouts());
        QVERIFY(log.events.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        QCOMPARE(log.milestones(), expected);
    }

    // The base is /dir/old.xml on a server whose port is not known yet, so the rows hold {port}
    // and the test fills it in.
    void location_resolvedAgainstFetchedAddress_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("absolute path")
            << QByteArray("/feeds/new.xml") << "http://127.0.0.1:{port}/feeds/new.xml"
            << QByteArray("/feeds/new.xml");
        QTest::newRow("same folder")
            << QByteArray("new.xml") << "http://127.0.0.1:{port}/dir/new.xml"
            << QByteArray("/dir/new.xml");
        // From /dir/old.xml the folder is /dir/, its parent is the root, and the result is
        // /new.xml with the query kept.
        QTest::newRow("parent folder")
            << QByteArray("../new.xml?a=1") << "http://127.0.0.1:{port}/new.xml?a=1"
            << QByteArray("/new.xml?a=1");
        // A location that is only a query keeps the path and file name and changes nothing but the
        // query.
        QTest::newRow("query only")
            << QByteArray("?page=2") << "http://127.0.0.1:{port}/dir/old.xml?page=2"
            << QByteArray("/dir/old.xml?page=2");
        // The space has to be escaped before it goes into the request line, where a bare space
        // would end the path.
        QTest::newRow("space escaped")
            << QByteArray("my feed.xml") << "http://127.0.0.1:{port}/dir/my%20feed.xml"
            << QByteArray("/dir/my%20feed.xml");
        QTest::newRow("absolute address used as sent")
            << QByteArray("http://127.0.0.1:{port}/other/feed.xml?x=1")
            << "http://127.0.0.1:{port}/other/feed.xml?x=1" << QByteArray("/other/feed.xml?x=1");
    }

    void location_resolvedAgainstFetchedAddress()
    {
        QFETCH(QByteArray, location);
        QFETCH(QString, target);
        QFETCH(QByteArray, request);
        LoopbackServer server;
        const QByteArray port = QByteArray::number(server.port());
        // Changes the fetched local copies only. The absolute row has the mark in its location as
        // well, so both values need the replacement.
        location.replace("{port}", port);
        target.replace(QStringLiteral("{port}"), QString::fromLatin1(port));
        // The queued reply answers the first request, and the reply set below it answers the
        // second, at the redirect's target.
        server.queueReply({ "HTTP/1.0 302 Found\r\nLocation: " + location + "\r\n\r\n" });
        server.setReply(
            { "HTTP/1.0 200 OK\r\n\r\n<rss><channel><title>Moved</title></channel></rss>" });

        FeedDownload download;
        SignalLog log(download);
        download.start(server.url(QStringLiteral("/dir/old.xml")), HttpTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        QCOMPARE(log.milestones(),
            QStringList({ "connected", "progress", "redirected(" + target + ")", "connected",
                "progress", "succeeded" }));
        QCOMPARE(download.currentAddress(), target);
        QCOMPARE(log.details.at(0).title, QStringLiteral("Moved"));
        QCOMPARE(server.requests().size(), 2);
        // The request line carries path and query without scheme or host, also when the location
        // was an absolute address.
        QVERIFY2(server.requests().at(0).startsWith("GET /dir/old.xml HTTP/1.0\r\n"),
            server.requests().at(0).constData());
        QVERIFY2(server.requests().at(1).startsWith("GET " + request + " HTTP/1.0\r\n"),
            server.requests().at(1).constData());
    }

    void unusableReply_fails_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("expected");
        // The signal is still emitted, with an empty address, and failed follows without a second
        // connection.
        QTest::newRow("redirect without location")
            << QByteArray("HTTP/1.0 302 Found\r\n\r\n")
            << QStringList({ "connected", "progress", "redirected()", "failed" });
        QTest::newRow("no status line") << QByteArray("<rss><title>T</title></rss>")
                                        << QStringList({ "connected", "progress", "failed" });
        // Here the connection closes without a single byte, so there is no progress, unlike in the
        // other rows.
        QTest::newRow("nothing") << QByteArray() << QStringList({ "connected", "failed" });
        // The body has a title that could be read, so this row shows that the status decides and
        // not the contents.
        QTest::newRow("500") << QByteArray("HTTP/1.0 500 Oops\r\n\r\n<title>T</title>")
                             << QStringList({ "connected", "progress", "failed" });
        // Reading just the first three digits would turn 2000 into 200 and accept the reply.
        QTest::newRow("status of four digits")
            << QByteArray("HTTP/1.0 2000 OK\r\n\r\n<title>T</title>")
            << QStringList({ "connected", "progress", "failed" });
        QTest::newRow("1xx") << QByteArray("HTTP/1.0 100 Continue\r\n\r\n<title>T</title>")
                             << QStringList({ "connected", "progress", "failed" });
    }

    // No details may be reported for any of these replies, even where the body has a title, and
    // the engine must be idle afterwards.
    void unusableReply_fails()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, expected);
        LoopbackServer server;
        server.setReply({ reply });
        FeedDownload download;
        SignalLog log(download);
        download.start(server.url(QStringLiteral("/feed.xml")), HttpTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        QCOMPARE(log.milestones(), expected);
        QVERIFY(log.details.isEmpty());
        QVERIFY(!download.isRunning());
    }

    void feedContents_detailsAsMeant_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("keywords");
        // Contents that are no feed do not fail the download: it succeeds with empty details, and
        // so does an empty file.
        QTest::newRow("not xml") << "/notxml.xml"
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("empty") << "/empty.xml"
                               << ""
                               << ""
                               << "";
        QTest::newRow("cdata and entities") << "/cdata.xml"
                                            << "Tom & Jerry"
                                            << "<b>Bold</b> \u00e9t\u00e9"
                                            << "";
        // The feed's own title, never an entry's.
        QTest::newRow("title only in items, channel's in capitals") << "/itemsonly.xml"
                                                                    << ""
                                                                    << ""
                                                                    << "";
        // A text element left open ends where the next one starts.
        QTest::newRow("unclosed elements") << "/unclosed.xml"
                                           << "Never closed"
                                           << "Open too"
                                           << "";
        // Large enough to arrive in many pieces, which tests the count and the reading of the
        // details over a long transfer.
        QTest::newRow("20 MB") << "/big.xml"
                               << "Big"
                               << "Large"
                               << "huge";
    }

    void feedContents_detailsAsMeant()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, keywords);
        FeedDownload download;
        SignalLog log(download);
        download.start(nginxUrl(path), HttpTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        QCOMPARE(log.events.constLast(), QStringLiteral("succeeded"));
        // Exactly one outcome, even after the many pieces of the big file.
        QCOMPARE(log.outcomes(), 1);
        QCOMPARE(log.details.at(0).title, title);
        QCOMPARE(log.details.at(0).description, description);
        QCOMPARE(log.details.at(0).keywords, keywords);
        // A length of 0 is no usable length: the total is then what arrived.
        const qint64 size = QFileInfo(m_root.filePath(path.mid(1))).size();
        if (size > 0)
            QCOMPARE(download.progress().total(), size);
        // Holds for the empty file too, where the bytes that arrived are those of the reply's
        // head.
        QVERIFY(download.progress().total() > 0);
        QCOMPARE(download.progress().received(), download.progress().total());
    }

    void noContentLength_totalFollowsReceived()
    {
        const QList<QByteArray> chunks {
            "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<rss><channel>",
            "<title>Chunked</title>" + QByteArray(3000, ' '), "</channel></rss>"
        };
        // Adds up the whole reply including its head, since that is what the engine counts when no
        // length is announced: 57 + 3022 + 16 = 3095 bytes.
        qint64 sent = 0;
        for (const QByteArray &chunk : chunks)
            sent += chunk.size();
        LoopbackServer server;
        // Spaces the chunks out, so that the growing total can be seen in more than one progress
        // signal.
        server.setChunkDelay(20);
        server.setReply(chunks);
        FeedDownload download;
        SignalLog log(download);
        download.start(server.url(QStringLiteral("/feed.xml")), HttpTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        QCOMPARE(log.milestones(), QStringList({ "connected", "progress", "succeeded" }));
        QCOMPARE(log.details.at(0).title, QStringLiteral("Chunked"));
        // Without a length each piece is its own whole.
        QVERIFY(!log.progress.isEmpty());
        for (const auto &[received, total] : log.progress) {
            QVERIFY(total > 0);
            // With no length to measure against, the total grows along with the received bytes, so
            // each report reads as complete.
            QCOMPARE(received, total);
        }
        QCOMPARE(download.progress().received(), sent);
        QCOMPARE(download.progress().total(), sent);
    }

    // The body sent is 46 bytes long. Its title element ends exactly at byte 30, so a length of 30
    // still gives T, while 5 covers no more than the opening rss tag and 0 covers nothing.
    void badContentLength_progressStaysInRange_data()
    {
        QTest::addColumn<QByteArray>("length");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("title");
        // The feed is what its length announces: the rest is not read.
        QTest::newRow("zero") << QByteArray("0") << "succeeded"
                              << "";
        // A length that is not a number is treated like a missing one, so the whole body is read
        // and the title found.
        QTest::newRow("not a number") << QByteArray("lots") << "succeeded"
                                      << "T";
        // The connection closes after 46 bytes, far short of the announced length, so the reply
        // counts as cut off and fails. The value does not fit in 32 bits, which a narrow counter
        // would turn into some other length.
        QTest::newRow("beyond 32 bits") << QByteArray("99999999999") << "failed"
                                        << "";
        QTest::newRow("shorter than sent, the title within it") << QByteArray("30") << "succeeded"
                                                                << "T";
        QTest::newRow("shorter than sent, the title past it") << QByteArray("5") << "succeeded"
                                                              << "";
    }

    void badContentLength_progressStaysInRange()
    {
        QFETCH(QByteArray, length);
        QFETCH(QString, outcome);
        LoopbackServer server;
        server.setReply({ "HTTP/1.0 200 OK\r\nContent-Length: " + length + "\r\n\r\n",
            "<rss><channel><title>T</title></channel></rss>" });
        FeedDownload download;
        SignalLog log(download);
        download.start(server.url(QStringLiteral("/feed.xml")), HttpTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        QCOMPARE(log.milestones(), QStringList({ "connected", "progress", outcome }));
        // A failed download reports no details, so there would be no first entry to read.
        if (outcome == QLatin1String("succeeded"))
            QTEST(log.details.at(0).title, "title");
        QVERIFY(!log.progress.isEmpty());
        for (const auto &[received, total] : log.progress) {
            // The total is at least 1 even for an announced length of 0, so a display can divide
            // by it.
            QVERIFY(total >= 1);
            QVERIFY(received >= 0);
            QVERIFY(received <= total);
        }
    }

    // The server takes the request and never answers, so the idle time-out is what has to end the
    // download.
    void silentServer_idleTimeoutFails()
    {
        LoopbackServer server;
        server.setReply({}, LoopbackServer::Mode::Silent);
        FeedDownload download;
        SignalLog log(download);
        HttpTimeouts timeouts;
        // Far below the default of a minute, so only the given time-out can end it in time.
        timeouts.idleMs = 500;
        download.start(server.url(QStringLiteral("/feed.xml")), timeouts);
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 20000);
        // No progress entry, because no byte of a reply came in.
        QCOMPARE(log.milestones(), QStringList({ "connected", "failed" }));
        // A time-out is final: the request is not sent a second time.
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(!download.isRunning());
    }

    void connectionReset_fails()
    {
        ResettingServer server;
        FeedDownload download;
        SignalLog log(download);
        download.start(server.url(), HttpTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        // Shows that the server did reset the connection, so the failure below is not due to
        // something else such as a refused connection.
        QCOMPARE(server.resets(), 1);
        QCOMPARE(log.milestones(), QStringList({ "connected", "failed" }));
    }

    // Stops a download whose request is already at the server. The engine is idle at once, while
    // the client object and its connection go away later through the event loop.
    void stop_dropsDownloadWithoutSignals()
    {
        LoopbackServer server;
        server.setReply({}, LoopbackServer::Mode::Silent);
        FeedDownload download;
        SignalLog log(download);
        HttpTimeouts timeouts;
        // Short on purpose: a client that lived on after stop would soon time out and add a failed
        // to the log.
        timeouts.idleMs = 500;
        download.start(server.url(QStringLiteral("/feed.xml")), timeouts);
        // Waits for the request to arrive, so that stop hits a download in full flight and not one
        // still connecting.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, kLongWaitMs);
        // The client is a child object of the engine. The QPointer becomes null when it is
        // deleted, which makes the deletion visible from here.
        QPointer<HttpClient> client = download.findChild<HttpClient *>();
        QVERIFY(client);
        download.stop();
        QVERIFY(!download.isRunning());
        // Once the client is gone, not even its idle time-out can report.
        QTRY_VERIFY_WITH_TIMEOUT(!client, kLongWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(server.closedCount(), 1, kLongWaitMs);
        // Compares the raw events, not the milestones, so that nothing at all may follow
        // connected.
        QCOMPARE(log.events, QStringList({ "connected" }));
        // Stopping what is not running does nothing.
        download.stop();
        QVERIFY(!download.isRunning());
    }

    // Calls start a second time without stop. The new download has to take over at once, and the
    // old one must not report its own failure into the new one's signals.
    void startWhileRunning_restartsCleanly()
    {
        LoopbackServer silent;
        silent.setReply({}, LoopbackServer::Mode::Silent);
        FeedDownload download;
        SignalLog log(download);
        HttpTimeouts timeouts;
        timeouts.idleMs = 500;
        download.start(silent.url(QStringLiteral("/feed.xml")), timeouts);
        QTRY_COMPARE_WITH_TIMEOUT(silent.requests().size(), 1, kLongWaitMs);
        QPointer<HttpClient> first = download.findChild<HttpClient *>();

        const QString address = nginxUrl(QStringLiteral("/feed.xml"));
        download.start(address, timeouts);
        // Address and count belong to the new download as soon as start returns, before any of its
        // signals.
        QCOMPARE(download.currentAddress(), address);
        QCOMPARE(download.progress().total(), qint64(0));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kLongWaitMs);
        // The first download's client and connection are gone: it cannot
        // report anything any more.
        QTRY_VERIFY_WITH_TIMEOUT(!first, kLongWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(silent.closedCount(), 1, kLongWaitMs);
        // The first connected is from the dropped download and the second from the new one. A
        // failed in between would mean the old time-out still got through.
        QCOMPARE(
            log.milestones(), QStringList({ "connected", "connected", "progress", "succeeded" }));
        QCOMPARE(log.details.at(0).title, QStringLiteral("My News"));
        QCOMPARE(download.progress().received(), qint64(kFeed.size()));
    }

    // Starts the next download from inside the failed signal, so the engine must have finished
    // with the old one before it emits, or the cleanup would hit the new one.
    void restartInsideOutcome_startsAnew()
    {
        FeedDownload download;
        SignalLog log(download);
        const QString feed = nginxUrl(QStringLiteral("/feed.xml"));
        // As a user pressing Back and Next at once: a failure starts the next try.
        connect(&download, &FeedDownload::failed, &download,
            [&] { download.start(feed, HttpTimeouts()); });
        download.start(nginxUrl(QStringLiteral("/missing.xml")), HttpTimeouts());
        // Waits for succeeded itself, because ended() is already true after the first failure.
        QTRY_VERIFY_WITH_TIMEOUT(log.events.contains("succeeded"), kLongWaitMs);
        QCOMPARE(log.milestones(),
            QStringList(
                { "connected", "progress", "failed", "connected", "progress", "succeeded" }));
        QCOMPARE(download.currentAddress(), feed);
        // The restart happened while start's caller was still in the failed signal, so this also
        // checks that the running state follows the second download to its end.
        QVERIFY(!download.isRunning());
    }

    // Crosses the signal in which the handler acts with the two ways of dropping the engine. The
    // path is chosen so that the signal does occur: /old.xml for redirected, /missing.xml for
    // failed.
    void handlerDropsEngine_noCrashNoMoreSignals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("deleteEngine");
        for (const bool deleteEngine : { true, false }) {
            const char *how = deleteEngine ? "delete in " : "stop in ";
            QTest::addRow("%sconnected", how) << "/feed.xml"
                                              << "connected" << deleteEngine;
            QTest::addRow("%sprogress", how) << "/feed.xml"
                                             << "progress" << deleteEngine;
            QTest::addRow("%sredirected", how) << "/old.xml"
                                               << "redirected" << deleteEngine;
        }
        // Deleting is the only way a handler can drop an ended download.
        QTest::newRow("delete in succeeded") << "/feed.xml"
                                             << "succeeded" << true;
        QTest::newRow("delete in failed") << "/missing.xml"
                                          << "failed" << true;
    }

    // The engine may be deleted by a handler of its own signal, so after emitting it must not
    // touch its members without checking that it still exists and still runs the same download.
    void handlerDropsEngine_noCrashNoMoreSignals()
    {
        QFETCH(QString, path);
        QFETCH(QString, signal);
        QFETCH(bool, deleteEngine);
        // On the heap because the handler may delete it. The QPointer beside it tells later
        // whether that happened.
        auto *download = new FeedDownload;
        QPointer<FeedDownload> engine(download);
        SignalLog log(*download);
        QPointer<HttpClient> client;
        bool caught = false;
        bool dropped = false;
        // The flag makes the drop happen once, though progress can be signalled many times, and it
        // is also what the test waits for.
        auto drop = [&] {
            if (dropped)
                return;
            dropped = true;
            if (deleteEngine)
                delete download;
            else
                download->stop();
        };
        // The client of the download, caught while it still belongs to the engine.
        connect(download, &FeedDownload::connected, download, [&] {
            client = download->findChild<HttpClient *>();
            // Remembers that a client was seen, because the QPointer may be null again by the time
            // it is checked. After a redirect, client holds the one found at the latest connected.
            caught = caught || client;
        });
        // Connected after the log and after the handler that catches the client, so both have run
        // for this signal before the engine is dropped. In the connected rows that order is what
        // makes the catch possible.
        if (signal == QLatin1String("connected"))
            connect(download, &FeedDownload::connected, download, drop);
        else if (signal == QLatin1String("progress"))
            connect(download, &FeedDownload::progressChanged, download, drop);
        else if (signal == QLatin1String("redirected"))
            connect(download, &FeedDownload::redirected, download, drop);
        else if (signal == QLatin1String("succeeded"))
            connect(download, &FeedDownload::succeeded, download, drop);
        else
            connect(download, &FeedDownload::failed, download, drop);

        download->start(nginxUrl(path), HttpTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(dropped, kLongWaitMs);
        QVERIFY(caught);
        // Cuts the entry at the bracket, so redirected with its address compares as plain
        // redirected. The signal must also be the last one logged.
        QCOMPARE(log.events.constLast().section(QLatin1Char('('), 0, 0), signal);
        // The client lets go of its exchange from the event loop, after the
        // signal that led here has unwound.
        QTRY_VERIFY_WITH_TIMEOUT(!client, kLongWaitMs);
        // Checked again once the client is gone, since a late signal could have come while the
        // event loop ran.
        QCOMPARE(log.events.constLast().section(QLatin1Char('('), 0, 0), signal);
        QCOMPARE(bool(engine), !deleteEngine);
        // Only a stopped engine is still there to be deleted. In the delete rows the handler has
        // done it, and a second delete would be an error.
        if (engine) {
            QVERIFY(!engine->isRunning());
            delete download;
        }
    }
};

// Provides the core application whose event loop delivers the socket and timer events these tests
// wait for, without needing a display.
QTEST_GUILESS_MAIN(tst_FeedDownload)
#include "tst_feeddownload.moc"
