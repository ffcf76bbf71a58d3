// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/Settings.h"

#include "settings/IniFile.h"

#include <QLockFile>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kFeeds = QStringLiteral("Feeds");
const QString kMru = QStringLiteral("mru");
constexpr int kMaxTimeoutSeconds = Settings::MaxTimeoutSeconds;
static_assert(kMaxTimeoutSeconds == std::numeric_limits<int>::max() / 1000);

// The window and several command-line runs may store at once, and every
// store reads the file before it writes it whole: one at a time, or a
// store made meanwhile is lost. A writer that died leaves a lock its
// process no longer holds, which the next one takes over.
constexpr int kLockWaitMs = 10000;

bool lockForWriting(QLockFile &lock, const QString &filePath, QString *error)
{
    if (lock.tryLock(kLockWaitMs))
        return true;
    // A lock that cannot even be made (a folder that cannot be written) is
    // no contest: the write itself then fails and says why.
    if (lock.error() != QLockFile::LockFailedError)
        return true;
    *error = QStringLiteral("another Quillmere kept %1 locked for %2 seconds")
                 .arg(filePath)
                 .arg(kLockWaitMs / 1000);
    return false;
}

// A whole number of seconds from 1 to kMaxTimeoutSeconds, else fallback.
int secondsOr(const QString &text, int fallback)
{
    bool ok = false;
    const int seconds = text.toInt(&ok);
    return ok && seconds > 0 && seconds <= kMaxTimeoutSeconds ? seconds : fallback;
}

QString sectionOrDefault(const QString &section)
{
    return section.isEmpty() ? kSettings : section;
}

// A count that is missing, not a number, negative or too large for an int
// counts as 0.
int recentCount(const QList<QPair<QString, QString>> &entries)
{
    for (const auto &entry : entries) {
        if (entry.first.compare(kMru, Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int count = entry.second.toInt(&ok);
        return ok && count > 0 ? count : 0;
    }
    return 0;
}

// The numbered entries 1..count that are present in the section, by number.
// Working from the keys actually present keeps a huge "mru" from turning into
// billions of look-ups; a missing entry reads empty anyway.
QMap<int, QString> numberedEntries(const QList<QPair<QString, QString>> &entries, int count)
{
    QMap<int, QString> numbered;
    for (const auto &entry : entries) {
        bool ok = false;
        const int number = entry.first.toInt(&ok);
        // "01" or "+1" are other keys than "1" for the profile functions.
        if (ok && number >= 1 && number <= count && QString::number(number) == entry.first)
            numbered.insert(number, entry.second);
    }
    return numbered;
}

// Two addresses are one feed when they differ only in letter case.
QString feedKey(const QString &address)
{
    return address.toCaseFolded();
}

// The recent feeds of numbered, oldest first, each once. Files written before
// an address used again moved to the end hold emptied entries and, edited by
// hand, repeats: a repeated address counts where it was used last.
QStringList recentFeedList(const QMap<int, QString> &numbered)
{
    QStringList newestFirst;
    QSet<QString> seen;
    for (auto it = numbered.cend(); it != numbered.cbegin();) {
        --it;
        if (!it.value().isEmpty() && !seen.contains(feedKey(it.value()))) {
            seen.insert(feedKey(it.value()));
            newestFirst.append(it.value());
        }
    }
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

} // namespace

Settings::Settings(const QString &filePath)
    : m_filePath(filePath)
{ }

QString Settings::value(const QString &key, const QString &section) const
{
    return readIniValue(sectionOrDefault(section), key, m_filePath);
}

template <typename Sections> bool Settings::storeLocked(const Sections &sections)
{
    m_writeError.clear();
    QLockFile lock(m_filePath + QStringLiteral(".lock"));
    if (!lockForWriting(lock, m_filePath, &m_writeError))
        return false;
    // Worked out under the lock: what is stored may depend on what the file holds.
    return writeIniSections(sections(), m_filePath, &m_writeError) != 0;
}

bool Settings::setValue(const QString &key, const QString &value, const QString &section)
{
    return storeLocked([&] {
        return QList<IniSectionValues> { { sectionOrDefault(section), { { key, value } } } };
    });
}

bool Settings::addRecentFeed(const QString &address)
{
    return storeLocked([&] { return QList<IniSectionValues> { recentFeedWrites(address) }; });
}

bool Settings::storeSubmissionDetails(
    const QList<QPair<QString, QString>> &values, const QString &recentFeed)
{
    return storeLocked([&] {
        return QList<IniSectionValues> { { kSettings, values }, recentFeedWrites(recentFeed) };
    });
}

IniSectionValues Settings::recentFeedWrites(const QString &address) const
{
    const auto entries = readIniSection(kFeeds, m_filePath);
    const QMap<int, QString> numbered = numberedEntries(entries, recentCount(entries));
    QStringList recent = recentFeedList(numbered);
    // What the file reads back is trimmed; matching on that keeps the address once.
    const QString stored = address.trimmed();
    recent.removeIf([&](const QString &older) { return feedKey(older) == feedKey(stored); });
    if (!stored.isEmpty())
        recent.append(stored);

    IniSectionValues writes { kFeeds, { { kMru, QString::number(recent.size()) } } };
    for (qsizetype i = 0; i < recent.size(); ++i)
        writes.values.append({ QString::number(i + 1), recent[i] });
    // Numbers past the new count held emptied or repeated entries; keys past
    // the old count were never entries and are left as they are.
    for (auto it = numbered.upperBound(int(recent.size())); it != numbered.cend(); ++it)
        writes.removedKeys.append(QString::number(it.key()));
    return writes;
}

QStringList Settings::recentFeeds() const
{
    const auto entries = readIniSection(kFeeds, m_filePath);
    QStringList recent = recentFeedList(numberedEntries(entries, recentCount(entries)));
    std::reverse(recent.begin(), recent.end());
    return recent;
}

int Settings::timeoutSeconds() const
{
    return secondsOr(value(SettingsKey::Timeout), DefaultTimeoutSeconds);
}

int Settings::connections() const
{
    bool ok = false;
    const int count = value(SettingsKey::Connections).toInt(&ok);
    return ok && count >= 1 && count <= MaxConnections ? count : DefaultConnections;
}

int Settings::historyDays() const
{
    bool ok = false;
    const int days = value(SettingsKey::HistoryDays).toInt(&ok);
    return ok && days >= 1 ? days : DefaultHistoryDays;
}

int Settings::deadlineSeconds() const
{
    return secondsOr(value(SettingsKey::Deadline), DefaultDeadlineSeconds);
}

HttpTimeouts Settings::httpTimeouts() const
{
    HttpTimeouts timeouts;
    timeouts.idleMs = timeoutSeconds() * 1000;
    timeouts.deadlineMs = deadlineSeconds() * 1000;
    return timeouts;
}

QString Settings::updateServer() const
{
    const QString host = value(SettingsKey::UpdateServer).trimmed();
    return host.isEmpty() ? QString::fromLatin1(DefaultUpdateServer) : host;
}
