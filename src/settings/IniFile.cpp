// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/IniFile.h"

#include "text/SingleByteCodec.h"
#include "text/TextFile.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QStringList>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

enum class LineKind { Other, Section, Key };

struct Line
{
    LineKind kind = LineKind::Other;
    QString name; // section or key name, trimmed
    QString value; // key value, trimmed
};

Line parseLine(const QString &text)
{
    Line line;
    const QString trimmed = trimBlanks(text);
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))
        || trimmed.startsWith(QLatin1Char('#')))
        return line;
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        line.kind = LineKind::Section;
        line.name = trimBlanks(QStringView(trimmed).mid(1, close < 0 ? -1 : close - 1));
        return line;
    }
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq < 0)
        return line;
    line.kind = LineKind::Key;
    line.name = trimBlanks(QStringView(trimmed).left(eq));
    line.value = trimBlanks(QStringView(trimmed).mid(eq + 1));
    return line;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// The file split into lines without their ends; both CR LF and LF end a line.
// A file that starts with the UTF-8 byte order mark is UTF-8 (utf8 says so),
// any other single-byte text.
QStringList readLines(const QString &file, bool *exists = nullptr, bool *utf8 = nullptr)
{
    QFile f(file);
    const bool opened = f.open(QIODevice::ReadOnly);
    if (exists)
        *exists = opened;
    if (utf8)
        *utf8 = false;
    if (!opened)
        return {};
    const QByteArray bytes = f.readAll();
    QString text;
    bool isUtf8 = false;
    if (bytes.startsWith(kUtf8Mark)) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        text = decoder(QByteArrayView(bytes).sliced(kUtf8Mark.size()));
        // Bytes that are not UTF-8 after all are read one a character, as any
        // other file, so rewriting the file loses none of them.
        isUtf8 = !decoder.hasError();
    }
    if (!isUtf8)
        text = SingleByteCodec::decode(bytes);
    if (utf8)
        *utf8 = isUtf8;
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end leaves one empty piece that is not a line.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

// A line break inside a name or value would split it into lines of its own and
// let a value plant sections or keys in the file.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Index of the first line of the first matching section's header, or -1.
qsizetype findSection(const QStringList &lines, const QString &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line line = parseLine(lines[i]);
        if (line.kind == LineKind::Section && sameName(line.name, section))
            return i;
    }
    return -1;
}

struct KeyLine
{
    qsizetype index; // line number in the file
    Line line;
};

// The key lines of the section whose header is at line header, in file order.
QList<KeyLine> sectionKeys(const QStringList &lines, qsizetype header)
{
    QList<KeyLine> keys;
    for (qsizetype i = header + 1; i < lines.size(); ++i) {
        Line line = parseLine(lines[i]);
        if (line.kind == LineKind::Section)
            break;
        if (line.kind == LineKind::Key)
            keys.append({ i, std::move(line) });
    }
    return keys;
}

// The lines of one section's writes, each as its folded key name and its
// whole line; empty, with reason set, when a name is empty.
QList<QPair<QString, QString>> sectionWrites(
    const QString &sectionName, const QList<QPair<QString, QString>> &values, QString *reason)
{
    if (sectionName.isEmpty()) {
        *reason = QStringLiteral("The section name is empty");
        return {};
    }
    QList<QPair<QString, QString>> writes; // folded key name, whole line
    for (const auto &entry : values) {
        const QString keyName = trimBlanks(oneLine(entry.first));
        if (keyName.isEmpty()) {
            *reason = QStringLiteral("A key name is empty");
            return {};
        }
        writes.append(
            { keyName.toCaseFolded(), keyName + QLatin1Char('=') + oneLine(entry.second) });
    }
    return writes;
}

// The lines without the keys named in removed (folded names) of the section
// whose header is at line header; one pass, however many keys go.
QStringList withoutKeys(const QStringList &lines, qsizetype header, const QSet<QString> &removed)
{
    QSet<qsizetype> dropped;
    for (const KeyLine &key : sectionKeys(lines, header)) {
        if (removed.contains(key.line.name.toCaseFolded()))
            dropped.insert(key.index);
    }
    if (dropped.isEmpty())
        return lines;
    QStringList kept;
    kept.reserve(lines.size() - dropped.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!dropped.contains(i))
            kept.append(lines[i]);
    }
    return kept;
}

