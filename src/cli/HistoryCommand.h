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
// object a run, naming the run's id and each result's position from 1).
// Returns the exit status: 3 when the history cannot be read.
int showHistory(const CommandOptions &options, const ProgramFiles &files);

// "history --reply-page RUN POSITION FILE": writes the reply page kept with
// the result at position (from 1, as "history --json" numbers them) of the
// run runId to outputFile, whole or not at all. Returns the exit status: 0
// when written, with nothing said; 3 when there is no history, no such run
// or result, no page kept with it, or the file cannot be written, saying
// why on standard error (with json also as an {"error", "reason"} line on
// standard output).
int writeHistoryReplyPage(
    const ProgramFiles &files, qint64 runId, int position, const QString &outputFile, bool json);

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
