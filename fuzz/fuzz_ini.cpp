// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A settings file, however malformed, and a value written into it: what is
// written reads back the same, and every other section and key reads as it
// did before. Then the settings object's reads and the recent-feeds list.
// Input: section NUL key NUL value NUL file.
#include "FuzzInput.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QString blanksTrimmed(QString text)
{
    while (text.startsWith(QLatin1Char(' ')) || text.startsWith(QLatin1Char('\t')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char(' ')) || text.endsWith(QLatin1Char('\t')))
        text.chop(1);
    return text;
}

// A name or value as the writer puts it on its line.
QString trimBlanks(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return blanksTrimmed(text);
}

// The section names the file's header lines give, as the reader sees them.
QStringList sectionNames(const QString &file)
{
    QStringList names;
    for (QString line : file.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line = blanksTrimmed(line);
        if (!line.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype close = line.indexOf(QLatin1Char(']'));
        names.append(blanksTrimmed(line.mid(1, close < 0 ? -1 : close - 1)));
    }
    return names;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QString section = input.next();
    const QString key = input.next();
    const QString value = input.next();
    const QString content = input.rest();

    static QTemporaryDir dir(fuzzTemporaryBase());
    const QString path = dir.filePath(QStringLiteral("settings.dat"));
    if (!writeFile(path, SingleByteCodec::encode(content)))
        return 0;

    // Names the file format can hold: a key has no "=" and does not read as a
    // comment or section, a section name has no "]".
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    const bool representable = !sectionName.isEmpty() && !sectionName.contains(QLatin1Char(']'))
        && !keyName.isEmpty() && !keyName.contains(QLatin1Char('='))
        && !keyName.startsWith(QLatin1Char(';')) && !keyName.startsWith(QLatin1Char('#'))
        && !keyName.startsWith(QLatin1Char('['));

    const QStringList sections = sectionNames(content);
    QList<QList<QPair<QString, QString>>> before;
    for (const QString &name : sections)
        before.append(readIniSection(name, path));
    readIniValue(section, key, path);

    const int ok = writeIniValue(section, key, value, path);
    if (!representable) {
        readIniSection(section, path);
        return 0;
    }
    FUZZ_CHECK(ok != 0);
    const QString expected = trimBlanks(value);
    FUZZ_CHECK(readIniValue(sectionName, keyName, path) == expected);

    // Everything else reads as before; in the written section only that key
    // changed (or was added at its end).
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const QList<QPair<QString, QString>> now = readIniSection(sections[i], path);
        if (sections[i].compare(sectionName, Qt::CaseInsensitive) != 0) {
            FUZZ_CHECK(now == before[i]);
            continue;
        }
        QList<QPair<QString, QString>> wanted = before[i];
        bool replaced = false;
        for (auto &entry : wanted) {
            if (entry.first.compare(keyName, Qt::CaseInsensitive) == 0) {
                entry = { keyName, expected };
                replaced = true;
            }
        }
        if (!replaced)
            wanted.append({ keyName, expected });
        FUZZ_CHECK(now == wanted);
    }

    // The settings object over the same file.
    Settings settings(path);
    settings.value(QStringLiteral("Email"));
    settings.recentFeeds();
    settings.timeoutSeconds();
    settings.updateServer();
    settings.addRecentFeed(QStringLiteral("http://example.org/feed.xml"));
    settings.setValue(QStringLiteral("Name"), QStringLiteral("A"));
    FUZZ_CHECK(settings.value(QStringLiteral("Name")) == QStringLiteral("A"));
    return 0;
}
