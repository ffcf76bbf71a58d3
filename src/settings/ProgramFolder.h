// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The folder that holds settings.dat, scripts and Cache.
namespace ProgramFolder {

// Where an installed program finds the catalogue it ships, relative to the
// folder holding the program (<prefix>/bin). The install rules put it there.
inline constexpr char InstalledCatalogue[] = "../share/quillmere/catalogue";

// Run from the build folder: the program's own folder when that is writable,
// else the per-user data folder, seeded once with the catalogue shipped beside
// the program. Installed (the shipped catalogue sits at InstalledCatalogue):
// always the per-user data folder, seeded once from there, so nothing is
// written beside the program. QUILLMERE_HOME, when set, names the folder
// instead. Decided once.
QString path();
// The folder path() would pick when it is there already, else empty; makes
// and seeds nothing, for a caller that only looks (shell completion).
QString pathIfMade();

// For the window: the folder path() would pick, but a catalogue to be copied
// into it is copied on a thread of its own, so a first start shows its
// window without waiting for the disk to take the copies. Call once, instead
// of path(), and waitForCatalogue() before reading or writing the scripts.
QString pathSeedingInBackground();
// resolve(), with the copy made as pathSeedingInBackground() makes it.
QString resolveSeedingInBackground(
    const QString &ownFolder, const QString &homeOverride, const QString &dataFolder);
// Returns once the copy pathSeedingInBackground() started is whole on the
// disk (at once when there was none).
void waitForCatalogue();

// The choice path() makes, from its inputs: ownFolder is the program's folder
// (with the shipped "scripts" inside, or InstalledCatalogue beside it),
// homeOverride the value of QUILLMERE_HOME, dataFolder the per-user data
// folder. Creates the folder it picks and seeds its scripts when it is not the
// program's own.
QString resolve(const QString &ownFolder, const QString &homeOverride, const QString &dataFolder);

} // namespace ProgramFolder
