// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text past ASCII and apostrophes, end to end through a real run: the ping
// directory and the form directory get back exactly what was typed.
#include "SubmitFixture.h"
#include "support/ExternalServer.h"
#include "support/PingDirectory.h"

#include <QFile>
#include <QJsonObject>

namespace {

// Writes each posted field as "name=hex of its bytes", so the test sees
// exactly the bytes PHP decoded.
const QByteArray kFormPage = "<?php\n"
                             "$out = '';\n"
                             "foreach ($_GET as $key => $value) {\n"
                             "    $out .= 'get ' . $key . '=' . bin2hex($value) . \"\\n\";\n"
                             "}\n"
                             "foreach ($_POST as $key => $value) {\n"
                             "    $out .= $key . '=' . bin2hex($value) . \"\\n\";\n"
                             "}\n"
                             "file_put_contents(__DIR__ . '/posted.txt', $out);\n"
                             "?>\n"
                             "<html><body>Thank you for your submission.</body></html>\n";

// Builds one line as the PHP page writes it; toHex() and bin2hex() both give lowercase digits. For
// example, title with the bytes "Caf\xE9" becomes "title=436166e9" and a line feed.
QByteArray field(const char *name, const QByteArray &bytes)
{
    return QByteArray(name) + '=' + bytes.toHex() + '\n';
}

} // namespace

// Both form tests compare bytes as PHP decoded them, while the ping test compares the strings its
// directory recorded. Each row has its own harness, folder and server, so a posted.txt or a
// recorded call cannot be left over from an earlier row.
class tst_RunText : public QObject
{
    Q_OBJECT
private slots:
    void ping_nameAndFeedPastAscii_receivedExactlyWithoutFault_data();
    void ping_nameAndFeedPastAscii_receivedExactlyWithoutFault();
    void formPost_apostropheTableAndOutsideCharacters_arriveAsBrowserSendsThem_data();
    void formPost_apostropheTableAndOutsideCharacters_arriveAsBrowserSendsThem();
    void hubForm_utf8Script_nameAndFeedArriveAsUtf8();
};

void tst_RunText::ping_nameAndFeedPastAscii_receivedExactlyWithoutFault_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("feedUrl");
    // The apostrophe stands in the address and not in the name, so a fault in how the address is
    // quoted shows up by itself.
    QTest::newRow("e acute, apostrophe")
        << QStringLiteral("Caf\u00e9") << QStringLiteral("http://example.com/O'Neil/feed.xml");
    // Mixes characters with a single-byte code (é, €), characters without one (Ω and the emoji,
    // which takes two QChars), and &, < and >, which would break the XML if they went out
    // unescaped.
    QTest::newRow("table and outside characters")
        << QStringLiteral("Caf\u00e9 \u20ac \u03a9 \U0001F600 & <O'Neil>")
        << QStringLiteral("http://example.com/O'Neil/\u00e9t\u00e9.xml?a=1&b=2");
}

void tst_RunText::ping_nameAndFeedPastAscii_receivedExactlyWithoutFault()
{
    QFETCH(QString, name);
    QFETCH(QString, feedUrl);
    RunHarness h;
    QTemporaryDir records;
    ExternalServer directory;
    // The mode "ok" is also the name under which the calls are looked up in the records folder
    // further down.
    QVERIFY(startPingDirectory(directory, records, QStringLiteral("ok")));
    // No post line is passed on, so this automatic script makes an XML-RPC ping and not a form
    // post.
    h.writeScript("automatic_ok.xml", scriptBytes("Ok Dir", directory.baseUrl() + "/RPC2"));
    h.addEntry("Ok Dir", "automatic_ok.xml");
    h.submission.kind = ScriptKind::Automatic;
    h.submission.name = name;
    h.submission.feedUrl = feedUrl;

    QVERIFY(h.runToEnd());
    const QStringList expected {
        "started 0",
        progress("Ok Dir"),
        "finished 0 accepted",
        "done",
    };
    QCOMPARE(h.log.events, expected);
    const QList<QJsonObject> calls = recordedPings(records.filePath("ok"));
    // The size is checked before at(0) is used, since that call requires an element to be there.
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.at(0).value("name").toString(), name);
    // The comparison is on the decoded text, so it holds whichever way a character was escaped on
    // its way, as long as the directory reads the original back.
    QCOMPARE(calls.at(0).value("url").toString(), feedUrl);
}

