#include "http/UrlEncoding.h"

#include "text/CharacterReference.h"
#include "text/SingleByteCodec.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool isAlnum(char16_t u)
{
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

void appendByte(QString &out, unsigned char byte)
{
    out += QLatin1Char('%');
    out += QLatin1Char(kHex[byte >> 4]);
    out += QLatin1Char(kHex[byte & 0xF]);
}

} // namespace

QString urlEncode(const QString &value)
{
    QString out;
    out.reserve(value.size() * 3);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        if (isAlnum(u)) {
            out += c;
            continue;
        }
        const unsigned char byte = SingleByteCodec::byteOf(c);
        if (byte != '?' || u == '?') {
            appendByte(out, byte);
            continue;
        }
        // Outside the table: the server gets the character back from its
        // reference, where "?" would lose it. "&#" and ";" percent-encoded.
        const QString reference = characterReference(value, i);
        out += QLatin1String("%26%23");
        out += QStringView(reference).mid(2, reference.size() - 3);
        out += QLatin1String("%3B");
    }
    return out;
}
