// A settings file, however malformed: reading, writing and the recent list.
#include "settings/ProgramFolder.h"
#include "settings/lib_ini.h"
#include "settings/modGetValue.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    ProgramFolder::setOverride(dir.path());
    {
        QFile file(SettingsPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    GetValue(QStringLiteral("Email"));
    RecentEntries(QStringLiteral("Feeds"));
    AddRecent(QStringLiteral("Feeds"), QStringLiteral("http://example.org/feed.xml"));
    SetValue(QStringLiteral("Name"), QStringLiteral("A"));
    if (GetValue(QStringLiteral("Name")) != QStringLiteral("A"))
        __builtin_trap(); // a written value must read back
    return 0;
}
