// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Percent-encodes a form value as a browser does for a page in the
// single-byte character set: letters and digits stay, every other character
// of the table (space and apostrophe included) becomes %XX of its byte, and
// a character outside the table is sent as its numeric character reference
// "&#NNNN;" (decimal code point), itself percent-encoded. Any length, in
// linear time.
QString urlEncode(const QString &value);

// Percent-encodes a form value for a page that expects UTF-8: the same ASCII
// characters stay as urlEncode leaves them (letters and digits), so an ASCII
// value gives the same text, and every other character becomes %XX of each
// of its UTF-8 bytes. A lone surrogate is sent as U+FFFD, as a browser does.
// Any length, in linear time.
QString urlEncodeUtf8(const QString &value);
