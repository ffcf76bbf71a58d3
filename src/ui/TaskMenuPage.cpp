// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/TaskMenuPage.h"

TaskMenuPage::TaskMenuPage(QWidget *parent)
    : OptionsPage(QString(),
        { { QStringLiteral("automaticTaskOption"),
              tr("&Automatically submit your RSS feed to online directories"),
              tr("Select this option if you would like to automatically submit your "
                 "RSS feed to numerous online directories and search engines.") },
            { QStringLiteral("manualTaskOption"),
                tr("&Manually submit your RSS feed to online directories"),
                tr("Select this option if you would like to systematically send your "
                   "RSS feed to online directories and search engines that require "
                   "manual submissions.") },
            { QStringLiteral("upkeepTaskOption"),
                tr("&Add, remove or automatically update online directories"),
                tr("Select this option if you would like to add or remove custom "
                   "directories. You can also use this feature to automatically "
                   "download the latest directories.") } },
        parent)
{ }
