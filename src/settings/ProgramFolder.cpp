#include "settings/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString &overrideFolder()
{
    static QString folder;
    return folder;
}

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

QString resolve()
{
    const QString own = QCoreApplication::applicationDirPath();
    const QString env = qEnvironmentVariable("QUILLMERE_HOME");
    if (!env.isEmpty()) {
        const QString folder = QDir(env).absolutePath();
        QDir().mkpath(folder);
        seedCatalogue(own + QStringLiteral("/scripts"), folder + QStringLiteral("/scripts"));
        return folder;
    }
    if (isWritableFolder(own))
        return own;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    seedCatalogue(own + QStringLiteral("/scripts"), data + QStringLiteral("/scripts"));
    return data;
}

} // namespace

namespace ProgramFolder {

QString path()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    static const QString resolved = resolve();
    return resolved;
}

QString filePath(const QString &name)
{
    return path() + QLatin1Char('/') + name;
}

QString scriptsPath()
{
    return filePath(QStringLiteral("scripts"));
}

QString cachePath()
{
    return filePath(QStringLiteral("Cache"));
}

void setOverride(const QString &folder)
{
    overrideFolder() = folder;
}

} // namespace ProgramFolder
