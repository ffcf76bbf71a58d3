// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/DirectoryListPage.h"

// The directories of one kind to submit the feed to, with the check box that
// shows or hides the blog directories.
class DirectoryChoicePage : public DirectoryListPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DirectoryChoicePage)
public:
    DirectoryChoicePage(ScriptKind kind, QWidget *parent);

    ScriptKind kind() const { return m_kind; }
    void focusFirstField() override;

protected:
    void onEnter() override;

private:
    const ScriptKind m_kind;
};
