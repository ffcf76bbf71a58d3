#include "settings/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// Copies the shipped scripts into a program folder elsewhere, once: a
// folder that has a scripts folder already is left as it is.
void seedCatalogue(const QString &from, const QString &to)
{
    QDir target(to);
    if (target.exists())
        return;
    target.mkpath(QStringLiteral("."));
    const QDir source(from);
    const auto files = source.entryList(QDir::Files);
    for (const QString &name : files)
        QFile::copy(source.filePath(name), target.filePath(name));
}

QString useFolder(const QString &ownFolder, const QString &folder)
{
    QDir().mkpath(folder);
    seedCatalogue(ownFolder + QStringLiteral("/scripts"), folder + QStringLiteral("/scripts"));
    return folder;
}

} // namespace

namespace ProgramFolder {

QString resolve(const QString &ownFolder, const QString &homeOverride, const QString &dataFolder)
{
    if (!homeOverride.isEmpty())
        return useFolder(ownFolder, QDir(homeOverride).absolutePath());
    if (isWritableFolder(ownFolder))
        return ownFolder;
    return useFolder(ownFolder, dataFolder);
}

QString path()
{
    static const QString resolved = resolve(QCoreApplication::applicationDirPath(),
        qEnvironmentVariable("QUILLMERE_HOME"),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return resolved;
}

} // namespace ProgramFolder
