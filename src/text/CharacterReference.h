// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The character starting at text[at] as a decimal numeric character
// reference ("&#233;"), the way HTML and XML carry a character the encoding
// in use cannot. A surrogate pair is one character: at then moves onto its
// second half, so a caller stepping one on passes the pair. A lone surrogate
// is no character; it stands for U+FFFD, as a browser sends it.
QString characterReference(const QString &text, qsizetype &at);
