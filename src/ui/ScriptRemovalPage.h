// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/DirectoryListPage.h"

// The scripts of the chosen kind, to tick the ones to remove.
class ScriptRemovalPage : public DirectoryListPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScriptRemovalPage)
public:
    explicit ScriptRemovalPage(QWidget *parent);

    // Nothing is ticked in a fresh list.
    Buttons buttonsOnEntry() const override { return Buttons::AwaitingChoice; }
};
