#pragma once

#include <QString>

// The folder that holds settings.dat, scripts and Cache.
namespace ProgramFolder {

// The program's own folder when that is writable, else the per-user data
// folder, seeded once with the catalogue shipped beside the program.
// QUILLMERE_HOME, when set, names the folder instead. Decided once.
QString path();

// The choice path() makes, from its inputs: ownFolder is the program's folder
// (with the shipped "scripts" inside), homeOverride the value of
// QUILLMERE_HOME, dataFolder the per-user data folder. Creates the folder it
// picks and seeds its scripts when it is not the program's own.
QString resolve(const QString &ownFolder, const QString &homeOverride, const QString &dataFolder);

} // namespace ProgramFolder
