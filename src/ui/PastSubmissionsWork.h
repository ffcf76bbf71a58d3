// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTemporaryDir>

#include <memory>

class HistoryRecorder;
class PastSubmissionsPage;
class QWidget;

// What the past submissions page does: fills it from the history, saves it
// as CSV, clears it, and opens a kept reply page.
class PastSubmissionsWork : public QObject
{
    Q_OBJECT
public:
    PastSubmissionsWork(PastSubmissionsPage *page, HistoryRecorder *history, QWidget *dialogParent,
        QObject *parent);
    ~PastSubmissionsWork() override;

    // Reads the history again; the page shows it when it comes.
    void reload();

signals:
    // A kept reply page, written to a file of its own for the view.
    void replyPageRequested(const QString &path);

private:
    void saveCsv();
    void clear();
    void showReplyPage(qint64 runId, int position, const QByteArray &page);

    PastSubmissionsPage *m_page;
    HistoryRecorder *m_history;
    QWidget *m_dialogParent;
    // Where kept pages are written to be shown; gone with the window.
    std::unique_ptr<QTemporaryDir> m_pages;
};
