// A settings file, however malformed: reading, writing and the recent list.
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// Overwrites one settings file with the raw input, runs the reads over it, then adds a feed and
// sets a name, trapping if that name does not read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so one folder serves the whole run.
    static QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("settings.dat")));
    {
        // Leaving this block destroys the QFile, which flushes and closes it before the calls
        // below run.
        QFile file(settings.filePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    settings.value(QStringLiteral("Email"));
    settings.recentFeeds();
    settings.timeoutSeconds();
    settings.updateServer();
    readIniSection(QStringLiteral("Feeds"), settings.filePath());
    settings.addRecentFeed(QStringLiteral("http://example.org/feed.xml"));
    settings.setValue(QStringLiteral("Name"), QStringLiteral("A"));
    if (settings.value(QStringLiteral("Name")) != QStringLiteral("A"))
        __builtin_trap(); // a written value must read back
    return 0;
}
