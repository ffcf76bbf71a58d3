// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// One script an update puts into the scripts folder.
struct StagedScript
{
    QString fileName; // a name ScriptCatalogue::isScriptFileName accepts
    QByteArray bytes;
};

// What putting an update's scripts in place did.
struct StagingResult
{
    QStringList placed; // now in the scripts folder
    QStringList unplaced; // not: the scripts folder holds what it held
    QString firstError; // why the first of them was not placed
};

// Puts scripts into scriptsFolder all together: each is written whole into
// a staging folder inside it first; only when all of them are on the disk
// does a mark say so, and then each is renamed into place. Killed before
// the mark, the folder keeps its old scripts; after it, the next start
// completes the renames (finishInterruptedUpdate). When a script cannot be
// staged none is placed; a script that cannot be renamed into place (a
// folder stands there) is left out alone. One update at a time per folder:
// a second one meanwhile places nothing and says so.
StagingResult placeScriptsTogether(
    const QString &scriptsFolder, const QVector<StagedScript> &scripts);

// Run at start, before the catalogue is read: completes an update that was
// interrupted after its mark, drops the staged scripts of one interrupted
// before it, and removes the temporary files a killed write of a script left
// in scriptsFolder. Does nothing while another process is updating the
// folder, and never touches a file that is not of this program's making.
void finishInterruptedUpdate(const QString &scriptsFolder);
