/*
 * Cuts host names out of addresses and percent-encodes form values with plain string work, no URL
 * parser. The two functions are independent, keep no state and work on copies of their argument.
 */
#include "net/modPackageHtmlSpecial.h"

#include "net/Codec.h"
#include "net/modConvSize.h"

namespace {
constexpr int kMaxEncodedLength = 32767;

// The field after the first separator, up to the next one.
QString secondField(const QString &text, const QString &separator)
{
    // Gives an empty string when the separator is absent, so the callers test for it first.
    return text.section(separator, 1, 1);
}
} // namespace

QString ExtractHost(const QString &address, bool keepPort)
{
    QString text = address;
    if (text.contains(QLatin1String("://"))) {
        text = secondField(text, QStringLiteral("://"));
        const qsizetype slash = text.indexOf(QLatin1Char('/'));
        if (slash >= 0)
            text.truncate(slash);
    }
    if (!keepPort) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            text.truncate(colon);
    }
    if (text.contains(QLatin1Char('@')))
        text = secondField(text, QStringLiteral("@"));
    return text;
}

QString UrlEncode(const QString &value)
{
    if (value.size() > kMaxEncodedLength)
        return {};
    QString text = value;
    text.replace(QLatin1Char('\''), QLatin1Char('`'));
    QString out;
    // Three characters per input character is the upper bound, since the longest output for one is
    // %XX.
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
        // The padding keeps every escape at two digits: code 10 is "A" in hexadecimal and goes out
        // as "%0A".
        const unsigned char code = (c.isSurrogate()) ? '?' : Codec::byteOf(c);
        out += QLatin1Char('%')
            + PadLeft(QString::number(code, 16).toUpper(), 2, QStringLiteral("0"));
    }
    return out;
}
