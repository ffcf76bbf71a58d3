// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ScriptsRemovedPage.h"

#include <QPushButton>

ScriptsRemovedPage::ScriptsRemovedPage(QWidget *parent)
    : MessagePage({}, parent)
{
    addResultLine(QStringLiteral("removedResultLabel"), false);
    QPushButton *removeAnother
        = addButton(QStringLiteral("removeAnotherButton"), tr("&Remove another directory"));
    addMainMenuButton(QStringLiteral("removedMainMenuButton"));
    connect(removeAnother, &QPushButton::clicked, this, [this] {
        emit removeAnotherClicked();
        emit restartRequested(WizardPage::RemoveScripts);
    });
}

void ScriptsRemovedPage::setRemovedCount(int count)
{
    // The same words for one as for many, as the wizard always said them;
    // a translation may say the one in its own singular.
    setResult(count == 1
            ? tr("%1 directories successfully removed from listing.", "one directory").arg(count)
            : tr("%1 directories successfully removed from listing.").arg(count));
}
