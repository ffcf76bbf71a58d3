// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds as the web writes them, downloaded for real from a loopback server
// with the Content-Type each needs: every format and text construct, the
// encodings of every family, HTML's named references, the malformed feeds
// readers meet, and home pages that name their feed.
#include "feed/FeedDownload.h"
#include "support/LoopbackServer.h"

#include <QtTest>

// QVariant must know this type before a QVector of it can be a test column, as
// linksNewestFirst_byDateOrDocumentOrder_data needs. The macro specializes a Qt template, so it
// has to stand outside the unnamed namespace and ahead of the first use of that column type.
Q_DECLARE_METATYPE(FeedItem)

namespace {

// Milliseconds that download() waits for an engine to end. The limit covers the whole download, so
// a home page and the feed it names share one 30 second allowance. A download that ends sooner is
// not held up.
constexpr int kWaitMs = 30000;

// Builds a whole HTTP reply as raw bytes. Text passed in extraHeaders must be complete lines, each
// closed by \r\n, because the blank line that ends the headers follows directly. The content type
// may carry parameters such as a charset.
QByteArray reply(
    const QByteArray &contentType, const QByteArray &body, const QByteArray &extraHeaders = {})
{
    // No Content-Length is written here; under HTTP/1.0 the body may simply run until the
    // connection closes. With no extra headers the Content-Type line is followed at once by the
    // empty line and the body.
    return "HTTP/1.0 200 OK\r\nContent-Type: " + contentType + "\r\n" + extraHeaders + "\r\n"
        + body;
}

// What one download reported.
struct Outcome
{
    // Set by success and failure alike, and what download() waits for. A failure therefore reads
    // as ended without succeeded, and a timeout as neither.
    bool ended = false;
    bool succeeded = false;
    Feed feed;
    // Where the engine stood at the end, which differs from the address asked for once a home page
    // has sent it on.
    QString feedAddress;
    QString failureReason;
    // One entry for each feedFound signal, in order. A list rather than a single address lets a
    // test tell one announcement from two.
    QStringList found;
};

// Runs one download to its end and hands back what it reported, turning the engine's signals into
// a plain value. The engine lives only for this call and the lambdas write into the local outcome,
// so everything worth knowing is copied out before returning. The signals are connected before
// start(), so that none can be missed.
Outcome download(const QString &address)
{
    Outcome outcome;
    FeedDownload engine;
    QObject::connect(&engine, &FeedDownload::succeeded, &engine, [&](const Feed &feed) {
        // Both flags go up together, and the feed is copied before the wait in download() gets to
        // look at them again.
        outcome.ended = outcome.succeeded = true;
        outcome.feed = feed;
    });
    // The reason is not taken from the signal: it is read from the engine once the wait is over.
    QObject::connect(&engine, &FeedDownload::failed, &engine, [&] { outcome.ended = true; });
    QObject::connect(&engine, &FeedDownload::feedFound, &engine,
        [&](const QString &found) { outcome.found << found; });
    engine.start(address, HttpTimeouts());
    // On a timeout the macro leaves the enclosing function with a bare return, which does not
    // compile in a function returning Outcome. The lambda, called on the spot, gives it a void
    // function to leave. The failure is recorded with Qt Test and download() then carries on,
    // returning an outcome that has not succeeded. Waiting also runs the event loop, which the
    // network code needs.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(outcome.ended, kWaitMs); }();
    // Read after the wait, since following a home page changes the address on the way.
    outcome.feedAddress = engine.feedAddress();
    outcome.failureReason = engine.failureReason();
    return outcome;
}

// The parts of a feed besides title, description and keywords, as one text
// a row can spell out: "site|self|hub,hub|title@link@date;title@link@date".
QString restOf(const Feed &feed)
{
    QStringList items;
    // The separators are not escaped. The text is compared and never taken apart again, so the
    // comma inside an RSS date does no harm.
    for (const FeedItem &item : feed.items)
        items << item.title + u'@' + item.link + u'@' + item.date;
    return QStringList { feed.site, feed.self, feed.hubs.join(u','), items.join(u';') }.join(u'|');
}

// These constants are QByteArray and not plain literals, so that + joins them to the literals
// around them in the rows.
const QByteArray kRss = "application/rss+xml";
const QByteArray kAtom = "application/atom+xml";
const QByteArray kAtomNs = "xmlns=\"http://www.w3.org/2005/Atom\"";

} // namespace

