// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The details of feeds in every encoding a feed declares, downloaded for
// real: from a scripted server for exact bytes and headers, and from nginx
// over TLS.
#include "feed/FeedDownload.h"
#include "support/ExternalServer.h"
#include "support/LoopbackServer.h"
#include "support/TestCertificates.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An upper bound, not a fixed delay: the wait ends as soon as its condition holds.
constexpr int kWaitMs = 30000;

// No charset is given here, so with this head the encoding has to come from the body: its byte
// order mark, its declaration or a fallback.
const QByteArray kHead = "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n";

// A feed whose channel has the given title, description and keywords,
// after prolog (a declaration or nothing).
QByteArray feed(const QByteArray &prolog, const QByteArray &title, const QByteArray &description,
    const QByteArray &keywords = "news")
{
    // The pieces are joined as raw bytes with no conversion, so callers must pass them already in
    // the encoding that prolog names. The item's own title, "Post", must not end up as the
    // channel's title.
    return prolog + "<rss version=\"2.0\"><channel>\n<title>" + title + "</title>\n<description>"
        + description + "</description>\n<keywords>" + keywords
        + "</keywords>\n<item><title>Post</title></item>\n</channel></rss>\n";
}

QByteArray declaration(const QByteArray &encoding)
{
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n";
}

QByteArray utf16(const QString &text, QStringConverter::Encoding encoding)
{
    // The mark comes out as FF FE for little-endian and FE FF for big-endian. A declaration of
    // plain "UTF-16" doesn't give the byte order, so the mark has to.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// What one download reported.
struct Outcome
{
    // Set on success and on failure alike, so a failed download ends the wait at once instead of
    // running into the time-out.
    bool ended = false;
    bool succeeded = false;
    Feed details;
};

// The result goes into outcome because the QTRY macro needs a function returning void. On a
// time-out the macro leaves only this helper, not the calling test, so callers must check
// outcome.succeeded, which is then still false.
void download(const QString &address, Outcome &outcome)
{
    FeedDownload engine;
    QObject::connect(&engine, &FeedDownload::succeeded, &engine, [&](const Feed &found) {
        outcome.ended = outcome.succeeded = true;
        // Assigned by value, since the engine is destroyed when this function returns and the
        // caller reads the details afterwards.
        outcome.details = found;
    });
    QObject::connect(&engine, &FeedDownload::failed, &engine, [&] { outcome.ended = true; });
    engine.start(address, HttpTimeouts());
    QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kWaitMs);
}

// The euro sign tells the encodings apart: it is E2 82 AC in UTF-8, 80 in windows-1252, and
// doesn't exist in ISO-8859-1.
const QString kCafe = QStringLiteral("Caf\u00e9 \u20ac");

} // namespace

class tst_FeedEncoding : public QObject
{
    Q_OBJECT
private slots:
    void download_detailsInDeclaredEncoding_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("keywords");

