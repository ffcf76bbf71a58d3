// A feed server's reply: the status check and the details the wizard takes
// from the body (the first "title", "description" and "keywords" elements),
// read in the encoding the feed or its Content-Type declares.
#include "FuzzInput.h"
#include "feed/FeedDetails.h"
#include "http/HttpMessage.h"
#include "text/SingleByteCodec.h"
#include "text/TagReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    HttpMessage reply;
    reply.buffer = input.rest();
    reply.statusCode();
    const QString body = reply.body();

    TagReader reader;
    reader.buffer = body;
    for (const QString &name :
        { QStringLiteral("title"), QStringLiteral("description"), QStringLiteral("keywords") }) {
        const QString value = reader.value(name);
        // A value is a piece of the feed, and reading leaves the feed alone.
        FUZZ_CHECK(body.contains(value));
        FUZZ_CHECK(reader.buffer == body);
    }
    // Elements inside the channel, as some feeds nest them.
    reader.value(QStringLiteral("channel\\title"));
    reader.value(QStringLiteral("rss\\channel\\description"));

    const QByteArray bytes = SingleByteCodec::encode(body);
    const FeedDetails details
        = FeedDetails::fromFeed(bytes, reply.headerValue(QStringLiteral("Content-Type")));
    // Decoding never makes text out of nothing: every UTF-16 unit of a field
    // takes at least one byte of the body.
    FUZZ_CHECK(details.title.size() <= bytes.size());
    FUZZ_CHECK(details.description.size() <= bytes.size());
    return 0;
}
