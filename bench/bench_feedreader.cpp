// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How fast a feed is read, against the plain decode of the same bytes by the
// converter alone (the least any reading of the text must do). Three large
// feeds as the web serves them: RSS in UTF-8, RSS in Shift_JIS, Atom in
// UTF-8. Rounds are interleaved and the fastest of each kept, so both sides
// meet the same machine; the goal is a whole reading within 3x of the decode.
#include "feed/FeedReader.h"

#include <QElapsedTimer>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>

namespace {

// The size each feed grows to. The builders add whole items until their estimate reaches it, then
// the closing tags, so a UTF-8 feed ends slightly above 16 MiB.
constexpr qsizetype kFeedBytes = 16 * 1024 * 1024;
constexpr int kRounds = 7;
constexpr double kGoal = 3.0;

// A paragraph of a post, entity-escaped HTML as RSS descriptions carry it.
QString paragraph(const QString &words)
{
    // The text is escaped twice where HTML would escape it once: &amp;amp; reads as &amp; after
    // the XML layer, which is a plain ampersand in the HTML. The words go in as they are, so they
    // must hold no & or <.
    return QStringLiteral("&lt;p&gt;") + words + QStringLiteral(" &amp;amp; ")
        + QStringLiteral(
            "&lt;a href=&quot;https://example.com/more&quot;&gt;more&lt;/a&gt;&lt;/p&gt;");
}

// bytesPerChar turns the length in UTF-16 units into an estimate of the encoded size without
// encoding at every step. It is exact for ASCII at 1. At 2 it counts the one-byte markup double,
// so the Shift_JIS feed ends between half of kFeedBytes and the whole.
QString rssFeed(const QString &words, const QString &encoding, qsizetype bytesPerChar)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                                  "<rss version=\"2.0\" xmlns:atom=\"http://www.w3.org/2005/Atom\" "
                                  "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><channel>\n"
                                  "<title>A weblog</title><link>https://example.com/</link>"
                                  "<description>Notes</description>"
                                  "<atom:link rel=\"hub\" href=\"https://hub.example/\"/>\n")
                       .arg(encoding);
    for (int i = 0; text.size() * bytesPerChar < kFeedBytes; ++i) {
        // The first arg() fills %1 and the second fills all three %2 with the same number, so
        // every item has its own title, link and guid. Words holding a % and a digit would upset
        // the second replacement.
        text += QStringLiteral("<item><title>%1 %2</title><link>https://example.com/%2</link>"
                               "<guid>https://example.com/%2</guid>"
                               "<pubDate>Thu, 17 Dec 2026 10:00:00 GMT</pubDate>"
                               "<dc:creator>Someone</dc:creator><category>News</category>"
                               "<description>")
                    .arg(words.left(20))
                    .arg(i);
        for (int p = 0; p < 6; ++p)
            text += paragraph(words);
        text += QStringLiteral("</description></item>\n");
    }
    return text + QStringLiteral("</channel></rss>\n");
}

QString atomFeed(const QString &words)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<feed xmlns=\"http://www.w3.org/2005/Atom\">"
                                  "<title>A weblog</title><subtitle>Notes</subtitle>"
                                  "<link href=\"https://example.com/\"/>"
                                  "<link rel=\"self\" href=\"https://example.com/atom.xml\"/>\n");
    // The words given here are ASCII, so the count of UTF-16 units is also the count of UTF-8
    // bytes.
    for (int i = 0; text.size() < kFeedBytes; ++i) {
        text += QStringLiteral("<entry><title type=\"html\">%1 %2</title>"
                               "<link href=\"https://example.com/%2\" rel=\"alternate\"/>"
                               "<id>https://example.com/%2</id>"
                               "<updated>2026-12-17T10:00:00Z</updated>"
                               "<author><name>Someone</name></author>"
                               "<category term=\"news\"/><content type=\"html\">")
                    .arg(words.left(20))
                    .arg(i);
        for (int p = 0; p < 6; ++p)
            text += paragraph(words);
        text += QStringLiteral("</content></entry>\n");
    }
    return text + QStringLiteral("</feed>\n");
}

// One feed and its fastest times so far in nanoseconds. Both times start at the largest value, so
// the first round always replaces them.
struct Case
{
    const char *name;
    QByteArray bytes;
    QByteArray encoding;
    qint64 bestDecode = std::numeric_limits<qint64>::max();
    qint64 bestRead = std::numeric_limits<qint64>::max();
};

