// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/CommandOptions.h"
#include "cli/ProgramFiles.h"
#include "history/RecordedRun.h"
#include "text/TranslatableText.h"

#include <QStringList>

// "history": the recorded runs, newest first, one directory a line:
// "DATE TIME<TAB>FEED<TAB>OUTCOME<TAB>NAME<TAB>REASON" (with --json one
// object a run). Returns the exit status: 3 when the history cannot be read.
int showHistory(const CommandOptions &options, const ProgramFiles &files);

// Adds a run to the history and drops runs older than keepDays. Never stops
// the command: a history that cannot be written is said on standard error.
void recordInHistory(const QString &historyFile, const RecordedRun &run, int keepDays);

// What --retry-failed goes by: the directories that failed in the feed's
// last recorded run.
struct LastRunFailures
{
    bool found = false; // a run of the feed is recorded
    QDateTime startedAt;
    QStringList failedKeys;
    TranslatableText problem; // the history could not be read
};
LastRunFailures lastRunFailures(const QString &historyFile, const QString &feedAddress);
