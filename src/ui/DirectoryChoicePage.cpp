// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DirectoryChoicePage.h"

#include <QListView>

DirectoryChoicePage::DirectoryChoicePage(ScriptKind kind, QWidget *parent)
    : DirectoryListPage(
        tr("Select which online directories and search engines you would like to submit your RSS "
           "feed to. Please note that some directories may list your feed instantly, while other "
           "directories may require manual approval."),
        kind == ScriptKind::Manual ? QStringLiteral("manualDirectoryList")
                                   : QStringLiteral("automaticDirectoryList"),
        kind == ScriptKind::Manual ? tr("Manual submission directories")
                                   : tr("Automatic submission directories"),
        Extras::BlogFilter, parent)
    , m_kind(kind)
{ }

void DirectoryChoicePage::focusFirstField()
{
    listView()->setFocus();
}

void DirectoryChoicePage::onEnter()
{
    // Each automatic submission starts with the blog directories listed; the
    // manual list keeps what the user chose there.
    if (m_kind == ScriptKind::Automatic)
        setListsBlogDirectories(true);
}
