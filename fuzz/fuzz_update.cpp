// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A catalogue update reply from the update server: the block parser, and
// applying it to a scripts folder inside a temporary folder, which must
// receive every file the update writes and nothing outside it.
#include "FuzzInput.h"
#include "catalogue/ScriptCatalogue.h"
#include "catalogue/UpdateFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QByteArray kBystander = "untouched\r\n";

// Every path under root, relative to it.
QStringList everything(const QString &root)
{
    QStringList paths;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(QDir(root).relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QString reply = input.rest();

    const QVector<UpdateBlock> blocks = parseUpdateBlocks(reply);
    QSet<QString> names;
    for (const UpdateBlock &block : blocks) {
        FUZZ_CHECK(ScriptCatalogue::isSafeFileName(block.fileName));
        FUZZ_CHECK(!block.fileName.contains(QLatin1Char('/')));
        FUZZ_CHECK(block.fileName != QLatin1String("..") && block.fileName != QLatin1String("."));
        FUZZ_CHECK(block.size > 0 && block.text.size() <= block.size);
        // Cut to the announced size, which may end inside the opening tag.
        FUZZ_CHECK(block.text.startsWith(QLatin1String("<script>"))
            || QStringLiteral("<script>").startsWith(block.text));
        names.insert(block.fileName);
    }

    // One folder for the whole run: a fresh scripts folder beside a file the
    // update has no business touching.
    static QTemporaryDir root(fuzzTemporaryBase());
    const QString scripts = root.filePath(QStringLiteral("scripts"));
    QDir(scripts).removeRecursively();
    {
        QFile bystander(root.filePath(QStringLiteral("settings.dat")));
        if (!bystander.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        bystander.write(kBystander);
    }

    const UpdateOutcome outcome = updateScripts(reply, scripts);
    const int written = outcome.writtenCount;
    FUZZ_CHECK(written >= 0
        && written + outcome.unsavedFiles.size() + outcome.shortFiles.size() <= blocks.size());
    FUZZ_CHECK(outcome.unsavedFiles.isEmpty() == outcome.firstError.isEmpty());
    FUZZ_CHECK(outcome.isComplete()
        == (!outcome.cutOff && outcome.unsavedFiles.isEmpty() && outcome.shortFiles.isEmpty()
            && outcome.notScriptNames.isEmpty() && outcome.leftOutCount == 0));
    // A reply cut off writes nothing at all.
    FUZZ_CHECK(!outcome.cutOff
        || (written == 0 && outcome.unsavedFiles.isEmpty() && outcome.shortFiles.isEmpty()
            && !QFileInfo::exists(scripts)));
    // What was written is what the blocks say: the same update again writes
    // nothing.
    FUZZ_CHECK(updateScripts(reply, scripts).writtenCount == 0);
    const QStringList after = everything(root.path());
    for (const QString &path : after) {
        if (path == QLatin1String("settings.dat") || path == QLatin1String("scripts"))
            continue;
        FUZZ_CHECK(path.startsWith(QLatin1String("scripts/")));
        const QString name = path.mid(8);
        FUZZ_CHECK(names.contains(name)); // only files the blocks name, no folders
        FUZZ_CHECK(ScriptCatalogue::isScriptFileName(name));
    }
    QFile bystander(root.filePath(QStringLiteral("settings.dat")));
    FUZZ_CHECK(bystander.open(QIODevice::ReadOnly) && bystander.readAll() == kBystander);
    FUZZ_CHECK(written == 0 || QFileInfo(scripts).isDir());

    // What the writer sends for that folder reads back as the files' texts.
    const QString body = SingleByteCodec::decode(buildUpdateBody(scripts));
    for (const UpdateBlock &block : parseUpdateBlocks(body)) {
        QFile file(scripts + QLatin1Char('/') + block.fileName);
        FUZZ_CHECK(file.open(QIODevice::ReadOnly));
        const QString text = SingleByteCodec::decode(file.readAll());
        FUZZ_CHECK(text.endsWith(block.text) && block.size == block.text.size());
    }
    return 0;
}
