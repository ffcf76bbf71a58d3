// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ScriptsRemovedPage.h"

#include <QPushButton>

ScriptsRemovedPage::ScriptsRemovedPage(QWidget *parent)
    : MessagePage({}, parent)
{
    addResultLine(QStringLiteral("removedResultLabel"), false);
    QPushButton *removeAnother = addButton(
        QStringLiteral("removeAnotherButton"), QStringLiteral("&Remove another directory"));
    addMainMenuButton(QStringLiteral("removedMainMenuButton"));
    connect(removeAnother, &QPushButton::clicked, this, [this] {
        emit removeAnotherClicked();
        emit restartRequested(WizardPage::RemoveScripts);
    });
}

void ScriptsRemovedPage::setRemovedCount(int count)
{
    setResult(
        QString::number(count) + QStringLiteral(" directories successfully removed from listing."));
}
