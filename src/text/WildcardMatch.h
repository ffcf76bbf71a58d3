#pragma once

#include <QString>

// Whole-text wildcard match, case-sensitive: "*" any run of characters,
// "?" any one character, "#" any one digit, "[list]" one character of the
// list and "[!list]" one character not in it, "a-z" in a list being a range.
// A "[" without a closing "]" stands for itself. The time taken grows with
// text length times pattern length at worst, so megabyte replies are fine.
bool wildcardMatch(const QString &text, const QString &pattern);
