// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/ScriptCatalogue.h"

#include "catalogue/ScriptFileCache.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool hasPrefixAndExtension(const QString &name, const QString &prefix)
{
    static const QString extension = QStringLiteral(".xml");
    return name.size() >= prefix.size() + extension.size()
        && name.startsWith(prefix, Qt::CaseInsensitive)
        && name.endsWith(extension, Qt::CaseInsensitive);
}

// Names in folder that start with prefix and end in ".xml", sorted by name
// ignoring case (ties in byte order so every run lists them the same way).
QStringList namesOfKind(const QString &folder, const QString &prefix, QDir::Filters filters)
{
    // Sorted by the case-folded name, then the name itself: folding each name
    // once costs a large catalogue far less than comparing without case in
    // every step of the sort.
    std::vector<std::pair<QString, QString>> keyed;
    const QStringList all = QDir(folder).entryList(filters, QDir::Unsorted);
    for (const QString &name : all) {
        if (hasPrefixAndExtension(name, prefix))
            keyed.emplace_back(name.toCaseFolded(), name);
    }
    std::sort(keyed.begin(), keyed.end());
    QStringList names;
    names.reserve(qsizetype(keyed.size()));
    for (auto &entry : keyed)
        names.append(std::move(entry.second));
    return names;
}

// Why a name in the folder that read as nothing cannot be used as a script;
// empty for a file that opens, which is merely empty. Asked only for names
// that read as nothing, so a large catalogue pays nothing more.
TranslatableText unreadableReason(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0)
        return TranslatableText("DirectoryScript",
            QT_TRANSLATE_NOOP("DirectoryScript", "cannot run: the file cannot be read (%1)"),
            { qt_error_string(errno) });
    if (S_ISDIR(info.st_mode))
        return TranslatableText("DirectoryScript",
            QT_TRANSLATE_NOOP("DirectoryScript", "cannot run: a folder, not a script file"));
    if (!S_ISREG(info.st_mode))
        return TranslatableText("DirectoryScript",
            QT_TRANSLATE_NOOP("DirectoryScript", "cannot run: not a regular file"));
    // Without waiting, as the script itself is read: the file may have been
    // replaced by a pipe since.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return TranslatableText("DirectoryScript",
            QT_TRANSLATE_NOOP("DirectoryScript", "cannot run: the file cannot be read (%1)"),
            { qt_error_string(errno) });
    ::close(fd);
    return {};
}

// What removeScript may delete: a file, or a link in place of one.
bool isRemovable(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() || info.isSymLink();
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// The directory name as a file name may carry it: an ASCII name as it is;
// any other with its accents split off ("é" as "e"), every letter still not
// ASCII dropped, and the spaces left at its ends or doubled by a dropped word
// removed. The name inside the file keeps every letter; the file name only
// has to be one every system can hold.
QString asciiFileStem(const QString &name)
{
    if (isAscii(name))
        return name;
    QString spelled;
    for (const QChar c : name.normalized(QString::NormalizationForm_KD)) {
        if (c.unicode() < 0x80)
            spelled += c;
    }
    const QString stem = spelled.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    return stem.isEmpty() ? QStringLiteral("directory") : stem;
}

} // namespace

ScriptCatalogue::ScriptCatalogue(const QString &folder)
    : m_folder(folder)
{ }

QString ScriptCatalogue::filePath(const QString &fileName) const
{
    return m_folder + QLatin1Char('/') + fileName;
}

QStringList ScriptCatalogue::scriptFileNames(const QString &folder, const QString &prefix)
{
    return namesOfKind(folder, prefix, QDir::Files | QDir::Hidden);
}

