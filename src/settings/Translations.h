// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

// The program's texts in the user's language. Translation files are named
// <name>_<language>.qm: "quillmere" for the window, "quillmere-submit" for the
// engines and the command line, which the window shows too.
namespace Translations {

// Where an installed program finds its translation files, relative to the
// folder holding the program (<prefix>/bin). Run from the build folder they
// sit in "translations" beside the program.
inline constexpr char InstalledFolder[] = "../share/quillmere/translations";

// Installs the translations of `names` for the first of the user's languages
// that has them, and Qt's own (standard buttons, command-line help) for that
// language. Nothing is installed when the user's language has none of ours, so
// the program never shows our English beside Qt's German. Returns the language
// chosen (e.g. "de"), or an empty string for English. `from` names the
// folder to read instead of folder() (tests read the build's).
QString install(const QStringList &names, const QString &from = {});

// The folder install() reads, from the folder holding the program.
QString folder(const QString &programFolder);

} // namespace Translations
