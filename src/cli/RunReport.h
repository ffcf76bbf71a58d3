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
//   plain: "ok NAME", "covered NAME", "skipped NAME: WHY" or
//          "fail NAME: WHY" a directory, the first word English in every
//          language so that scripts can match it, the rest in the user's;
//          then "N directories: A accepted, F failed" (covered ones count
//          as accepted), with ", S skipped" when some were, and the hubs the
//          feed names that were sent to; a run that was stopped says
//          "Interrupted after D of N directories: ..." instead, D being
//          those that answered;
//   json:  one object a directory, then one summary object, nothing else,
//          each naming its feed; the summary's keys are always all there,
//          so every summary reads the same.
// A progress bar goes to standard error while the run lasts, when that is a
// terminal.
class RunReport
{
public:
    RunReport(bool json, std::FILE *out, std::FILE *err);
    ~RunReport();
    RunReport(const RunReport &) = delete;
    RunReport &operator=(const RunReport &) = delete;

    // feed: the address the run was asked to tell of; namedHubs: the hubs
    // the feed names that the run sends to; feedRead: the feed was read.
    void begin(
        int total, const QString &feed, const QStringList &namedHubs = {}, bool feedRead = true);
    void entryFinished(const ScriptEntry &entry, const SubmissionOutcome &outcome);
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
    QString m_feed;
    bool m_feedRead = true;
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
