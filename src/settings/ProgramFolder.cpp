// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <future>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// Writes bytes to a new file at path and starts putting it on the disk
// without waiting; returns its descriptor, still open, or -1 with the reason
// in error.
int startWriting(const QString &path, const QByteArray &bytes, QString *error)
{
    const int fd = ::open(
        QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return -1;
    }
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *error = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            ::close(fd);
            return -1;
        }
        done += n;
    }
#ifdef SYNC_FILE_RANGE_WRITE
    // Every file's writing starts now, so the waits below overlap instead of
    // following one another (a disk sync each, a start that took a tenth of
    // a second on a busy disk).
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return fd;
}

// Waits until the file is on the disk and closes it; false with the reason
// in error when it is not.
bool finishWriting(int fd, QString *error)
{
    bool ok = ::fdatasync(fd) == 0 || errno == EINVAL || errno == EROFS;
    if (!ok)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    if (::close(fd) != 0 && ok && errno != EINTR) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        ok = false;
    }
    return ok;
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
    // The staging folder is only renamed once every file in it is whole on
    // the disk: the files themselves need no safe replacement of their own.
    std::vector<int> written;
    QString error;
    for (const QString &name : files) {
        QFile in(source.filePath(name));
        QByteArray bytes;
        if (in.open(QIODevice::ReadOnly)) {
            bytes = in.readAll();
            if (in.error() != QFileDevice::NoError)
                error = in.errorString();
        } else {
            error = in.errorString();
        }
        if (!error.isEmpty())
            break;
        const int fd = startWriting(staging.filePath(name), bytes, &error);
        if (fd < 0)
            break;
        written.push_back(fd);
    }
    for (const int fd : written) {
        QString reason;
        if (!finishWriting(fd, &reason) && error.isEmpty())
            error = reason;
    }
    if (!error.isEmpty()) {
        qWarning("The catalogue could not be copied to %s: %s", qUtf8Printable(to),
            qUtf8Printable(error));
        staging.removeRecursively();
        return;
    }
    if (!QDir().rename(staging.path(), to))
        staging.removeRecursively();
}

// The folder resolve() picks and the catalogue to seed it from (none for
// the program's own folder, which has its catalogue beside it). Creates the
// folder; seeds nothing.
struct Choice
{
    QString folder;
    QString seedFrom;
};

Choice choose(const QString &ownFolder, const QString &homeOverride, const QString &dataFolder,
    bool create = true)
{
    // An installed program's folder is shared and may be writable (a prefix
    // in the user's home): only the build folder keeps its files beside it.
    const QString installedCatalogue = QDir::cleanPath(
        ownFolder + QLatin1Char('/') + QLatin1String(ProgramFolder::InstalledCatalogue));
    const bool installed = QFileInfo(installedCatalogue).isDir();
    const QString shippedCatalogue
        = installed ? installedCatalogue : ownFolder + QStringLiteral("/scripts");

    QString folder;
    if (!homeOverride.isEmpty())
        folder = QDir(homeOverride).absolutePath();
    else if (!installed && isWritableFolder(ownFolder))
        return { ownFolder, QString() };
    else
        folder = dataFolder;
    if (create)
        QDir().mkpath(folder);
    return { folder, shippedCatalogue };
}

void seed(const Choice &choice)
{
    if (!choice.seedFrom.isEmpty())
        seedCatalogue(choice.seedFrom, choice.folder + QStringLiteral("/scripts"));
}

// The copy pathSeedingInBackground() started, if any.
std::shared_future<void> &backgroundSeeding()
{
    static std::shared_future<void> seeding;
    return seeding;
}

} // namespace

namespace ProgramFolder {

QString resolve(const QString &ownFolder, const QString &homeOverride, const QString &dataFolder)
{
    const Choice choice = choose(ownFolder, homeOverride, dataFolder);
    seed(choice);
    return choice.folder;
}

namespace {

// resolve() or resolveSeedingInBackground() with the running program's
// folder, QUILLMERE_HOME and the per-user data folder.
QString forThisProgram(QString (*choose)(const QString &, const QString &, const QString &))
{
    return choose(QCoreApplication::applicationDirPath(), qEnvironmentVariable("QUILLMERE_HOME"),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

} // namespace

QString path()
{
    static const QString resolved = forThisProgram(&resolve);
    return resolved;
}

QString pathIfMade()
{
    const Choice choice
        = choose(QCoreApplication::applicationDirPath(), qEnvironmentVariable("QUILLMERE_HOME"),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), false);
    return QFileInfo(choice.folder).isDir() ? choice.folder : QString();
}

QString resolveSeedingInBackground(
    const QString &ownFolder, const QString &homeOverride, const QString &dataFolder)
{
    const Choice choice = choose(ownFolder, homeOverride, dataFolder);
    if (!choice.seedFrom.isEmpty()) {
        backgroundSeeding() = std::async(std::launch::async, [choice] { seed(choice); }).share();
    }
    return choice.folder;
}

QString pathSeedingInBackground()
{
    return forThisProgram(&resolveSeedingInBackground);
}

void waitForCatalogue()
{
    if (backgroundSeeding().valid())
        backgroundSeeding().wait();
}

} // namespace ProgramFolder
