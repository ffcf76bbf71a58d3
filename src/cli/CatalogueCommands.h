// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/CatalogueUpdate.h"
#include "cli/CommandOptions.h"
#include "cli/ProgramFiles.h"

#include <QObject>

// "list": the directories of the catalogue, one a line on standard output:
// "automatic<TAB>NAME<TAB>SCRIPT<TAB>PROTOCOL<TAB>LAST RESULT<TAB>ITS DATE" or
// "manual<TAB>...<TAB>form<TAB>..." (the last two empty for a directory the
// history has no run of; with --json one {"kind", "name", "script",
// "protocol", "lastResult", "lastResultAt"} object a line, and
// "cannotRun" for a directory that cannot be sent, whose reason otherwise goes
// to standard error; a script file that cannot be read is listed so, by its
// file name). Returns the exit status: 3 when the catalogue holds no
// directory of the kinds asked for, or its folder cannot be read.
int listDirectories(const CommandOptions &options, const ProgramFiles &files);
// "list --names": the names alone, one a line, from the program folder if
// it is there (nothing when it is empty), with nothing made or mended.
int listDirectoryNames(const CommandOptions &options, const QString &programFolder);

// "update": fetches the newest catalogue as the window's update page does and
// prints its result message (with --json one {"written", "unsaved", "short",
// "notScripts", "leftOut", "message"} object). done: 0 when every script was
// written, 1 when the download failed or some scripts could not be written,
// were skipped or left out, 3 when the settings cannot be read.
class UpdateCommand : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateCommand)
public:
    UpdateCommand(
        const CommandOptions &options, const ProgramFiles &files, QObject *parent = nullptr);
    ~UpdateCommand() override;

    // Begins the update; done comes from the event loop, once.
    void start();

signals:
    void done(int exitStatus);

private:
    void onFinished(const UpdateOutcome &outcome);
    void onFailed();

    CommandOptions m_options;
    ProgramFiles m_files;
    QString m_server;
    CatalogueUpdate *m_update = nullptr;
};
