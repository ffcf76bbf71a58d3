// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A feed server's reply: the status check, then the feed reader over the
// body with the reply's Content-Type and Link headers, as the download reads
// it: any format, any declared encoding, a web page naming its feed.
#include "FuzzInput.h"
#include "feed/FeedReader.h"
#include "http/HttpMessage.h"
#include "text/SingleByteCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    HttpMessage reply;
    reply.buffer = input.rest();
    reply.statusCode();

    FeedReader::Source source;
    source.address = QStringLiteral("http://example.com/blog/feed.xml");
    source.contentType = reply.headerValue(QStringLiteral("Content-Type"));
    source.linkHeaders = reply.headerValues(QStringLiteral("Link"));
    const QByteArray bytes = SingleByteCodec::encode(reply.body());
    const FeedReading reading = FeedReader::read(bytes, source);

    // Reading never makes text out of nothing: a field is bounded by the
    // body it came from (a reference may stand for two UTF-16 units, and
    // base64 only shrinks).
    const Feed &feed = reading.feed;
    FUZZ_CHECK(feed.title.size() <= 2 * bytes.size());
    FUZZ_CHECK(feed.description.size() <= 2 * bytes.size());
    FUZZ_CHECK(feed.items.size() <= bytes.size());
    if (reading.kind != FeedReading::Kind::Feed)
        FUZZ_CHECK(feed.title.isEmpty() && feed.items.isEmpty());
    if (reading.kind == FeedReading::Kind::UnreadableEncoding)
        FUZZ_CHECK(!reading.encoding.isEmpty());
    return 0;
}
