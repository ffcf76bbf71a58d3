// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole runs against directories behind https: nginx speaking TLS with a
// certificate of the test's own authority, passing each request on to a
// scripted peer that records the bytes it got.
#include "SubmitFixture.h"
#include "submit/PingBody.h"
#include "support/ExternalServer.h"
#include "support/LoopbackServer.h"
#include "support/TestCertificates.h"
#include "text/SingleByteCodec.h"

#include <QSslSocket>

namespace {

// init() points this variable at the test authority's file before a data row runs, and cleanup()
// removes it afterwards, so the setting does not outlive the row.
const QByteArray kCaVariable = "QUILLMERE_CA_FILE";

// An XML-RPC answer whose flerror is false. The ping rows need it as the page, while the hub and
// form rows are accepted on other answers.
const QByteArray kPingAccepted = "<?xml version=\"1.0\"?><methodResponse><params><param><value>"
                                 "<struct><member><name>flerror</name><value><boolean>0</boolean>"
                                 "</value></member></struct></value></param></params>"
                                 "</methodResponse>";

// The body of a request, after its header block.
QByteArray bodyOf(const QByteArray &request)
{
    // The search finds the start of the blank line, so 4 more bytes skip both line ends: in
    // "A\r\n\r\nB" it gives 1 and the body starts at 5. A request without a blank line yields an
    // empty body.
    const qsizetype end = request.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : request.mid(end + 4);
}

QByteArray headOf(const QByteArray &request)
{
    // Keeping 2 bytes past the match leaves the last header line its own line end. The test looks
    // for "\r\nName: value\r\n", which would otherwise miss a header that happens to come last.
    const qsizetype end = request.indexOf("\r\n\r\n");
    return end < 0 ? request : request.left(end + 2);
}

} // namespace

// The certificates and the nginx directory are shared by the rows, while servers and harness are
// built anew inside each test function, so recorded requests and connection counts start from
// nothing.
class tst_RunSecure : public QObject
{
    Q_OBJECT
private:
    TestCertificates m_certificates;
    QTemporaryDir m_root;

    // nginx with a certificate of kind, passing every request on to backend.
    bool startNginx(ExternalServer &nginx, TestCertificates::Kind kind, LoopbackServer &backend)
    {
        // The port is read here, once, so backend has to exist before nginx is started and has to
        // stay alive until the run is over.
        return nginx.startSecureProxy(
            m_root.path(), m_certificates.certificate(kind), m_certificates.key(), backend.port());
    }

private slots:
    void initTestCase();
    // The variable belongs to the whole process, so it is set before a RunHarness exists.
    // encodeName() gives the path in the encoding the file system uses.
    void init() { qputenv(kCaVariable, QFile::encodeName(m_certificates.caFile())); }
    void cleanup() { qunsetenv(kCaVariable); }
    void run_overTls_requestArrivesByteForByte_data();
    void run_overTls_requestArrivesByteForByte();
    void run_refusedCertificate_secureFailureRowNothingSentAndRunGoesOn_data();
    void run_refusedCertificate_secureFailureRowNothingSentAndRunGoesOn();
};

// Qt Test runs this once before the rows and skips them if a check here fails, so missing
// certificates or a missing TLS backend show up as such and not as failed runs.
void tst_RunSecure::initTestCase()
{
    QVERIFY2(m_certificates.isValid(), qPrintable(m_certificates.error()));
    QVERIFY(m_root.isValid());
    QVERIFY2(QSslSocket::supportsSsl(), "no TLS backend for Qt Network");
}

