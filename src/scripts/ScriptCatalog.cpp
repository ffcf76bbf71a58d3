/*
 * Turns the script files of one kind into the entries shown in a list. ListScripts takes the
 * sorted names from ScriptFileNames, reads each file into a clsXml and adds one entry for a single
 * script or one per sub for a group. The key stored with an entry leads back to its file, so the
 * name checks here and the key format have to stay in step.
 */
#include "scripts/ScriptCatalog.h"

#include "scripts/clsXml.h"
#include "scripts/modBufferFile.h"
#include "settings/ProgramFolder.h"

#include <QDir>
#include <QSet>

#include <algorithm>

QStringList ScriptFileNames(const QString &folder, const QString &ScriptType)
{
    static const QString extension = QStringLiteral(".xml");
    QStringList names;
    // Hidden files are included, and a missing folder simply yields no names. Sorting is left to
    // the comparison below.
    const QStringList all = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString &name : all) {
        // The length test stops the prefix and the extension from sharing characters of a short
        // name.
        if (name.size() >= ScriptType.size() + extension.size()
            && name.startsWith(ScriptType, Qt::CaseInsensitive)
            && name.endsWith(extension, Qt::CaseInsensitive))
            names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

bool IsSafeScriptFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c == QLatin1Char('|') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

bool IsBlogName(const QString &name)
{
    static const QString letters = QStringLiteral("blog");
    const QString lower = name.toLower();
    qsizetype at = 0;
    for (const QChar c : letters) {
        // Other characters may lie between the letters, so "My Big Log" matches too: b at 3, l at
        // 7, o at 8, g at 9.
        at = lower.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

QVector<ScriptEntry> ListScripts(
    const QString &ScriptType, bool bNoCheck, bool bHideBlogs, bool bRemoveList)
{
    QVector<ScriptEntry> entries;
    QSet<QString> keys;
    const auto add = [&](const QString &text, const QString &key, bool checked) {
        // Two subs of the same name in one file would share a key, so the later one is dropped.
        if (keys.contains(key))
            return;
        keys.insert(key);
        entries.append(ScriptEntry { text, key, checked });
    };

    const QString folder = ProgramFolder::scriptsPath();
    for (const QString &fileName : ScriptFileNames(folder, ScriptType)) {
        // "|" separates the file name from a sub name in keys, so a file
        // whose name holds it could never be found again.
        if (fileName.contains(QLatin1Char('|')))
            continue;
        clsXml reader;
        reader.buffer = BufferFile(folder + QLatin1Char('/') + fileName);
        if (reader.GetParameter(QStringLiteral("script")).isEmpty())
            continue;

        // Without a sub the file is a single script, and its key is the bare file name.
        if (reader.GetParameter(QStringLiteral("sub")).isEmpty()) {
            const QString name = reader.GetParameter(QStringLiteral("name"));
            if (name.isEmpty())
                continue;
            if (bHideBlogs && IsBlogName(name))
                continue;
            // The remove list starts unchecked, so nothing is selected for deletion until the user
            // ticks it.
            add(name, fileName, !(bNoCheck || bRemoveList));
            continue;
        }

        // The loop ends on the first empty result, so it depends on each call with true moving on
        // to the next sub. Neither bHideBlogs nor bRemoveList affects these entries.
        for (;;) {
            clsXml sub;
            sub.buffer = reader.GetParameter(QStringLiteral("sub"), true);
            if (sub.buffer.isEmpty())
                break;
            const QString name = sub.GetParameter(QStringLiteral("name"));
            if (!name.isEmpty())
                add(name, fileName + QLatin1Char('|') + name, !bNoCheck);
        }
    }
    return entries;
}
