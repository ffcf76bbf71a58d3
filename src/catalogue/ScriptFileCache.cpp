// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/ScriptFileCache.h"

#include "text/TextFile.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

#include <sys/stat.h>
#include <time.h>

namespace {

// What tells one state of a file from another without reading it. A file
// replaced through a rename is a new inode; one written in place or whose
// permissions changed has new times.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    timespec changed {};

    friend bool operator==(const FileIdentity &a, const FileIdentity &b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size
            && a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec
            && a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
    }
};

FileIdentity identityOf(const struct stat &info)
{
    return { info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim };
}

struct CachedScript
{
    FileIdentity identity;
    DirectoryScript script;
};

// A catalogue holds a few thousand scripts; a folder swapped for another
// many times over does not make the cache grow without end.
constexpr qsizetype kMostScripts = 50000;

QMutex g_lock;
std::function<qint64()> g_clockForTesting;

bool settled(const FileIdentity &identity)
{
    timespec now {};
    if (g_clockForTesting)
        now.tv_sec = time_t(g_clockForTesting());
    else if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    return isSettledFile(identity.modified, identity.changed, now);
}

QHash<QString, CachedScript> &cache()
{
    static QHash<QString, CachedScript> scripts;
    return scripts;
}

QString cacheKey(const QString &path, ScriptKind kind)
{
    return (kind == ScriptKind::Manual ? QLatin1Char('m') : QLatin1Char('a')) + path;
}

} // namespace

std::optional<DirectoryScript> readScriptFile(const QString &path, ScriptKind kind)
{
    const QString key = cacheKey(path, kind);
    struct stat info;
    const bool known = ::stat(QFile::encodeName(path).constData(), &info) == 0;
    if (known && S_ISREG(info.st_mode)) {
        const QMutexLocker locker(&g_lock);
        const auto found = cache().constFind(key);
        if (found != cache().constEnd() && found->identity == identityOf(info))
            return found->script;
    }

    const QByteArray bytes = readFileBytes(path);
    if (bytes.isEmpty())
        return std::nullopt;
    DirectoryScript script = DirectoryScript::readFile(bytes, kind);
    // Kept under the times seen before the read: a file changed meanwhile
    // shows other times next time, and is read again then.
    if (known && S_ISREG(info.st_mode) && bytes.size() == info.st_size) {
        const QMutexLocker locker(&g_lock);
        if (!settled(identityOf(info))) {
            cache().remove(key);
            return script;
        }
        if (cache().size() >= kMostScripts)
            cache().clear();
        cache().insert(key, CachedScript { identityOf(info), script });
    }
    return script;
}

bool isSettledFile(const timespec &modified, const timespec &changed, const timespec &now)
{
    // A file system that keeps whole seconds can give a change made right
    // after a read the times the read saw: such a file is trusted once it is
    // a few seconds old. One that keeps finer times stamps them from the
    // kernel's coarse clock, which moves at least every 10 ms, so a tenth of
    // a second is past any change that could share the read's times. A
    // file whose times both fall on a whole second is taken for the first
    // kind.
    const bool fineTimes = modified.tv_nsec != 0 || changed.tv_nsec != 0;
    const qint64 settleNs = fineTimes ? 100'000'000 : 3'000'000'000;
    const auto ns = [](const timespec &t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return std::max(ns(modified), ns(changed)) + settleNs < ns(now);
}

void setScriptFileClockForTesting(std::function<qint64()> nowSeconds)
{
    const QMutexLocker locker(&g_lock);
    g_clockForTesting = std::move(nowSeconds);
}