void tst_RunSecure::run_overTls_requestArrivesByteForByte_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("location"); // path behind nginx
    QTest::addColumn<QString>("more"); // further script lines
    QTest::addColumn<QByteArray>("reply"); // the peer's answer
    QTest::addColumn<QByteArray>("requestLine");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");

    // These two values must stay equal to the name and feedUrl that the test function puts into
    // the submission, because the ping body is built from them.
    const QString name = QStringLiteral("Caf\u00e9 & Co");
    const QString feed = QStringLiteral("https://example.com/feed.xml");
    // The expected body comes from the program's own pingBody() and codec, so this row checks that
    // the bytes survive the trip through TLS, not that the XML itself is right.
    QTest::newRow("ping") << true << "/RPC2" << QString()
                          << QByteArray("HTTP/1.0 200 OK\r\n\r\n") + kPingAccepted
                          << QByteArray("POST /RPC2 HTTP/1.0") << QByteArray("text/xml")
                          << SingleByteCodec::encode(pingBody(name, feed));
    // Text written in the script goes out as it stands, dots included, and just the value put in
    // for {url} is percent-encoded, with "." as %2E. An answer of 204 without a page counts as
    // accepted.
    QTest::newRow("hub form")
        << true << "/hub"
        << "<post>hub.mode=publish&hub.url={url}</post>\r\n"
        << QByteArray("HTTP/1.0 204 No Content\r\n\r\n") << QByteArray("POST /hub HTTP/1.0")
        << QByteArray("application/x-www-form-urlencoded")
        << QByteArray("hub.mode=publish&hub.url=https%3A%2F%2Fexample%2Ecom%2Ffeed%2Exml");
    // With a utf-8 line in the script, the address and the form both carry UTF-8: é becomes %C3%A9
    // and Ω becomes %CE%A9. The & inside the name becomes %26, so it cannot split the query into
    // another field.
    QTest::newRow("form post, utf-8")
        << false << "/add?a={author}"
        << "<post>title={title}&url={url}</post>\r\n<charset>utf-8</charset>\r\n"
        << QByteArray("HTTP/1.0 200 OK\r\n\r\n<p>Thank you</p>")
        << QByteArray("POST /add?a=Caf%C3%A9%20%26%20Co HTTP/1.0")
        << QByteArray("application/x-www-form-urlencoded")
        << QByteArray("title=%CE%A9%20news&url=https%3A%2F%2Fexample%2Ecom%2Ffeed%2Exml");
    // Without a charset line é is the single byte %E9. Ω has no byte of its own, so it is first
    // written as the reference &#937; and then percent-encoded, giving %26%23937%3B.
    QTest::newRow("form post, single-byte")
        << false << "/add?a={author}"
        << "<post>title={title}&url={url}</post>\r\n"
        << QByteArray("HTTP/1.0 200 OK\r\n\r\n<p>Thank you</p>")
        << QByteArray("POST /add?a=Caf%E9%20%26%20Co HTTP/1.0")
        << QByteArray("application/x-www-form-urlencoded")
        << QByteArray("title=%26%23937%3B%20news&url=https%3A%2F%2Fexample%2Ecom%2Ffeed%2Exml");
}

void tst_RunSecure::run_overTls_requestArrivesByteForByte()
{
    QFETCH(bool, automatic);
    QFETCH(QString, location);
    QFETCH(QString, more);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, requestLine);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);

    LoopbackServer backend;
    backend.setReply({ reply });
    ExternalServer nginx;
    QVERIFY(startNginx(nginx, TestCertificates::Valid, backend));
    QVERIFY(nginx.baseUrl().startsWith(QLatin1String("https://")));

    RunHarness h;
    const QString file = automatic ? "automatic_secure.xml" : "manual_secure.xml";
    // The script can be written only after nginx has started, since its address contains nginx's
    // base URL.
    h.writeScript(file, scriptBytes("Secure Dir", nginx.baseUrl() + location, more));
    h.addEntry("Secure Dir", file);
    Submission &s = h.submission;
    s.kind = automatic ? ScriptKind::Automatic : ScriptKind::Manual;
    s.name = QStringLiteral("Caf\u00e9 & Co");
    s.feedUrl = QStringLiteral("https://example.com/feed.xml");
    s.title = QStringLiteral("\u03a9 news");

    QVERIFY(h.runToEnd());
    QCOMPARE(h.log.events,
        QStringList({ "started 0", progress("Secure Dir"), "finished 0 accepted", "done" }));
    // One request for one entry: a repeated or extra request would fail here before the bytes are
    // compared.
    QCOMPARE(backend.requests().size(), 1);
    const QByteArray request = backend.requests().at(0);
    const QByteArray head = headOf(request);
    // The added line end makes this a comparison of the complete request line, so anything
    // trailing the protocol version would fail.
    QVERIFY2(head.startsWith(requestLine + "\r\n"), head.constData());
    // The line end straight after the type means that an added parameter, such as a charset, would
    // fail too.
    QVERIFY2(head.contains("\r\nContent-Type: " + contentType + "\r\n"), head.constData());
    // The length counts encoded bytes. In the hub row the 28 characters of the feed address grow
    // to 40, as six of them take three bytes each, and with the 25 before them the body is 65
    // bytes.
    QVERIFY2(head.contains("\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n"),
        head.constData());
    QCOMPARE(bodyOf(request), body);
}

