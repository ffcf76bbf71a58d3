// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/SingleByteCodec.h"

#include <array>

namespace {

// 0x80..0x9F of Windows-1252; the unassigned slots keep their own code point.
constexpr std::array<char16_t, 32> kHigh
    = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
          0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
          0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

} // namespace

namespace SingleByteCodec {

QString decode(const char *data, qsizetype size)
{
    // Latin-1 is right for every byte but 0x80..0x9F, and Qt converts it many
    // bytes at a time; those few bytes are then put right one by one.
    QString out = QString::fromLatin1(data, size);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < size; ++i) {
        if (dst[i] - 0x80u < 0x20u)
            dst[i] = kHigh[dst[i] - 0x80];
    }
    return out;
}

QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

unsigned char byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u)
            return static_cast<unsigned char>(0x80 + i);
    }
    return '?';
}

bool fits(QStringView text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char('?') && byteOf(c) == '?')
            return false;
    }
    return true;
}

QByteArray encode(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    const QChar *src = text.constData();
    // Requests and replies are nearly all ASCII: that byte is the character,
    // without the call and the table below.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = src[i].unicode();
        dst[i] = static_cast<char>(u < 0x80 ? u : byteOf(src[i]));
    }
    return out;
}

} // namespace SingleByteCodec
