// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "submit/SubmissionRun.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QString>

#include <cstdio>

// Writes what a submission run did, for a person or a script reading
// standard output:
//   plain: "ok NAME", "covered NAME", "skipped NAME: ROW" or
//          "fail NAME: ROW[; ROW]" a directory, then "N directories: A
//          accepted, F failed" (covered ones count as accepted), with ", S
//          skipped" when some were, and the hubs the feed names; a run
//          that was stopped says "Interrupted after D of N directories: ..."
//          instead, D being those that answered;
//   json:  one object a directory, then one summary object, nothing else;
//          the summary's "interrupted" and "unfinished" keys are always
//          there, so every summary reads the same.
// A progress bar goes to standard error while the run lasts, when that is a
// terminal.
class RunReport
{
public:
    RunReport(bool json, std::FILE *out, std::FILE *err);
    ~RunReport();
    RunReport(const RunReport &) = delete;
    RunReport &operator=(const RunReport &) = delete;

    // namedHubs: the hubs the feed names, each an entry of the run.
    void begin(int total, const QStringList &namedHubs = {});
    void entryStarted(int index);
    void entryFinished(int index, const ScriptEntry &entry, const SubmissionOutcome &outcome);
    void end();
    // The run was stopped: the directories not yet reported are counted as
    // unfinished, and the summary says the run was cut short.
    void endInterrupted();

    // 0 when every directory took the feed (covered ones did), else 1.
    int exitStatus() const { return m_failed > 0 ? 1 : 0; }

private:
    void writeSummary(bool interrupted);
    void writeLine(const QByteArray &line);
    void flushOutput();
    void drawBar();
    void clearBar();

    bool m_json;
    bool m_bar;
    std::FILE *m_out;
    std::FILE *m_err;
    QElapsedTimer m_clock;
    QHash<int, qint64> m_startedAt; // ms on m_clock
    int m_total = 0;
    int m_accepted = 0;
    int m_failed = 0;
    int m_covered = 0;
    int m_skipped = 0;
    QStringList m_namedHubs;
    // Lines written since the output was last flushed.
    bool m_unflushed = false;
    QMetaObject::Connection m_flushWhenIdle;
};