void tst_RunSecure::run_refusedCertificate_secureFailureRowNothingSentAndRunGoesOn_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("reason");
    // An automatic script with this line is a hub form and one without it is a ping, so the same
    // text serves both the hub row and the manual rows.
    const QString form = QStringLiteral("<post>url={url}</post>\r\n");
    QTest::newRow("ping, other host")
        << true << int(TestCertificates::OtherHost) << QString()
        << "Secure connection failed (certificate is for another host)";
    QTest::newRow("hub, other host")
        << true << int(TestCertificates::OtherHost) << form
        << "Secure connection failed (certificate is for another host)";
    QTest::newRow("form, other host")
        << false << int(TestCertificates::OtherHost) << form
        << "Secure connection failed (certificate is for another host)";
    QTest::newRow("form, expired") << false << int(TestCertificates::Expired) << form
                                   << "Secure connection failed (certificate expired)";
}

void tst_RunSecure::run_refusedCertificate_secureFailureRowNothingSentAndRunGoesOn()
{
    QFETCH(bool, automatic);
    QFETCH(int, kind);
    QFETCH(QString, more);
    QFETCH(QString, reason);

    LoopbackServer backend, plain;
    // This answer would be taken as success in the hub row, so a request that slipped past the
    // certificate check would not look like the expected failure.
    backend.setReply({ "HTTP/1.0 204 No Content\r\n\r\n" });
    // The second directory must succeed, so its page depends on the script: a ping expects the
    // XML-RPC answer, a form a page of thanks.
    plain.setReply({ "HTTP/1.0 200 OK\r\n\r\n",
        automatic && more.isEmpty() ? kPingAccepted : QByteArray("<p>Thank you</p>") });
    ExternalServer nginx;
    QVERIFY(startNginx(nginx, TestCertificates::Kind(kind), backend));

    RunHarness h;
    const QString prefix = automatic ? "automatic_" : "manual_";
    // The trailing star is part of the title in both the script and the entry, but the rows
    // expected below name the directory without it.
    h.writeScript(prefix + "refused.xml", scriptBytes("Refused Dir*", nginx.baseUrl() + "/", more));
    // Plain http on the same kind of script, so that the second entry differs from the first in
    // its connection and not in how it is submitted.
    h.writeScript(prefix + "plain.xml", scriptBytes("Plain Dir", plain.url("/"), more));
    h.addEntry("Refused Dir*", prefix + "refused.xml");
    h.addEntry("Plain Dir", prefix + "plain.xml");
    h.submission.kind = automatic ? ScriptKind::Automatic : ScriptKind::Manual;
    h.submission.name = QStringLiteral("Ann");
    h.submission.feedUrl = QStringLiteral("http://example.com/feed.xml");

    QVERIFY(h.runToEnd());
    const QString row = outcomeText("Refused Dir", ": ") + reason;
    // The failure row comes before "finished 0 failed", and entry 1 starts after that: a refused
    // certificate ends its own entry and not the run.
    const QStringList expected {
        "started 0",
        progress("Refused Dir"),
        failure(row),
        "finished 0 failed",
        "started 1",
        progress("Plain Dir"),
        "finished 1 accepted",
        "done",
    };
    QCOMPARE(h.log.events, expected);
    const SubmissionOutcome outcome = h.log.outcomeOf(0);
    // The status stays 0 and the reply page empty because no HTTP answer was ever received.
    QCOMPARE(outcome.httpStatus, 0);
    QCOMPARE(englishTexts(outcome.rowTexts), QStringList({ row }));
    QCOMPARE(outcome.replyPage, QString());
    // The certificate was refused before a byte of the request went out.
    QCOMPARE(backend.connectionCount(), 0);
    QCOMPARE(backend.requests(), QList<QByteArray>());
    // Proof from the receiving side that the run did reach the second directory.
    QCOMPARE(plain.requests().size(), 1);
}

// The run needs an event loop but no windows, so the application object is made without a GUI.
QTEST_GUILESS_MAIN(tst_RunSecure)
#include "tst_runsecure.moc"
