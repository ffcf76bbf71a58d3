// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ClientSignal.h"
#include "http/HttpClient.h"
#include "support/ExternalServer.h"
#include "support/LoopbackServer.h"
#include "support/TestCertificates.h"
#include "text/SingleByteCodec.h"

#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QtTest>

#include <sys/socket.h>

namespace {

const QByteArray kCaVariable = "QUILLMERE_CA_FILE";
const HttpTimeouts kTimeouts = [] {
    HttpTimeouts t;
    t.connectMs = 10000;
    t.idleMs = 10000;
    t.deadlineMs = 20000;
    return t;
}();

// A TLS peer on 127.0.0.1 made with the client's own toolkit, for what nginx
// cannot be told to do: record the exact bytes that came out of the tunnel
// and end the connection in a chosen way once it has answered.
class SecurePeer : public QTcpServer
{
public:
    enum class End {
        CloseNotify, // TLS close_notify, then TCP close
        BareClose, // TCP close without close_notify
        Reset, // connection reset
        Wait, // nothing: the client is to end the connection
    };

    SecurePeer(const TestCertificates &certificates, const QByteArray &reply, End end,
        TestCertificates::Kind kind = TestCertificates::Valid)
        : m_reply(reply)
        , m_end(end)
    {
        m_configuration = QSslConfiguration::defaultConfiguration();
        m_configuration.setLocalCertificateChain(
            QSslCertificate::fromPath(certificates.certificate(kind), QSsl::Pem,
                QSslCertificate::PatternSyntax::FixedString));
        QFile key(certificates.key());
        if (key.open(QIODevice::ReadOnly))
            m_configuration.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
        listen(QHostAddress::LocalHost, 0);
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
    QList<QByteArray> requests() const { return m_requests; }
    // Connections whose socket has gone, whatever ended them.
    int closedCount() const { return m_closed; }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSslConfiguration(m_configuration);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        auto *received = new QByteArray;
        connect(socket, &QObject::destroyed, this, [this, received] {
            delete received;
            ++m_closed;
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, received] {
            *received += socket->readAll();
            const qsizetype headerEnd = received->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            const qsizetype at = received->indexOf("Content-Length: ");
            const qsizetype length = at < 0 || at > headerEnd
                ? 0
                : received->mid(at + 16, received->indexOf("\r\n", at) - at - 16).toLongLong();
            if (received->size() < headerEnd + 4 + length)
                return;
            m_requests << *received;
            received->clear();
            socket->write(m_reply);
            socket->flush();
            finish(socket);
        });
        socket->startServerEncryption();
    }

private:
    void finish(QSslSocket *socket)
    {
        const int fd = int(socket->socketDescriptor());
        switch (m_end) {
        case End::CloseNotify:
            socket->disconnectFromHost();
            break;
        case End::BareClose:
            ::shutdown(fd, SHUT_WR);
            break;
        case End::Reset: {
            const linger hard { 1, 0 };
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            socket->abort();
            break;
        }
        case End::Wait:
            break;
        }
    }

    QSslConfiguration m_configuration;
    QByteArray m_reply;
    End m_end;
    QList<QByteArray> m_requests;
    int m_closed = 0;
};

} // namespace

class tst_HttpsClient : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(tst_HttpsClient)

public:
    tst_HttpsClient() = default;