// Applies removed (folded key names) and then writes to the section named
// sectionName of lines, as writeIniSections describes.
QStringList withWrites(QStringList lines, const QString &sectionName,
    const QList<QPair<QString, QString>> &writes, const QSet<QString> &removed)
{
    // Taking out lines after the header leaves it where it was.
    const qsizetype header = findSection(lines, sectionName);
    if (header >= 0 && !removed.isEmpty())
        lines = withoutKeys(lines, header, removed);
    if (writes.isEmpty())
        return lines;
    // Keys of the first matching section by folded name (first one wins), so
    // many writes cost one pass over the file.
    QHash<QString, qsizetype> existing;
    qsizetype insertAt = lines.size();
    if (header < 0) {
        lines.append(QLatin1Char('[') + sectionName + QLatin1Char(']'));
        insertAt = lines.size();
    } else {
        insertAt = header + 1;
        for (const KeyLine &key : sectionKeys(lines, header)) {
            insertAt = key.index + 1;
            const QString folded = key.line.name.toCaseFolded();
            if (!existing.contains(folded))
                existing.insert(folded, key.index);
        }
    }
    QStringList added;
    QHash<QString, qsizetype> addedIndex;
    for (const auto &write : writes) {
        if (const auto it = existing.constFind(write.first); it != existing.cend())
            lines[it.value()] = write.second;
        else if (const auto at = addedIndex.constFind(write.first); at != addedIndex.cend())
            added[at.value()] = write.second;
        else {
            addedIndex.insert(write.first, added.size());
            added.append(write.second);
        }
    }
    QStringList result = lines.mid(0, insertAt);
    result += added;
    result += lines.mid(insertAt);
    return result;
}

} // namespace

QString readIniValue(const QString &section, const QString &key, const QString &file)
{
    const QStringList lines = readLines(file);
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return {};
    for (const KeyLine &found : sectionKeys(lines, header)) {
        if (sameName(found.line.name, key))
            return found.line.value;
    }
    return {};
}

QList<QPair<QString, QString>> readIniSection(const QString &section, const QString &file)
{
    QList<QPair<QString, QString>> entries;
    QSet<QString> seen;
    const QStringList lines = readLines(file);
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return entries;
    for (const KeyLine &key : sectionKeys(lines, header)) {
        const QString folded = key.line.name.toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        entries.append({ key.line.name, key.line.value });
    }
    return entries;
}

int writeIniValue(const QString &section, const QString &key, const QString &value,
    const QString &file, QString *error)
{
    return writeIniValues(section, { { key, value } }, file, error);
}

int writeIniValues(const QString &section, const QList<QPair<QString, QString>> &values,
    const QString &file, QString *error)
{
    return writeIniSections({ { section, values } }, file, error);
}

int writeIniSections(const QList<IniSectionValues> &sections, const QString &file, QString *error)
{
    const auto refuse = [error](const QString &reason) {
        if (error)
            *error = reason;
        return 0;
    };
    struct PlannedSection
    {
        QString name;
        QList<QPair<QString, QString>> writes; // folded key name, whole line
        QSet<QString> removed; // folded key names
    };
    QList<PlannedSection> planned;
    for (const IniSectionValues &section : sections) {
        if (section.values.isEmpty() && section.removedKeys.isEmpty())
            continue;
        const QString sectionName = trimBlanks(oneLine(section.section));
        QString reason;
        const auto writes = sectionWrites(sectionName, section.values, &reason);
        if (!reason.isEmpty())
            return refuse(reason);
        QSet<QString> removed;
        for (const QString &key : section.removedKeys) {
            const QString keyName = trimBlanks(oneLine(key));
            if (keyName.isEmpty())
                return refuse(QStringLiteral("A key name is empty"));
            removed.insert(keyName.toCaseFolded());
        }
        planned.append({ sectionName, writes, removed });
    }

    bool exists = false;
    bool utf8 = false;
    QStringList result = readLines(file, &exists, &utf8);
    // There but unreadable: rewriting it would lose its content.
    if (!exists && QFile::exists(file))
        return refuse(QStringLiteral("The file cannot be read"));
    for (const PlannedSection &section : planned)
        result = withWrites(result, section.name, section.writes, section.removed);

    // Single-byte, as the file always was, while every character fits; else
    // UTF-8 behind a byte order mark, so a name like "Łukasz" is kept. A file
    // that is UTF-8 stays so: whoever made it so reads it as UTF-8.
    const QString text = result.join(kLineEnd) + kLineEnd;
    const QByteArray bytes = utf8 || !SingleByteCodec::fits(text) ? kUtf8Mark + text.toUtf8()
                                                                  : SingleByteCodec::encode(text);
    return writeFileBytes(file, bytes, error) ? 1 : 0;
}
