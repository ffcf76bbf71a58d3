// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/FailureReason.h"
#include "http/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/RefusingPort.h"

#include <QAbstractSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {
// Checks the names and sentences made from failure codes and HTTP statuses, first against tables
// and then with an HttpClient talking to peers on loopback. This helper bundles the three limits,
// in milliseconds, that some sentences quote in seconds. The table test hands them straight to the
// free function; the loopback test gives the same limits to the client and to the free function,
// so that both can be held to the same words. An empty sentence for a code means the client's own
// failure text is used instead.
HttpTimeouts timeouts(int connectMs, int idleMs, int deadlineMs)
{
    HttpTimeouts t;
    t.connectMs = connectMs;
    t.idleMs = idleMs;
    t.deadlineMs = deadlineMs;
    return t;
}
} // namespace

// Qt Test pairs a slot with its _data slot by name, so rename both together: without its table a
// slot's QFETCH has no column to read.
class tst_FailureReason : public QObject
{
    Q_OBJECT
private slots:
    void failureReasonName_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        // The cast is needed because a row checks each value against its column's declared type,
        // and a bare socket error is an enum, not an int.
        QTest::newRow("refused") << int(QAbstractSocket::ConnectionRefusedError) << "refused";
        QTest::newRow("host not found") << HttpClient::HostNotFoundError << "name-not-found";
        QTest::newRow("connect time-out") << HttpClient::ConnectTimeoutError << "connect-timeout";
        QTest::newRow("idle time-out") << HttpClient::IdleTimeoutError << "idle-timeout";
        QTest::newRow("deadline") << HttpClient::DeadlineError << "deadline";
        QTest::newRow("reset") << HttpClient::ConnectionResetError << "reset";
        QTest::newRow("reset reported as closed")
            << int(QAbstractSocket::RemoteHostClosedError) << "reset";
        QTest::newRow("incomplete") << HttpClient::IncompleteReplyError << "incomplete";
        // Shares its name with a reply that was cut short, although failureReasonWords has a
        // different sentence for each of the two.
        QTest::newRow("too large") << HttpClient::ReplyTooLargeError << "incomplete";
        QTest::newRow("secure connection") << HttpClient::SecureConnectionError << "tls";
        QTest::newRow("invalid address") << HttpClient::InvalidAddressError << "connection-failed";
        QTest::newRow("bad port") << HttpClient::BadPortError << "connection-failed";
        QTest::newRow("network down") << int(QAbstractSocket::NetworkError) << "connection-failed";
        // A code that matches nothing, such as -1, must still get the general name and not an
        // empty one.
        QTest::newRow("unknown") << -1 << "connection-failed";
    }
    void failureReasonName()
    {
        QFETCH(int, code);
        QTEST(::failureReasonName(code), "name");
    }

    void failureReasonWords_data()
    {
        // Each time-out differs, so each row shows which one its words read.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("idleMs");
        QTest::addColumn<QString>("words");
        // Just the idle limit varies by row. The connect and deadline limits are set in the test
        // slot, 15000 and 90000 ms, which gives the 15 s and 90 s in the words below.
        const int idle = 10000;
        QTest::newRow("refused") << int(QAbstractSocket::ConnectionRefusedError) << idle
                                 << "connection refused";
        QTest::newRow("host not found")
            << HttpClient::HostNotFoundError << idle << "host not found";
        QTest::newRow("connect time-out")
            << HttpClient::ConnectTimeoutError << idle << "could not connect within 15 s";
        QTest::newRow("idle time-out")
            << HttpClient::IdleTimeoutError << idle << "no answer for 10 s";
        // 500 ms must read as 0.5 s; whole-second division would turn it into 0 s.
        QTest::newRow("idle time-out under a second")
            << HttpClient::IdleTimeoutError << 500 << "no answer for 0.5 s";
        QTest::newRow("deadline") << HttpClient::DeadlineError << idle
                                  << "no complete answer within 90 s";
        QTest::newRow("reset") << HttpClient::ConnectionResetError << idle
                               << "the connection was reset";
        QTest::newRow("reset reported as closed")
            << int(QAbstractSocket::RemoteHostClosedError) << idle << "the connection was reset";
        QTest::newRow("incomplete")
            << HttpClient::IncompleteReplyError << idle << "the reply was cut short";
        QTest::newRow("too large")
            << HttpClient::ReplyTooLargeError << idle << "the reply was too large";
        // Left to the client's own words, which name what was wrong.
        QTest::newRow("secure connection") << HttpClient::SecureConnectionError << idle << "";
        QTest::newRow("invalid address")
            << HttpClient::InvalidAddressError << idle << "could not connect";
        QTest::newRow("bad port") << HttpClient::BadPortError << idle << "could not connect";
        QTest::newRow("network down")
            << int(QAbstractSocket::NetworkError) << idle << "could not connect";
        QTest::newRow("unknown") << -1 << idle << "could not connect";
    }
    void failureReasonWords()
    {
        QFETCH(int, code);
        QFETCH(int, idleMs);
        QFETCH(QString, words);
        const TranslatableText text = ::failureReasonWords(code, timeouts(15000, idleMs, 90000));
        QCOMPARE(text.english(), words);
        // The secure connection row is the empty one: isEmpty has to report it, as that is how a
        // code without a sentence is recognised.
        QCOMPARE(text.isEmpty(), words.isEmpty());
        // Without a translation loaded a person reads the same words.
        QCOMPARE(text.translated(), words);
    }

    void httpStatusWords_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("words");
        QTest::newRow("own phrase") << 404 << "Not Found"
                                    << "the server answered 404 Not Found";
        // The server's phrase wins over the standard one for the status, even when it is worded
        // quite differently.
        QTest::newRow("own phrase, not the usual one")
            << 503 << "Back in five minutes"
            << "the server answered 503 Back in five minutes";
        QTest::newRow("own phrase trimmed") << 429 << " \tSlow down \t"
                                            << "the server answered 429 Slow down";
        // Together with the 61-character row below, this fixes the limit: 60 characters are quoted
        // in full, while 61 drop the phrase for the standard one rather than shortening it.
        QTest::newRow("own phrase of 60 characters")
            << 400 << QString(60, QLatin1Char('x'))
            << "the server answered 400 " + QString(60, QLatin1Char('x'));
        QTest::newRow("no phrase, 301") << 301 << ""
                                        << "the server answered 301 Moved Permanently";
        QTest::newRow("no phrase, 308") << 308 << ""
                                        << "the server answered 308 Permanent Redirect";
        QTest::newRow("no phrase, 410") << 410 << ""
                                        << "the server answered 410 Gone";
        QTest::newRow("no phrase, 504") << 504 << ""
                                        << "the server answered 504 Gateway Timeout";
        // Trimming leaves nothing, so blanks count the same as no phrase at all.
        QTest::newRow("blank phrase") << 500 << "   "
                                      << "the server answered 500 Internal Server Error";
        QTest::newRow("phrase over 60 characters")
            << 403 << QString(61, QLatin1Char('x')) << "the server answered 403 Forbidden";
        // One control character discards the whole phrase, so "Bad" is not kept and the standard
        // phrase for 502 takes its place.
        QTest::newRow("control character in phrase")
            << 502 << QStringLiteral("Bad\x01") << "the server answered 502 Bad Gateway";
        QTest::newRow("line break in phrase") << 401 << "Who\r\nX-Evil: 1"
                                              << "the server answered 401 Unauthorized";
        // With no phrase from the server and no standard one to fall back on, the number ends the
        // sentence, without a trailing blank.
        QTest::newRow("no phrase, uncommon status") << 418 << ""
                                                    << "the server answered 418";
        // Character 0x7f is a control character that lies above the printable ASCII range, so a
        // test for codes below 0x20 alone would let it through.
        QTest::newRow("unprintable phrase, uncommon status")
            << 299 << QStringLiteral("\x7f") << "the server answered 299";
        QTest::newRow("no status") << 0 << ""
                                   << "the reply had no status line";
    }
    void httpStatusWords()
    {
        QFETCH(int, status);
        QFETCH(QString, phrase);
        QTEST(::httpStatusWords(status, phrase).english(), "words");
    }

    // A real reply's status line, as the client hands it out, makes the words.
    void httpStatusWords_loopbackReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("words");
        QTest::newRow("own phrase") << QByteArray("HTTP/1.0 404 Nothing here\r\n\r\n")
                                    << "the server answered 404 Nothing here";
        QTest::newRow("no phrase") << QByteArray("HTTP/1.1 503\r\nContent-Length: 0\r\n\r\n")
                                   << "the server answered 503 Service Unavailable";
        // A reply without a status line still has to end in completed, not failed, since the test
        // waits for that signal; its status then reads as none.
        QTest::newRow("no status line")
            << QByteArray("<html>hi</html>") << "the reply had no status line";
    }
    void httpStatusWords_loopbackReply()
    {
        QFETCH(QByteArray, reply);
        LoopbackServer server;
        server.setReply({ reply });
        HttpClient c;
        QList<HttpMessage> replies;
        connect(&c, &HttpClient::completed, &c, [&replies](const HttpMessage &m) { replies << m; });
        c.start(server.url("/feed.xml"));
        // Runs the event loop while it waits, which the client needs to make progress. On a
        // time-out the macro returns from the slot, so replies.at(0) is not reached with an empty
        // list.
        QTRY_COMPARE_WITH_TIMEOUT(replies.size(), 1, 20000);
        QTEST(::httpStatusWords(replies.at(0)).english(), "words");
    }

    // Each common way an exchange fails, against a real peer on loopback: the
    // client's code and the words its failureReasonWords gives for it.
    void clientFailureReasonWords_loopbackPeer_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<int>("idleMs");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("words");
        // Long enough that silence does not end the other cases first and replace the code their
        // rows expect.
        const int idle = 20000;
        QTest::newRow("refused port")
            << "refused" << idle << int(QAbstractSocket::ConnectionRefusedError)
            << "connection refused";
        QTest::newRow("no host") << "no host" << idle << HttpClient::HostNotFoundError
                                 << "host not found";
        // Short, so the peer's silence ends the exchange soon.
        QTest::newRow("silent peer")
            << "silent" << 300 << HttpClient::IdleTimeoutError << "no answer for 0.3 s";
        QTest::newRow("reset mid-reply")
            << "reset" << idle << HttpClient::ConnectionResetError << "the connection was reset";
        QTest::newRow("closed mid-reply")
            << "cut short" << idle << HttpClient::IncompleteReplyError << "the reply was cut short";
        QTest::newRow("reply past the cap")
            << "too large" << idle << HttpClient::ReplyTooLargeError << "the reply was too large";
        // The client's own words: they name what went wrong with TLS.
        QTest::newRow("TLS to a plain peer")
            << "plain" << idle << HttpClient::SecureConnectionError << "";
    }
    void clientFailureReasonWords_loopbackPeer()
    {
        QFETCH(QString, peer);
        QFETCH(int, idleMs);
        QFETCH(int, code);
        QFETCH(QString, words);
        // Promises 100 body bytes. The peers that send just "half" deliver 4 of them, so the reset
        // and the early close both fall inside the body.
        const QByteArray head = "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n";
        HttpClient c;
        c.setTimeouts(timeouts(20000, idleMs, 60000));
        RefusingPort refusing;
        LoopbackServer server;
        // Takes a TLS greeting, answers it in plain HTTP and hangs up.
        QTcpServer plain;
        QString address = server.url("/");
        if (peer == QLatin1String("refused")) {
            QVERIFY(refusing.port() != 0);
            address = QStringLiteral("http://127.0.0.1:%1/").arg(refusing.port());
        } else if (peer == QLatin1String("no host")) {
            // The host part is empty, and the row expects that to be reported as a host that was
            // not found.
            address = QStringLiteral("http:///feed.xml");
        } else if (peer == QLatin1String("silent")) {
            server.setReply({}, LoopbackServer::Mode::Silent);
        } else if (peer == QLatin1String("reset")) {
            server.setReply({ head, "half" }, LoopbackServer::Mode::Reset);
        } else if (peer == QLatin1String("cut short")) {
            server.setReply({ head, "half" });
        } else if (peer == QLatin1String("too large")) {
            server.setReply({ head, QByteArray(100, 'x') });
            // The head is 40 bytes, so the cap is 50 while the whole reply is 140. The 100-byte
            // body exceeds the cap even on its own.
            c.setMaxReplyBytes(head.size() + 10);
        } else {
            // Port 0 lets the system pick a free port, so serverPort is read for the address after
            // listening has begun.
            QVERIFY(plain.listen(QHostAddress::LocalHost, 0));
            connect(&plain, &QTcpServer::newConnection, &plain, [&plain] {
                QTcpSocket *socket = plain.nextPendingConnection();
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    // Empties the receive buffer before hanging up: closing with unread bytes can
                    // make the system send a reset, which could hide the TLS failure this row
                    // expects.
                    socket->readAll();
                    socket->write("HTTP/1.0 400 Bad Request\r\n\r\n");
                    // Closes once the pending bytes are written, so the plain answer still goes
                    // out.
                    socket->disconnectFromHost();
                });
            });
            address = QStringLiteral("https://127.0.0.1:%1/").arg(plain.serverPort());
        }

        // Before a start there has been no failure, so there must be no words for one.
        QVERIFY(c.failureReasonWords().isEmpty());
        QList<int> codes;
        bool completed = false;
        // Collects codes in a list rather than keeping the last, so a failure reported twice by
        // then shows up in the comparison below.
        connect(&c, &HttpClient::failed, &c, [&codes](int failure) { codes << failure; });
        connect(&c, &HttpClient::completed, &c, [&completed] { completed = true; });
        c.start(address);
        // Waits for either outcome, so an exchange that wrongly completes fails at the next check
        // and not after 30 s. The wait is longer than the 20 s connect and idle limits, which
        // leaves them time to fire.
        QTRY_VERIFY_WITH_TIMEOUT(completed || !codes.isEmpty(), 30000);
        QVERIFY(!completed);
        QCOMPARE(codes, QList<int>({ code }));
        QCOMPARE(::failureReasonWords(code, timeouts(20000, idleMs, 60000)).english(), words);
        // For the TLS row the table has no words, so the client is expected to fall back to its
        // own failure text.
        const QString expected = words.isEmpty() ? c.failureText().english() : words;
        // Without this check the TLS row would pass with two empty texts and prove nothing.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(c.failureReasonWords().english(), expected);
    }
};

// Starts a core application without a GUI, which gives the loopback sockets their event loop and
// needs no display.
QTEST_GUILESS_MAIN(tst_FailureReason)
#include "tst_failurereason.moc"
