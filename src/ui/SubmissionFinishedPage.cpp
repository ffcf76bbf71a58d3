// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SubmissionFinishedPage.h"

#include <QPushButton>

SubmissionFinishedPage::SubmissionFinishedPage(QWidget *parent)
    : MessagePage({ tr("The wizard has submitted your feed to the selected online directories and "
                       "search engines. You can submit another feed by using the 'Submit another "
                       "feed' button below or you can close this wizard by clicking the 'Finish' "
                       "button.") },
        parent)
{
    m_submitAnother = addButton(
        QStringLiteral("submitAnotherButton"), tr("&Submit another feed automatically"));
    addMainMenuButton(QStringLiteral("submittedMainMenuButton"));
    connect(m_submitAnother, &QPushButton::clicked, this, [this] {
        emit restartRequested(
            m_kind == ScriptKind::Automatic ? WizardPage::AutomaticFeed : WizardPage::ManualFeed);
    });
}

void SubmissionFinishedPage::onEnter()
{
    m_submitAnother->setText(m_kind == ScriptKind::Manual
            ? tr("&Submit another feed manually")
            : tr("&Submit another feed automatically"));
}
