// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Files hold single-byte text (one byte per character, no byte-order mark).

// The whole file as text; empty for a missing, empty or unreadable file.
QString readTextFile(const QString &path);

// The whole file as its bytes, on the same terms: a pipe or device named
// like the file is not waited on and reads as empty.
QByteArray readFileBytes(const QString &path);

// Replaces the file at path with text, line ends untouched. The new content is
// written beside the old file, flushed to the disk and renamed over it, so a
// failure (a full disk, a read-only folder) leaves the old file as it was;
// false tells the caller, and error (when given) says why in the system's
// words ("No space left on device").
bool writeTextFile(const QString &path, const QString &text, QString *error = nullptr);

// The same for bytes as they are: every file the program writes goes through here.
bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Tests stand in for a disk that fills up while it is written: while a hook is
// set, a write whose path it gives a non-empty reason for stops after half of
// its bytes and fails with that reason. An empty function removes the hook.
using WriteFailureHook = std::function<QString(const QString &path)>;
void setWriteFailureHookForTesting(WriteFailureHook hook);
