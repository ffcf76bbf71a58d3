#pragma once

#include <QString>

// Writes a new single script into the scripts folder, replacing one of the
// same file name. The file is "automatic_" or "manual_" + DirectoryName +
// ".xml", lower-cased, spaces turned into "_". Returns false when nothing was
// stored (a name that cannot be a plain file name, or a write failure).
bool SaveNewScript(
    bool bAutomatic, const QString &DirectoryName, const QString &Location, const QString &Post);

// The file name SaveNewScript stores the script under.
QString NewScriptFileName(bool bAutomatic, const QString &DirectoryName);
