// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/TranslatableText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// One script of a catalogue update reply.
struct UpdateBlock
{
    QString fileName;
    // From "<script>" on, cut to the announced size; one character a byte as
    // received, so a script in UTF-8 is written back byte for byte.
    QString text;
    qint64 size = 0; // the announced size in bytes
};

// The well-formed blocks of an update reply (status line and headers
// included; text before the first LF LF "###" is ignored). Malformed blocks
// and blocks naming anything but a plain file inside the scripts folder are
// left out.
QVector<UpdateBlock> parseUpdateBlocks(const QString &reply);

// An update applies at most this many scripts, the first ones of the reply:
// a real catalogue holds a few hundred scripts, and a peer must not be able
// to fill the disk with tens of thousands of files. Scripts past it are
// counted, not looked at.
constexpr int kMaxUpdateBlocks = 5000;

// What an update did to the scripts folder.
struct UpdateOutcome
{
    int writtenCount = 0; // scripts written (new or changed)
    QStringList unsavedFiles; // scripts that differ but could not be written
    QString folder; // the scripts folder they belong in
    QString firstError; // why the first of them could not be written
    // Blocks that held less than they announced while more blocks followed:
    // skipped, the rest of the update applied.
    QStringList shortFiles;
    // The reply ended inside its last block: nothing was written at all.
    bool cutOff = false;
    // Blocks whose names are not script names (ScriptCatalogue::
    // isScriptFileName), each named once: not written.
    QStringList notScriptNames;
    // Scripts past the first kMaxUpdateBlocks: not looked at.
    int leftOutCount = 0;

    bool isComplete() const
    {
        return !cutOff && unsavedFiles.isEmpty() && shortFiles.isEmpty() && notScriptNames.isEmpty()
            && leftOutCount == 0;
    }
};

// Writes, of the first kMaxUpdateBlocks blocks named as scripts, every one
// whose file is missing or holds other bytes than the block's bytes as
// received, into scriptsFolder, all together (placeScriptsTogether): killed
// on the way, the folder holds the old scripts or, after the next start, the
// new ones. Only scripts actually written are counted; the ones that could
// not be written are named in the outcome with the first reason, and so are
// the blocks skipped for holding less than they announce or for a name that
// is no script's; the scripts past the bound are counted. A reply whose
// last block holds less than it announces was cut off: nothing is written
// and the outcome says so.
UpdateOutcome updateScripts(const QString &reply, const QString &scriptsFolder);

// The result message shown after an update: how many scripts were added,
// and, when some could not be written, how many, where and why; which
// scripts were skipped as short, which names were skipped as no script's,
// how many scripts were left out past the bound; or that the update was cut
// off.
QString updateMessage(const UpdateOutcome &outcome);
QString updateMessage(int count);
// The same messages, in the user's language where they are shown.
TranslatableText updateText(const UpdateOutcome &outcome);
TranslatableText updateText(int count);

// The update reply body for the scripts of folder (automatic*.xml and
// manual*.xml, by name ignoring case), in the block format parseUpdateBlocks
// reads. Files that could not come back unchanged through an update (no
// "<script>", a second "<script>", a block separator inside, a name that is
// not a plain file name or holds ",") are left out and named in skipped.
// Scripts this program cannot send (a protocol it does not know) go into the
// body unchanged and are named in cannotRun, "FILE: REASON".
QByteArray buildUpdateBody(const QString &folder, QStringList *skipped = nullptr,
    QList<TranslatableText> *cannotRun = nullptr);
