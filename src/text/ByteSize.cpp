// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/ByteSize.h"

#include <array>

QString formatByteSize(qint32 count)
{
    // Going through quint32 keeps a count past 2147483647, which arrives negative: -1 becomes
    // 4294967295 and prints as "3.99 GB".
    const quint64 bytes = static_cast<quint32>(count);
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" bytes");

    static const std::array<const char *, 3> units = { "KB", "MB", "GB" };
    quint64 unit = 1024;
    // GB, the last unit, accepts whatever is left, so the loop returns before it can run past
    // units.
    for (std::size_t u = 0;; ++u, unit *= 1024) {
        // Below 10 units two decimals, below 100 one, below 1000 none; from
        // 1000 units on the next unit takes over ("0.97 MB").
        int decimals = 0;
        if (bytes < 10 * unit)
            decimals = 2;
        else if (bytes < 100 * unit)
            decimals = 1;
        else if (bytes < 1000 * unit || u + 1 == units.size())
            decimals = 0;
        else
            continue;
        quint64 scale = 1;
        for (int d = 0; d < decimals; ++d)
            scale *= 10;
        // Multiplying before dividing keeps the decimals as whole digits: 1085 bytes give 108500 /
        // 1024 = 105, split into 1 and 5, which the padding turns into "1.05 KB", not "1.5 KB".
        const quint64 scaled = bytes * scale / unit;
        QString text = QString::number(scaled / scale);
        if (decimals > 0)
            text += QLatin1Char('.')
                + QString::number(scaled % scale).rightJustified(decimals, QLatin1Char('0'));
        return text + QLatin1Char(' ') + QLatin1String(units[u]);
    }
}