        const QString creme = QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e");
        // The last e of the description is written \x65 because a hex escape takes in every hex
        // digit after it: "\xa9e" would be read as one oversized escape.
        QTest::newRow("utf-8 declared")
            << kHead
            << feed(declaration("UTF-8"), "Caf\xc3\xa9 \xe2\x82\xac",
                   "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65", "caf\xc3\xa9")
            << kCafe << creme << QStringLiteral("caf\u00e9");
        QTest::newRow("utf-8 undeclared")
            << kHead << feed("", "Caf\xc3\xa9 \xe2\x82\xac", "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65")
            << kCafe << creme << QStringLiteral("news");
        QTest::newRow("utf-8 with byte order mark")
            << kHead
            << feed("\xef\xbb\xbf", "Caf\xc3\xa9 \xe2\x82\xac",
                   "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65")
            << kCafe << creme << QStringLiteral("news");
        // Bytes 80, 93 and 94 are the euro sign and curly quotes in windows-1252 but control
        // characters in ISO-8859-1, so a mix-up of the two would show.
        QTest::newRow("windows-1252 declared")
            << kHead
            << feed(declaration("windows-1252"), "Caf\xe9 \x80", "Cr\xe8me br\xfbl\xe9\x65",
                   "\x93quoted\x94")
            << kCafe << creme << QStringLiteral("\u201cquoted\u201d");
        QTest::newRow("iso-8859-1 by the reply's charset only")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/xml; charset=ISO-8859-1\r\n\r\n")
            << feed("", "Caf\xe9", "Cr\xe8me br\xfbl\xe9\x65") << QStringLiteral("Caf\u00e9")
            << creme << QStringLiteral("news");
        // E9 opens a three-byte sequence in UTF-8, but a space follows it, so these bytes can't be
        // UTF-8.
        QTest::newRow("undeclared, not utf-8: read as windows-1252")
            << kHead << feed("", "Caf\xe9 \x80", "Cr\xe8me br\xfbl\xe9\x65") << kCafe << creme
            << QStringLiteral("news");
        // Made as text first so that utf16() encodes the declaration along with the rest; "<"
        // becomes 3C 00 or 00 3C.
        const QString wide = QString::fromUtf8(feed(declaration("UTF-16"),
            "Caf\xc3\xa9 \xe2\x82\xac", "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65"));
        QTest::newRow("utf-16 little-endian with byte order mark")
            << kHead << utf16(wide, QStringConverter::Utf16LE) << kCafe << creme
            << QStringLiteral("news");
        QTest::newRow("utf-16 big-endian with byte order mark")
            << kHead << utf16(wide, QStringConverter::Utf16BE) << kCafe << creme
            << QStringLiteral("news");
        // Escaped tags come out as literal text, and inside CDATA the ampersand of R&D stands for
        // itself.
        QTest::newRow("references in every field")
            << kHead
            << feed(declaration("UTF-8"), "Tom &amp; Jerry &#233;",
                   "&lt;p&gt;Chase &amp; cheese&lt;/p&gt; <![CDATA[R&D <i>]]>", "cats &amp; mice")
            << QStringLiteral("Tom & Jerry \u00e9")
            << QStringLiteral("<p>Chase & cheese</p> R&D <i>") << QStringLiteral("cats & mice");
        // Zero, a lone surrogate (D800) and a number above 10FFFF name no character, so each gives
        // one U+FFFD. An unknown name stays as it was written, ampersand and semicolon included.
        QTest::newRow("bad references become U+FFFD, html's names are known")
            << kHead << feed("", "A&#0;B&#xD800;C", "&nbsp;&copy; &#x110000; &unheardof;")
            << QStringLiteral("A\ufffdB\ufffdC")
            << QStringLiteral("\u00a0\u00a9 \ufffd &unheardof;") << QStringLiteral("news");
    }

    void download_detailsInDeclaredEncoding()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        LoopbackServer server;
        server.setReply({ head, body });
        Outcome outcome;
        download(server.url(QStringLiteral("/feed.xml")), outcome);
        QVERIFY(outcome.succeeded);
        QTEST(outcome.details.title, "title");
        QTEST(outcome.details.description, "description");
        QTEST(outcome.details.keywords, "keywords");
    }

    // The same bytes over TLS: nothing of the decoding depends on the way
    // the feed came.
    void secureDownload_utf8FeedDecoded()
    {
        TestCertificates certificates;
        QVERIFY2(certificates.isValid(), qPrintable(certificates.error()));
        qputenv("QUILLMERE_CA_FILE", QFile::encodeName(certificates.caFile()));
        // The QVERIFY macros return early on failure; the guard still unsets the variable then, so
        // it can't leak into later tests.
        const auto clearAuthority = qScopeGuard([] { qunsetenv("QUILLMERE_CA_FILE"); });
        // Declared before nginx and so destroyed after it: the served directory outlasts the
        // server object.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QFile file(root.filePath(QStringLiteral("feed.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            feed(declaration("utf-8"), "Caf\xc3\xa9 \xe2\x82\xac &amp; more", "D&#xE9;j\xc3\xa0"));
        // Closing flushes the buffered bytes to disk before nginx is asked for the file.
        file.close();
        ExternalServer nginx;
        QVERIFY(nginx.startSecureNginx(
            root.path(), certificates.certificate(TestCertificates::Valid), certificates.key()));
        // Makes sure the download below really goes over TLS.
        QVERIFY(nginx.baseUrl().startsWith(QLatin1String("https://")));

        Outcome outcome;
        download(nginx.baseUrl() + QStringLiteral("/feed.xml"), outcome);
        QVERIFY(outcome.succeeded);
        QCOMPARE(outcome.details.title, kCafe + QStringLiteral(" & more"));
        QCOMPARE(outcome.details.description, QStringLiteral("D\u00e9j\u00e0"));
    }
};

QTEST_GUILESS_MAIN(tst_FeedEncoding)
#include "tst_feedencoding.moc"
