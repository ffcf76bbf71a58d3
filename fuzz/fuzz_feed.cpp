// A feed server's reply: the status check and the details the wizard takes
// from the body (the first "title", "description" and "keywords" elements).
#include "FuzzInput.h"
#include "catalogue/TagReader.h"
#include "http/HttpMessage.h"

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
    return 0;
}
