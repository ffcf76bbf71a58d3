#pragma once

#include <QString>

// Strips "=", blanks, quotes, line breaks, "!" and NUL from both ends of a
// value. At each end at most one quote is taken, and nothing after it.
QString StripGarbage(const QString &text);
