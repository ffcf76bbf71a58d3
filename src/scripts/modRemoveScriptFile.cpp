/*
 * Deletes one script file after checking that its key is a plain file name.
 */
#include "scripts/modRemoveScripts.h"

#include "scripts/ScriptCatalog.h"
#include "settings/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

bool RemoveScriptFile(const QString &key)
{
    if (!IsSafeScriptFileName(key))
        return false;
    const QString path = ProgramFolder::scriptsPath() + QLatin1Char('/') + key;
    const QFileInfo info(path);
    // isFile follows links, so isSymLink keeps a dangling link removable.
    if (!info.isFile() && !info.isSymLink())
        return false;
    return QFile::remove(path);
}
