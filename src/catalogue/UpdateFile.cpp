// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/UpdateFile.h"

#include "catalogue/DirectoryScript.h"
#include "catalogue/ScriptCatalogue.h"
#include "catalogue/UpdateStaging.h"
#include "text/SingleByteCodec.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringView>

#include <utility>

namespace {

const QString separator = QStringLiteral("\n\n###");

// A message names this many skipped scripts and counts the rest.
constexpr int kMaxNamedFiles = 10;
// A name the peer chose is shown cut to this many characters.
constexpr int kMaxShownNameLength = 60;

// "a, b, c, and 4 more", for a message.
QString namesForMessage(const QStringList &names)
{
    QStringList named;
    for (const QString &name : names.mid(0, kMaxNamedFiles))
        named << (name.size() > kMaxShownNameLength
                ? name.left(kMaxShownNameLength) + QStringLiteral("...")
                : name);
    if (names.size() > kMaxNamedFiles)
        named << QStringLiteral("and %1 more").arg(names.size() - kMaxNamedFiles);
    return named.join(QStringLiteral(", "));
}

// A whole number of decimal digits greater than 0, surrounding blanks (a CR
// from a CR LF line end) allowed; 0 for anything else.
qint64 parseSize(QStringView field)
{
    field = field.trimmed();
    if (field.isEmpty() || field.size() > 18)
        return 0;
    qint64 value = 0;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// What a block's header announces: the file name (before the first ",")
// and the size (up to the next "," or line feed). sizeEnd is where the size
// field ends. size is 0 when the header announces nothing usable.
struct BlockHeader
{
    QStringView name;
    qint64 size = 0;
    qsizetype sizeEnd = 0;
};

BlockHeader readHeader(QStringView block)
{
    BlockHeader header;
    const qsizetype comma = block.indexOf(QLatin1Char(','));
    if (comma <= 0)
        return header;
    header.name = block.left(comma);
    qsizetype sizeEnd = comma + 1;
    while (sizeEnd < block.size() && block.at(sizeEnd) != QLatin1Char(',')
        && block.at(sizeEnd) != QLatin1Char('\n'))
        ++sizeEnd;
    header.size = parseSize(block.mid(comma + 1, sizeEnd - comma - 1));
    header.sizeEnd = sizeEnd;
    return header;
}

// The script text of a block: from its first "<script>" up to the next one
// or the block's end, not yet cut to the announced size. start is -1 when
// the block holds no "<script>".
struct HeldText
{
    qsizetype start = -1;
    qsizetype length = 0;
};

HeldText heldText(QStringView block, qsizetype from)
{
    HeldText held;
    held.start = DirectoryScript::startIn(block, from);
    if (held.start < 0)
        return held;
    qsizetype end = DirectoryScript::startIn(block, held.start + 1);
    if (end < 0)
        end = block.size();
    held.length = end - held.start;
    return held;
}

bool parseBlock(QStringView block, UpdateBlock &out)
{
    const BlockHeader header = readHeader(block);
    if (header.size <= 0)
        return false;
    if (!ScriptCatalogue::isSafeFileName(header.name.toString()))
        return false;
    const HeldText held = heldText(block, header.sizeEnd);
    if (held.start < 0)
        return false;
    out.fileName = header.name.toString();
    out.text = block.mid(held.start, qMin<qint64>(held.length, header.size)).toString();
    out.size = header.size;
    return true;
}

// True when the reply ends inside a block: one that announces a script but
// holds fewer bytes than it announces, its header line unfinished or its
// script text short. A reply that ends so was cut off, whatever the
// connection said.
bool endsInsideABlock(const QString &reply)
{
    const qsizetype at = reply.lastIndexOf(separator);
    if (at < 0)
        return false;
    const QStringView block = QStringView(reply).mid(at + separator.size());
    const BlockHeader header = readHeader(block);
    if (header.size <= 0)
        return false;
    const qsizetype lineEnd = block.indexOf(QLatin1Char('\n'), header.sizeEnd);
    if (lineEnd < 0)
        return true;
    const HeldText held = heldText(block, header.sizeEnd);
    if (held.start < 0)
        return block.size() - (lineEnd + 1) < header.size;
    return held.length < header.size;
}

// True when the file at path holds exactly bytes. A file that cannot be
// read (a folder in its place, no permission) does not.
bool holdsBytes(const QString &path, const QByteArray &bytes)
{
    const QFileInfo local(path);
    if (!local.isFile() || local.size() != bytes.size())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

} // namespace

QVector<UpdateBlock> parseUpdateBlocks(const QString &reply)
{
    QVector<UpdateBlock> blocks;
    qsizetype at = reply.indexOf(separator);
    while (at >= 0) {
        const qsizetype start = at + separator.size();
        const qsizetype next = reply.indexOf(separator, start);
        const qsizetype end = next >= 0 ? next : reply.size();
        UpdateBlock block;
        if (parseBlock(QStringView(reply).mid(start, end - start), block))
            blocks.append(block);
        at = next;
    }
    return blocks;
}

UpdateOutcome updateScripts(const QString &reply, const QString &scriptsFolder)
{
    UpdateOutcome outcome;
    outcome.folder = scriptsFolder;
    // Half a catalogue is not written: its last script would replace a whole
    // one with its first part, and the next update would find it in place.
    if (endsInsideABlock(reply)) {
        outcome.cutOff = true;
        return outcome;
    }
    // The lists would never show a file of another name, and it could be
    // anything in the folder a peer chose to replace.
    QVector<UpdateBlock> blocks;
    QSet<QString> named;
    for (UpdateBlock &block : parseUpdateBlocks(reply)) {
        if (ScriptCatalogue::isScriptFileName(block.fileName)) {
            blocks.append(std::move(block));
        } else if (!named.contains(block.fileName)) {
            named.insert(block.fileName);
            outcome.notScriptNames.append(block.fileName);
        }
    }
    if (blocks.isEmpty())
        return outcome;
    if (blocks.size() > kMaxUpdateBlocks) {
        outcome.leftOutCount = int(blocks.size() - kMaxUpdateBlocks);
        blocks.resize(kMaxUpdateBlocks);
    }
    // A file named twice ends up holding its last block; writing the earlier
    // one too would rewrite and count it on every update.
    QHash<QString, qsizetype> lastBlockOf;
    for (qsizetype i = 0; i < blocks.size(); ++i)
        lastBlockOf.insert(blocks.at(i).fileName, i);
    QVector<StagedScript> changed;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const UpdateBlock &block = blocks.at(i);
        if (lastBlockOf.value(block.fileName) != i)
            continue;
        // A block that holds less than it announces, followed by more blocks,
        // lost part of its script on the server's side.
        if (block.text.size() < block.size) {
            outcome.shortFiles.append(block.fileName);
            continue;
        }
        const QString path = scriptsFolder + QLatin1Char('/') + block.fileName;
        // The announced size says nothing about what the script holds: a
        // changed script may keep its length. What is on disk is compared
        // with what would be written.
        const QByteArray bytes = SingleByteCodec::encode(block.text);
        if (!holdsBytes(path, bytes))
            changed.append(StagedScript { block.fileName, bytes });
    }
    const StagingResult placed = placeScriptsTogether(scriptsFolder, changed);
    outcome.writtenCount = int(placed.placed.size());
    outcome.unsavedFiles = placed.unplaced;
    outcome.firstError = placed.firstError;
    return outcome;
}

QString updateMessage(const UpdateOutcome &outcome)
{
    if (outcome.cutOff)
        return QStringLiteral(
            "The update arrived incomplete, so no scripts were changed. Please try again.");
    if (outcome.isComplete())
        return updateMessage(outcome.writtenCount);
    // "You have the latest updates." would not be true then.
    QStringList parts;
    if (outcome.writtenCount > 0)
        parts << updateMessage(outcome.writtenCount);
    const int unsaved = int(outcome.unsavedFiles.size());
    if (unsaved > 0)
        parts << QString::number(unsaved)
                + (unsaved == 1 ? QStringLiteral(" script could not be saved in ")
                                : QStringLiteral(" scripts could not be saved in "))
                + QDir::toNativeSeparators(outcome.folder) + QStringLiteral(": ")
                + outcome.firstError + QLatin1Char('.');
    const int skipped = int(outcome.shortFiles.size());
    if (skipped > 0)
        parts << QString::number(skipped)
                + (skipped == 1
                        ? QStringLiteral(" script arrived shorter than announced and was skipped: ")
                        : QStringLiteral(
                            " scripts arrived shorter than announced and were skipped: "))
                + namesForMessage(outcome.shortFiles) + QLatin1Char('.');
    const int notScripts = int(outcome.notScriptNames.size());
    if (notScripts > 0)
        parts << QString::number(notScripts)
                + (notScripts == 1
                        ? QStringLiteral(" file was skipped, its name is not a script name: ")
                        : QStringLiteral(" files were skipped, their names are not script names: "))
                + namesForMessage(outcome.notScriptNames) + QLatin1Char('.');
    if (outcome.leftOutCount > 0)
        parts << QString::number(outcome.leftOutCount)
                + (outcome.leftOutCount == 1 ? QStringLiteral(" script was left out: ")
                                             : QStringLiteral(" scripts were left out: "))
                + QStringLiteral("an update holds at most %1 scripts.")
                      .arg(QLocale(QLocale::English).toString(kMaxUpdateBlocks));
    return parts.join(QLatin1Char(' '));
}

QString updateMessage(int count)
{
    if (count > 0)
        return QString::number(count)
            + QStringLiteral(" new submission directories and search engines have been added.");
    return QStringLiteral("You have the latest updates.");
}

QByteArray buildUpdateBody(const QString &folder, QStringList *skipped, QStringList *cannotRun)
{
    QStringList names = ScriptCatalogue::scriptFileNames(folder, QStringLiteral("automatic"))
        + ScriptCatalogue::scriptFileNames(folder, QStringLiteral("manual"));
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });

    QByteArray body;
    for (const QString &name : names) {
        const QByteArray encodedName = SingleByteCodec::encode(name);
        const bool nameOk = ScriptCatalogue::isSafeFileName(name)
            && !name.contains(QLatin1Char(',')) && !name.contains(QLatin1Char('\n'))
            && SingleByteCodec::decode(encodedName) == name;
        QByteArray bytes;
        if (nameOk) {
            QFile file(folder + QLatin1Char('/') + name);
            if (file.open(QIODevice::ReadOnly))
                bytes = file.readAll();
        }
        // The reader takes the text from the first "<script>" to the next
        // one or to the next separator, so only such a text comes back whole.
        const qsizetype start = DirectoryScript::startIn(bytes);
        if (!nameOk || start < 0 || DirectoryScript::startIn(bytes, start + 1) >= 0
            || bytes.indexOf("\n\n###", start) >= 0) {
            if (skipped)
                skipped->append(name);
            continue;
        }
        const QByteArray text = bytes.mid(start);
        // A newer program may send what this one cannot; the script goes out
        // unchanged all the same, and the publisher is told.
        const ScriptKind kind
            = name.startsWith(scriptKindPrefix(ScriptKind::Manual), Qt::CaseInsensitive)
            ? ScriptKind::Manual
            : ScriptKind::Automatic;
        const QString reason = DirectoryScript::readFile(text, kind).cannotRunReason();
        if (cannotRun && !reason.isEmpty())
            cannotRun->append(name + QStringLiteral(": ") + reason);
        body += "\n\n###" + encodedName + ',' + QByteArray::number(text.size()) + '\n' + text;
    }
    return body;
}
