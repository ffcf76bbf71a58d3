#pragma once

#include <QString>

// The folder that holds settings.dat, scripts and Cache. It is the program's
// own folder when that is writable, else the per-user data folder, seeded
// once with the catalogue shipped beside the program. QUILLMERE_HOME, or an
// override set by tests, takes precedence.
namespace ProgramFolder {

QString path();
// path() + "/" + name
QString filePath(const QString &name);
QString scriptsPath();
QString cachePath();
// Tests point every file operation at a temporary folder; empty clears it.
void setOverride(const QString &folder);

} // namespace ProgramFolder
