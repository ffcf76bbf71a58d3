// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feed/FeedReader.h"

#include "feed/FeedPageLinks.h"
#include "feed/JsonFeedReader.h"
#include "feed/XmlFeedReader.h"
#include "http/LinkHeader.h"
#include "text/XmlTextDecoding.h"

#include <QUrl>

#include <utility>

namespace FeedReader {

namespace {

QString mediaTypeOf(const QString &contentType)
{
    return contentType.section(u';', 0, 0).trimmed().toLower();
}

bool isJsonType(const QString &mediaType)
{
    return mediaType == QLatin1String("application/feed+json")
        || mediaType == QLatin1String("application/json");
}

bool isPageType(const QString &mediaType)
{
    return mediaType == QLatin1String("text/html")
        || mediaType == QLatin1String("application/xhtml+xml");
}

bool isXmlType(const QString &mediaType)
{
    return mediaType.endsWith(QLatin1String("xml"));
}

// The hubs and own address the reply's Link headers name, after the feed's.
bool saysNothing(const Feed &feed)
{
    return feed.title.isEmpty() && feed.description.isEmpty() && feed.site.isEmpty()
        && feed.items.isEmpty();
}

void addLinkHeaders(Feed &feed, const Source &source)
{
    const auto absolute
        = [&source](const QString &target) { return resolvedLink(source.address, target); };
    for (const QString &hub : LinkHeader::targets(source.linkHeaders, QStringLiteral("hub"))) {
        feed.addHub(absolute(hub));
    }
    if (feed.self.isEmpty()) {
        const QStringList self = LinkHeader::targets(source.linkHeaders, QStringLiteral("self"));
        if (!self.isEmpty())
            feed.self = absolute(self.constFirst());
    }
}

} // namespace

FeedReading read(const QByteArray &bytes, const Source &source)
{
    FeedReading reading;
    const QString mediaType = mediaTypeOf(source.contentType);
    if (isJsonType(mediaType)
        || (!isXmlType(mediaType) && !isPageType(mediaType)
            && JsonFeedReader::looksLikeJson(bytes))) {
        reading.feed = JsonFeedReader::read(bytes, source.address);
        if (saysNothing(reading.feed))
            reading.kind = FeedReading::Kind::NotAFeed;
        addLinkHeaders(reading.feed, source);
        return reading;
    }

    const QString charset = XmlTextDecoding::charsetOf(source.contentType);
    XmlFeedReader::Root root = XmlFeedReader::Root::Other;
    QString encoding = QStringLiteral("UTF-8");
    // The decoded document, only when the bytes could not be read as they are.
    QString text;
    const bool triedAsUtf8 = XmlTextDecoding::readsAsUtf8(bytes, charset);
    if (!triedAsUtf8
        || !XmlFeedReader::readWellFormed(bytes, source.address, &reading.feed, &root)) {
        XmlTextDecoding::DecodedDocument document = XmlTextDecoding::decode(bytes, charset);
        if (!document.unreadableEncoding.isEmpty()) {
            reading.kind = FeedReading::Kind::UnreadableEncoding;
            reading.encoding = document.unreadableEncoding;
            return reading;
        }
        text = std::move(document.text);
        encoding = document.encoding;
        // Valid UTF-8 the XML reader already refused goes to the lenient
        // reading straight away; only bytes the decoding mended (U+FFFD for a
        // bad sequence) can be well-formed now.
        const bool refusedAsItIs = triedAsUtf8 && encoding == QLatin1String("UTF-8")
            && !text.contains(QChar::ReplacementCharacter);
        reading.feed = refusedAsItIs ? XmlFeedReader::readLeniently(text, source.address, &root)
                                     : XmlFeedReader::read(text, source.address, &root);
    }
    // The root element decides, not the type: servers send feeds as
    // text/html, and a page need not have an <html> tag.
    if (root == XmlFeedReader::Root::WebPage
        || (root == XmlFeedReader::Root::Other && isPageType(mediaType))) {
        reading.kind = FeedReading::Kind::WebPage;
        reading.feed = Feed();
        reading.feedLink = FeedPageLinks::feedAddress(
            text.isNull() ? QString::fromUtf8(bytes) : text, source.address);
        return reading;
    }
    // A feed's root with nothing in it is still a feed (an empty new one);
    // anything else that says nothing a feed says is no feed at all.
    if (root == XmlFeedReader::Root::Other && saysNothing(reading.feed))
        reading.kind = FeedReading::Kind::NotAFeed;
    reading.feed.encoding = encoding;
    addLinkHeaders(reading.feed, source);
    return reading;
}

} // namespace FeedReader
