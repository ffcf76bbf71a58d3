// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The text a reader sees in a piece of HTML, for the places that want plain
// words: a feed's title or description written as markup.
namespace HtmlText {

// html without its tags, comments, scripts and styles, its references
// decoded, runs of white space (a tag between words counts as one) made one
// space and the ends trimmed. Linear in its input.
QString plainText(const QString &html);

// Whether a tag of this name (lower case) stands between words where a
// browser shows it (p, br, li), where others (b, a, span) sit inside words.
bool separatesWords(const QString &name);

// text with runs of white space made one space and the ends trimmed.
QString collapseSpaces(const QString &text);

} // namespace HtmlText
