// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/HistoryRecorder.h"

HistoryRecorder::HistoryRecorder(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
    , m_worker(new QObject)
{
    qRegisterMetaType<RecordedRun>();
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("history"));
    m_thread.start(QThread::LowPriority);
}

HistoryRecorder::~HistoryRecorder()
{
    // Blocking: the work asked for before runs first, in order, and the store
    // is closed before the thread's loop is told to end (a quit would not
    // wait for calls still queued).
    QMetaObject::invokeMethod(
        m_worker,
        [this] {
            delete m_store;
            m_store = nullptr;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void HistoryRecorder::tell(const QString &problem)
{
    if (m_told)
        return;
    m_told = true;
    emit failed(problem);
}

void HistoryRecorder::onStore(std::function<void(HistoryStore &store)> work)
{
    QMetaObject::invokeMethod(
        m_worker,
        [this, work = std::move(work)] {
            if (!m_store) {
                m_store = new HistoryStore(m_path);
                m_opened = m_store->open();
                const QString notice = m_store->noticeText().translated();
                const QString problem = m_store->problemText().translated();
                QMetaObject::invokeMethod(
                    this,
                    [this, notice, problem] {
                        if (!notice.isEmpty())
                            emit noticed(notice);
                        if (!problem.isEmpty())
                            tell(problem);
                    },
                    Qt::QueuedConnection);
            }
            if (!m_opened)
                return;
            work(*m_store);
            const QString problem = m_store->problemText().translated();
            if (!problem.isEmpty())
                QMetaObject::invokeMethod(
                    this, [this, problem] { tell(problem); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void HistoryRecorder::record(const RecordedRun &run)
{
    onStore([this, pending = run](HistoryStore &store) mutable {
        if (!store.record(pending))
            return;
        // What is said back carries no pages: they stay in the file.
        for (RecordedResult &result : pending.results)
            result.replyPage.clear();
        QMetaObject::invokeMethod(
            this, [this, pending] { emit recorded(pending); }, Qt::QueuedConnection);
    });
}

void HistoryRecorder::readDirectoryRecords()
{
    onStore([this](HistoryStore &store) {
        const QHash<QString, DirectoryRecord> records = store.directoryRecords();
        QMetaObject::invokeMethod(
            this, [this, records] { emit directoryRecordsRead(records); }, Qt::QueuedConnection);
    });
}

void HistoryRecorder::readRuns(const HistoryQuery &query)
{
    onStore([this, query](HistoryStore &store) {
        const QList<RecordedRun> runs = store.runs(query);
        QMetaObject::invokeMethod(
            this, [this, runs] { emit runsRead(runs); }, Qt::QueuedConnection);
    });
}

void HistoryRecorder::readReplyPage(qint64 runId, int position)
{
    onStore([this, runId, position](HistoryStore &store) {
        const QByteArray page = store.replyPage(runId, position);
        QMetaObject::invokeMethod(
            this, [this, runId, position, page] { emit replyPageRead(runId, position, page); },
            Qt::QueuedConnection);
    });
}

void HistoryRecorder::clear()
{
    onStore([this](HistoryStore &store) {
        if (store.clear())
            QMetaObject::invokeMethod(
                this, [this] { emit cleared(); }, Qt::QueuedConnection);
    });
}

void HistoryRecorder::dropRunsOlderThanDays(int days)
{
    onStore([days](HistoryStore &store) {
        store.dropRunsBefore(QDateTime::currentDateTimeUtc().addDays(-days));
    });
}
