#pragma once

#include <QString>

// Replaces the file at path with text as single-byte bytes (no byte-order
// mark, line ends untouched). Failures are silent: callers go on as if it
// had been written.
void SaveBuffer(const QString &text, const QString &path);
