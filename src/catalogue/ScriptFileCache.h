// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/DirectoryScript.h"

#include <QString>

#include <functional>
#include <optional>

#include <time.h>

// A script file read as a script of kind, as DirectoryScript::readFile reads
// its bytes; nothing when the file reads as nothing (missing, unreadable,
// empty, or not a regular file). A file listed and then run is read and
// parsed once: while it stays the same file, with the same size and the same
// modification and change times, the script read before is given again, and
// asking costs one stat. A file changed too short a time before it was read
// (isSettledFile) is read again every time, since a change within the file
// system's clock tick would leave its times as they were.
std::optional<DirectoryScript> readScriptFile(const QString &path, ScriptKind kind);

// Whether a file last modified and changed at these times is old enough at
// now for a later change to show in its times: a tenth of a second on a file
// system that keeps times finer than a second, a few seconds on one that
// keeps whole seconds.
bool isSettledFile(const timespec &modified, const timespec &changed, const timespec &now);

// Tests stand in for the clock that says how old a file is (seconds since
// the epoch), to have every file taken as settled; an empty function puts
// the system clock back.
void setScriptFileClockForTesting(std::function<qint64()> nowSeconds);
