// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ScriptRemovalPage.h"

ScriptRemovalPage::ScriptRemovalPage(QWidget *parent)
    : DirectoryListPage(tr("The wizard will guide you through the process of removing existing "
                           "submission scripts from the list of online directories and search "
                           "engines. Simply select which script you would like to remove and then "
                           "click 'Next'."),
        QStringLiteral("removeScriptList"), tr("Submission scripts to remove"), Extras::KindChoice,
        parent)
{ }
