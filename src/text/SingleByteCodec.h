// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The single-byte text every wire and file operation uses: Windows-1252,
// made lossless over all 256 byte values (the five unassigned bytes map to
// the C1 control characters of the same number), so a reply or a script read
// and written again is byte for byte what it was.
namespace SingleByteCodec {

QString decode(const QByteArray &bytes);
QString decode(const char *data, qsizetype size);
// Characters outside the table become "?".
QByteArray encode(const QString &text);
// The byte a character encodes to ("?" for one outside the table).
unsigned char byteOf(QChar c);
// Whether every character of text is in the table, so encode loses nothing.
bool fits(QStringView text);

} // namespace SingleByteCodec
