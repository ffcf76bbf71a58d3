// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/UpdateFinishedPage.h"

UpdateFinishedPage::UpdateFinishedPage(QWidget *parent)
    : MessagePage({ tr("The latest update has been downloaded and added to your listing of online "
                       "directories and search engines. The process returned the following "
                       "message:") },
        parent)
{
    addResultLine(QStringLiteral("updateResultLabel"), true);
    addMainMenuButton(QStringLiteral("updateMainMenuButton"));
}
