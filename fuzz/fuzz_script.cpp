// A submission script or feed, however malformed: the tag reader's walks and paths.
#include "catalogue/TagReader.h"
#include "text/SingleByteCodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text
        = SingleByteCodec::decode(reinterpret_cast<const char *>(data), qsizetype(size));
    TagReader script;
    script.buffer = text;
    script.value(QStringLiteral("script"));
    script.value(QStringLiteral("name"));
    script.value(QStringLiteral("location"));
    script.value(QStringLiteral("script\\name"));
    script.value(QStringLiteral("v"), QStringLiteral("k"));
    // A walk must end: every step removes one element or returns empty.
    for (int guard = 0; guard <= int(size); ++guard) {
        TagReader sub;
        sub.buffer = script.takeValue(QStringLiteral("sub"));
        if (sub.buffer.isEmpty())
            break;
        sub.value(QStringLiteral("name"));
        sub.value(QStringLiteral("location"));
    }
    return 0;
}
