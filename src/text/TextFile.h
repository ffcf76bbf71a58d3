#pragma once

#include <QString>

// Files hold single-byte text (one byte per character, no byte-order mark).

// The whole file as text; empty for a missing, empty or unreadable file.
QString readTextFile(const QString &path);

// Replaces the file at path with text, line ends untouched. The new content is
// written beside the old file and renamed over it, so a failure (a full disk,
// a read-only folder) leaves the old file as it was; false tells the caller.
bool writeTextFile(const QString &path, const QString &text);
