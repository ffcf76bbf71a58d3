// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/MessagePage.h"

#include "ui/PageLayout.h"
#include "ui/WrappedLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MessagePage::MessagePage(const QStringList &paragraphs, QWidget *parent)
    : PageWidget(parent)
    , m_layout(PageLayout::column(this))
{
    for (int i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            m_layout->addSpacing(6);
        PageLayout::addText(m_layout, paragraphs.at(i));
    }
    m_layout->addStretch(1);
}

void MessagePage::addResultLine(const QString &objectName, bool bold)
{
    m_result = new WrappedLabel;
    m_result->setObjectName(objectName);
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (bold) {
        QFont font = m_result->font();
        font.setBold(true);
        m_result->setFont(font);
    }
    m_layout->insertWidget(m_layout->count() - 1, m_result);
}

void MessagePage::setResult(const QString &text)
{
    if (m_result)
        m_result->setText(text);
}

QPushButton *MessagePage::addButton(const QString &objectName, const QString &caption)
{
    QPushButton *button = PageLayout::newPageButton(objectName, caption);
    if (!m_hasButtons) {
        m_layout->insertSpacing(m_layout->count() - 1, 6);
        m_hasButtons = true;
    }
    auto *row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch(1);
    m_layout->insertLayout(m_layout->count() - 1, row);
    return button;
}

void MessagePage::addMainMenuButton(const QString &objectName)
{
    connect(addButton(objectName, tr("&Return to Main Menu")), &QPushButton::clicked, this,
        [this] { emit restartRequested(WizardPage::TaskMenu); });
}
