// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The cache of reply pages: files in the Cache folder, named after the
// directory's host, so a failed manual submission can be looked at from the
// log.

// Makes the page's relative links absolute on host and has its anchors open
// a new window. The result is exactly that of the classic fixed sequence of
// whole-text replacements: for each attribute "src", "href", "background",
// "action" and each joiner ("=" with optional blanks, then a double quote, a
// single quote or nothing) protect "http://" values, prefix values starting
// with a letter with "http://" + host + "/", and values starting with "/"
// with "http://" + host; finally "<a " and "<A " get "target=_blank ".
// Links elsewhere are kept as they are: a value that starts with a scheme (a
// letter, then letters, digits, "+", "-" or ".", then ":", as "https:",
// "mailto:" or "javascript:") is not given the host, nor is a value that
// starts with "//".
// It is worked out around each attribute name instead of in ~2,600 passes
// over the whole page, so megabyte pages take no noticeable time.
QString rewriteLinks(const QString &text, const QString &host);

// The host as a file name inside Cache: "/" and "\" become "_", as do
// control characters; a name of dots only, or an empty one, is made safe so
// a page can never be written outside Cache.
QString cacheFileName(const QString &host);
