// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/UpkeepMenuPage.h"

UpkeepMenuPage::UpkeepMenuPage(QWidget *parent)
    : OptionsPage(QString(),
        { { QStringLiteral("addDirectoryOption"),
              tr("&Add a new online directory or search engine"),
              tr("Select this option to add a new online directory or search engine "
                 "to the list of manual or automatic submission lists. Advanced users "
                 "only.") },
            { QStringLiteral("removeDirectoryOption"),
                tr("&Remove an existing online directory or search engine"),
                tr("Select this option to remove an existing online directory or "
                   "search engine from the list of manual or automatic submission "
                   "lists. Advanced users only.") },
            { QStringLiteral("updateCatalogueOption"),
                tr("&Automatically update online directories and search engines"),
                tr("Select this option to automatically download the latest online "
                   "directories and search engines from the Quillmere Update "
                   "server.") },
            { QStringLiteral("indexNowOption"), tr("Set up &IndexNow"),
                tr("Select this option to make the key IndexNow search engines ask "
                   "for and check that your site publishes it.") },
            { QStringLiteral("historyOption"), tr("&Show past submissions"),
                tr("Select this option to see when your feeds were sent, to whom, "
                   "and what each directory answered.") } },
        parent)
{ }
