// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/MessagePage.h"

// The ticked scripts were removed: how many.
class ScriptsRemovedPage : public MessagePage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScriptsRemovedPage)
public:
    explicit ScriptsRemovedPage(QWidget *parent);

    void setRemovedCount(int count);

    Buttons buttonsOnEntry() const override { return Buttons::Finishing; }

signals:
    // Before the wizard starts over at the removal list: it is to be read anew.
    void removeAnotherClicked();
};
