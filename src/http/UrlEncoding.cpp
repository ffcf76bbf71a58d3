// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

QString urlEncodeUtf8(const QString &value)
{
    QString out;
    out.reserve(value.size() * 3);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value.at(i).unicode();
        if (isAlnum(u)) {
            out += QChar(u);
            continue;
        }
        char32_t code = u;
        if (QChar::isHighSurrogate(u) && i + 1 < value.size()
            && QChar::isLowSurrogate(value.at(i + 1).unicode())) {
            code = QChar::surrogateToUcs4(u, value.at(i + 1).unicode());
            ++i;
        } else if (QChar::isSurrogate(u)) {
            code = QChar::ReplacementCharacter;
        }
        if (code < 0x80) {
            appendByte(out, static_cast<unsigned char>(code));
        } else if (code < 0x800) {
            appendByte(out, static_cast<unsigned char>(0xC0 | (code >> 6)));
            appendByte(out, static_cast<unsigned char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            appendByte(out, static_cast<unsigned char>(0xE0 | (code >> 12)));
            appendByte(out, static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)));
            appendByte(out, static_cast<unsigned char>(0x80 | (code & 0x3F)));
        } else {
            appendByte(out, static_cast<unsigned char>(0xF0 | (code >> 18)));
            appendByte(out, static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F)));
            appendByte(out, static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F)));
            appendByte(out, static_cast<unsigned char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}
