// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/TranslatableText.h"

#include <QString>

// The files of the program folder the window uses, for the command line.
struct ProgramFiles
{
    explicit ProgramFiles(const QString &folder);

    QString settingsFile; // settings.dat
    QString scriptsFolder; // scripts/
    QString cacheFolder; // Cache/
    QString indexNowRecordFile; // indexnow.json: what IndexNow engines were told
    QString historyFile; // history.sqlite: the runs recorded

    // Why settings.dat cannot be read (it exists but is no readable file);
    // empty when it can, or when it does not exist yet.
    TranslatableText settingsProblem() const;
    // Why scripts/ cannot be listed (a file in its place, a folder closed to
    // us); empty when it can, or when it does not exist yet and so holds no
    // directory. A run over an unlisted catalogue would send nothing and seem
    // to have done its work.
    TranslatableText scriptsProblem() const;
};
