// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/ContentLength.h"

#include <limits>

qint64 parseContentLengthBytes(const QString &value)
{
    const QString digits = value.trimmed();
    if (digits.isEmpty())
        return -1;
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 number = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        const int digit = c.unicode() - '0';
        // Checked before multiplying, so no number of digits can overflow.
        number = number > (kMax - digit) / 10 ? kMax : number * 10 + digit;
    }
    return number;
}

int parseContentLength(const QString &value)
{
    const qint64 bytes = parseContentLengthBytes(value);
    return int(qMin<qint64>(bytes, std::numeric_limits<int>::max()));
}
