#include "http/UrlEncoding.h"

#include "text/SingleByteCodec.h"

namespace {
constexpr int kMaxEncodedLength = 32767;
} // namespace

QString urlEncode(const QString &value)
{
    if (value.size() > kMaxEncodedLength)
        return {};
    QString text = value;
    text.replace(QLatin1Char('\''), QLatin1Char('`'));
    QString out;
    out.reserve(text.size() * 3);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
            out += c;
            continue;
        }
        // A character outside the BMP is one character the code page lacks: one "?".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        const unsigned char code = (c.isSurrogate()) ? '?' : SingleByteCodec::byteOf(c);
        out += QLatin1Char('%') + QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}
