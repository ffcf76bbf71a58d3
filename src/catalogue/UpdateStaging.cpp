// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/UpdateStaging.h"

#include "catalogue/ScriptCatalogue.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hidden, and no script name, so neither the lists nor an update file ever
// take it for a script.
const QString kStagingFolder = QStringLiteral(".update-staging");
// Written whole into the staging folder once every script is on the disk.
const QString kReadyMark = QStringLiteral(".ready");
const QByteArray kReadyMarkText = "Every script here is written; they go into place together.\n";

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// The update lock of a scripts folder: a lock on the folder itself, which
// the system lets go however the process ends, so a killed update never
// leaves a lock behind that keeps the next one out.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder)
        : m_fd(::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            m_error = errno;
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    bool isHeld() const { return m_fd >= 0; }
    QString why() const
    {
        return m_error == EWOULDBLOCK
            ? QStringLiteral("Another update is writing to this folder right now")
            : systemError(m_error);
    }

private:
    int m_fd = -1;
    int m_error = 0;
};

// Renames are only as lasting as the folder that records them; without this
// a power cut could undo the moves in another order than they were made.
void syncFolder(const QString &folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

QString stagingPath(const QString &scriptsFolder)
{
    return scriptsFolder + QLatin1Char('/') + kStagingFolder;
}

bool moveIntoPlace(const QString &scriptsFolder, const QString &fileName, int *errorCode)
{
    const QByteArray from = nativePath(stagingPath(scriptsFolder) + QLatin1Char('/') + fileName);
    const QByteArray to = nativePath(scriptsFolder + QLatin1Char('/') + fileName);
    if (::rename(from.constData(), to.constData()) == 0)
        return true;
    *errorCode = errno;
    return false;
}

// The mark goes first: from then on a kill leaves a staging folder that the
// next start drops rather than one it would complete.
void removeStaging(const QString &scriptsFolder)
{
    const QString staging = stagingPath(scriptsFolder);
    const QFileInfo info(staging);
    if (info.isSymLink()) {
        // Never followed: what it points to is not ours.
        QFile::remove(staging);
        return;
    }
    if (!info.isDir())
        return;
    QFile::remove(staging + QLatin1Char('/') + kReadyMark);
    QDir(staging).removeRecursively();
}

// What a write killed halfway leaves beside a script: the script's name, a
// dot and six random letters. A name a user gives a copy ("manual_x.xml.backup")
// is all lower case; the random part nearly never is, and one left over then
// is merely not tidied.
bool isStrayTemporaryFile(const QString &name)
{
    constexpr int kRandomLetters = 6;
    if (name.size() <= kRandomLetters + 1
        || name.at(name.size() - kRandomLetters - 1) != QLatin1Char('.'))
        return false;
    const QStringView random = QStringView(name).right(kRandomLetters);
    bool upper = false;
    for (const QChar c : random) {
        const bool isUpper = c >= QLatin1Char('A') && c <= QLatin1Char('Z');
        const bool isLower = c >= QLatin1Char('a') && c <= QLatin1Char('z');
        if (!isUpper && !isLower)
            return false;
        upper = upper || isUpper;
    }
    return upper && ScriptCatalogue::isScriptFileName(name.chopped(kRandomLetters + 1));
}

void removeStrayTemporaryFiles(const QString &scriptsFolder)
{
    // Read by name alone: this runs at every start, and a listing that
    // looks up what each of thousands of scripts is costs more than the
    // rare stray file. Only a name of that form is looked at more closely.
    DIR *dir = ::opendir(QFile::encodeName(scriptsFolder).constData());
    if (!dir)
        return;
    QStringList strays;
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!isStrayTemporaryFile(name))
            continue;
        const QString path = scriptsFolder + QLatin1Char('/') + name;
        if (!QFileInfo(path).isDir())
            strays.append(path);
    }
    ::closedir(dir);
    for (const QString &path : std::as_const(strays))
        QFile::remove(path);
}

// With the folder's lock held.
void finishLocked(const QString &scriptsFolder)
{
    const QString staging = stagingPath(scriptsFolder);
    const QFileInfo info(staging);
    if (info.isDir() && !info.isSymLink()
        && QFileInfo(staging + QLatin1Char('/') + kReadyMark).isFile()) {
        // Every script of the update was on the disk: the rest of them go in.
        const QStringList names = QDir(staging).entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : names) {
            int errorCode = 0;
            if (ScriptCatalogue::isScriptFileName(name))
                moveIntoPlace(scriptsFolder, name, &errorCode);
        }
        syncFolder(scriptsFolder);
    }
    removeStaging(scriptsFolder);
    removeStrayTemporaryFiles(scriptsFolder);
}

} // namespace

StagingResult placeScriptsTogether(
    const QString &scriptsFolder, const QVector<StagedScript> &scripts)
{
    StagingResult result;
    const auto noneOfThem = [&](const QString &why) {
        result.placed.clear();
        result.unplaced.clear();
        for (const StagedScript &script : scripts)
            result.unplaced.append(script.fileName);
        result.firstError = why;
        return result;
    };
    if (scripts.isEmpty())
        return result;

    QDir().mkpath(scriptsFolder);
    const FolderLock lock(scriptsFolder);
    if (!lock.isHeld())
        return noneOfThem(lock.why());
    // An update interrupted earlier comes first, so this one starts clean.
    finishLocked(scriptsFolder);

    const QString staging = stagingPath(scriptsFolder);
    if (::mkdir(nativePath(staging).constData(), 0777) != 0)
        return noneOfThem(systemError(errno));
    for (const StagedScript &script : scripts) {
        QString error;
        if (!ScriptCatalogue::isScriptFileName(script.fileName)) {
            removeStaging(scriptsFolder);
            return noneOfThem(QStringLiteral("Not a script name: ") + script.fileName);
        }
        if (!writeFileBytes(staging + QLatin1Char('/') + script.fileName, script.bytes, &error)) {
            removeStaging(scriptsFolder);
            return noneOfThem(error);
        }
    }
    syncFolder(staging);
    QString error;
    if (!writeFileBytes(staging + QLatin1Char('/') + kReadyMark, kReadyMarkText, &error)) {
        removeStaging(scriptsFolder);
        return noneOfThem(error);
    }
    syncFolder(staging);

    for (const StagedScript &script : scripts) {
        int errorCode = 0;
        if (moveIntoPlace(scriptsFolder, script.fileName, &errorCode)) {
            result.placed.append(script.fileName);
        } else {
            if (result.unplaced.isEmpty())
                result.firstError = systemError(errorCode);
            result.unplaced.append(script.fileName);
        }
    }
    syncFolder(scriptsFolder);
    removeStaging(scriptsFolder);
    return result;
}

void finishInterruptedUpdate(const QString &scriptsFolder)
{
    if (!QFileInfo(scriptsFolder).isDir())
        return;
    const FolderLock lock(scriptsFolder);
    if (lock.isHeld())
        finishLocked(scriptsFolder);
}
