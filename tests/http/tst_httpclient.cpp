#include "http/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/RefusingPort.h"
#include "text/SingleByteCodec.h"

#include <QTcpSocket>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Every signal of a client, in order, as short texts.
struct EventLog
{
    QStringList events;
    QStringList packets;
    QList<int> packetSizes;
    QList<HttpMessage> replies;
    QList<int> errors;

    explicit EventLog(HttpClient &c)
    {
        QObject::connect(&c, &HttpClient::connected, &c, [this] { events << "Connected"; });
        QObject::connect(&c, &HttpClient::dataReceived, &c, [this](const QString &p, int n) {
            events << "Packet";
            packets << p;
            packetSizes << n;
        });
        QObject::connect(&c, &HttpClient::completed, &c, [this](const HttpMessage &h) {
            events << "Complete";
            replies << h;
        });
        QObject::connect(&c, &HttpClient::closed, &c, [this] { events << "Closed"; });
        QObject::connect(&c, &HttpClient::failed, &c, [this](int number, const QString &) {
            events << "Error";
            errors << number;
        });
    }
    bool ended() const { return events.contains("Error") || events.contains("Closed"); }
    // The log without packets (their count depends on how the bytes arrived).
    QStringList milestones() const
    {
        QStringList out = events;
        out.removeAll("Packet");
        return out;
    }
};

HttpTimeouts timeouts(int connectMs, int idleMs)
{
    HttpTimeouts t;
    t.connectMs = connectMs;
    t.idleMs = idleMs;
    return t;
}

// A loopback port whose listener never accepts and whose accept queue is
// full, so the next connection attempt gets no answer at all: the kernel
// drops its handshake. Returns 0 when the queue could not be filled.
class UnansweredPort
{
public:
    UnansweredPort()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) != 0
            || ::listen(m_listener, 0) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        const quint16 port = ntohs(address.sin_port);
        // Fill the queue until an attempt stays unanswered.
        for (int i = 0; i < 8; ++i) {
            auto *filler = new QTcpSocket;
            m_fillers.append(filler);
            filler->connectToHost(QHostAddress::LocalHost, port);
            if (!filler->waitForConnected(300)) {
                m_port = port;
                return;
            }
        }
    }
    ~UnansweredPort()
    {
        qDeleteAll(m_fillers);
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    quint16 m_port = 0;
    QList<QTcpSocket *> m_fillers;
};

const QByteArray kOk = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello";
} // namespace

