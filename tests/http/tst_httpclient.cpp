// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClientSignal.h"
#include "http/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/RefusingPort.h"
#include "text/SingleByteCodec.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The three limits are in milliseconds and nest from narrow to wide: connectMs bounds the
// handshake, idleMs the gap between arriving bytes, deadlineMs the exchange as a whole, counted
// from start. Tests that care about one limit set the others far beyond their own waiting time, so
// the error number they see can come from a single cause.
HttpTimeouts timeouts(int connectMs, int idleMs, int deadlineMs = HttpTimeouts::DefaultDeadlineMs)
{
    HttpTimeouts t;
    t.connectMs = connectMs;
    t.idleMs = idleMs;
    t.deadlineMs = deadlineMs;
    return t;
}

// Short enough to keep the tests quick, the deadline well above the idle
// time-out so a trickling peer can only be stopped by the deadline.
const HttpTimeouts kShortTimeouts = timeouts(5000, 500, 1500);

using Chunks = QList<QByteArray>;

// A loopback port whose listener never accepts and whose accept queue is
// full, so the next connection attempt gets no answer at all: the kernel
// drops its handshake. Returns 0 when the queue could not be filled.
class UnansweredPort
{
public:
    // Builds the silent port in two stages: open a listener that is not accepted from, then use up
    // its queue with connections of its own. An early return leaves m_port at 0, which callers
    // take as the sign to skip their test.
    UnansweredPort()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing the structure also sets sin_port to 0, which asks the kernel for a free port.
        // The port actually given is read back by getsockname below, so parallel test runs do not
        // clash over a fixed number.
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Passed by value to bind but by address to getsockname, which reads it as the room
        // available and overwrites it with the length used; it therefore has to hold the full size
        // before that call.
        socklen_t size = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) != 0
            || ::listen(m_listener, 0) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        // The kernel stores the port in network byte order, while QTcpSocket and the URLs built
        // from port() want it in host order.
        const quint16 port = ntohs(address.sin_port);
        // Fill the queue until an attempt stays unanswered.
        for (int i = 0; i < 8; ++i) {
            // The kernel finishes handshakes by itself while the queue has room, so the first
            // fillers connect although no one accepts them. The loop makes at most eight attempts;
            // if the eighth still connects, the port stays 0. The wait blocks for up to 300 ms,
            // and that full time is spent on the attempt that finds the queue full.
            auto *filler = new QTcpSocket;
            // Stored before the attempt is made, so the filler that times out is released by the
            // destructor as well, not just those that connected.
            m_fillers.append(filler);
            filler->connectToHost(QHostAddress::LocalHost, port);
            if (!filler->waitForConnected(300)) {
                // Set at this point alone: a port other than 0 means that one handshake has
                // already been seen to go unanswered, not merely that the listener was opened.
                m_port = port;
                return;
            }
        }
    }
    // The object has to outlive the exchange under test. Once the listener is closed, the kernel
    // refuses connections to the port, and a client would report a refusal at once instead of
    // running into its time-out.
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

} // namespace

