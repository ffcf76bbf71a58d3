#include "scripts/modSaveNewScript.h"

#include "net/Codec.h"
#include "net/modSaveBuffer.h"
#include "scripts/ScriptCatalog.h"
#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

QString NewScriptFileName(bool bAutomatic, const QString &DirectoryName)
{
    QString fileName = (bAutomatic ? QStringLiteral("automatic_") : QStringLiteral("manual_"))
        + DirectoryName + QStringLiteral(".xml");
    return fileName.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool SaveNewScript(
    bool bAutomatic, const QString &DirectoryName, const QString &Location, const QString &Post)
{
    static const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("<script>") + crlf + QStringLiteral("    <name>") + DirectoryName
        + QStringLiteral("</name>") + crlf + QStringLiteral("    <location>") + Location
        + QStringLiteral("</location>") + crlf;
    if (!bAutomatic)
        text += QStringLiteral("    <post>") + Post + QStringLiteral("</post>") + crlf;
    text += QStringLiteral("</script>") + crlf;

    // A name holding a path separator would write outside the catalogue.
    const QString fileName = NewScriptFileName(bAutomatic, DirectoryName);
    if (!IsSafeScriptFileName(fileName))
        return false;

    // The user is told the script was added, so a missing folder is created
    // rather than losing the script.
    const QString folder = ProgramFolder::scriptsPath();
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + fileName;
    SaveBuffer(text, path);
    const QFileInfo written(path);
    return written.isFile() && written.size() == Codec::encode(text).size();
}
