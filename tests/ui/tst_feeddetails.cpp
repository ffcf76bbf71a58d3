// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The details pages of the manual task show what a downloaded feed says, in
// whatever encoding the feed is written and with its references read.
#include "WizardFixture.h"

#include <QStringEncoder>

namespace {

// Joins its parts byte for byte with no encoding step, so each row decides by the bytes it passes
// which encoding the feed is in. An empty prolog gives a feed that declares nothing. The item has
// a title of its own, "First post", so a reader that let an item's title replace the channel's
// would fail the title check.
QByteArray feed(const QByteArray &prolog, const QByteArray &title, const QByteArray &description,
    const QByteArray &keywords)
{
    return prolog + "<rss version=\"2.0\"><channel>\r\n<title>" + title + "</title>\r\n"
        + "<description>" + description + "</description>\r\n<keywords>" + keywords
        + "</keywords>\r\n<item><title>First post</title></item>\r\n</channel></rss>\r\n";
}

// Names no charset, so rows that use it leave the encoding to the XML declaration, the byte order
// mark or the bytes themselves.
const QByteArray kHead = "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n";

} // namespace

class tst_FeedDetails : public QObject
{
    Q_OBJECT
private slots:
    void downloadedFeed_detailsPagesShowItsText_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("keywords");

        // A hex escape in C++ takes in every hex digit that follows it, so the last "e" of the
        // description is written \x65; a plain "e" after \xa9 would be read as part of that
        // escape.
        QTest::newRow("utf-8 declared")
            << kHead
            << feed("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n", "Caf\xc3\xa9 \xe2\x82\xac",
                   "Cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\x65", "caf\xc3\xa9, dessert")
            << QStringLiteral("Caf\u00e9 \u20ac") << QStringLiteral("Cr\u00e8me br\u00fbl\u00e9e")
            << QStringLiteral("caf\u00e9, dessert");
        // 0x80, 0x93 and 0x94 are the euro sign and the curly quotes in Windows-1252 but control
        // codes in ISO-8859-1, so this row tells the two apart.
        QTest::newRow("windows-1252 declared")
            << kHead
            << feed("<?xml version='1.0' encoding='Windows-1252'?>\r\n", "Caf\xe9 \x80",
                   "\x93Quoted\x94 notes", "caf\xe9")
            << QStringLiteral("Caf\u00e9 \u20ac") << QStringLiteral("\u201cQuoted\u201d notes")
            << QStringLiteral("caf\u00e9");
        QTest::newRow("iso-8859-1 by the reply's charset")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/xml; charset=iso-8859-1\r\n\r\n")
            << feed("", "Caf\xe9", "Cr\xe8me", "caf\xe9") << QStringLiteral("Caf\u00e9")
            << QStringLiteral("Cr\u00e8me") << QStringLiteral("caf\u00e9");
        // 0xe9 followed by "<" is not valid UTF-8, so the text has to fall back to a single-byte
        // reading, with the same result as the row above.
        QTest::newRow("undeclared, not utf-8")
            << kHead << feed("", "Caf\xe9", "Cr\xe8me", "caf\xe9") << QStringLiteral("Caf\u00e9")
            << QStringLiteral("Cr\u00e8me") << QStringLiteral("caf\u00e9");
        QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        QTest::newRow("utf-16 with byte order mark")
            << kHead
            << QByteArray(utf16.encode(
                   QString::fromUtf8(feed("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n",
                       "Caf\xc3\xa9 \xe2\x82\xac", "Cr\xc3\xa8me", "caf\xc3\xa9"))))
            << QStringLiteral("Caf\u00e9 \u20ac") << QStringLiteral("Cr\u00e8me")
            << QStringLiteral("caf\u00e9");
        // The escaped <p> must come out as text and not as markup, and the bare "&" inside the
        // CDATA section is taken as it stands.
        QTest::newRow("references")
            << kHead
            << feed("", "Tom &amp; Jerry &#233;", "&lt;p&gt;Chase&lt;/p&gt; <![CDATA[R&D]]>",
                   "cat &amp; mouse")
            << QStringLiteral("Tom & Jerry \u00e9") << QStringLiteral("<p>Chase</p> R&D")
            << QStringLiteral("cat & mouse");
    }

    void downloadedFeed_detailsPagesShowItsText()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        LoopbackServer server;
        server.setReply({ head, body });
        SeamRecorder seams;
        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::ManualFeed);
        const QString address = server.url(QStringLiteral("/feed.xml"));
        downloadFeed(*w, address);
        QCOMPARE(server.requests().size(), 1);

        // The download leads to the author's page and only that one to the feed's details, so it
        // has to be filled in and left first.
        fillValid(*w, WizardPage::AuthorDetails);
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::FeedDetails);
        QCOMPARE(visiblePage(*w), int(WizardPage::FeedDetails));
        QTEST(textOf(*w, QStringLiteral("feedTitleBox")), "title");
        // The feed itself carries no address; the box must show the one that was downloaded.
        QCOMPARE(textOf(*w, QStringLiteral("feedLocationBox")), address);

        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::DescriptionDetails);
        QCOMPARE(visiblePage(*w), int(WizardPage::DescriptionDetails));
        QTEST(textOf(*w, QStringLiteral("descriptionBox")), "description");
        QTEST(textOf(*w, QStringLiteral("keywordsBox")), "keywords");
        QVERIFY(seams.notices.isEmpty());
    }
};

QTEST_MAIN(tst_FeedDetails)
#include "tst_feeddetails.moc"