// Nearly every test has the same shape: script a local peer with a reply and a mode, attach an
// EventLog before calling start so that no signal is missed, spin the event loop with QTRY until
// the log has an ending, then compare the recorded order. QTest runs each private slot, and a slot
// whose name ends in _data supplies the rows for its namesake. Tests mostly compare milestones(),
// which leaves out Packet entries, because how TCP cuts a reply into reads depends on timing.
class tst_HttpClient : public QObject
{
    Q_OBJECT
private slots:
    void start_request_exactBytes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("post");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QString>("contentType");
        // "<port>" stands for the server's port, known only once it listens.
        QTest::newRow("get") << "/feed.xml?a=1"
                             << ""
                             << QByteArray(
                                    "GET /feed.xml?a=1 HTTP/1.0\r\nHost: 127.0.0.1:<port>\r\n"
                                    "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n"
                                    "connection: close\r\n\r\n")
                             << QString();
        QTest::newRow("get without path")
            << ""
            << ""
            << QByteArray("GET / HTTP/1.0\r\nHost: 127.0.0.1:<port>\r\nUser-Agent: "
                          "Quillmere/" QUILLMERE_VERSION "\r\nconnection: close\r\n\r\n")
            << QString();
        // The port is the one written before "?", not 80.
        QTest::newRow("query without path")
            << "?x=1"
            << ""
            << QByteArray("GET /?x=1 HTTP/1.0\r\nHost: 127.0.0.1:<port>\r\nUser-Agent: "
                          "Quillmere/" QUILLMERE_VERSION "\r\nconnection: close\r\n\r\n")
            << QString();
        // The address is encoded as UTF-8 before percent-encoding: U+30D5 becomes E3 83 95, U+00E9
        // becomes C3 A9 and the space becomes %20, in the path and the query alike. What follows
        // "#" does not go to the server.
        QTest::newRow("space and non-ascii path encoded, fragment left out")
            << QStringLiteral("/a b/\u30d5\u00e9.xml?q=\u00e9#part") << ""
            << QByteArray(
                   "GET /a%20b/%E3%83%95%C3%A9.xml?q=%C3%A9 HTTP/1.0\r\nHost: 127.0.0.1:<port>\r\n"
                   "User-Agent: Quillmere/" QUILLMERE_VERSION "\r\n"
                   "connection: close\r\n\r\n")
            << QString();
        // Unlike the path, the body goes out with one byte per character, so U+00E9 is the single
        // byte E9 and the length is 9 for the name field, 3 for "&x=" and 17 for the rest: 29. In
        // UTF-8 it would be 30. The "HTTP/1.1" text shows that the body is left untouched although
        // the request line says 1.0.
        QTest::newRow("form post")
            << "/add" << QStringLiteral("name=Caf\u00e9&x=HTTP/1.1 HTTP/1.1")
            << QByteArray("POST /add HTTP/1.0\r\nHost: 127.0.0.1:<port>\r\nUser-Agent: "
                          "Quillmere/" QUILLMERE_VERSION "\r\nContent-Length: 29\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n"
                          "connection: close\r\n\r\nname=Caf\xe9&x=HTTP/1.1 HTTP/1.1")
            << QString();
        // This row and the form row both leave the content type to the client, which labels them
        // differently: the form as urlencoded, this one as text/xml. The length is 21 for the
        // declaration plus 4 for the element.
        QTest::newRow("xml post")
            << "/RPC2"
            << "<?xml version=\"1.0\"?><a/>"
            << QByteArray("POST /RPC2 HTTP/1.0\r\nHost: 127.0.0.1:<port>\r\nUser-Agent: "
                          "Quillmere/" QUILLMERE_VERSION "\r\nContent-Length: 25\r\n"
                          "Content-Type: text/xml\r\nconnection: close\r\n\r\n"
                          "<?xml version=\"1.0\"?><a/>")
            << QString();
        // The type a protocol names goes out as given; one that ends in
        // blanks goes out trimmed, as every header line does.
        QTest::newRow("given content type")
            << "/indexnow"
            << "{\"a\":1}"
            << QByteArray("POST /indexnow HTTP/1.0\r\nHost: 127.0.0.1:<port>\r\nUser-Agent: "
                          "Quillmere/" QUILLMERE_VERSION "\r\nContent-Length: 7\r\n"
                          "Content-Type: application/json; charset=utf-8\r\n"
                          "connection: close\r\n\r\n{\"a\":1}")
            << QStringLiteral("application/json; charset=utf-8");
        // Without the trimming, the stray CR would stand in front of the line's own CR LF and the
        // header line would end in "\r\r\n".
        QTest::newRow("content type ending in blanks")
            << "/hub"
            << "a=1"
            << QByteArray("POST /hub HTTP/1.0\r\nHost: 127.0.0.1:<port>\r\nUser-Agent: "
                          "Quillmere/" QUILLMERE_VERSION "\r\nContent-Length: 3\r\n"
                          "Content-Type: text/plain\r\nconnection: close\r\n\r\na=1")
            << QStringLiteral("text/plain \r");
    }

    // Compares the request byte for byte in two places: as the server received it and as the
    // client keeps it in request(). Header order, spacing and line ends are therefore part of what
    // is fixed here, and adding a header to the client means changing the rows above.
    void start_request_exactBytes()
    {
        QFETCH(QString, path);
        QFETCH(QString, post);
        QFETCH(QString, contentType);
        QFETCH(QByteArray, expected);
        LoopbackServer server;
        server.setReply({ kOk });
        HttpClient c;
        EventLog log(c);
        c.start(server.url(path), post, contentType);
        QTRY_VERIFY(log.ended());
        // Has to come before the at(0) calls below, which would assert on an empty list; QCOMPARE
        // leaves the test function when it fails.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(
            server.requests().at(0), expected.replace("<port>", QByteArray::number(server.port())));
        // The request is kept as text with one character per byte, so encoding it with the
        // single-byte codec gives back what went over the wire, including the E9 of the form row.
        QCOMPARE(SingleByteCodec::encode(c.request().buffer), server.requests().at(0));
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
    }

    // What a bare TCP peer reads: Host names the port the address gave, and
    // the program names itself with the project's version.
    void start_rawPeer_hostWithPortAndUserAgentInHead()
    {
        // The request may arrive in several reads, so the bytes are collected here and the peer
        // answers only after it has seen the blank line that ends the header block. Declared
        // before the peer because the peer's handlers write to it by reference.
        QByteArray head;
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        connect(&peer, &QTcpServer::newConnection, &peer, [&peer, &head] {
            QTcpSocket *socket = peer.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, &head] {
                head += socket->readAll();
                if (head.contains("\r\n\r\n")) {
                    socket->write(kOk);
                    // Disconnecting this way lets the bytes just written drain first, so the
                    // client still gets the whole reply.
                    socket->disconnectFromHost();
                }
            });
        });
        HttpClient c;
        EventLog log(c);
        c.start(QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(peer.serverPort()));
        QTRY_VERIFY(log.ended());
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
        // Splitting at LF leaves the CR on the end of each line, which is why the expected values
        // below end in "\r". The size check that follows protects the at() calls and prints the
        // received head if it fails.
        const QList<QByteArray> lines = head.split('\n');
        QVERIFY2(lines.size() > 3, head.constData());
        QCOMPARE(lines.at(0), QByteArray("GET /feed.xml HTTP/1.0\r"));
        QCOMPARE(lines.at(1), "Host: 127.0.0.1:" + QByteArray::number(peer.serverPort()) + '\r');
        QCOMPARE(lines.at(2), QByteArray("User-Agent: Quillmere/" QUILLMERE_VERSION "\r"));
    }

    void start_threeChunks_threePacketsThenCompleteThenClosed()
    {
        LoopbackServer server;
        // The pause between pieces keeps TCP from merging them, since this test counts the packets
        // one by one: exactly three Packet events with the sizes 17, 5 and 3.
        server.setChunkDelay(150);
        // The header block ends in the second piece, whose leading CR LF completes the blank line.
        // The last piece is given an explicit length because a plain C string would stop at the
        // NUL. Together with E9 it checks that neither byte is lost or changed on the way into
        // text.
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
        // Two views of one reply must agree: the pieces handed out as they came, joined together,
        // are the same text as the buffer given on completion.
        QCOMPARE(log.replies.at(0).buffer, log.packets.join(QString()));
        QCOMPARE(SingleByteCodec::encode(log.replies.at(0).buffer), chunks.join());
        QCOMPARE(log.replies.at(0).statusCode(), qint16(200));
        // The request stays readable after the exchange.
        QCOMPARE(
            c.request().headerValue("host"), QStringLiteral("127.0.0.1:%1").arg(server.port()));
    }

    // Malformed replies are not an error by themselves. When the peer closes in an orderly way,
    // the client completes and hands over whatever came, leaving the judgement to its caller. A
    // reply that does begin like a status line but is cut short is treated differently; the
    // hostile peer rows cover that.
    void start_badReplies_completeWithBytesAsSent_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no status line") << QByteArray("<html>hi</html>");
        QTest::newRow("bare LF") << QByteArray("HTTP/1.0 200 OK\nA: b\n\nbody");
        QByteArray all;
        // Builds the values 0 to 255 in order, so control characters, NUL and the upper half must
        // survive the trip through the text buffer and back through the codec.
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
        // Single bytes sent without a pause may be merged by TCP, so the number of packets is not
        // fixed. Their sum is: it must equal what was sent, which shows that nothing was dropped
        // or reported twice.
        int total = 0;
        for (int n : log.packetSizes)
            total += n;
        QCOMPARE(total, reply.size());
    }

    // A refusal is reported with the socket's own error number rather than one of the client's.
    // Comparing the full event list also shows that neither Connected nor Closed accompanies the
    // error.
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

    // A name is looked up first; where it has an IPv6 address the server
    // does not listen on, the next address is tried.
    void start_hostName_lookedUpAndConnected()
    {
        LoopbackServer server;
        server.setReply({ kOk });
        HttpClient c;
        EventLog log(c);
        c.start(QStringLiteral("http://localhost:%1/named").arg(server.port()));
        // Nothing may be reported from inside start itself, so a caller can finish its own
        // bookkeeping after the call. The lookup and the connect run later, from the event loop.
        QVERIFY(log.events.isEmpty());
        QTRY_VERIFY(log.ended());
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
        QCOMPARE(server.requests().size(), 1);
        // The Host line repeats the name as written in the address, not the numeric address it was
        // resolved to, since servers choose the site by that name.
        QVERIFY(server.requests().at(0).startsWith("GET /named HTTP/1.0\r\nHost: localhost:"
            + QByteArray::number(server.port()) + "\r\n"));
    }

    void start_unusableAddress_errorFromEventLoop_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("number");
        // The host is looked for behind "//", so without it even a valid numeric address counts as
        // having no host.
        QTest::newRow("no slashes") << "127.0.0.1" << HttpClient::HostNotFoundError;
        QTest::newRow("empty") << "" << HttpClient::HostNotFoundError;
        QTest::newRow("empty host") << "http:///x" << HttpClient::HostNotFoundError;
        // Ports end at 65535. An out-of-range number must give an error of its own rather than
        // wrap to some other port: cut to 16 bits, 99999 would become 34463.
        QTest::newRow("port out of range") << "http://127.0.0.1:99999/" << HttpClient::BadPortError;
        QTest::newRow("negative port") << "http://127.0.0.1:-1/" << HttpClient::BadPortError;
    }
    // An address that cannot be used is reported like a failed connection: one Error, delivered
    // from the event loop and not during start. Callers need just one path for failures.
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

    // A line break in the address would end the request line early and turn the rest into header
    // lines of its own, as the first row spells out. These addresses have to be turned down before
    // a connection is made, whichever part holds the character.
    void start_lineBreakInAddress_invalidAddressAndNothingSent_data()
    {
        QTest::addColumn<QString>("tail"); // after "http://127.0.0.1:<port>"
        QTest::newRow("CR LF header") << "/a\r\nX-Evil: 1";
        QTest::newRow("LF in host") << "\n/a";
        QTest::newRow("lone CR") << "/a\rb";
        // The NUL is added as a QChar because a C string literal would end at it and the rest of
        // the tail would be lost.
        QTest::newRow("NUL") << QStringLiteral("/a") + QChar(0) + "b";
    }
    void start_lineBreakInAddress_invalidAddressAndNothingSent()
    {
        QFETCH(QString, tail);
        LoopbackServer server;
        server.setReply({ kOk });
        HttpClient c;
        EventLog log(c);
        c.start(server.url(QString()) + tail);
        QVERIFY(log.events.isEmpty());
        QTRY_VERIFY(log.ended());
        QCOMPARE(log.events, QStringList({ "Error" }));
        QCOMPARE(log.errors.at(0), HttpClient::InvalidAddressError);
        QCOMPARE(log.descriptions.at(0), QStringLiteral("Invalid address"));

        // A good exchange afterwards is the first and only one the server sees.
        c.start(server.url("/next"));
        // The log still holds the Error of the first start, so waiting for just some ending would
        // return immediately. Closed can come only from the second exchange.
        QTRY_VERIFY(log.events.contains("Closed"));
        // Counts connections and not just requests: the rejected address must not even have opened
        // one.
        QCOMPARE(server.connectionCount(), 1);
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(server.requests().at(0).startsWith("GET /next HTTP/1.0\r\n"));
    }

    void start_userInfoInAddress_realHostAndNoCredentialsSent_data()
    {
        QTest::addColumn<QString>("userInfo");
        QTest::newRow("user and password") << "user:pw@";
        QTest::newRow("user only") << "user@";
        QTest::newRow("host and port as user info") << "pw.invalid:1@user@";
    }
    void start_userInfoInAddress_realHostAndNoCredentialsSent()
    {
        QFETCH(QString, userInfo);
        LoopbackServer server;
        server.setReply({ kOk });
        HttpClient c;
        EventLog log(c);
        c.start("http://" + userInfo + QStringLiteral("127.0.0.1:%1/path?q=1").arg(server.port()));
        QTRY_VERIFY(log.ended());
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
        QCOMPARE(server.requests().size(), 1);
        const QByteArray request = server.requests().at(0);
        QVERIFY(request.startsWith("GET /path?q=1 HTTP/1.0\r\nHost: 127.0.0.1:"
            + QByteArray::number(server.port()) + "\r\n"));
        // The search is case-sensitive, so the "User-Agent" header does not match. It covers the
        // whole request, so the credentials may appear neither in the request line nor in a
        // header.
        QVERIFY(!request.contains("user"));
        QVERIFY(!request.contains("pw"));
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
        // Other tests show Host carrying the port; here it has none, which is how the fallback to
        // port 80 can be seen. As the host is empty too, the value is blank and the line is
        // trimmed to "Host:". The request can be read although the exchange failed.
        QCOMPARE(c.request().buffer,
            QStringLiteral("GET / HTTP/1.0\r\nHost:\r\nUser-Agent: Quillmere/" QUILLMERE_VERSION
                           "\r\nconnection: close\r\n\r\n"));
    }

    // The handler restarts the client with an address that fails again. If the error were emitted
    // inside start, each call would nest in the handler before it and depth would climb towards
    // 50; since it comes from the event loop, the handler has returned by then and depth stays at
    // 1.
    void start_againFromErrorHandler_doesNotRecurse()
    {
        HttpClient c;
        int depth = 0;
        int maxDepth = 0;
        int errors = 0;
        connect(&c, &HttpClient::failed, &c, [&] {
            ++depth;
            maxDepth = qMax(maxDepth, depth);
            // The first 49 errors lead to a restart, which with the start below makes exactly 50.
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
        // The idle limit of one minute lies far beyond the ten seconds waited below, so the
        // connect limit is the one that ends this exchange.
        c.setTimeouts(timeouts(300, 60000));
        EventLog log(c);
        c.start(QStringLiteral("http://127.0.0.1:%1/").arg(unanswered.port()));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 10000);
        QCOMPARE(log.events, QStringList({ "Error" }));
        QCOMPARE(log.errors.at(0), HttpClient::ConnectTimeoutError);
        QCOMPARE(log.descriptions.at(0), QStringLiteral("Connection timed out"));
    }

    // The peer accepts and then says nothing, so the idle limit has to apply before the first byte
    // as well. The connection counter is checked afterwards because this peer does not close by
    // itself: it sees a close only if the client drops its socket along with the error.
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
        QCOMPARE(log.errors.at(0), HttpClient::IdleTimeoutError);
        QCOMPARE(log.descriptions.at(0), QStringLiteral("No data received in time"));
        QTRY_COMPARE(server.closedCount(), 1);
    }

    void start_peerStopsMidReply_errorAfterIdleTimeout()
    {
        LoopbackServer server;
        // The header names no length, so the client cannot tell that the reply is whole until the
        // peer closes, which it does not do. Bytes having arrived does not excuse the later
        // silence.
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
        // The 19 header bytes and 63 body pieces of 4096 make 258067, still under the cap of
        // 262144; the 64th piece would pass it. The client must stop there instead of gathering
        // bytes for ever.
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
        // The bytes handed out before the error also stay within the cap, so a listener that
        // stores packets is bounded by the same number.
        QVERIFY(total <= cap);
        QTRY_COMPARE(server.closedCount(), 1);
    }

    // The cap is inclusive: 1000 bytes pass a limit of 1000, and the error is for going beyond it.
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
        // Waits until the slow peer holds the request, so the second start interrupts a running
        // exchange and not one that is still connecting. The 300 ms between pieces leave time to
        // do so before the old body is sent.
        QTRY_COMPARE(slow.requests().size(), 1);
        c.start(fast.url("/new"), QStringLiteral("a=1"));
        // start replaces the stored request before it returns, without waiting for the event loop.
        QVERIFY(c.request().buffer.startsWith("POST /new "));
        QTRY_VERIFY(log.ended());
        // The old peer sees the connection go away.
        QTRY_COMPARE(slow.closedCount(), 1);
        // Connected appears twice but there is one ending: the dropped exchange reports neither an
        // error nor a close.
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
        // This start leaves its error waiting for the event loop. The next start must cancel it;
        // otherwise a stale Error would be taken for the outcome of the new exchange.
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
        // Attached before the handler below. Qt calls slots in the order they were connected, so
        // Complete is logged ahead of "handler returns".
        EventLog log(c);
        bool redirected = false;
        connect(&c, &HttpClient::completed, &c, [&](const HttpMessage &reply) {
            if (redirected)
                return;
            // Set before start so that the completion of the second exchange passes straight
            // through and does not begin a third.
            redirected = true;
            c.start(second.url("/next"));
            // The reply handed out is not the new exchange's empty one.
            QCOMPARE(reply.statusCode(), qint16(301));
            log.events << "handler returns";
        });
        c.start(first.url("/"));
        // Both exchanges end in Closed, so the wait counts to two. The expected order below shows
        // that the first one's Closed still arrives after the handler returns and before the
        // second Connected, although the new exchange was already asked for.
        QTRY_COMPARE(log.events.count("Closed"), 2);
        QCOMPARE(log.milestones(),
            QStringList({ "Connected", "Complete", "handler returns", "Closed", "Connected",
                "Complete", "Closed" }));
        QCOMPARE(log.replies.at(1).statusCode(), qint16(200));
        QVERIFY(c.request().buffer.startsWith("GET /next "));
        QCOMPARE(second.requests().size(), 1);
    }

    void start_manyInARowFromCompleteHandler_eachAnsweredNothingPilesUp()
    {
        // Whole by its length, so each exchange ends inside the read of its
        // reply; the next one's socket then usually gets the very descriptor
        // number the old one had, while that read is still on the stack.
        LoopbackServer server;
        server.setReply(
            { "HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nping" }, LoopbackServer::Mode::KeepOpen);
        constexpr int kExchanges = 40;
        HttpClient c;
        c.setTimeouts(kShortTimeouts);
        int completed = 0;
        QStringList failures;
        connect(&c, &HttpClient::completed, &c, [&](const HttpMessage &reply) {
            QCOMPARE(reply.body(), QStringLiteral("ping"));
            if (++completed < kExchanges)
                c.start(server.url(QStringLiteral("/%1").arg(completed)));
        });
        connect(&c, &HttpClient::failed, &c,
            [&](int, const QString &description) { failures << description; });
        c.start(server.url(QStringLiteral("/0")));
        // Stops at the first failure as well, so a broken run ends at once. The failures are
        // compared first because their descriptions say more than a wrong count.
        QTRY_VERIFY(completed == kExchanges || !failures.isEmpty());
        QCOMPARE(failures, QStringList());
        QCOMPARE(completed, kExchanges);
        QCOMPARE(server.requests().size(), kExchanges);
        for (int i = 0; i < kExchanges; ++i)
            QVERIFY(
                server.requests().at(i).startsWith(QStringLiteral("GET /%1 ").arg(i).toLatin1()));
        // One connection object serves them all: a long run leaves nothing behind.
        QVERIFY(c.findChildren<QSocketNotifier *>().size() <= 2);
        QVERIFY(c.findChildren<QObject *>().size() <= 8);
    }

    void destroy_insideCompleteHandler_noCrash()
    {
        LoopbackServer server;
        server.setReply({ kOk });
        auto *c = new HttpClient;
        bool closed = false;
        connect(c, &HttpClient::closed, this, [&closed] { closed = true; });
        // The client is deleted while it is emitting, so after this signal it may not touch its
        // own members. The Closed that would normally follow must not be sent either, which the
        // flag checks.
        connect(c, &HttpClient::completed, this, [c] { delete c; });
        // Becomes null when the client is destroyed, which lets the wait below watch for the
        // deletion without reading through the dangling pointer.
        QPointer<HttpClient> guard(c);
        c->start(server.url("/"));
        QTRY_VERIFY(!guard);
        QVERIFY(!closed);
    }

    // The rows fall into three groups: the connection is reset, the peer closes before the reply
    // is whole, or it trickles until the deadline. The mode and the error travel as int columns
    // and the mode is cast back in the test.
    void start_hostilePeer_failsNeverCompletes_data()
    {
        QTest::addColumn<Chunks>("chunks");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("chunkDelayMs");
        QTest::addColumn<int>("code");
        const int reset = int(LoopbackServer::Mode::Reset);
        const int answer = int(LoopbackServer::Mode::Answer);
        const int endless = int(LoopbackServer::Mode::Endless);
        const int resetError = HttpClient::ConnectionResetError;
        const int incomplete = HttpClient::IncompleteReplyError;
        const int deadline = HttpClient::DeadlineError;
        const QByteArray header = "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n";
        QTest::newRow("reset after half a body")
            << Chunks { header, "half" } << reset << 0 << resetError;
        // Without a length an orderly close would make this a complete reply. A reset must not,
        // since nobody can tell how much was lost.
        QTest::newRow("reset after part of a body without length")
            << Chunks { "HTTP/1.0 200 OK\r\n\r\n", "part" } << reset << 0 << resetError;
        QTest::newRow("reset in the status line")
            << Chunks { "HTTP/1.0 20" } << reset << 0 << resetError;
        QTest::newRow("reset before any byte") << Chunks {} << reset << 0 << resetError;
        QTest::newRow("length larger than sent, then close")
            << Chunks { header, "only this" } << answer << 0 << incomplete;
        QTest::newRow("length but no body, then close")
            << Chunks { header } << answer << 0 << incomplete;
        QTest::newRow("length beyond 32 bits, short body, then close")
            << Chunks { "HTTP/1.0 200 OK\r\nContent-Length: 99999999999\r\n\r\n", "hi" } << answer
            << 0 << incomplete;
        // A number too large for 64 bits still counts as an announced length that two bytes do not
        // meet. Were it dismissed as unreadable, the close would complete the reply, as it does
        // for the word "lots" in the orderly close rows.
        QTest::newRow("length beyond 64 bits, short body, then close")
            << Chunks { "HTTP/1.0 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n", "hi" }
            << answer << 0 << incomplete;
        QTest::newRow("header block never ended, then close")
            << Chunks { "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n" } << answer << 0 << incomplete;
        QTest::newRow("status line cut, then close")
            << Chunks { "HTTP/1.0 20" } << answer << 0 << incomplete;
        // One byte each 100 ms keeps renewing the 500 ms idle limit, so that one does not fire.
        // The deadline of 1500 ms does, after roughly fifteen bytes.
        QTest::newRow("byte after byte in the body")
            << Chunks { "HTTP/1.0 200 OK\r\n\r\n", "x" } << endless << 100 << deadline;
        QTest::newRow("byte after byte in the header")
            << Chunks { "HTTP/1.0 200 OK\r\n", "X" } << endless << 100 << deadline;
    }
    // The connection is made and then fails, with neither Complete nor Closed in the log. The
    // prefix check near the end holds for the row without chunks too: value(0) gives an empty
    // array there and each string starts with that.
    void start_hostilePeer_failsNeverCompletes()
    {
        QFETCH(Chunks, chunks);
        QFETCH(int, mode);
        QFETCH(int, chunkDelayMs);
        LoopbackServer server;
        server.setChunkDelay(chunkDelayMs);
        server.setReply(chunks, LoopbackServer::Mode(mode));
        HttpClient c;
        c.setTimeouts(kShortTimeouts);
        EventLog log(c);
        c.start(server.url("/"));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 20000);
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Error" }));
        QTEST(log.errors.at(0), "code");
        if (log.errors.at(0) == HttpClient::IncompleteReplyError)
            QCOMPARE(log.descriptions.at(0), QStringLiteral("incomplete reply"));
        // Whatever arrived was handed out, and nothing more came after the end.
        QVERIFY(SingleByteCodec::encode(log.packets.join(QString()))
                    .startsWith(chunks.value(0).left(1)));
        QTRY_COMPARE(server.closedCount(), 1);
    }

    void start_orderlyClose_completesWithBytesAsSent_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("length as sent") << kOk;
        // A length that is not a number is passed over, so the reply is delimited by the close,
        // just as if no length had been given.
        QTest::newRow("length not a number")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: lots\r\n\r\nhi");
        QTest::newRow("no length") << QByteArray("HTTP/1.0 200 OK\r\n\r\nhi");
        // These replies never carry a body, whatever length they name.
        QTest::newRow("no content with a length")
            << QByteArray("HTTP/1.0 204 No Content\r\nContent-Length: 10\r\n\r\n");
        QTest::newRow("not modified with a length")
            << QByteArray("HTTP/1.0 304 Not Modified\r\nContent-Length: 10\r\n\r\n");
    }
    void start_orderlyClose_completesWithBytesAsSent()
    {
        QFETCH(QByteArray, reply);
        LoopbackServer server;
        server.setReply({ reply });
        HttpClient c;
        c.setTimeouts(kShortTimeouts);
        EventLog log(c);
        c.start(server.url("/"));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 20000);
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
        QCOMPARE(SingleByteCodec::encode(log.replies.at(0).buffer), reply);
    }

    // Once the announced bytes are in, the reply is whole and the client need not wait for the
    // peer. A reset, a connection held open or further bytes make no difference, and the expected
    // column holds the reply cut to its announced length.
    void start_wholeByLength_completesAtOnceWhateverFollows_data()
    {
        QTest::addColumn<Chunks>("chunks");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("expected");
        const int answer = int(LoopbackServer::Mode::Answer);
        const int keepOpen = int(LoopbackServer::Mode::KeepOpen);
        QTest::newRow("reset right after")
            << Chunks { kOk } << int(LoopbackServer::Mode::Reset) << kOk;
        QTest::newRow("never closes") << Chunks { kOk } << keepOpen << kOk;
        // The cuts fall inside the header name, inside the blank line and inside the body. Joined,
        // the pieces equal kOk, so the client has to look for the end in what it has gathered and
        // not in a single read.
        QTest::newRow("never closes, length split across pieces")
            << Chunks { "HTTP/1.0 200 OK\r\nContent-Len", "gth: 5\r\n\r", "\nhel", "lo" }
            << keepOpen << kOk;
        QTest::newRow("bare LF header, never closes")
            << Chunks { "HTTP/1.0 200 OK\nContent-Length: 2\n\nhi" } << keepOpen
            << QByteArray("HTTP/1.0 200 OK\nContent-Length: 2\n\nhi");
        // Zero must be told apart from no length at all: here the reply is whole as soon as the
        // header block ends, while without a length the client would wait for a close.
        QTest::newRow("length zero, never closes")
            << Chunks { "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n" } << keepOpen
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n");
        QTest::newRow("no content, never closes")
            << Chunks { "HTTP/1.0 204 No Content\r\n\r\n" } << keepOpen
            << QByteArray("HTTP/1.0 204 No Content\r\n\r\n");
        // Bytes past the announced body belong to no reply.
        QTest::newRow("body longer than announced, then close")
            << Chunks { "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhello" } << answer
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhe");
        QTest::newRow("bytes past the body for ever")
            << Chunks { kOk, "junk" } << int(LoopbackServer::Mode::Endless) << kOk;
    }
    void start_wholeByLength_completesAtOnceWhateverFollows()
    {
        QFETCH(Chunks, chunks);
        QFETCH(int, mode);
        LoopbackServer server;
        server.setReply(chunks, LoopbackServer::Mode(mode));
        HttpClient c;
        // Only completing at once can end these within the wait below.
        c.setTimeouts(timeouts(5000, 600000, 1200000));
        EventLog log(c);
        c.start(server.url("/"));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 20000);
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
        QTEST(SingleByteCodec::encode(log.replies.at(0).buffer), "expected");
        // Surplus bytes are kept out of the packets as well as the final buffer, even if they
        // arrived in the same read as the body.
        QCOMPARE(log.packets.join(QString()), log.replies.at(0).buffer);
        // The client lets the connection go, and nothing more is reported.
        QTRY_COMPARE(server.closedCount(), 1);
        // Takes a copy of the log and then lets queued events run; a signal still waiting at this
        // point would show up as an extra entry.
        const QStringList events = log.events;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(log.events, events);
    }

    // Nobody listening to connected: the request goes out with the connect,
    // and every ending is still told apart, the time-outs included.
    void start_untoldOfConnection_sameRequestAndEndings_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("post");
        // The expected lists have no Connected because the log is not attached to that signal in
        // this test.
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("code");
        const QStringList done = { "Complete", "Closed" };
        const QStringList error = { "Error" };
        QTest::newRow("answered") << "answer" << QString() << done << 0;
        // Far more than a socket takes at once: the rest goes as it drains.
        QTest::newRow("answered, large post")
            << "answer" << QString(4 * 1024 * 1024, QLatin1Char('p')) << done << 0;
        QTest::newRow("refused") << "refused" << QString() << error
                                 << int(QAbstractSocket::ConnectionRefusedError);
        QTest::newRow("silent") << "silent" << QString() << error
                                << int(HttpClient::IdleTimeoutError);
        QTest::newRow("unanswered handshake")
            << "unanswered" << QString() << error << int(HttpClient::ConnectTimeoutError);
        QTest::newRow("reset") << "reset" << QString() << error
                               << int(HttpClient::ConnectionResetError);
    }
    void start_untoldOfConnection_sameRequestAndEndings()
    {
        QFETCH(QString, peer);
        QFETCH(QString, post);
        LoopbackServer server;
        RefusingPort refusing;
        UnansweredPort unanswered;
        QString address = server.url("/p");
        if (peer == QLatin1String("answer")) {
            server.setReply({ kOk });
        } else if (peer == QLatin1String("silent")) {
            server.setReply({}, LoopbackServer::Mode::Silent);
        } else if (peer == QLatin1String("reset")) {
            server.setReply({ "HTTP/1.0 200 OK\r\n\r\npart" }, LoopbackServer::Mode::Reset);
        } else if (peer == QLatin1String("refused")) {
            address = QStringLiteral("http://127.0.0.1:%1/").arg(refusing.port());
        } else {
            if (unanswered.port() == 0)
                QSKIP("this kernel answers every handshake on loopback");
            address = QStringLiteral("http://127.0.0.1:%1/").arg(unanswered.port());
        }
        HttpClient c;
        // The connect and idle limits are equal, so elapsed time cannot tell the silent peer from
        // the unanswered handshake; the error number has to.
        c.setTimeouts(timeouts(300, 300, 20000));
        EventLog log(c, false);
        c.start(address, post);
        QVERIFY(log.events.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 20000);
        QTEST(log.milestones(), "events");
        QFETCH(int, code);
        if (code != 0)
            QCOMPARE(log.errors.at(0), code);
        if (peer == QLatin1String("answer")) {
            QCOMPARE(server.requests().size(), 1);
            QCOMPARE(server.requests().at(0), SingleByteCodec::encode(c.request().buffer));
            QCOMPARE(SingleByteCodec::encode(log.replies.at(0).buffer), kOk);
        }
    }

    void start_unansweredHandshake_errorAtDeadline()
    {
        // The deadline counts from start, so it also bounds the connecting.
        UnansweredPort unanswered;
        if (unanswered.port() == 0)
            QSKIP("this kernel answers every handshake on loopback");
        HttpClient c;
        // The reverse of the connect time-out test: both other limits are a minute and the
        // deadline is 300 ms, so the error must name the deadline although the connection was not
        // yet made.
        c.setTimeouts(timeouts(60000, 60000, 300));
        EventLog log(c);
        c.start(QStringLiteral("http://127.0.0.1:%1/").arg(unanswered.port()));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 10000);
        QCOMPARE(log.events, QStringList({ "Error" }));
        QCOMPARE(log.errors.at(0), HttpClient::DeadlineError);
        QCOMPARE(log.descriptions.at(0), QStringLiteral("Reply not complete in time"));
    }

    void handler_deletesOrRestartsClient_noUseAfterFree_data()
    {
        // Pairs a signal with a peer that brings it about. Some signals appear with several peers
        // because the client reaches them by different paths: "whole" ends with the peer's close,
        // "held open" by its announced length while a read is in progress. The helper supplies the
        // restart column that the test also reads.
        const QList<QPair<QString, QString>> cases = {
            { "connected", "whole" },
            { "dataReceived", "whole" },
            { "dataReceived", "reset" },
            { "completed", "whole" },
            { "closed", "whole" },
            { "dataReceived", "held open" },
            { "completed", "held open" },
            { "closed", "held open" },
            { "failed", "refused" },
            { "failed", "reset" },
            { "failed", "incomplete" },
            { "failed", "silent" },
            { "failed", "trickle" },
            { "failed", "too large" },
        };
        addClientSignalRows(cases);
    }
    void handler_deletesOrRestartsClient_noUseAfterFree()
    {
        // Run this one under valgrind too: a socket or timer freed while it
        // is still emitting shows up there even when it does not crash.
        QFETCH(QString, signal);
        QFETCH(QString, peer);
        QFETCH(bool, restart);

        LoopbackServer server;
        RefusingPort refusing;
        QString address = server.url("/");
        if (peer == "whole") {
            server.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "first", "second" });
        } else if (peer == "held open") {
            server.setReply({ "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n", "first" },
                LoopbackServer::Mode::KeepOpen);
        } else if (peer == "reset") {
            server.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "part" }, LoopbackServer::Mode::Reset);
        } else if (peer == "incomplete") {
            server.setReply({ "HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\nshort" });
        } else if (peer == "silent") {
            server.setReply({}, LoopbackServer::Mode::Silent);
        } else if (peer == "trickle") {
            // Pieces 100 ms apart stay inside the 500 ms idle limit, so this peer brings about the
            // deadline failure and not the idle one.
            server.setChunkDelay(100);
            server.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "x" }, LoopbackServer::Mode::Endless);
        } else if (peer == "too large") {
            server.setReply({ "HTTP/1.0 200 OK\r\n\r\n", QByteArray(4096, 'x') },
                LoopbackServer::Mode::Endless);
        } else {
            QCOMPARE(peer, QStringLiteral("refused"));
            QVERIFY(refusing.port() != 0);
            address = QStringLiteral("http://127.0.0.1:%1/").arg(refusing.port());
        }
        LoopbackServer next;
        next.setReply({ kOk });

        auto *c = new HttpClient;
        c->setTimeouts(kShortTimeouts);
        // Low enough to be passed quickly by the "too large" peer: 19 header bytes and four pieces
        // of 4096 make 16403, over the 16384 allowed. The other replies are far below it.
        c->setMaxReplyBytes(16 * 1024);
        QPointer<HttpClient> guard(c);
        // On the heap so that it can outlive the client, whose deletion may happen in the middle
        // of a signal; it is released at the end of the test.
        auto *log = new EventLog(*c);
        bool acted = false;
        auto act = [&] {
            if (acted)
                return;
            // Set before acting, because dataReceived can fire repeatedly and a restarted client
            // sends the same signal again. A second delete or restart would spoil the test.
            acted = true;
            if (restart)
                c->start(next.url("/next"));
            else
                delete c;
        };
        onClientSignal(c, signal, this, act);

        c->start(address);
        QTRY_VERIFY_WITH_TIMEOUT(acted, 20000);
        // The first exchange may already have left a reply or a Closed in the log, depending on
        // which signal was hooked. The wait therefore asks for the newest reply to be the next
        // peer's and for Closed to be the last entry.
        if (restart) {
            // The next exchange ends as a whole one, with the next peer's reply.
            QTRY_VERIFY_WITH_TIMEOUT(!log->replies.isEmpty()
                    && SingleByteCodec::encode(log->replies.constLast().buffer) == kOk
                    && log->events.constLast() == "Closed",
                20000);
            QCOMPARE(next.requests().size(), 1);
            QVERIFY(next.requests().at(0).startsWith("GET /next "));
            // After a restart the client is still alive and belongs to the test. In the other case
            // the handler has deleted it already, so the guard is null either way below.
            delete c;
        }
        QVERIFY(!guard);
        delete log;
        // The first peer sees the connection go; what the dropped socket still
        // had queued runs now, after the client is gone.
        if (peer != "refused")
            QTRY_COMPARE_WITH_TIMEOUT(server.closedCount(), 1, 20000);
        // Objects released with deleteLater are freed when this event is delivered. Sending it
        // here runs those destructors within the test, where a memory checker can link a fault to
        // this row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Provides a QCoreApplication, whose event loop the sockets and timers need, without asking for a
// display.
QTEST_GUILESS_MAIN(tst_HttpClient)
#include "tst_httpclient.moc"
