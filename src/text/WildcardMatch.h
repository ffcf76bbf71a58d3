// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Whole-text wildcard match, case-sensitive: "*" any run of characters,
// "?" any one character, "#" any one digit, "[list]" one character of the
// list and "[!list]" one character not in it, "a-z" in a list being a range.
// A "[" without a closing "]" stands for itself. Linear in text and pattern
// when the parts between stars are plain characters; a part holding "?", "#"
// or a list costs the text searched times one step per 64 of its tokens.
bool wildcardMatch(const QString &text, const QString &pattern);