// Qt Test runs the private slots one after another; a slot whose name ends in _data fills the
// table for the slot of the same name, which then runs once for each row. Apart from the sorting
// test, each test starts its own loopback server, gives it one or two replies and passes an
// address on it to download(). The checks are then made on the returned Outcome, so no engine or
// server state passes from one row to the next.
class tst_FeedReader : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a reply and the five values expected from it. Values are streamed in the
    // order of the columns below, so a new column needs a value in every row, at the same place.
    void feed_readAsPlainText_data()
    {
        // The complete reply, headers included, because the Content-Type, its charset and Link
        // headers are part of what some rows test.
        QTest::addColumn<QByteArray>("answer");
        // The feed's own title. Several rows put other titles nearby, such as that of an item or
        // of the RSS image, which must not take its place.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        // One text joined by a comma and a space. Repeats that differ in case alone are dropped
        // and the first spelling stays: in the first row Pets, pets and Cats give "Pets, Cats".
        // The category inside the item is not counted.
        QTest::addColumn<QString>("keywords");
        QTest::addColumn<QString>("rest");
        // The encoding reported for the feed, checked by name.
        QTest::addColumn<QString>("encoding");

        // Expected wherever a feed declares no encoding, and also for the Atom example that
        // declares it in small letters as utf-8.
        const QString utf8 = QStringLiteral("UTF-8");

        // Formats.
        QTest::newRow("rss 2.0 with atom10 links, items before nothing")
            << reply(kRss,
                   "<?xml version=\"1.0\"?><rss version=\"2.0\" "
                   "xmlns:atom10=\"http://www.w3.org/2005/Atom\"><channel>"
                   "<title>My News</title><link>https://news.example/</link>"
                   "<description>Cats &amp; dogs</description>"
                   "<atom10:link rel=\"self\" href=\"https://news.example/feed\"/>"
                   "<atom10:link rel=\"hub\" href=\"https://hub.example/\"/>"
                   "<category>Pets</category><category>pets</category><category>Cats</category>"
                   "<image><title>Logo</title><url>https://news.example/l.png</url></image>"
                   "<item><title>First</title><link>https://news.example/1</link>"
                   "<pubDate>Thu, 17 Dec 2026 10:00:00 "
                   "GMT</pubDate><category>Item</category></item>"
                   "<item><title>Second</title><link>/2</link></item>"
                   "</channel></rss>")
            << "My News"
            << "Cats & dogs"
            << "Pets, Cats"
            << "https://news.example/|https://news.example/feed|https://hub.example/|"
               "First@https://news.example/1@Thu, 17 Dec 2026 10:00:00 GMT;"
               "Second@http://127.0.0.1:PORT/2@"
            << utf8;
        // In RSS 1.0 the items stand beside the channel and not inside it, so a reader that looks
        // for items within the channel finds none here. Dublin Core supplies the keyword through
        // dc:subject and the item's date through dc:date, which is kept as the text it was. With
        // no self or hub named, the two middle places stay empty.
        QTest::newRow("rdf (rss 1.0) with dublin core") << reply("application/rdf+xml",
            "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
            "xmlns=\"http://purl.org/rss/1.0/\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
            "<channel rdf:about=\"x\"><title>RDF Site</title><link>https://rdf.example/</link>"
            "<description>Semantic</description><dc:subject>Web</dc:subject></channel>"
            "<item rdf:about=\"a\"><title>A</title><link>https://rdf.example/a</link>"
            "<dc:date>2026-12-17T10:00:00Z</dc:date></item></rdf:RDF>")
                                                        << "RDF Site"
                                                        << "Semantic"
                                                        << "Web"
                                                        << "https://rdf.example/|||A@https://"
                                                           "rdf.example/a@2026-12-17T10:00:00Z"
                                                        << utf8;
        // The document type names a DTD on another host, yet every expected value comes from the
        // elements themselves. The reply carries the general text/xml type, so the type alone does
        // not say that this is RSS.
        QTest::newRow("rss 0.91") << reply("text/xml",
            "<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS 0.91//EN\" "
            "\"http://my.netscape.com/publish/formats/rss-0.91.dtd\">"
            "<rss version=\"0.91\"><channel><title>Old</title><link>http://old/</link>"
            "<description>Since 1999</description><language>en</language>"
            "<item><title>I</title><link>http://old/i</link></item></channel></rss>")
                                  << "Old"
                                  << "Since 1999"
                                  << ""
                                  << "http://old/|||I@http://old/i@" << utf8;
        // The entry's title comes first and must not become the feed's. A link without rel counts
        // as the entry's address, while the one marked edit is passed over. For categories the
        // term is taken even when a label is present, hence "physics, x" and not "Ignored". Both
        // hubs are kept, in document order.
        QTest::newRow("atom 1.0, entries before the feed's title")
            << reply(kAtom,
                   "<feed " + kAtomNs
                       + "><entry><title>Entry title</title>"
                         "<link href=\"https://a.example/e1\"/><link rel=\"edit\" href=\"/x\"/>"
                         "<updated>2026-12-17T10:00:00Z</updated></entry>"
                         "<title>Atom Blog</title><subtitle>All about atoms</subtitle>"
                         "<link rel=\"alternate\" type=\"text/html\" href=\"https://a.example/\"/>"
                         "<link rel=\"self\" href=\"https://a.example/atom.xml\"/>"
                         "<link rel=\"hub\" href=\"https://hub1.example/\"/>"
                         "<link rel=\"hub\" href=\"https://hub2.example/\"/>"
                         "<category term=\"physics\"/><category term=\"x\" label=\"Ignored\"/>"
                         "</feed>")
            << "Atom Blog"
            << "All about atoms"
            << "physics, x"
            << "https://a.example/|https://a.example/atom.xml|https://hub1.example/,"
               "https://hub2.example/|Entry title@https://a.example/e1@2026-12-17T10:00:00Z"
            << utf8;
        // The format's own published example (RFC 4287, section 1.1).
        QTest::newRow("atom: the standard's own example")
            << reply(kAtom,
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                   "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n"
                   "  <title type=\"text\">dive into mark</title>\n"
                   "  <subtitle type=\"html\">\n"
                   "    A &lt;em&gt;lot&lt;/em&gt; of effort\n"
                   "    went into making this effortless\n"
                   "  </subtitle>\n"
                   "  <updated>2005-07-31T12:29:29Z</updated>\n"
                   "  <id>tag:example.org,2003:3</id>\n"
                   "  <link rel=\"alternate\" type=\"text/html\"\n"
                   "   hreflang=\"en\" href=\"http://example.org/\"/>\n"
                   "  <link rel=\"self\" type=\"application/atom+xml\"\n"
                   "   href=\"http://example.org/feed.atom\"/>\n"
                   "  <rights>Copyright (c) 2003, Mark Pilgrim</rights>\n"
                   "  <generator uri=\"http://www.example.com/\" version=\"1.0\">\n"
                   "    Example Toolkit\n"
                   "  </generator>\n"
                   "  <entry>\n"
                   "    <title>Atom draft-07 snapshot</title>\n"
                   "    <link rel=\"alternate\" type=\"text/html\"\n"
                   "     href=\"http://example.org/2005/04/02/atom\"/>\n"
                   "    <link rel=\"enclosure\" type=\"audio/mpeg\" length=\"1337\"\n"
                   "     href=\"http://example.org/audio/ph34r_my_podcast.mp3\"/>\n"
                   "    <id>tag:example.org,2003:3.2397</id>\n"
                   "    <updated>2005-07-31T12:29:29Z</updated>\n"
                   "    <published>2003-12-13T08:29:29-04:00</published>\n"
                   "    <author>\n"
                   "      <name>Mark Pilgrim</name>\n"
                   "      <uri>http://example.org/</uri>\n"
                   "      <email>f8dy@example.com</email>\n"
                   "    </author>\n"
                   "    <contributor>\n"
                   "      <name>Sam Ruby</name>\n"
                   "    </contributor>\n"
                   "    <contributor>\n"
                   "      <name>Joe Gregorio</name>\n"
                   "    </contributor>\n"
                   "    <content type=\"xhtml\" xml:lang=\"en\"\n"
                   "     xml:base=\"http://diveintomark.org/\">\n"
                   "      <div xmlns=\"http://www.w3.org/1999/xhtml\">\n"
                   "        <p><i>[Update: The Atom draft is finished.]</i></p>\n"
                   "      </div>\n"
                   "    </content>\n"
                   "  </entry>\n"
                   "</feed>\n")
            << "dive into mark"
            << "A lot of effort went into making this effortless"
            << ""
            << "http://example.org/|http://example.org/feed.atom||Atom draft-07 "
               "snapshot@http://example.org/2005/04/02/atom@2005-07-31T12:29:29Z"
            << utf8;
        // Elements must be known by their namespace, not by how the tag is spelled: a:title is the
        // title because the prefix a stands for Atom's namespace. The link has no rel and is taken
        // as the site.
        QTest::newRow("atom with a prefix of its own") << reply(kAtom,
            "<a:feed xmlns:a=\"http://www.w3.org/2005/Atom\"><a:title>Prefixed</a:title>"
            "<a:link href=\"https://p.example/\"/></a:feed>")
                                                       << "Prefixed"
                                                       << ""
                                                       << ""
                                                       << "https://p.example/|||" << utf8;
        // The title's text is gathered across the nested elements. The subtitle is escaped twice:
        // reading the XML turns &amp;amp; into &amp; and the escaped tags into real ones, and
        // reading that result as HTML gives & and drops the tags. The border between the two
        // paragraphs becomes a space, so "links" and "more" do not run together.
        QTest::newRow("atom xhtml title and html subtitle") << reply(kAtom,
            "<feed " + kAtomNs
                + "><title type=\"xhtml\"><div xmlns=\"http://www.w3.org/1999/xhtml\">"
                  "My <b>bold</b> <i>blog</i></div></title>"
                  "<subtitle type=\"html\">&lt;p&gt;Notes &amp;amp; "
                  "&lt;a href='x'&gt;links&lt;/a&gt;&lt;/p&gt;&lt;p&gt;more&amp;hellip;"
                  "&lt;/p&gt;</subtitle></feed>") << "My bold blog"
                                                            << "Notes & links more\u2026"
                                                            << ""
                                                            << "|||" << utf8;
        // Atom 0.3 has a namespace of its own and says in a mode attribute how a text is packed.
        // The base64 title must come out as readable text with its accent intact, and the escaped
        // tagline loses its tags and serves as the description.
        QTest::newRow("atom 0.3: base64 title, escaped tagline") << reply(kAtom,
            "<feed version=\"0.3\" xmlns=\"http://purl.org/atom/ns#\">"
            "<title mode=\"base64\" type=\"text/plain\">Q2Fmw6kgbm90ZXM=</title>"
            "<tagline mode=\"escaped\" type=\"text/html\">&lt;em&gt;Old&lt;/em&gt; "
            "Atom</tagline><link rel=\"alternate\" href=\"https://o.example/\"/></feed>")
                                                                 << "Caf\u00e9 notes"
                                                                 << "Old Atom"
                                                                 << ""
                                                                 << "https://o.example/|||" << utf8;
        // The iTunes namespace is written here with other capitals than in the next row, and both
        // must be recognized. The summary wins although the subtitle comes first, and loses its
        // outer spaces. Keywords are merged from three sources: "tech, news ,Tech" gives two, the
        // nested categories add Technology and Podcasting, and of the media keywords only audio is
        // new. The item's summary leaves the feed's alone.
        QTest::newRow("podcast: itunes fields, nested categories, media keywords")
            << reply(kRss,
                   "<rss version=\"2.0\" "
                   "xmlns:itunes=\"http://www.itunes.com/DTDs/Podcast-1.0.dtd\" "
                   "xmlns:media=\"http://search.yahoo.com/mrss/\"><channel>"
                   "<title>Cast</title><itunes:subtitle>Short</itunes:subtitle>"
                   "<itunes:summary>  Long summary  </itunes:summary>"
                   "<itunes:keywords>tech, news ,Tech</itunes:keywords>"
                   "<itunes:category text=\"Technology\"><itunes:category text=\"Podcasting\"/>"
                   "</itunes:category><media:keywords>audio, news</media:keywords>"
                   "<item><title>Ep 1</title><itunes:summary>Not the feed's</itunes:summary>"
                   "</item></channel></rss>")
            << "Cast"
            << "Long summary"
            << "tech, news, Technology, Podcasting, audio"
            << "|||Ep 1@@" << utf8;
        // The iTunes summary stands before the description and still loses, so rank decides and
        // not document order. The plain keywords element likewise keeps the category c out, unlike
        // the podcast row, where iTunes keywords and categories are merged.
        QTest::newRow("description wins over itunes, keywords over categories") << reply(kRss,
            "<rss xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\"><channel>"
            "<title>T</title><itunes:summary>Summary</itunes:summary>"
            "<description>Description</description><keywords>a, b</keywords>"
            "<category>c</category></channel></rss>") << "T"
                                                                                << "Description"
                                                                                << "a, b"
                                                                                << "|||" << utf8;
        // Of the two hubs just the one of type WebSub is kept. The second item has neither title,
        // url nor date and still counts as an item, which shows as the closing "@@". The doubled
        // backslash puts a JSON escape into the body, so the reader has to resolve it.
        QTest::newRow("json feed 1.1")
            << reply("application/feed+json",
                   "{\"version\": \"https://jsonfeed.org/version/1.1\", \"title\": \"JSON "
                   "Blog\", \"description\": \"In \\u00e9 JSON\", \"home_page_url\": "
                   "\"https://j.example/\", \"feed_url\": \"https://j.example/feed.json\", "
                   "\"hubs\": [{\"type\": \"rssCloud\", \"url\": \"https://cloud/\"}, "
                   "{\"type\": \"WebSub\", \"url\": \"https://hub.example/\"}], \"items\": "
                   "[{\"id\": \"1\", \"url\": \"https://j.example/1\", \"title\": \"One\", "
                   "\"date_published\": \"2026-12-17T10:00:00Z\"}, {\"id\": \"2\", "
                   "\"content_text\": \"untitled\"}]}")
            << "JSON Blog"
            << "In \u00e9 JSON"
            << ""
            << "https://j.example/|https://j.example/feed.json|https://hub.example/|"
               "One@https://j.example/1@2026-12-17T10:00:00Z;@@"
            << utf8;
        // The format's own published example.
        QTest::newRow("json feed: the standard's own example")
            << reply("application/feed+json",
                   "{\n    \"version\": \"https://jsonfeed.org/version/1.1\",\n"
                   "    \"title\": \"My Example Feed\",\n"
                   "    \"home_page_url\": \"https://example.org/\",\n"
                   "    \"feed_url\": \"https://example.org/feed.json\",\n"
                   "    \"items\": [\n"
                   "        {\n            \"id\": \"2\",\n"
                   "            \"content_text\": \"This is a second item.\",\n"
                   "            \"url\": \"https://example.org/second-item\"\n        },\n"
                   "        {\n            \"id\": \"1\",\n"
                   "            \"content_html\": \"<p>Hello, world!</p>\",\n"
                   "            \"url\": \"https://example.org/initial-post\"\n        }\n"
                   "    ]\n}\n")
            << "My Example Feed"
            << ""
            << ""
            << "https://example.org/|https://example.org/feed.json||"
               "@https://example.org/second-item@;@https://example.org/initial-post@"
            << utf8;
        // The type says plain text and white space precedes the brace, so the format has to be
        // found from the content. The row "not a feed" sends the same type with mere words.
        QTest::newRow("json feed 1.0 served as text/plain") << reply("text/plain",
            "\n {\"version\": \"https://jsonfeed.org/version/1\", \"title\": \"Plain\"}")
                                                            << "Plain"
                                                            << ""
                                                            << ""
                                                            << "|||" << utf8;
        QTest::newRow("hub and self from the Link header")
            << reply(kRss, "<rss><channel><title>Linked</title></channel></rss>",
                   "Link: <https://hub.example/>; rel=\"hub\", <https://l.example/feed>; "
                   "rel=\"self\"\r\nLink: </hub2>; rel=hub\r\n")
            << "Linked"
            << ""
            << ""
            << "|https://l.example/feed|https://hub.example/,http://127.0.0.1:PORT/hub2|" << utf8;

        // Encodings, declared each way a feed declares them.
        QTest::newRow("shift_jis in a single-quoted declaration") << reply(kRss,
            "<?xml version='1.0' encoding='Shift_JIS'?><rss><channel>"
            "<title>\x93\xfa\x96\x7b</title></channel></rss>") << "\u65e5\u672c"
                                                                  << ""
                                                                  << ""
                                                                  << "|||"
                                                                  << "Shift_JIS";
        // The body has no XML declaration, so the charset in the header is the sole clue. It comes
        // in quotes, which must not end up in the name. The encoding takes one byte a letter: six
        // bytes give the six letters expected.
        QTest::newRow("windows-1251 by the reply's charset")
            << reply("text/xml; charset=\"windows-1251\"",
                   "<rss><channel><title>\xcf\xf0\xe8\xe2\xe5\xf2</title></channel></rss>")
            << "\u041f\u0440\u0438\u0432\u0435\u0442"
            << ""
            << ""
            << "|||"
            << "windows-1251";
        // Here two bytes make one character, so the four bytes of the title are two Korean
        // syllables.
        QTest::newRow("euc-kr declared") << reply(kRss,
            "<?xml version=\"1.0\" encoding=\"EUC-KR\"?><rss><channel>"
            "<title>\xc7\xd1\xb1\xb9</title></channel></rss>")
                                         << "\ud55c\uad6d"
                                         << ""
                                         << ""
                                         << "|||"
                                         << "EUC-KR";
        // The third byte is the plain letter d, written as \x64 because a hex escape in C++ takes
        // in every hex digit that follows: \xf3d would be read as one number too large for a byte.
        QTest::newRow("iso-8859-2 declared") << reply(kRss,
            "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><rss><channel>"
            "<title>\xa3\xf3\x64\xbc</title></channel></rss>")
                                             << "\u0141\u00f3d\u017a"
                                             << ""
                                             << ""
                                             << "|||"
                                             << "ISO-8859-2";

        // References and malformed feeds.
        QTest::newRow("html named references in a well-formed feed") << reply(kRss,
            "<rss><channel><title>Caf&eacute;&nbsp;&amp;&hellip;</title>"
            "<description>&lt;3 &LT;</description></channel></rss>") << "Caf\u00e9\u00a0&\u2026"
                                                                     << "<3 <"
                                                                     << ""
                                                                     << "|||" << utf8;
        // Two faults that a strict XML parser would refuse. The ampersand with a space after it
        // stays as it is, while &eacute; in the same title is still resolved. The closing rss tag
        // lacks its last character, and everything before it must survive.
        QTest::newRow("bare ampersand and a missing last >") << reply(kRss,
            "<rss><channel><title>Tom & Jerry &eacute;</title><description>Chase"
            "</description><item><title>I</title></item></channel></rss")
                                                             << "Tom & Jerry \u00e9"
                                                             << "Chase"
                                                             << ""
                                                             << "|||I@@" << utf8;
        // Nothing is closed here. The title ends where the description starts, and the description
        // at the end of the body; the download still counts as a success.
        QTest::newRow("unclosed elements")
            << reply(kRss, "<rss><channel><title>Never closed<description>Open too")
            << "Never closed"
            << "Open too"
            << ""
            << "|||" << utf8;
        // The br is never closed, yet </description> must still end the description, or the item
        // after it would be swallowed. The line break turns into a space, giving "Line two".
        QTest::newRow("unclosed html inside a description") << reply(kRss,
            "<rss><channel><title>T</title><description>Line<br>two</description>"
            "<item><title>I</title></item></channel></rss>") << "T"
                                                            << "Line two"
                                                            << ""
                                                            << "|||I@@" << utf8;
        // XML names are case-sensitive, so Title is not the channel's title. The feed's title
        // stays empty instead of being borrowed from the item, which is listed as usual.
        QTest::newRow("only items have titles; the channel's is in capitals") << reply(kRss,
            "<rss><channel><Title>Case differs</Title><item><title>Item one</title></item>"
            "</channel></rss>") << ""
                                                                              << ""
                                                                              << ""
                                                                              << "|||Item one@@"
                                                                              << utf8;
        // Words without a tag are reported as a success with an empty feed, not as a failure.
        // Pages sent as text/html behave otherwise, as homePage_withoutFeed_fails shows.
        QTest::newRow("not a feed") << reply("text/plain", "Just some words, no tags.") << ""
                                    << ""
                                    << ""
                                    << "|||" << utf8;
    }

    void feed_readAsPlainText()
    {
        QFETCH(QByteArray, answer);
        LoopbackServer server;
        server.setReply({ answer });
        // The path matters little, but the address is the base against which the relative links in
        // the rows are resolved.
        const Outcome outcome = download(server.url(QStringLiteral("/feed.xml")));
        QVERIFY(outcome.succeeded);
        QTEST(outcome.feed.title, "title");
        QTEST(outcome.feed.description, "description");
        QTEST(outcome.feed.keywords, "keywords");
        QFETCH(QString, rest);
        // The replacement changes the fetched local copy, and every PORT in capitals is replaced,
        // so rows must not use that word for anything else.
        QCOMPARE(restOf(outcome.feed), rest.replace("PORT", QString::number(server.port())));
        QTEST(outcome.feed.encoding, "encoding");
        // No row may be mistaken for a home page, not even the one with plain words: feedFound
        // must stay silent.
        QVERIFY(outcome.found.isEmpty());
    }

    // Rows list items in document order and the links expected after sorting. One-letter links are
    // enough, because nothing is downloaded.
    void linksNewestFirst_byDateOrDocumentOrder_data()
    {
        QTest::addColumn<QVector<FeedItem>>("items");
        QTest::addColumn<QStringList>("links");

        // The title is left empty since the expected result holds just links. An empty link or
        // date stands for an item that has none.
        const auto item = [](const char *link, const char *date) {
            return FeedItem { QString(), QString::fromLatin1(link), QString::fromLatin1(date) };
        };
        // Zones decide this row. 09:00 EST is 14:00 GMT, and so is 15:00 +0100: b and c fall on
        // the same instant and keep document order. If the zones were ignored, c at 15:00 would
        // wrongly come before b at 09:00.
        QTest::newRow("RSS dates, zone names and offsets") << QVector<FeedItem> {
            item("a", "Mon, 02 Mar 2026 10:00:00 GMT"), item("b", "Wed, 04 Mar 2026 09:00:00 EST"),
            item("c", "Wed, 04 Mar 2026 15:00:00 +0100")
        } << QStringList { "b", "c", "a" };
        // With its offset, b is at 08:00 UTC on 4 March, still later than c on the 3rd and a on
        // the 2nd.
        QTest::newRow("Atom dates") << QVector<FeedItem> { item("a", "2026-03-02T10:00:00Z"),
            item("b", "2026-03-04T10:00:00+02:00"), item("c", "2026-03-03T10:00:00Z") }
                                    << QStringList { "b", "c", "a" };
        // Equal dates must not swap items, so the sort has to be stable.
        QTest::newRow("same date: document order") << QVector<FeedItem> {
            item("a", "2026-03-02T10:00:00Z"), item("b", "2026-03-02T10:00:00Z")
        } << QStringList { "a", "b" };
        // A single date that cannot be read gives up sorting for the whole list. Otherwise c, the
        // newest readable one, would come first while b had no rightful place.
        QTest::newRow("one date unreadable: document order")
            << QVector<FeedItem> { item("a", "2026-03-02T10:00:00Z"), item("b", "yesterday"),
                   item("c", "2026-03-04T10:00:00Z") }
            << QStringList { "a", "b", "c" };
        // Missing dates are treated like unreadable ones.
        QTest::newRow("no dates: document order")
            << QVector<FeedItem> { item("a", ""), item("b", "") } << QStringList { "a", "b" };
        // The item without a link is the newest, and it is dropped rather than returned as an
        // empty address. The other two are still sorted by date.
        QTest::newRow("items without a link left out")
            << QVector<FeedItem> { item("", "2026-03-09T10:00:00Z"),
                   item("a", "2026-03-02T10:00:00Z"), item("b", "2026-03-04T10:00:00Z") }
            << QStringList { "b", "a" };
    }

    // Works on a Feed built by hand: items are the one field filled in, and no server is involved.
    void linksNewestFirst_byDateOrDocumentOrder()
    {
        QFETCH(QVector<FeedItem>, items);
        Feed feed;
        feed.items = items;
        QTEST(feed.linksNewestFirst(), "links");
    }

    // A feed naming a hub or a category over and over keeps a few of each:
    // what a directory can take, and no quadratic work on the way.
    void hostileRepetition_keepsAFewOfEach()
    {
        QByteArray body
            = "<rss xmlns:atom=\"http://www.w3.org/2005/Atom\"><channel><title>T</title>";
        // Each number makes a new hub and a new category, so dropping duplicates would not shorten
        // either list; a limit has to do it.
        for (int i = 0; i < 20000; ++i) {
            const QByteArray n = QByteArray::number(i);
            body += "<atom:link rel=\"hub\" href=\"https://hub" + n + ".example/\"/><category>c" + n
                + "</category>";
        }
        body += "</channel></rss>";
        LoopbackServer server;
        server.setReply({ reply(kRss, body) });
        const Outcome outcome = download(server.url(QStringLiteral("/feed.xml")));
        QVERIFY(outcome.succeeded);
        // Exactly the limit and no fewer. The next check shows that the first hubs named are the
        // ones kept.
        QCOMPARE(outcome.feed.hubs.size(), Feed::MaxHubs);
        QCOMPARE(outcome.feed.hubs.constFirst(), QStringLiteral("https://hub0.example/"));
        QVERIFY(outcome.feed.keywords.startsWith(QStringLiteral("c0, c1, c2")));
        // A loose bound: fewer than 1000 commas means at most 1000 keywords out of the 20000
        // categories sent.
        QVERIFY(outcome.feed.keywords.count(u',') < 1000);
    }

    // An encoding that cannot be read ends the download with a reason instead of a guess at the
    // text. The feed is otherwise sound, so the encoding is the sole cause, and the reason quotes
    // the name as the feed spelled it.
    void unreadableEncoding_failsNamingIt()
    {
        LoopbackServer server;
        server.setReply({ reply(kRss,
            "<?xml version=\"1.0\" encoding=\"x-mac-klingon\"?><rss><channel><title>T</title>"
            "</channel></rss>") });
        const Outcome outcome = download(server.url(QStringLiteral("/feed.xml")));
        QVERIFY(!outcome.succeeded);
        QCOMPARE(outcome.failureReason,
            QStringLiteral("The feed is written in the encoding \"x-mac-klingon\", which this "
                           "computer cannot read"));
    }

    // A home page names its feed; the download goes on there, and from then
    // on the feed's address is the one found.
    void homePage_followsTheFeedItNames_data()
    {
        QTest::addColumn<QByteArray>("page");
        // The path the second request must ask for, after the link has been resolved against the
        // page at /blog/ or its base element.
        QTest::addColumn<QString>("feedPath");
        // Stops inside the opened href quote: each row using it adds the address, the closing
        // quote and the end of the tag.
        const QByteArray feedLink
            = "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"RSS\" href=\"";
        // Two links come first that must be passed over: a stylesheet, and an alternate that is a
        // translation and has no feed type. The address is relative to the page, so /blog/ and
        // feeds/all.xml make /blog/feeds/all.xml.
        QTest::newRow("relative link") << "<!DOCTYPE html><html><head><title>Home</title>"
                                          "<link rel=\"stylesheet\" href=\"s.css\">"
                                          "<link rel=\"alternate\" hreflang=\"fr\" href=\"/fr/\">"
                + feedLink + "feeds/all.xml\"></head><body><p>Hi & welcome</body></html>"
                                       << "/blog/feeds/all.xml";
        // HTML ignores the case of tag and attribute names, and href stands before type and rel
        // here, so the link can be judged only once the whole tag is read.
        QTest::newRow("absolute path, attributes in any order and case") << QByteArray(
            "<HTML><HEAD><LINK HREF=\"/atom.xml\" TYPE=\"application/atom+xml\" "
            "REL=\"alternate\"></HEAD></HTML>") << "/atom.xml";
        // The base element moves the starting point: feed.json resolves to /sub/feed.json and not
        // to /blog/feed.json. Two of the attribute values have no quotes.
        QTest::newRow("json feed, after a base element")
            << QByteArray("<html><head><base href=\"/sub/\"><link rel=alternate "
                          "type=\"application/feed+json\" href=feed.json></head></html>")
            << "/sub/feed.json";
        // HTML allows the html and head tags to be left out, so their absence must not hide the
        // link. The page ends right after it.
        QTest::newRow("page without an html element")
            << QByteArray("<meta charset=utf-8>") + feedLink + "/rss\">"
            << "/rss";
    }

    void homePage_followsTheFeedItNames()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, feedPath);
        LoopbackServer server;
        // The order of the queue is the order of the requests: the page answers the first and the
        // feed the second.
        server.queueReply({ reply("text/html; charset=utf-8", page) });
        server.queueReply({ reply(kRss, "<rss><channel><title>Found</title></channel></rss>") });
        const Outcome outcome = download(server.url(QStringLiteral("/blog/")));
        QVERIFY(outcome.succeeded);
        QCOMPARE(outcome.feed.title, QStringLiteral("Found"));
        const QString feedAddress = server.url(feedPath);
        // One announcement, already in absolute form.
        QCOMPARE(outcome.found, QStringList { feedAddress });
        QCOMPARE(outcome.feedAddress, feedAddress);
        // One request for the page and one for the feed; neither is fetched twice.
        QCOMPARE(server.requests().size(), 2);
        // Looks at what was really sent, so a wrongly resolved path is caught even though the
        // server would answer it with the feed all the same.
        QVERIFY(server.requests().at(1).startsWith("GET " + feedPath.toLatin1() + " HTTP/1.0\r\n"));
    }

    // Two ways to end without a feed. An empty "named" also means that no second request is
    // expected. PAGE and FEED in the reason stand for addresses that depend on the server's port.
    void homePage_withoutFeed_fails_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QByteArray>("named");
        QTest::addColumn<QString>("reason");
        // An alternate of type text/html is no feed, and a mere anchor in the body is not followed
        // either, however much its address looks like one.
        QTest::newRow("names no feed")
            << QByteArray("<html><head><link rel=\"alternate\" type=\"text/html\" href=\"/m\">"
                          "</head><body><a href=\"/feed.xml\">feed</a></body></html>")
            << QByteArray() << QStringLiteral("PAGE is a web page that names no feed");
        // The link claims to be RSS but leads to another HTML page. The search stops there, and
        // the reason differs from that of a page naming nothing.
        QTest::newRow("names a page")
            << QByteArray("<html><head><link rel=\"alternate\" type=\"application/rss+xml\" "
                          "href=\"/feed\"></head></html>")
            << QByteArray("<html><body>Not a feed either</body></html>")
            << QStringLiteral("The feed named by the page at FEED is a web page too");
    }

    void homePage_withoutFeed_fails()
    {
        QFETCH(QByteArray, page);
        QFETCH(QByteArray, named);
        QFETCH(QString, reason);
        LoopbackServer server;
        server.queueReply({ reply("text/html", page) });
        // The standing reply, for requests after the queued one. In the first row it is empty and
        // must not be asked for, which the count at the end confirms.
        server.setReply({ reply("text/html", named) });
        const Outcome outcome = download(server.url(QStringLiteral("/")));
        QVERIFY(!outcome.succeeded);
        // QString::replace minds case by default, so the small "feed" in the sentences stays while
        // FEED becomes an address.
        QCOMPARE(outcome.failureReason,
            reason.replace("PAGE", server.url(QStringLiteral("/")))
                .replace("FEED", server.url(QStringLiteral("/feed"))));
        // Two at most: the second page is not searched for yet another feed.
        QCOMPARE(server.requests().size(), named.isEmpty() ? 1 : 2);
    }
};

// A core application supplies the event loop that the network and the waits need, without asking
// for a display. The class is declared in a .cpp file, so the moc output has to be included below
// it.
QTEST_GUILESS_MAIN(tst_FeedReader)
#include "tst_feedreader.moc"
