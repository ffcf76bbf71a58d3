// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/TextFile.h"

#include "text/SingleByteCodec.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

WriteFailureHook &failureHook()
{
    static WriteFailureHook hook;
    return hook;
}

// Qt's own message, or the system's when Qt has none: a write cut short by a
// full disk leaves Qt without one.
QString reasonOf(const QFileDevice &file, int code)
{
    const QString reason = file.errorString();
    if (code != 0 && (reason.isEmpty() || reason == QLatin1String("Unknown error")))
        return QString::fromLocal8Bit(std::strerror(code));
    return reason;
}

bool fail(QSaveFile &file, QString *error, const QString &reason)
{
    if (error)
        *error = reason.isEmpty() ? QStringLiteral("Unknown error") : reason;
    if (file.isOpen())
        file.cancelWriting();
    return false;
}

} // namespace

QString readTextFile(const QString &path)
{
    return SingleByteCodec::decode(readFileBytes(path));
}

QByteArray readFileBytes(const QString &path)
{
    // Plain system calls: a run reads a script per directory, and QFile
    // spends three more calls on each. Opened without waiting, and read only
    // when it is a regular file: a pipe or device named like a script would
    // otherwise block the program for ever.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray bytes;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // One byte more than the size, so a single read that comes back short
        // has reached the end; a file that grew meanwhile is read on.
        qsizetype capacity = qsizetype(info.st_size) + 1;
        qsizetype used = 0;
        for (;;) {
            bytes.resize(capacity);
            const ssize_t got = ::read(fd, bytes.data() + used, size_t(capacity - used));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            used += got;
            if (used < capacity)
                break;
            capacity *= 2;
        }
        bytes.truncate(used);
    }
    ::close(fd);
    return bytes;
}

bool writeTextFile(const QString &path, const QString &text, QString *error)
{
    return writeFileBytes(path, SingleByteCodec::encode(text), error);
}

bool writeFileBytes(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(file, error, reasonOf(file, errno));

    if (const WriteFailureHook &hook = failureHook()) {
        const QString reason = hook(path);
        if (!reason.isEmpty()) {
            file.write(bytes.left(bytes.size() / 2));
            file.flush();
            return fail(file, error, reason);
        }
    }

    // The flush is checked here because commit() flushes without looking:
    // on a full disk it renamed an empty file over the old one (Qt 6.4).
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(file, error, reasonOf(file, errno));
    // commit() syncs too but ignores the result, and a disk that delays its
    // allocation only reports that it is full here.
    if (::fsync(file.handle()) != 0) {
        const int code = errno;
        // EINVAL and EROFS: a file that cannot be synced (a pipe, a special file).
        if (code != EINVAL && code != EROFS)
            return fail(file, error, QString::fromLocal8Bit(std::strerror(code)));
    }
    errno = 0;
    if (!file.commit()) {
        if (error)
            *error = reasonOf(file, errno);
        return false;
    }
    return true;
}

void setWriteFailureHookForTesting(WriteFailureHook hook)
{
    failureHook() = std::move(hook);
}