class tst_HttpClient : public QObject
{
    Q_OBJECT
private slots:
    void start_request_exactBytes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("post");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("get") << "/feed.xml?a=1"
                             << ""
                             << QByteArray("GET /feed.xml?a=1 HTTP/1.0\r\nHost: 127.0.0.1\r\n"
                                           "connection: close\r\n\r\n");
        QTest::newRow("get without path")
            << ""
            << "" << QByteArray("GET / HTTP/1.0\r\nHost: 127.0.0.1\r\nconnection: close\r\n\r\n");
        QTest::newRow("form post")
            << "/add" << QStringLiteral("name=Caf\u00e9&x=HTTP/1.1 HTTP/1.1")
            << QByteArray("POST /add HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: 29\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n"
                          "connection: close\r\n\r\nname=Caf\xe9&x=HTTP/1.1 HTTP/1.1");
        QTest::newRow("xml post")
            << "/RPC2"
            << "<?xml version=\"1.0\"?><a/>"
            << QByteArray("POST /RPC2 HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: 25\r\n"
                          "Content-Type: text/xml\r\nconnection: close\r\n\r\n"
                          "<?xml version=\"1.0\"?><a/>");
    }
    void start_request_exactBytes()
    {
        QFETCH(QString, path);
        QFETCH(QString, post);
        LoopbackServer server;
        server.setReply({ kOk });
        HttpClient c;
        EventLog log(c);
        c.start(server.url(path), post);
        QTRY_VERIFY(log.ended());
        QCOMPARE(server.requests().size(), 1);
        QTEST(server.requests().at(0), "expected");
        QCOMPARE(SingleByteCodec::encode(c.request().buffer), server.requests().at(0));
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
    }

    void start_httpsAddressWithPort_plainTcpToThatPort()
    {
        LoopbackServer server;
        server.setReply({ kOk });
        HttpClient c;
        EventLog log(c);
        c.start(QStringLiteral("https://127.0.0.1:%1/x").arg(server.port()));
        QTRY_VERIFY(log.ended());
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
        QVERIFY(server.requests().at(0).startsWith("GET /x HTTP/1.0\r\nHost: 127.0.0.1\r\n"));
    }

    void start_threeChunks_threePacketsThenCompleteThenClosed()
    {
        LoopbackServer server;
        server.setChunkDelay(150);
        const QList<QByteArray> chunks
            = { "HTTP/1.0 200 OK\r\n", "\r\nab\xe9", QByteArray("c\0d", 3) };
        server.setReply(chunks);
        HttpClient c;
        EventLog log(c);
        c.start(server.url("/"));
        QTRY_VERIFY(log.ended());
        QCOMPARE(log.events,
            QStringList({ "Connected", "Packet", "Packet", "Packet", "Complete", "Closed" }));
        QCOMPARE(log.packetSizes, QList<int>({ 17, 5, 3 }));
        QCOMPARE(log.packets.at(1), QStringLiteral("\r\nab\u00e9"));
        QCOMPARE(log.replies.at(0).buffer, log.packets.join(QString()));
        QCOMPARE(SingleByteCodec::encode(log.replies.at(0).buffer), chunks.join());
        QCOMPARE(log.replies.at(0).statusCode(), qint16(200));
        // The request stays readable after the exchange.
        QCOMPARE(c.request().headerValue("host"), QStringLiteral("127.0.0.1"));
    }

    void start_badReplies_completeWithBytesAsSent_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no status line") << QByteArray("<html>hi</html>");
        QTest::newRow("bare LF") << QByteArray("HTTP/1.0 200 OK\nA: b\n\nbody");
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        QTest::newRow("every byte") << all;
    }
    void start_badReplies_completeWithBytesAsSent()
    {
        QFETCH(QByteArray, reply);
        LoopbackServer server;
        // One byte at a time exercises every split point.
        QList<QByteArray> chunks;
        for (char b : reply)
            chunks << QByteArray(1, b);
        server.setReply(chunks);
        HttpClient c;
        EventLog log(c);
        c.start(server.url("/"));
        QTRY_VERIFY(log.ended());
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
        QCOMPARE(SingleByteCodec::encode(log.replies.at(0).buffer), reply);
        int total = 0;
        for (int n : log.packetSizes)
            total += n;
        QCOMPARE(total, reply.size());
    }

    void start_refusedPort_oneErrorOnly()
    {
        RefusingPort refusing;
        QVERIFY(refusing.port() != 0);
        HttpClient c;
        EventLog log(c);
        c.start(QStringLiteral("http://127.0.0.1:%1/").arg(refusing.port()));
        QTRY_VERIFY(log.ended());
        QCOMPARE(log.events, QStringList({ "Error" }));
        QCOMPARE(log.errors.at(0), int(QAbstractSocket::ConnectionRefusedError));
    }

    void start_unusableAddress_errorFromEventLoop_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("number");
        QTest::newRow("no slashes") << "127.0.0.1" << HttpClient::HostNotFoundError;
        QTest::newRow("empty") << "" << HttpClient::HostNotFoundError;
        QTest::newRow("empty host") << "http:///x" << HttpClient::HostNotFoundError;
        QTest::newRow("port out of range") << "http://127.0.0.1:99999/" << HttpClient::BadPortError;
        QTest::newRow("negative port") << "http://127.0.0.1:-1/" << HttpClient::BadPortError;
    }
    void start_unusableAddress_errorFromEventLoop()
    {
        QFETCH(QString, address);
        HttpClient c;
        EventLog log(c);
        c.start(address);
        QVERIFY(log.events.isEmpty());
        QTRY_VERIFY(log.ended());
        QCOMPARE(log.events, QStringList({ "Error" }));
        QTEST(log.errors.at(0), "number");
    }

    void start_portLettersOrZero_usesPort80InRequest_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("letters") << "http://:ab/";
        QTest::newRow("zero") << "http://:0/";
    }
    void start_portLettersOrZero_usesPort80InRequest()
    {
        // The host is empty here so nothing leaves the machine; the request
        // is still built and the exchange ends in one Error.
        QFETCH(QString, address);
        HttpClient c;
        EventLog log(c);
        c.start(address);
        QTRY_VERIFY(log.ended());
        QCOMPARE(log.events, QStringList({ "Error" }));
        QCOMPARE(c.request().buffer,
            QStringLiteral("GET / HTTP/1.0\r\nHost:\r\nconnection: close\r\n\r\n"));
    }

    void start_againFromErrorHandler_doesNotRecurse()
    {
        HttpClient c;
        int depth = 0;
        int maxDepth = 0;
        int errors = 0;
        connect(&c, &HttpClient::failed, &c, [&] {
            ++depth;
            maxDepth = qMax(maxDepth, depth);
            if (++errors < 50)
                c.start(QString());
            --depth;
        });
        c.start(QString());
        QTRY_COMPARE(errors, 50);
        QCOMPARE(maxDepth, 1);
    }

    void start_unansweredHandshake_errorAfterConnectTimeout()
    {
        UnansweredPort unanswered;
        if (unanswered.port() == 0)
            QSKIP("this kernel answers every handshake on loopback");
        HttpClient c;
        c.setTimeouts(timeouts(300, 60000));
        EventLog log(c);
        c.start(QStringLiteral("http://127.0.0.1:%1/").arg(unanswered.port()));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 10000);
        QCOMPARE(log.events, QStringList({ "Error" }));
        QCOMPARE(log.errors.at(0), HttpClient::TimeoutError);
    }

    void start_silentPeer_errorAfterIdleTimeout()
    {
        LoopbackServer server;
        server.setReply({}, LoopbackServer::Mode::Silent);
        HttpClient c;
        c.setTimeouts(timeouts(5000, 300));
        EventLog log(c);
        c.start(server.url("/"));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 10000);
        QCOMPARE(log.events, QStringList({ "Connected", "Error" }));
        QCOMPARE(log.errors.at(0), HttpClient::TimeoutError);
        QTRY_COMPARE(server.closedCount(), 1);
    }

    void start_peerStopsMidReply_errorAfterIdleTimeout()
    {
        LoopbackServer server;
        server.setReply({ "HTTP/1.0 200 OK\r\n\r\npart" }, LoopbackServer::Mode::KeepOpen);
        HttpClient c;
        c.setTimeouts(timeouts(5000, 300));
        EventLog log(c);
        c.start(server.url("/"));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 10000);
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Error" }));
    }

    void start_endlessReply_errorAtCap()
    {
        LoopbackServer server;
        server.setReply(
            { "HTTP/1.0 200 OK\r\n\r\n", QByteArray(4096, 'x') }, LoopbackServer::Mode::Endless);
        HttpClient c;
        const qint64 cap = 256 * 1024;
        c.setMaxReplyBytes(cap);
        EventLog log(c);
        c.start(server.url("/"));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 20000);
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Error" }));
        QCOMPARE(log.errors.at(0), HttpClient::ReplyTooLargeError);
        qint64 total = 0;
        for (int n : log.packetSizes)
            total += n;
        QVERIFY(total <= cap);
        QTRY_COMPARE(server.closedCount(), 1);
    }

    void start_replyExactlyAtCap_completes()
    {
        LoopbackServer server;
        server.setReply({ QByteArray(1000, 'y') });
        HttpClient c;
        c.setMaxReplyBytes(1000);
        EventLog log(c);
        c.start(server.url("/"));
        QTRY_VERIFY(log.ended());
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
    }

    void start_duringExchange_dropsOldSilently()
    {
        LoopbackServer slow;
        slow.setChunkDelay(300);
        slow.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "old" });
        LoopbackServer fast;
        fast.setReply({ "HTTP/1.0 200 OK\r\n\r\nnew" });
        HttpClient c;
        EventLog log(c);
        c.start(slow.url("/old"));
        QTRY_COMPARE(slow.requests().size(), 1);
        c.start(fast.url("/new"), QStringLiteral("a=1"));
        QVERIFY(c.request().buffer.startsWith("POST /new "));
        QTRY_VERIFY(log.ended());
        // The old peer sees the connection go away.
        QTRY_COMPARE(slow.closedCount(), 1);
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Connected", "Complete", "Closed" }));
        QCOMPARE(log.replies.at(0).buffer, QStringLiteral("HTTP/1.0 200 OK\r\n\r\nnew"));
        QVERIFY(!log.packets.join(QString()).contains("old"));
    }

    void start_afterUnusableAddress_pendingErrorDropped()
    {
        LoopbackServer server;
        server.setReply({ kOk });
        HttpClient c;
        EventLog log(c);
        c.start(QString());
        c.start(server.url("/"));
        QTRY_VERIFY(log.ended());
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
    }

    void start_fromCompleteHandler_closedOfOldStillArrives()
    {
        LoopbackServer first;
        first.setReply({ "HTTP/1.0 301 Moved\r\nLocation: x\r\n\r\n" });
        LoopbackServer second;
        second.setReply({ "HTTP/1.0 200 OK\r\n\r\nfinal" });
        HttpClient c;
        EventLog log(c);
        bool redirected = false;
        connect(&c, &HttpClient::completed, &c, [&](const HttpMessage &reply) {
            if (redirected)
                return;
            redirected = true;
            c.start(second.url("/next"));
            // The reply handed out is not the new exchange's empty one.
            QCOMPARE(reply.statusCode(), qint16(301));
            log.events << "handler returns";
        });
        c.start(first.url("/"));
        QTRY_COMPARE(log.events.count("Closed"), 2);
        QCOMPARE(log.milestones(),
            QStringList({ "Connected", "Complete", "handler returns", "Closed", "Connected",
                "Complete", "Closed" }));
        QCOMPARE(log.replies.at(1).statusCode(), qint16(200));
        QVERIFY(c.request().buffer.startsWith("GET /next "));
        QCOMPARE(second.requests().size(), 1);
    }

    void destroy_insideCompleteHandler_noCrash()
    {
        LoopbackServer server;
        server.setReply({ kOk });
        auto *c = new HttpClient;
        bool closed = false;
        connect(c, &HttpClient::closed, this, [&closed] { closed = true; });
        connect(c, &HttpClient::completed, this, [c] { delete c; });
        QPointer<HttpClient> guard(c);
        c->start(server.url("/"));
        QTRY_VERIFY(!guard);
        QVERIFY(!closed);
    }
};

QTEST_GUILESS_MAIN(tst_HttpClient)
#include "tst_httpclient.moc"
