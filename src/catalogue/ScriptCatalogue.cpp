#include "catalogue/ScriptCatalogue.h"

#include "text/TagReader.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

QString scriptKindPrefix(ScriptKind kind)
{
    return kind == ScriptKind::Automatic ? QStringLiteral("automatic") : QStringLiteral("manual");
}

ScriptCatalogue::ScriptCatalogue(const QString &folder)
    : m_folder(folder)
{ }

QString ScriptCatalogue::filePath(const QString &fileName) const
{
    return m_folder + QLatin1Char('/') + fileName;
}

QStringList ScriptCatalogue::scriptFileNames(const QString &folder, const QString &prefix)
{
    static const QString extension = QStringLiteral(".xml");
    QStringList names;
    const QStringList all = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString &name : all) {
        if (name.size() >= prefix.size() + extension.size()
            && name.startsWith(prefix, Qt::CaseInsensitive)
            && name.endsWith(extension, Qt::CaseInsensitive))
            names.append(name);
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

bool ScriptCatalogue::isSafeFileName(const QString &name)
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

bool isBlogName(const QString &name)
{
    static const QString letters = QStringLiteral("blog");
    const QString lower = name.toLower();
    qsizetype at = 0;
    for (const QChar c : letters) {
        at = lower.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

QVector<ScriptEntry> ScriptCatalogue::entries(
    ScriptKind kind, const ScriptListOptions &options) const
{
    QVector<ScriptEntry> entries;
    QSet<QString> keys;
    const auto add = [&](const QString &text, const QString &key, bool checked) {
        if (keys.contains(key))
            return;
        keys.insert(key);
        entries.append(ScriptEntry { text, key, checked });
    };

    for (const QString &fileName : scriptFileNames(m_folder, scriptKindPrefix(kind))) {
        // Only a file the catalogue will also read and remove is listed: a
        // name holding "|" (the key's separator), ":", "\\" or a control
        // character could be shown but never acted on.
        if (!isSafeFileName(fileName))
            continue;
        TagReader reader;
        reader.buffer = readTextFile(filePath(fileName));
        if (reader.value(QStringLiteral("script")).isEmpty())
            continue;

        if (reader.value(QStringLiteral("sub")).isEmpty()) {
            const QString name = reader.value(QStringLiteral("name"));
            if (name.isEmpty())
                continue;
            if (options.hideBlogDirectories && isBlogName(name))
                continue;
            add(name, fileName, !(options.startUnchecked || options.forRemoval));
            continue;
        }

        for (;;) {
            TagReader sub;
            sub.buffer = reader.takeValue(QStringLiteral("sub"));
            if (sub.buffer.isEmpty())
                break;
            const QString name = sub.value(QStringLiteral("name"));
            if (!name.isEmpty())
                add(name, fileName + QLatin1Char('|') + name, !options.startUnchecked);
        }
    }
    return entries;
}

QString ScriptCatalogue::scriptText(const QString &key) const
{
    const QString fileName = key.section(QLatin1Char('|'), 0, 0);
    return isSafeFileName(fileName) ? readTextFile(filePath(fileName)) : QString();
}

QString ScriptCatalogue::newScriptFileName(ScriptKind kind, const QString &directoryName)
{
    QString fileName
        = scriptKindPrefix(kind) + QLatin1Char('_') + directoryName + QStringLiteral(".xml");
    return fileName.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

bool ScriptCatalogue::addScript(ScriptKind kind, const QString &directoryName,
    const QString &location, const QString &post, QString *error)
{
    static const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("<script>") + crlf + QStringLiteral("    <name>") + directoryName
        + QStringLiteral("</name>") + crlf + QStringLiteral("    <location>") + location
        + QStringLiteral("</location>") + crlf;
    // Web forms made today expect UTF-8; scripts without the line keep the
    // single-byte encoding the older catalogue was written for.
    if (kind == ScriptKind::Manual) {
        text += QStringLiteral("    <post>") + post + QStringLiteral("</post>") + crlf;
        text += QStringLiteral("    <charset>utf-8</charset>") + crlf;
    }
    text += QStringLiteral("</script>") + crlf;

    // A name holding a path separator would write outside the catalogue.
    const QString fileName = newScriptFileName(kind, directoryName);
    if (!isSafeFileName(fileName)) {
        if (error)
            *error = QStringLiteral("The directory name cannot be used in a file name");
        return false;
    }

    // The user is told the script was added, so a missing folder is created
    // rather than losing the script.
    QDir().mkpath(m_folder);
    return writeTextFile(filePath(fileName), text, error);
}

bool ScriptCatalogue::removeScript(const QString &key)
{
    if (!isSafeFileName(key))
        return false;
    const QString path = filePath(key);
    const QFileInfo info(path);
    if (!info.isFile() && !info.isSymLink())
        return false;
    return QFile::remove(path);
}
