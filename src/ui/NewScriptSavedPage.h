// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/MessagePage.h"

// The user's script was added to the catalogue.
class NewScriptSavedPage : public MessagePage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewScriptSavedPage)
public:
    explicit NewScriptSavedPage(QWidget *parent);

    Buttons buttonsOnEntry() const override { return Buttons::Finishing; }

signals:
    // Before the wizard starts over at the script's kind: the pages of a new
    // script are to be emptied.
    void addAnotherClicked();
};
