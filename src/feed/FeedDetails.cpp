#include "feed/FeedDetails.h"

#include "text/TagReader.h"
#include "text/XmlTextDecoding.h"

FeedDetails FeedDetails::fromFeed(const QByteArray &feed, const QString &contentType)
{
    TagReader reader;
    reader.buffer = XmlTextDecoding::decodeDocument(feed, XmlTextDecoding::charsetOf(contentType));
    // Elements are found in the decoded text, so a "<" hidden in a
    // reference can never end one early.
    const auto valueOf = [&reader](const QString &name) {
        return XmlTextDecoding::decodeContent(reader.value(name));
    };
    FeedDetails details;
    details.title = valueOf(QStringLiteral("title"));
    details.description = valueOf(QStringLiteral("description"));
    details.keywords = valueOf(QStringLiteral("keywords"));
    return details;
}