// The locals of work are destroyed before the clock is read, so freeing the decoded text or the
// parsed feed is part of the time on both sides.
qint64 timed(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed();
}

// bytes is the encoded size, not the decoded text: 16 MiB in 8,000,000 ns is 16 / 0.008 = 2000
// MiB/s.
double mibPerSecond(qsizetype bytes, qint64 ns)
{
    return double(bytes) / (1024.0 * 1024.0) / (double(ns) / 1e9);
}

} // namespace

int main()
{
    const QString latin = QStringLiteral(
        "The quick brown fox jumps over the lazy dog while the feed reader keeps count of "
        "every word it sees on the way");
    // Each of these characters is one UTF-16 unit and two bytes in Shift_JIS, hence the 2 passed
    // to rssFeed.
    const QString japanese = QStringLiteral(
        "\u65e5\u672c\u8a9e\u306e\u30d5\u30a3\u30fc\u30c9\u3092\u8aad\u307f\u307e\u3059\u3002"
        "\u4eca\u65e5\u306f\u3044\u3044\u5929\u6c17\u3067\u3059\u306d\u3002\u6771\u4eac\u3067"
        "\u65b0\u3057\u3044\u8a18\u4e8b\u3092\u66f8\u304d\u307e\u3057\u305f\u3002");

    // Chosen by name because QStringConverter has no enum value for this encoding.
    QStringEncoder shiftJis("Shift_JIS");
    Case cases[] = {
        { "RSS, UTF-8", rssFeed(latin, QStringLiteral("utf-8"), 1).toUtf8(), "UTF-8" },
        { "RSS, Shift_JIS", shiftJis.encode(rssFeed(japanese, QStringLiteral("Shift_JIS"), 2)),
            "Shift_JIS" },
        { "Atom, UTF-8", atomFeed(latin).toUtf8(), "UTF-8" },
    };

    // Overwritten by every reading, so at the end it holds the count of the last case, the Atom
    // feed.
    qsizetype items = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (Case &c : cases) {
            c.bestDecode = std::min(c.bestDecode, timed([&c] {
                // A new decoder for each round, so no state is carried over from the round before.
                QStringDecoder decoder(c.encoding.constData());
                // decode() returns a proxy that does its work when converted, so the type must
                // stay QString: with auto, the decoding would not happen on this line.
                const QString text = decoder.decode(c.bytes);
                // An empty text means nothing was decoded, and such a time must not become the
                // anchor.
                if (text.isEmpty())
                    std::abort();
            }));
            c.bestRead = std::min(c.bestRead, timed([&c, &items] {
                // The reader gets the bytes without the name of their encoding, so finding that
                // out counts as part of its time.
                const FeedReading reading = FeedReader::read(c.bytes);
                items = reading.feed.items.size();
                // Every feed built here is titled "A weblog", so an empty title means the reading
                // failed and its time is worthless.
                if (reading.feed.title.isEmpty())
                    std::abort();
            }));
        }
    }

    std::printf("Feed reading against the converter's plain decode of the same bytes "
                "(fastest of %d interleaved rounds)\n\n",
        kRounds);
    std::printf("%-16s %8s %14s %14s %7s  %s\n", "feed", "MiB", "decode MiB/s", "read MiB/s",
        "ratio", "goal");
    bool allMet = true;
    for (const Case &c : cases) {
        // Times are divided, not speeds, so a larger ratio is slower: a best decode of 10 ms and a
        // best read of 25 ms give 2.50 and meet the goal, while 31 ms gives 3.10 and does not.
        const double ratio = double(c.bestRead) / double(c.bestDecode);
        const bool met = ratio <= kGoal;
        allMet = allMet && met;
        std::printf("%-16s %8.1f %14.1f %14.1f %6.2fx  %s (<= %.0fx)\n", c.name,
            double(c.bytes.size()) / (1024.0 * 1024.0), mibPerSecond(c.bytes.size(), c.bestDecode),
            mibPerSecond(c.bytes.size(), c.bestRead), ratio, met ? "met" : "NOT met", kGoal);
    }
    std::printf("\n%s (last feed: %lld items)\n", allMet ? "Every goal met" : "A goal is not met",
        static_cast<long long>(items));
    // The exit status carries the verdict, so a calling script need not parse the table.
    return allMet ? 0 : 1;
}
