// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/NewScriptSavedPage.h"

#include <QPushButton>

NewScriptSavedPage::NewScriptSavedPage(QWidget *parent)
    : MessagePage({ tr("The script has been added to the list of directories and search engines. "
                       "The next time you submit a feed this script will be available.") },
        parent)
{
    QPushButton *addAnother
        = addButton(QStringLiteral("addAnotherButton"), tr("&Add another directory"));
    addMainMenuButton(QStringLiteral("addedMainMenuButton"));
    connect(addAnother, &QPushButton::clicked, this, [this] {
        emit addAnotherClicked();
        emit restartRequested(WizardPage::NewScriptKind);
    });
}
