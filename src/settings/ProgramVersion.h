// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// The release every program of the project reports, as the build names it.
namespace ProgramVersion {

// "1.1": the project's version.
const char *number();

// What "program --version" prints, the way GNU programs print it: the
// program's name and version, then the copyright and licence lines, each
// line ending in a line feed.
QByteArray text(const char *program);

} // namespace ProgramVersion