QString ScriptCatalogue::folderProblem() const
{
    // The system's own answer: Qt lists a file or a closed folder as empty.
    DIR *dir = ::opendir(QFile::encodeName(m_folder).constData());
    if (!dir)
        return errno == ENOENT ? QString() : qt_error_string(errno);
    ::closedir(dir);
    return QString();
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

bool ScriptCatalogue::isScriptFileName(const QString &name)
{
    return isSafeFileName(name)
        && (hasPrefixAndExtension(name, scriptKindPrefix(ScriptKind::Automatic))
            || hasPrefixAndExtension(name, scriptKindPrefix(ScriptKind::Manual)));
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
    return list(kind, options).entries;
}

CatalogueList ScriptCatalogue::list(ScriptKind kind, const ScriptListOptions &options) const
{
    CatalogueList listed;
    listed.folderProblem = folderProblem();
    if (!listed.folderProblem.isEmpty())
        return listed;

    QVector<ScriptEntry> &entries = listed.entries;
    QSet<QString> keys;
    const auto add = [&](const QString &text, const QString &key, bool checked,
                         const DirectoryScript &script) {
        if (keys.contains(key))
            return;
        keys.insert(key);
        // A list for removing scripts runs none, so nothing there is kept
        // from being ticked.
        const TranslatableText reason
            = options.forRemoval ? TranslatableText() : script.cannotRunText();
        entries.append(ScriptEntry { text, key, checked && reason.isEmpty(), script.protocol(),
            script.protocolShownName(), reason });
    };
    // A name that holds no script the user can see: listed under its file
    // name and never ticked, so it is neither run nor left out unseen. The
    // removal list lets it be ticked when removing it is what can be done.
    const auto addUnusable = [&](const QString &fileName, const TranslatableText &reason) {
        keys.insert(fileName);
        const bool removable = options.forRemoval && isRemovable(filePath(fileName));
        const Protocol protocol = kind == ScriptKind::Manual ? Protocol::Form : Protocol::Unknown;
        entries.append(ScriptEntry { fileName, fileName, false, protocol, protocolName(protocol),
            removable ? TranslatableText() : reason });
    };

    // Folders, pipes and dangling links too: each is said, not skipped.
    const QDir::Filters filters
        = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString &fileName : namesOfKind(m_folder, scriptKindPrefix(kind), filters)) {
        // Only a file the catalogue will also read and remove is listed: a
        // name holding "|" (the key's separator), ":", "\\" or a control
        // character could be shown but never acted on.
        if (!isSafeFileName(fileName))
            continue;
        const std::optional<DirectoryScript> read = readScriptFile(filePath(fileName), kind);
        if (!read) {
            const TranslatableText reason = unreadableReason(filePath(fileName));
            if (!reason.isEmpty())
                addUnusable(fileName, reason);
            continue;
        }
        const DirectoryScript &script = *read;
        if (m_listed)
            m_listed->of(kind).insert(fileName, script);
        if (!script.hasScriptElement)
            continue;

        if (!script.isGroup()) {
            if (script.name.isEmpty())
                continue;
            if (options.hideBlogDirectories && isBlogName(script.name))
                continue;
            add(script.name, fileName, !(options.startUnchecked || options.forRemoval), script);
            continue;
        }
        for (const SubDirectory &sub : script.subs) {
            if (!sub.name.isEmpty())
                add(sub.name, fileName + QLatin1Char('|') + sub.name, !options.startUnchecked,
                    script);
        }
    }
    return listed;
}

QString ScriptCatalogue::scriptText(const QString &key) const
{
    const QString fileName = key.section(QLatin1Char('|'), 0, 0);
    return isSafeFileName(fileName) ? DirectoryScript::fileText(readFileBytes(filePath(fileName)))
                                    : QString();
}

DirectoryScript ScriptCatalogue::script(const QString &key, ScriptKind kind) const
{
    const qsizetype bar = key.indexOf(QLatin1Char('|'));
    const QString fileName = bar < 0 ? key : key.left(bar);
    if (m_listed) {
        const QHash<QString, DirectoryScript> &listed = m_listed->of(kind);
        const auto found = listed.constFind(fileName);
        if (found != listed.constEnd())
            return *found;
    }
    // A run asks for each script the list has just read: given again
    // unless the file has changed since.
    std::optional<DirectoryScript> read;
    if (isSafeFileName(fileName))
        read = readScriptFile(filePath(fileName), kind);
    return read ? *read : DirectoryScript::read(QString(), kind);
}

void ScriptCatalogue::keepScriptsAsListed()
{
    if (!m_listed)
        m_listed = std::make_shared<ListedScripts>();
}

QString ScriptCatalogue::newScriptFileName(ScriptKind kind, const QString &directoryName)
{
    QString fileName = scriptKindPrefix(kind) + QLatin1Char('_') + asciiFileStem(directoryName)
        + QStringLiteral(".xml");
    return fileName.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString ScriptCatalogue::fileNameFor(const DirectoryScript &script) const
{
    const QString fileName = newScriptFileName(script.kind, script.name);
    const QString stem = fileName.chopped(4);
    QString candidate = fileName;
    for (int number = 2;; ++number) {
        const QString path = filePath(candidate);
        if (!isSafeFileName(candidate) || !QFileInfo::exists(path))
            return candidate;
        // Between names written in ASCII the file name says which directory
        // it is, and adding one replaces its script as it always did.
        const QString held = DirectoryScript::readFile(readFileBytes(path), script.kind).name;
        if (held == script.name || (isAscii(held) && isAscii(script.name)))
            return candidate;
        candidate = stem + QLatin1Char('_') + QString::number(number) + QStringLiteral(".xml");
    }
}

bool ScriptCatalogue::addScript(ScriptKind kind, const QString &directoryName,
    const QString &location, const QString &post, QString *error)
{
    return addScript(DirectoryScript::created(kind, directoryName, location, post), error);
}

bool ScriptCatalogue::addScript(const DirectoryScript &script, QString *error)
{
    // A name holding a path separator would write outside the catalogue.
    const QString fileName = fileNameFor(script);
    if (!isSafeFileName(fileName)) {
        if (error)
            *error = QStringLiteral("The directory name cannot be used in a file name");
        return false;
    }

    // The user is told the script was added, so a missing folder is created
    // rather than losing the script.
    QDir().mkpath(m_folder);
    return writeFileBytes(filePath(fileName), script.fileBytes(), error);
}

bool ScriptCatalogue::removeScript(const QString &key)
{
    if (!isSafeFileName(key))
        return false;
    const QString path = filePath(key);
    return isRemovable(path) && QFile::remove(path);
}
