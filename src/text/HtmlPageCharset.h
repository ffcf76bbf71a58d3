// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The character set a stored web page is read in, as a browser reads it: a
// byte order mark, then the first <meta charset> or <meta http-equiv=
// "Content-Type"> near its start. A page keeps the set its reply's
// Content-Type named by carrying it as that first <meta>, so the program's
// view and the user's browser read the same characters from the same file.
namespace HtmlPageCharset {

// The set the page's bytes declare ("UTF-8", "Shift_JIS" as written there);
// empty when they declare none. Only the first kScanBytes are looked at.
QString declaredIn(const QByteArray &page);

// The page as text in the set it declares; as single-byte text when it
// declares none or one no converter of this machine knows.
QString decode(const QByteArray &page);

// The page with charset (a Content-Type's parameter) declared ahead of what
// the page itself says, right after any XML declaration and doctype so the
// page's layout mode is kept; the page's bytes are not changed otherwise.
// The page comes back unchanged when charset is empty, unknown to the
// converters, not written as a plain name, one a <meta> cannot declare
// (UTF-16, UTF-32), or UTF-8 for bytes that are not UTF-8 (a server's
// default, not the page's word), and when a byte order mark decides anyway.
QByteArray withCharset(const QByteArray &page, const QString &charset);

// Browsers look this far into a page for its <meta>.
constexpr qsizetype kScanBytes = 1024;

} // namespace HtmlPageCharset
