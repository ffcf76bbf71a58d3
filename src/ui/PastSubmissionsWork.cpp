// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PastSubmissionsWork.h"

#include "history/HistoryRecorder.h"
#include "text/TextFile.h"
#include "ui/Dialogs.h"
#include "ui/PastSubmissionsModel.h"
#include "ui/PastSubmissionsPage.h"

PastSubmissionsWork::PastSubmissionsWork(
    PastSubmissionsPage *page, HistoryRecorder *history, QWidget *dialogParent, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_history(history)
    , m_dialogParent(dialogParent)
{
    connect(m_history, &HistoryRecorder::runsRead, this, [this](const QList<RecordedRun> &runs) {
        m_page->model()->setRuns(runs);
        m_page->runsShown();
    });
    connect(m_history, &HistoryRecorder::cleared, this, [this] {
        m_page->setStatus(tr("The history was cleared."));
        reload();
    });
    connect(m_history, &HistoryRecorder::replyPageRead, this, &PastSubmissionsWork::showReplyPage);
    connect(m_page, &PastSubmissionsPage::saveCsvClicked, this, &PastSubmissionsWork::saveCsv);
    connect(m_page, &PastSubmissionsPage::clearClicked, this, &PastSubmissionsWork::clear);
    connect(m_page, &PastSubmissionsPage::replyPageRequested, m_history,
        &HistoryRecorder::readReplyPage);
}

PastSubmissionsWork::~PastSubmissionsWork() = default;

void PastSubmissionsWork::reload()
{
    m_history->readRuns({});
}

void PastSubmissionsWork::saveCsv()
{
    const QString fileName = FileDialog::saveFileName(
        m_dialogParent, tr("CSV Files (*.csv);;All Files (*)"), QStringLiteral("submissions.csv"));
    if (fileName.isEmpty())
        return;
    QString error;
    if (!writeTextFile(fileName, m_page->model()->csvText(), &error)) {
        MessageBox::inform(
            m_dialogParent, tr("The history could not be saved to %1: %2.").arg(fileName, error));
        return;
    }
    m_page->setStatus(tr("Saved to %1.").arg(fileName));
}

void PastSubmissionsWork::clear()
{
    if (MessageBox::ask(m_dialogParent,
            tr("Remove every past submission from the history? This cannot be "
               "undone."))
        != MessageBox::Answer::Yes)
        return;
    m_history->clear();
}

void PastSubmissionsWork::showReplyPage(qint64 runId, int position, const QByteArray &page)
{
    if (page.isEmpty())
        return;
    if (!m_pages)
        m_pages = std::make_unique<QTemporaryDir>();
    const QString path
        = m_pages->filePath(QStringLiteral("reply-%1-%2.html").arg(runId).arg(position));
    QString error;
    if (!m_pages->isValid() || !writeFileBytes(path, page, &error)) {
        m_page->setStatus(tr("The reply page could not be shown: %1")
                              .arg(error.isEmpty() ? m_pages->errorString() : error));
        return;
    }
    emit replyPageRequested(path);
}
