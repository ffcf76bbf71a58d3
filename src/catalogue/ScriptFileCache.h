// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/DirectoryScript.h"

#include <QString>

#include <functional>
#include <optional>

// A script file read as a script of kind, as DirectoryScript::readFile reads
// its bytes; nothing when the file reads as nothing (missing, unreadable,
// empty, or not a regular file). A file listed and then run is read and
// parsed once: while it stays the same file, with the same size and the same
// modification and change times, the script read before is given again, and
// asking costs one stat. A file changed less than a few seconds before it was
// read is read again every time, since a change within the file system's
// clock tick would leave its times as they were.
std::optional<DirectoryScript> readScriptFile(const QString &path, ScriptKind kind);

// Tests stand in for the clock that says how old a file is (seconds since
// the epoch), to have every file taken as settled; an empty function puts
// the system clock back.
void setScriptFileClockForTesting(std::function<qint64()> nowSeconds);
