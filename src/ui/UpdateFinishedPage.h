// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/MessagePage.h"

// The catalogue update is done: what the update server's file brought.
class UpdateFinishedPage : public MessagePage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateFinishedPage)
public:
    explicit UpdateFinishedPage(QWidget *parent);

    // The update's own account of what it added and what it could not save.
    void setOutcome(const QString &text) { setResult(text); }

    Buttons buttonsOnEntry() const override { return Buttons::Finishing; }
};
