// A submission script or feed, however malformed: the tag reader's walks and paths.
#include "net/Codec.h"
#include "scripts/clsXml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = Codec::decode(reinterpret_cast<const char *>(data), qsizetype(size));
    clsXml script;
    script.buffer = text;
    script.GetParameter(QStringLiteral("script"));
    script.GetParameter(QStringLiteral("name"));
    script.GetParameter(QStringLiteral("location"));
    script.GetParameter(QStringLiteral("script\\name"));
    script.GetParameter(QStringLiteral("v"), false, QStringLiteral("k"));
    // A walk must end: every step removes one element or returns empty.
    for (int guard = 0; guard <= int(size); ++guard) {
        clsXml sub;
        sub.buffer = script.GetParameter(QStringLiteral("sub"), true);
        if (sub.buffer.isEmpty())
            break;
        sub.GetParameter(QStringLiteral("name"));
        sub.GetParameter(QStringLiteral("location"));
    }
    return 0;
}
