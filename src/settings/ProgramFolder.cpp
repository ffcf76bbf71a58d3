#include "settings/ProgramFolder.h"

#include "text/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// Copies the shipped scripts into a program folder elsewhere, once: a
// folder that has a scripts folder already is left as it is. The copies go to
// a folder beside it that takes its name only once every file is there whole,
// so a full disk leaves no half catalogue that would never be completed.
void seedCatalogue(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to))
        return;
    QDir staging(to + QStringLiteral(".seeding"));
    staging.removeRecursively();
    if (!staging.mkpath(QStringLiteral(".")))
        return;
    const QDir source(from);
    const auto files = source.entryList(QDir::Files);
    for (const QString &name : files) {
        QFile in(source.filePath(name));
        QString error;
        QByteArray bytes;
        if (in.open(QIODevice::ReadOnly)) {
            bytes = in.readAll();
            if (in.error() != QFileDevice::NoError)
                error = in.errorString();
        } else {
            error = in.errorString();
        }
        if (error.isEmpty())
            writeFileBytes(staging.filePath(name), bytes, &error);
        if (!error.isEmpty()) {
            qWarning("The catalogue could not be copied to %s: %s", qUtf8Printable(to),
                qUtf8Printable(error));
            staging.removeRecursively();
            return;
        }
    }
    if (!QDir().rename(staging.path(), to))
        staging.removeRecursively();
}

QString useFolder(const QString &shippedCatalogue, const QString &folder)
{
    QDir().mkpath(folder);
    seedCatalogue(shippedCatalogue, folder + QStringLiteral("/scripts"));
    return folder;
}

} // namespace

namespace ProgramFolder {

QString resolve(const QString &ownFolder, const QString &homeOverride, const QString &dataFolder)
{
    // An installed program's folder is shared and may be writable (a prefix
    // in the user's home): only the build folder keeps its files beside it.
    const QString installedCatalogue
        = QDir::cleanPath(ownFolder + QLatin1Char('/') + QLatin1String(InstalledCatalogue));
    const bool installed = QFileInfo(installedCatalogue).isDir();
    const QString shippedCatalogue
        = installed ? installedCatalogue : ownFolder + QStringLiteral("/scripts");

    if (!homeOverride.isEmpty())
        return useFolder(shippedCatalogue, QDir(homeOverride).absolutePath());
    if (!installed && isWritableFolder(ownFolder))
        return ownFolder;
    return useFolder(shippedCatalogue, dataFolder);
}

QString path()
{
    static const QString resolved
        = resolve(QCoreApplication::applicationDirPath(), qEnvironmentVariable("QUILLMERE_HOME"),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return resolved;
}

} // namespace ProgramFolder
