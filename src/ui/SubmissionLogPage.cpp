// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SubmissionLogPage.h"

#include "ui/PageLayout.h"
#include "ui/SubmissionLogModel.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

SubmissionLogPage::SubmissionLogPage(QWidget *parent)
    : PageWidget(parent)
    , m_model(new SubmissionLogModel(this))
{
    QVBoxLayout *layout = PageLayout::column(this);
    PageLayout::addText(layout,
        tr("The wizard is now submitting your RSS feed to the selected "
           "online directories and search engines. This process may take a "
           "few minutes so please be patient."));
    m_log = new QListView;
    m_log->setObjectName(QStringLiteral("submissionLog"));
    m_log->setAccessibleName(tr("Submission log"));
    m_log->setIconSize(QSize(16, 16));
    m_log->setUniformItemSizes(true);
    m_log->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_log->setSelectionMode(QAbstractItemView::SingleSelection);
    m_log->setModel(m_model);
    layout->addWidget(m_log, 1);

    m_buttons = new QWidget;
    m_buttons->setObjectName(QStringLiteral("logButtons"));
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto *save = new QPushButton(tr("&Save Log"));
    auto *copy = new QPushButton(tr("&Copy Log"));
    save->setObjectName(QStringLiteral("saveLogButton"));
    copy->setObjectName(QStringLiteral("copyLogButton"));
    for (QPushButton *button : { save, copy }) {
        button->setMinimumSize(81, 25);
        row->addWidget(button);
    }
    row->addStretch(1);
    m_submitAgain = new QPushButton(tr("Submit &again to the directories that failed"));
    m_submitAgain->setObjectName(QStringLiteral("submitAgainButton"));
    m_submitAgain->setMinimumHeight(25);
    row->addWidget(m_submitAgain);
    QSizePolicy keep = m_buttons->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_buttons->setSizePolicy(keep);
    m_buttons->hide();
    layout->addWidget(m_buttons);

    connect(save, &QPushButton::clicked, this, &SubmissionLogPage::saveLogClicked);
    connect(copy, &QPushButton::clicked, this, &SubmissionLogPage::copyLogClicked);
    connect(m_submitAgain, &QPushButton::clicked, this, &SubmissionLogPage::submitAgainClicked);
    connect(m_log, &QListView::doubleClicked, this, [this] {
        const QModelIndexList selected = m_log->selectionModel()->selectedIndexes();
        if (selected.isEmpty())
            return;
        const QString page = selected.first().data(SubmissionLogModel::ReplyPageRole).toString();
        if (!page.isEmpty())
            emit replyPageRequested(page);
    });
}

void SubmissionLogPage::showNewestRow()
{
    m_log->setCurrentIndex(m_model->index(0));
}

void SubmissionLogPage::setLogButtonsVisible(bool visible, bool submitAgain)
{
    m_submitAgain->setVisible(submitAgain);
    m_buttons->setVisible(visible);
}