void tst_RunText::formPost_apostropheTableAndOutsideCharacters_arriveAsBrowserSendsThem_data()
{
    QTest::addColumn<QByteArray>("charsetLine"); // script line naming a character set, if any
    QTest::addColumn<QByteArray>("title"); // the bytes PHP gets for the title
    QTest::addColumn<QByteArray>("description"); // and for the description

    // A single-byte form: table characters come as their byte, the others as
    // the character reference a browser would have sent.
    const QByteArray singleTitle = "Caf\xE9";
    // U+03A9 is 937 in decimal and U+1F600 is 128512. The emoji has to arrive as one reference for
    // the whole character, not as two for its surrogate halves. The euro sign has a place in the
    // table, byte 0x80, and so needs no reference.
    const QByteArray singleDescription = "&#937; and &#128512; \x80";
    QTest::newRow("no charset: single-byte") << QByteArray() << singleTitle << singleDescription;
    // Naming this character set changes nothing: the bytes are the same as with no charset line,
    // and so they are for the empty one below.
    QTest::newRow("unknown charset: single-byte")
        << QByteArray("<charset>windows-1252</charset>\r\n") << singleTitle << singleDescription;
    QTest::newRow("empty charset: single-byte")
        << QByteArray("<charset></charset>\r\n") << singleTitle << singleDescription;

    // A UTF-8 form gets every character as its UTF-8 bytes.
    const QByteArray utf8Title = "Caf\xC3\xA9";
    // The same description as above, with no references this time: Ω takes two bytes, the emoji
    // four and the euro sign three.
    const QByteArray utf8Description = "\xCE\xA9 and \xF0\x9F\x98\x80 \xE2\x82\xAC";
    // Three spellings, differing in case and in the hyphen, have to select UTF-8.
    QTest::newRow("utf-8") << QByteArray("<charset>utf-8</charset>\r\n") << utf8Title
                           << utf8Description;
    QTest::newRow("UTF-8") << QByteArray("<charset>UTF-8</charset>\r\n") << utf8Title
                           << utf8Description;
    QTest::newRow("utf8") << QByteArray("<charset>utf8</charset>\r\n") << utf8Title
                          << utf8Description;
}

void tst_RunText::formPost_apostropheTableAndOutsideCharacters_arriveAsBrowserSendsThem()
{
    QFETCH(QByteArray, charsetLine);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, description);
    RunHarness h;
    QTemporaryDir site;
    // PHP serves the page from this folder and the page writes posted.txt beside itself, so the
    // folder has to be writable and outlive the run.
    QFile page(site.filePath("form.php"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    QCOMPARE(page.write(kFormPage), qint64(kFormPage.size()));
    // Closing flushes the page to disk before the PHP server can be asked for it.
    page.close();
    ExternalServer php;
    QVERIFY(php.startPhp(site.path()));
    // {title} stands in the address as well as in the form. The page records the former as "get
    // t", which lets the test see how both places are encoded.
    h.writeScript("manual_form.xml",
        scriptBytes("Form Dir", php.baseUrl() + "/form.php?t={title}",
            "<post>author={author}&title={title}&description={description}"
            "&url={url}</post>\r\n"
                + QString::fromLatin1(charsetLine)));
    h.addEntry("Form Dir", "manual_form.xml");
    Submission &s = h.submission;
    s.kind = ScriptKind::Manual;
    // The apostrophe must reach PHP as a plain 0x27 under each charset, neither doubled nor
    // escaped.
    s.name = QStringLiteral("O'Neil");
    s.title = QStringLiteral("Caf\u00e9");
    s.description = QStringLiteral("\u03a9 and \U0001F600 \u20ac");
    s.feedUrl = QStringLiteral("http://example.com/O'Neil.xml");

    QVERIFY(h.runToEnd());
    const QStringList expected {
        "started 0",
        progress("Form Dir"),
        "finished 0 accepted",
        "done",
    };
    // Accepted here rests on a real page, the one that thanks for the submission at the end of
    // kFormPage.
    QCOMPARE(h.log.events, expected);

    // The page writes this file before it sends its HTML, so it is complete once the run has
    // ended. The lines follow the page's two loops: first the address's values, then the form's
    // fields in the order of the script's post line.
    QFile posted(site.filePath("posted.txt"));
    QVERIFY(posted.open(QIODevice::ReadOnly));
    // The address's values are encoded as the form's.
    QCOMPARE(posted.readAll(),
        field("get t", title) + field("author", "O'Neil") + field("title", title)
            + field("description", description) + field("url", "http://example.com/O'Neil.xml"));
}

void tst_RunText::hubForm_utf8Script_nameAndFeedArriveAsUtf8()
{
    RunHarness h;
    QTemporaryDir site;
    QFile page(site.filePath("hub.php"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    QCOMPARE(page.write(kFormPage), qint64(kFormPage.size()));
    page.close();
    ExternalServer php;
    QVERIFY(php.startPhp(site.path()));
    // The address has no query, so the page writes no "get" line and the file holds just the three
    // posted fields.
    h.writeScript("automatic_hub.xml",
        scriptBytes("Hub", php.baseUrl() + "/hub.php",
            "<post>hub.mode=publish&hub.url={url}&hub.name={name}</post>\r\n"
            "<charset>utf-8</charset>\r\n"));
    h.addEntry("Hub", "automatic_hub.xml");
    h.submission.kind = ScriptKind::Automatic;
    h.submission.name = QStringLiteral("Caf\u00e9 \u03a9 \U0001F600 O'Neil");
    // The ? and & of this address must stay inside hub.url. If & went out bare, PHP would see a
    // further field b and the file would have an extra line.
    h.submission.feedUrl = QStringLiteral("http://example.com/\u00e9t\u00e9.xml?a=1&b=2");

    QVERIFY(h.runToEnd());
    QCOMPARE(
        h.log.events, QStringList({ "started 0", progress("Hub"), "finished 0 accepted", "done" }));
    QFile posted(site.filePath("posted.txt"));
    QVERIFY(posted.open(QIODevice::ReadOnly));
    // PHP turns the dots of field names into underscores.
    QCOMPARE(posted.readAll(),
        field("hub_mode", "publish") + field("hub_url", h.submission.feedUrl.toUtf8())
            + field("hub_name", h.submission.name.toUtf8()));
}

// No windows are involved, so a core application is enough for the event loop the run needs.
QTEST_GUILESS_MAIN(tst_RunText)
#include "tst_runtext.moc"
