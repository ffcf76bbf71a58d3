// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>

// Plain printable ASCII, what names, file names and outcomes nearly always
// are, is its own JSON; anything else is escaped by QJsonDocument itself, so
// every line reads byte for byte as it would from a whole QJsonObject.
void appendJsonString(QByteArray &line, const QString &text)
{
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x20 && u < 0x7f && u != u'"' && u != u'\\';
    });
    if (!plain) {
        const QByteArray array
            = QJsonDocument(QJsonArray { QJsonValue(text) }).toJson(QJsonDocument::Compact);
        line += QByteArrayView(array).sliced(1, array.size() - 2);
        return;
    }
    line += '"';
    const qsizetype at = line.size();
    line.resize(at + text.size());
    char *out = line.data() + at;
    for (const QChar c : text)
        *out++ = char(c.unicode());
    line += '"';
}

void appendJsonStringOrNull(QByteArray &line, const QString &text)
{
    if (text.isEmpty())
        line += "null";
    else
        appendJsonString(line, text);
}

// As QJsonDocument writes a number.
void appendJsonNumber(QByteArray &line, double value)
{
    line += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}
