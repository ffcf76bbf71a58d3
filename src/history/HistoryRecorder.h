// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/HistoryStore.h"

#include <QObject>
#include <QThread>

// The history for the window: every call returns at once and the store
// works on a thread of its own, so a busy or slow file never holds up the
// interface. Answers come back as signals on the caller's thread.
class HistoryRecorder : public QObject
{
    Q_OBJECT

public:
    explicit HistoryRecorder(const QString &path, QObject *parent = nullptr);
    // Waits for the writes already asked for, so closing the window loses none.
    ~HistoryRecorder() override;

    QString path() const { return m_path; }

    // A result's replyPageFile is read into the history when it is recorded.
    void record(const RecordedRun &run);
    void readDirectoryRecords();
    void readRuns(const HistoryQuery &query);
    void readReplyPage(qint64 runId, int position);
    void clear();
    void dropRunsOlderThanDays(int days);

signals:
    void recorded(const RecordedRun &run);
    void directoryRecordsRead(const QHash<QString, DirectoryRecord> &records);
    void runsRead(const QList<RecordedRun> &runs);
    void replyPageRead(qint64 runId, int position, const QByteArray &page);
    void cleared();
    // Said once: the store could not be used or written, and why, in the
    // user's language.
    void failed(const QString &problem);
    // Something the user should know that did not stop the history, in the
    // user's language.
    void noticed(const QString &notice);

private:
    // Runs work on the store's thread with the store open; false when it
    // cannot be opened (failed() has then been said).
    void onStore(std::function<void(HistoryStore &store)> work);
    void tell(const QString &problem);

    QString m_path;
    QThread m_thread;
    QObject *m_worker = nullptr; // lives on m_thread
    HistoryStore *m_store = nullptr; // made, used and deleted on m_thread
    bool m_opened = false; // on m_thread
    bool m_told = false; // on the caller's thread
};
