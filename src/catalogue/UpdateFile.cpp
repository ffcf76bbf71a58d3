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

TranslatableText message(const char *source, const QList<TranslatableText> &arguments = {})
{
    return TranslatableText("UpdateFile", source, arguments);
}

const QString separator = QStringLiteral("\n\n###");

// A message names this many skipped scripts and counts the rest.
constexpr int kMaxNamedFiles = 10;
// A name the peer chose is shown cut to this many characters.
constexpr int kMaxShownNameLength = 60;

// "a, b, c, and 4 more", for a message.
TranslatableText namesForMessage(const QStringList &names)
{
    QList<TranslatableText> named;
    for (const QString &name : names.mid(0, kMaxNamedFiles))
        named << (name.size() > kMaxShownNameLength
                ? name.left(kMaxShownNameLength) + QStringLiteral("...")
                : name);
    if (names.size() > kMaxNamedFiles)
        named << message(QT_TRANSLATE_NOOP("UpdateFile", "and %1 more"),
            { QString::number(names.size() - kMaxNamedFiles) });
    return TranslatableText::joined(named, QStringLiteral(", "));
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
    return updateText(outcome).english();
}

QString updateMessage(int count)
{
    return updateText(count).english();
}

TranslatableText updateText(const UpdateOutcome &outcome)
{
    if (outcome.cutOff)
        return message(QT_TRANSLATE_NOOP("UpdateFile",
            "The update arrived incomplete, so no scripts were changed. Please try again."));
    if (outcome.isComplete())
        return updateText(outcome.writtenCount);
    // "You have the latest updates." would not be true then.
    QList<TranslatableText> parts;
    if (outcome.writtenCount > 0)
        parts << updateText(outcome.writtenCount);
    const int unsaved = int(outcome.unsavedFiles.size());
    if (unsaved > 0)
        parts << message(unsaved == 1
                ? QT_TRANSLATE_NOOP("UpdateFile", "%1 script could not be saved in %2: %3.")
                : QT_TRANSLATE_NOOP("UpdateFile", "%1 scripts could not be saved in %2: %3."),
            { QString::number(unsaved), QDir::toNativeSeparators(outcome.folder),
                outcome.firstError });
    const int skipped = int(outcome.shortFiles.size());
    if (skipped > 0)
        parts << message(skipped == 1
                ? QT_TRANSLATE_NOOP(
                    "UpdateFile", "%1 script arrived shorter than announced and was skipped: %2.")
                : QT_TRANSLATE_NOOP("UpdateFile",
                    "%1 scripts arrived shorter than announced and were skipped: %2."),
            { QString::number(skipped), namesForMessage(outcome.shortFiles) });
    const int notScripts = int(outcome.notScriptNames.size());
    if (notScripts > 0)
        parts << message(notScripts == 1
                ? QT_TRANSLATE_NOOP(
                    "UpdateFile", "%1 file was skipped, its name is not a script name: %2.")
                : QT_TRANSLATE_NOOP(
                    "UpdateFile", "%1 files were skipped, their names are not script names: %2."),
            { QString::number(notScripts), namesForMessage(outcome.notScriptNames) });
    if (outcome.leftOutCount > 0)
        parts << message(outcome.leftOutCount == 1
                ? QT_TRANSLATE_NOOP(
                    "UpdateFile", "%1 script was left out: an update holds at most %2 scripts.")
                : QT_TRANSLATE_NOOP(
                    "UpdateFile", "%1 scripts were left out: an update holds at most %2 scripts."),
            { QString::number(outcome.leftOutCount),
                QLocale(QLocale::English).toString(kMaxUpdateBlocks) });
    return TranslatableText::joined(parts, QStringLiteral(" "));
}

TranslatableText updateText(int count)
{
    if (count > 0)
        return message(QT_TRANSLATE_NOOP("UpdateFile",
                           "%1 new submission directories and search engines have been added."),
            { QString::number(count) });
    return message(QT_TRANSLATE_NOOP("UpdateFile", "You have the latest updates."));
}

QByteArray buildUpdateBody(
    const QString &folder, QStringList *skipped, QList<TranslatableText> *cannotRun)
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
        const TranslatableText reason = DirectoryScript::readFile(text, kind).cannotRunText();
        if (cannotRun && !reason.isEmpty())
            cannotRun->append(message(QT_TRANSLATE_NOOP("UpdateFile", "%1: %2"), { name, reason }));
        body += "\n\n###" + encodedName + ',' + QByteArray::number(text.size()) + '\n' + text;
    }
    return body;
}
