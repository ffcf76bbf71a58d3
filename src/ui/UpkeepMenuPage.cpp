// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/UpkeepMenuPage.h"

UpkeepMenuPage::UpkeepMenuPage(QWidget *parent)
    : OptionsPage(QString(),
        { { QStringLiteral("addDirectoryOption"),
              QStringLiteral("&Add a new online directory or search engine"),
              QStringLiteral("Select this option to add a new online directory or search engine "
                             "to the list of manual or automatic submission lists. Advanced users "
                             "only.") },
            { QStringLiteral("removeDirectoryOption"),
                QStringLiteral("&Remove an existing online directory or search engine"),
                QStringLiteral("Select this option to remove an existing online directory or "
                               "search engine from the list of manual or automatic submission "
                               "lists. Advanced users only.") },
            { QStringLiteral("updateCatalogueOption"),
                QStringLiteral("&Automatically update online directories and search engines"),
                QStringLiteral("Select this option to automatically download the latest online "
                               "directories and search engines from the Quillmere Update "
                               "server.") },
            { QStringLiteral("indexNowOption"), QStringLiteral("Set up &IndexNow"),
                QStringLiteral("Select this option to make the key IndexNow search engines ask "
                               "for and check that your site publishes it.") },
            { QStringLiteral("historyOption"), QStringLiteral("&Show past submissions"),
                QStringLiteral("Select this option to see when your feeds were sent, to whom, "
                               "and what each directory answered.") } },
        parent)
{ }
