// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PastSubmissionsPage.h"

#include "ui/PageLayout.h"
#include "ui/PastSubmissionsModel.h"
#include "ui/WrappedLabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

PastSubmissionsPage::PastSubmissionsPage(QWidget *parent)
    : PageWidget(parent)
    , m_model(new PastSubmissionsModel(this))
{
    QVBoxLayout *layout = PageLayout::column(this);
    PageLayout::addText(layout,
        tr("Your past submissions, newest first. Double click a row marked with a "
           "page to see what the directory answered. The history stays on this "
           "computer."));

    m_feed = new QComboBox;
    m_feed->setObjectName(QStringLiteral("historyFeedBox"));
    m_feed->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_feed->setMinimumContentsLength(20);
    auto *filter = new QHBoxLayout;
    filter->addWidget(PageLayout::fieldLabel(tr("&Feed:"), m_feed));
    filter->addWidget(m_feed, 1);
    layout->addLayout(filter);

    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("historyTable"));
    m_table->setAccessibleName(tr("Past submissions"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1);

    m_save = new QPushButton(tr("&Save as CSV\u2026"));
    m_save->setObjectName(QStringLiteral("saveHistoryButton"));
    m_clear = new QPushButton(tr("C&lear History"));
    m_clear->setObjectName(QStringLiteral("clearHistoryButton"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : { m_save, m_clear }) {
        button->setMinimumSize(81, 25);
        buttons->addWidget(button);
    }
    m_status = new WrappedLabel;
    m_status->setObjectName(QStringLiteral("historyStatusLabel"));
    m_status->setTextFormat(Qt::PlainText);
    buttons->addWidget(m_status, 1);
    layout->addLayout(buttons);

    connect(m_feed, &QComboBox::currentIndexChanged, this,
        [this] { m_model->setFeedFilter(m_feed->currentData().toString()); });
    connect(m_save, &QPushButton::clicked, this, &PastSubmissionsPage::saveCsvClicked);
    connect(m_clear, &QPushButton::clicked, this, &PastSubmissionsPage::clearClicked);
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.data(PastSubmissionsModel::HasReplyPageRole).toBool())
            emit replyPageRequested(index.data(PastSubmissionsModel::RunIdRole).toLongLong(),
                index.data(PastSubmissionsModel::PositionRole).toInt());
    });
    runsShown();
}

void PastSubmissionsPage::runsShown()
{
    const QString chosen = m_feed->currentData().toString();
    const QSignalBlocker quiet(m_feed);
    m_feed->clear();
    m_feed->addItem(tr("All feeds"), QString());
    for (const QString &feed : m_model->feeds())
        m_feed->addItem(feed, feed);
    const int keep = m_feed->findData(chosen);
    m_feed->setCurrentIndex(keep < 0 ? 0 : keep);
    m_model->setFeedFilter(m_feed->currentData().toString());
    m_table->resizeColumnsToContents();
    m_save->setEnabled(m_model->rowCount() > 0);
    m_clear->setEnabled(!m_model->feeds().isEmpty());
}

void PastSubmissionsPage::setStatus(const QString &text)
{
    m_status->setText(text);
}
