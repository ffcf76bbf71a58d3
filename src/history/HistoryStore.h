// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/RecordedRun.h"

#include "text/TranslatableText.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// How one directory has fared over the recorded runs.
struct DirectoryRecord
{
    RecordedResult::Outcome lastOutcome = RecordedResult::Outcome::Accepted;
    QDateTime lastAt; // UTC, the last run that sent to it
    QString lastReason;
    // Runs in a row, newest first, in which it failed while some other
    // directory of the same run answered: a run made while offline says
    // nothing about one directory and is not counted either way.
    int failedRunsInARow = 0;
    QDateTime failingSince; // the oldest of those runs
};

struct HistoryQuery
{
    qint64 runId = 0; // only the run of this id when above 0
    QString feedAddress; // only this feed's runs when not empty
    QDateTime since; // only runs started then or later when valid
    int limit = -1; // newest runs first; all when negative
};

// The record of past runs in one SQLite file. Every call works on the
// thread that opened the store; a store that could not be opened refuses
// every call with problem() saying why. Nothing in it ever leaves the
// machine.
class HistoryStore
{
public:
    // busyMilliseconds: how long a write waits for another program's.
    explicit HistoryStore(const QString &path, int busyMilliseconds = 5000);
    // Closes the file. After a write, a journal grown past its limit is
    // folded back and emptied first, unless another program is using the
    // file: that is never waited for.
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    // Opens the file, making or bringing its tables up to date. A file that
    // is not a history or is damaged is moved aside (notice() says where)
    // and a new one started. False when there is no usable store.
    bool open();
    bool isOpen() const { return m_open; }
    // Why the last call failed, in a sentence for the user.
    QString problem() const { return m_problem.english(); }
    TranslatableText problemText() const { return m_problem; }
    // Something the user should know that did not stop the store.
    QString notice() const { return m_notice.english(); }
    TranslatableText noticeText() const { return m_notice; }

    // Records a whole run, or nothing of it. Sets run.id, and reads each
    // result's replyPageFile into its replyPage (and hasReplyPage) first.
    bool record(RecordedRun &run);
    // Runs with their results (reply pages not read), newest first.
    QList<RecordedRun> runs(const HistoryQuery &query = {});
    // The reply page kept with one result of one run, empty when none;
    // position counts from 0 in the run's list order.
    QByteArray replyPage(qint64 runId, int position);
    // By script file.
    QHash<QString, DirectoryRecord> directoryRecords();
    // The last run of a feed, or an invalid run (id 0) when none.
    RecordedRun lastRunOf(const QString &feedAddress);

    bool clear();
    // Drops runs that started before cutoff. Returns how many went, -1 on failure.
    int dropRunsBefore(const QDateTime &cutoff);

    static int schemaVersion();

private:
    bool openFile();
    bool recordOnce(RecordedRun &run);
    bool migrate();
    // What could not be done to the file, each its own sentence.
    enum class Action { Opened, Read, Written, Used };
    bool failed(Action action, const TranslatableText &why);
    bool newerVersion(int version);
    void moveAside();

    QString m_path;
    QString m_connection;
    int m_busyMilliseconds;
    bool m_open = false;
    bool m_damaged = false; // the last write failed on a damaged file
    bool m_wrote = false; // something was written since the file was opened
    TranslatableText m_problem;
    TranslatableText m_notice;
};
