#include "settings/modGetValue.h"

#include "settings/ProgramFolder.h"
#include "settings/lib_ini.h"

#include <QMap>
#include <limits>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kMru = QStringLiteral("mru");
constexpr int kMaxTimeoutSeconds = std::numeric_limits<int>::max() / 1000;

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

} // namespace

QString SettingsPath()
{
    return ProgramFolder::filePath(QStringLiteral("settings.dat"));
}

QString GetValue(const QString &key, const QString &section)
{
    return ReadIni(sectionOrDefault(section), key, SettingsPath());
}

void SetValue(const QString &key, const QString &value, const QString &section)
{
    WriteIni(sectionOrDefault(section), key, value, SettingsPath());
}

void AddRecent(const QString &section, const QString &value)
{
    const QString file = SettingsPath();
    const auto entries = ReadIniSection(section, file);
    const qint64 count = recentCount(entries);
    const QMap<int, QString> numbered = numberedEntries(entries, int(count));
    QList<QPair<QString, QString>> writes;
    for (auto it = numbered.cbegin(); it != numbered.cend(); ++it) {
        if (!it.value().isEmpty() && it.value().compare(value, Qt::CaseInsensitive) == 0)
            writes.append({ QString::number(it.key()), QString() });
    }
    const QString next = QString::number(count + 1);
    writes.append({ kMru, next });
    writes.append({ next, value });
    WriteIniValues(section, writes, file);
}

QStringList RecentEntries(const QString &section)
{
    const auto entries = ReadIniSection(section, SettingsPath());
    const QMap<int, QString> numbered = numberedEntries(entries, recentCount(entries));
    QStringList recent;
    for (auto it = numbered.cend(); it != numbered.cbegin();) {
        --it;
        if (!it.value().isEmpty())
            recent.append(it.value());
    }
    return recent;
}

int TimeoutSeconds()
{
    bool ok = false;
    const int seconds = GetValue(QStringLiteral("Timeout")).toInt(&ok);
    return ok && seconds > 0 && seconds <= kMaxTimeoutSeconds ? seconds : kDefaultTimeoutSeconds;
}

QString UpdateServer()
{
    const QString host = GetValue(QStringLiteral("UpdateServer")).trimmed();
    return host.isEmpty() ? QString::fromLatin1(kDefaultUpdateServer) : host;
}
