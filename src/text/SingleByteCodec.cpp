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

// Text is checked a stretch at a time; a stretch that needs no correction
// costs a few instructions, one that does is gone over character by character.
constexpr qsizetype kStretch = 16;

bool hasByteFrom0x80To0x9F(const char *bytes, qsizetype size)
{
    bool found = false;
    for (qsizetype i = 0; i < size; ++i)
        found |= (static_cast<unsigned char>(bytes[i]) & 0xE0) == 0x80;
    return found;
}

bool isAscii(const char16_t *characters, qsizetype size)
{
    char16_t all = 0;
    for (qsizetype i = 0; i < size; ++i)
        all |= characters[i];
    return all < 0x80;
}

} // namespace

namespace SingleByteCodec {

QString decode(const char *data, qsizetype size)
{
    // Latin-1 is right for every byte but 0x80..0x9F, and Qt converts it many
    // bytes at a time; only a stretch holding such a byte is put right here.
    QString out = QString::fromLatin1(data, size);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype at = 0; at < size; at += kStretch) {
        const qsizetype end = qMin(size, at + kStretch);
        if (!hasByteFrom0x80To0x9F(data + at, end - at))
            continue;
        for (qsizetype i = at; i < end; ++i) {
            if (dst[i] - 0x80u < 0x20u)
                dst[i] = kHigh[dst[i] - 0x80];
        }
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
    // Requests and replies are nearly all ASCII: Qt writes those many at a
    // time, and only a stretch holding anything else is put right here.
    QByteArray out = text.toLatin1();
    char *dst = out.data();
    const char16_t *src = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; at += kStretch) {
        const qsizetype end = qMin(size, at + kStretch);
        if (isAscii(src + at, end - at))
            continue;
        for (qsizetype i = at; i < end; ++i) {
            if (src[i] >= 0x80)
                dst[i] = static_cast<char>(byteOf(QChar(src[i])));
        }
    }
    return out;
}

} // namespace SingleByteCodec
