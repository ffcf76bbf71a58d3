// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/CharacterReference.h"

QString characterReference(const QString &text, qsizetype &at)
{
    const QChar c = text.at(at);
    char32_t codePoint = c.unicode();
    // The bound is tested before the next unit is read, so a high half at the very end of text
    // falls to the branch below and gives 65533.
    if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
        codePoint = QChar::surrogateToUcs4(c, text.at(at + 1));
        ++at;
    } else if (c.isSurrogate()) {
        codePoint = QChar::ReplacementCharacter;
    }
    return QLatin1String("&#") + QString::number(quint32(codePoint)) + QLatin1Char(';');
}