private:
    TestCertificates m_certificates;
    QTemporaryDir m_root;

    // nginx speaking TLS with a certificate of kind, passing every request
    // on to backend.
    bool startNginx(ExternalServer &nginx, TestCertificates::Kind kind, LoopbackServer &backend)
    {
        return nginx.startSecureProxy(
            m_root.path(), m_certificates.certificate(kind), m_certificates.key(), backend.port());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_certificates.isValid(), qPrintable(m_certificates.error()));
        QVERIFY(m_root.isValid());
        QVERIFY2(QSslSocket::supportsSsl(), "no TLS backend for Qt Network");
    }
    void init() { qputenv(kCaVariable, m_certificates.caFile().toLocal8Bit()); }
    void cleanup() { qunsetenv(kCaVariable); }

    void get_addedAuthority_completesThroughNginx()
    {
        LoopbackServer backend;
        backend.setReply({ kOk });
        ExternalServer nginx;
        QVERIFY(startNginx(nginx, TestCertificates::Valid, backend));
        HttpClient c;
        c.setTimeouts(kTimeouts);
        EventLog log(c);
        c.start(nginx.baseUrl() + QStringLiteral("/feed.xml?a=1"));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 30000);
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
        QCOMPARE(log.replies.at(0).statusCode(), qint16(200));
        QCOMPARE(log.replies.at(0).body(), QStringLiteral("hello"));
        QCOMPARE(backend.requests().size(), 1);
        const QByteArray request = backend.requests().at(0);
        QVERIFY2(request.startsWith("GET /feed.xml?a=1 HTTP/1.0\r\n"), request.constData());
        QVERIFY2(
            request.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(nginx.port()) + "\r\n"),
            request.constData());
        QVERIFY2(request.contains("\r\nUser-Agent: Quillmere/" QUILLMERE_VERSION "\r\n"),
            request.constData());
    }

    void post_pingBody_arrivesByteForByteThroughNginx()
    {
        LoopbackServer backend;
        backend.setReply({ kOk });
        ExternalServer nginx;
        QVERIFY(startNginx(nginx, TestCertificates::Valid, backend));
        const QString body = QStringLiteral(
            "<?xml version=\"1.0\"?><methodCall><methodName>weblogUpdates.ping</methodName>"
            "<params><param><value>Caf\u00e9</value></param></params></methodCall>");
        HttpClient c;
        c.setTimeouts(kTimeouts);
        EventLog log(c);
        c.start(nginx.baseUrl() + QStringLiteral("/RPC2"), body);
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 30000);
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
        QCOMPARE(backend.requests().size(), 1);
        const QByteArray request = backend.requests().at(0);
        QVERIFY2(request.startsWith("POST /RPC2 HTTP/1.0\r\n"), request.constData());
        QVERIFY2(request.contains("\r\nContent-Type: text/xml\r\n"), request.constData());
        const QByteArray length = "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
        QVERIFY2(request.contains(length), request.constData());
        QCOMPARE(request.mid(request.indexOf("\r\n\r\n") + 4), SingleByteCodec::encode(body));
    }

    void start_refusedCertificate_secureErrorAndNothingArrives_data()
    {
        QTest::addColumn<int>("kind");
        // "ca", "none", "missing", a device, or what the file holds
        QTest::addColumn<QString>("authorityFile");
        QTest::addColumn<QString>("description");
        const QString expired = QStringLiteral("Secure connection failed (certificate expired)");
        const QString untrusted
            = QStringLiteral("Secure connection failed (certificate not trusted)");
        const QString otherHost
            = QStringLiteral("Secure connection failed (certificate is for another host)");
        QTest::newRow("expired") << int(TestCertificates::Expired) << "ca" << expired;
        QTest::newRow("self-signed") << int(TestCertificates::SelfSigned) << "ca" << untrusted;
        QTest::newRow("other host") << int(TestCertificates::OtherHost) << "ca" << otherHost;
        QTest::newRow("authority not added") << int(TestCertificates::Valid) << "none" << untrusted;
        QTest::newRow("authority file empty") << int(TestCertificates::Valid) << "" << untrusted;
        QTest::newRow("authority file not PEM")
            << int(TestCertificates::Valid) << "-----BEGIN CERTIFICATE-----\n@@@\n"
            << untrusted;
        QTest::newRow("authority file missing")
            << int(TestCertificates::Valid) << "missing" << untrusted;
        QTest::newRow("authority file endless")
            << int(TestCertificates::Valid) << "/dev/zero" << untrusted;
    }
    void start_refusedCertificate_secureErrorAndNothingArrives()
    {
        QFETCH(int, kind);
        QFETCH(QString, authorityFile);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        if (authorityFile == QLatin1String("none")) {
            qunsetenv(kCaVariable);
        } else if (authorityFile.startsWith(QLatin1String("/dev/"))) {
            qputenv(kCaVariable, authorityFile.toLatin1());
        } else if (authorityFile == QLatin1String("missing")) {
            qputenv(kCaVariable, QFile::encodeName(dir.filePath(QStringLiteral("absent.pem"))));
        } else if (authorityFile != QLatin1String("ca")) {
            QFile file(dir.filePath(QStringLiteral("authorities.pem")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(authorityFile.toLatin1());
            file.close();
            qputenv(kCaVariable, QFile::encodeName(file.fileName()));
        }
        LoopbackServer backend;
        backend.setReply({ kOk });
        ExternalServer nginx;
        QVERIFY(startNginx(nginx, TestCertificates::Kind(kind), backend));
        HttpClient c;
        c.setTimeouts(kTimeouts);
        EventLog log(c);
        c.start(nginx.baseUrl() + QStringLiteral("/x"), QStringLiteral("name=value"));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 30000);
        QCOMPARE(log.milestones(), QStringList({ "Error" }));
        QCOMPARE(log.errors, QList<int>({ HttpClient::SecureConnectionError }));
        QTEST(log.descriptions.at(0), "description");
        QCOMPARE(backend.connectionCount(), 0);
    }

    void start_peerNotSpeakingTls_secureErrorAndNothingSent_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("description");
        QTest::newRow("closes at once")
            << QByteArray() << "Secure connection failed (connection closed during handshake)";
        QTest::newRow("answers in plain HTTP") << QByteArray("HTTP/1.0 400 Bad Request\r\n\r\n")
                                               << "Secure connection failed (handshake failed)";
    }
    void start_peerNotSpeakingTls_secureErrorAndNothingSent()
    {
        QFETCH(QByteArray, answer);
        // Answers the greeting at once, then closes; keeps what it was sent.
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        QByteArray received;
        connect(&peer, &QTcpServer::newConnection, &peer, [&] {
            QTcpSocket *socket = peer.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&received, socket, answer] {
                received += socket->readAll();
                socket->write(answer);
                socket->disconnectFromHost();
            });
        });
        HttpClient c;
        c.setTimeouts(kTimeouts);
        EventLog log(c);
        c.start(QStringLiteral("https://127.0.0.1:%1/x").arg(peer.serverPort()));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 30000);
        QCOMPARE(log.milestones(), QStringList({ "Error" }));
        QCOMPARE(log.errors, QList<int>({ HttpClient::SecureConnectionError }));
        QTEST(log.descriptions.at(0), "description");
        QVERIFY(!received.isEmpty()); // the TLS greeting, and only that
        QVERIFY(!received.contains("GET /x"));
    }

    void start_handshakeNeverAnswered_secureErrorAtConnectTimeoutAndNothingSent()
    {
        // Takes the connection and the TLS greeting, and never answers.
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        QByteArray received;
        int closed = 0;
        connect(&peer, &QTcpServer::newConnection, &peer, [&] {
            QTcpSocket *socket = peer.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket,
                [&received, socket] { received += socket->readAll(); });
            connect(socket, &QTcpSocket::disconnected, socket, [&closed] { ++closed; });
        });
        HttpClient c;
        HttpTimeouts timeouts = kTimeouts;
        timeouts.connectMs = 300;
        c.setTimeouts(timeouts);
        EventLog log(c);
        c.start(QStringLiteral("HTTPS://127.0.0.1:%1/x").arg(peer.serverPort()));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 15000);
        QCOMPARE(log.milestones(), QStringList({ "Error" }));
        QCOMPARE(log.errors, QList<int>({ HttpClient::SecureConnectionError }));
        QCOMPARE(
            log.descriptions, QStringList({ "Secure connection failed (handshake timed out)" }));
        QTRY_COMPARE(closed, 1);
        QVERIFY(!received.isEmpty()); // the TLS greeting, and only that
        QVERIFY(!received.contains("GET /x"));
    }

    void start_throughTunnel_sameBytesAsPlain_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("post");
        QTest::newRow("get") << "/feed.xml?a=1"
                             << "";
        QTest::newRow("form post") << "/add" << QStringLiteral("name=Caf\u00e9&x=HTTP/1.1");
        QTest::newRow("xml post") << "/RPC2"
                                  << "<?xml version=\"1.0\"?><a/>";
    }
    void start_throughTunnel_sameBytesAsPlain()
    {
        QFETCH(QString, path);
        QFETCH(QString, post);
        LoopbackServer plain;
        plain.setReply({ kOk });
        HttpClient plainClient;
        EventLog plainLog(plainClient);
        plainClient.start(plain.url(path), post);
        QTRY_VERIFY(plainLog.ended());
        QCOMPARE(plain.requests().size(), 1);

        SecurePeer peer(m_certificates, kOk, SecurePeer::End::CloseNotify);
        HttpClient c;
        c.setTimeouts(kTimeouts);
        EventLog log(c);
        c.start(peer.url(path), post);
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 30000);
        QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
        // Byte for byte but the port in Host, which names each peer's own.
        const auto hostLine = [](quint16 port) {
            return "\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n";
        };
        QByteArray expected = plain.requests().at(0);
        QVERIFY(expected.contains(hostLine(plain.port())));
        expected.replace(hostLine(plain.port()), hostLine(peer.serverPort()));
        QCOMPARE(peer.requests(), QList<QByteArray>({ expected }));
    }

    void start_peerEndsConnection_outcome_data()
    {
        QTest::addColumn<int>("end");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("error"); // 0: completes
        QTest::newRow("close_notify") << int(SecurePeer::End::CloseNotify) << kOk << 0;
        QTest::newRow("close without close_notify") << int(SecurePeer::End::BareClose) << kOk << 0;
        QTest::newRow("close without close_notify, body cut short")
            << int(SecurePeer::End::BareClose)
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nhello")
            << HttpClient::IncompleteReplyError;
        QTest::newRow("reset right after the whole reply")
            << int(SecurePeer::End::Reset) << kOk << 0;
        QTest::newRow("reset, body cut short")
            << int(SecurePeer::End::Reset)
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nhello")
            << HttpClient::ConnectionResetError;
        QTest::newRow("waits for the client to close after the whole reply")
            << int(SecurePeer::End::Wait) << kOk << 0;
    }
    void start_peerEndsConnection_outcome()
    {
        QFETCH(int, end);
        QFETCH(QByteArray, reply);
        QFETCH(int, error);
        SecurePeer peer(m_certificates, reply, SecurePeer::End(end));
        HttpClient c;
        // Only a reply taken at once, whole by its length, can end within the
        // wait below when the peer never closes.
        HttpTimeouts timeouts = kTimeouts;
        timeouts.idleMs = 600000;
        timeouts.deadlineMs = 1200000;
        c.setTimeouts(timeouts);
        EventLog log(c);
        c.start(peer.url(QStringLiteral("/x")));
        QTRY_VERIFY_WITH_TIMEOUT(log.ended(), 30000);
        if (error == 0) {
            QCOMPARE(log.milestones(), QStringList({ "Connected", "Complete", "Closed" }));
            QCOMPARE(SingleByteCodec::encode(log.replies.at(0).buffer), reply);
            // The client ends the connection itself.
            QTRY_COMPARE_WITH_TIMEOUT(peer.closedCount(), 1, 20000);
        } else {
            QCOMPARE(log.milestones(), QStringList({ "Connected", "Error" }));
            QCOMPARE(log.errors, QList<int>({ error }));
        }
    }

    void handler_deletesOrRestartsClient_noUseAfterFree_data()
    {
        const QList<QPair<QString, QString>> cases = {
            { "connected", "whole" },
            { "dataReceived", "whole" },
            { "completed", "whole" },
            { "closed", "whole" },
            { "completed", "held open" },
            { "closed", "held open" },
            { "failed", "expired" },
            { "failed", "reset" },
        };
        addClientSignalRows(cases);
    }
    void handler_deletesOrRestartsClient_noUseAfterFree()
    {
        // The TLS socket emits from inside its handshake and record code;
        // deleting or restarting the client there must not touch it after.
        QFETCH(QString, signal);
        QFETCH(QString, peer);
        QFETCH(bool, restart);
        // Not kOk: the next exchange's reply must tell itself apart.
        // A reset ends a reply whose body is still short of its length.
        SecurePeer server(m_certificates,
            peer == "reset" ? "HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\nfirst"
                            : "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nfirst",
            peer == "reset"           ? SecurePeer::End::Reset
                : peer == "held open" ? SecurePeer::End::Wait
                                      : SecurePeer::End::CloseNotify,
            peer == "expired" ? TestCertificates::Expired : TestCertificates::Valid);
        LoopbackServer next;
        next.setReply({ kOk });

        auto *c = new HttpClient;
        c->setTimeouts(kTimeouts);
        QPointer<HttpClient> guard(c);
        auto *log = new EventLog(*c);
        bool acted = false;
        auto act = [&] {
            if (acted)
                return;
            acted = true;
            if (restart)
                c->start(next.url("/next"));
            else
                delete c;
        };
        onClientSignal(c, signal, this, act);

        c->start(server.url(QStringLiteral("/")));
        QTRY_VERIFY_WITH_TIMEOUT(acted, 20000);
        if (restart) {
            QTRY_VERIFY_WITH_TIMEOUT(!log->replies.isEmpty()
                    && SingleByteCodec::encode(log->replies.constLast().buffer) == kOk
                    && log->events.constLast() == "Closed",
                20000);
            QCOMPARE(next.requests().size(), 1);
            QVERIFY(next.requests().at(0).startsWith("GET /next "));
            delete c;
        }
        QVERIFY(!guard);
        delete log;
        // The dropped socket goes with the event loop; the peer sees it go.
        QTRY_COMPARE_WITH_TIMEOUT(server.closedCount(), 1, 20000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_GUILESS_MAIN(tst_HttpsClient)
#include "tst_httpsclient.moc"
