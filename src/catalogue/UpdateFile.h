#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// One script of a catalogue update reply.
struct UpdateBlock
{
    QString fileName;
    QString text; // from "<script>" on, cut to the announced size
    qint64 size = 0; // the announced size in bytes
};

// The well-formed blocks of an update reply (status line and headers
// included; text before the first LF LF "###" is ignored). Malformed blocks
// and blocks naming anything but a plain file inside the scripts folder are
// left out.
QVector<UpdateBlock> parseUpdateBlocks(const QString &reply);

// An update applies at most this many blocks, the first ones of the reply:
// a real catalogue holds a few hundred scripts, and a peer must not be able
// to fill the disk with tens of thousands of files. Blocks past it are not
// looked at.
constexpr int kMaxUpdateBlocks = 5000;

// Writes every block whose file is missing or has another length than the
// announced size into scriptsFolder, of the first kMaxUpdateBlocks blocks;
// returns how many it wrote.
int applyUpdate(const QString &reply, const QString &scriptsFolder);

// The result message shown after an update.
QString updateMessage(int count);

// The update reply body for the scripts of folder (automatic*.xml and
// manual*.xml, by name ignoring case), in the block format parseUpdateBlocks
// reads. Files that could not come back unchanged through an update (no
// "<script>", a second "<script>", a block separator inside, a name that is
// not a plain file name or holds ",") are left out and named in skipped.
QByteArray buildUpdateBody(const QString &folder, QStringList *skipped = nullptr);
