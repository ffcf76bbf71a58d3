// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "history/RecordedRun.h"
#include "submit/SubmissionRun.h"

// Gathers one run's results, as they come, into what the history keeps.
class RunRecording
{
public:
    // source: "window" or "command line".
    void start(ScriptKind task, const QString &feedAddress, const QVector<ScriptEntry> &entries,
        const QString &source);
    void entryFinished(int index, const SubmissionOutcome &outcome);

    const RecordedRun &run() const { return m_run; }
    // The directories of the run that did not take the feed, by key.
    QStringList failedKeys() const;
    // Of the directories sent to (a skipped one was not), those that took it.
    int tookCount() const;
    int sentCount() const;

private:
    RecordedRun m_run;
    QVector<ScriptEntry> m_entries;
};
