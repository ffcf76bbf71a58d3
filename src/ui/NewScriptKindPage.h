// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "ui/OptionsPage.h"

// Adding a script: whether it pings (automatic) or fills in a form (manual).
class NewScriptKindPage : public OptionsPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewScriptKindPage)
public:
    explicit NewScriptKindPage(QWidget *parent);

    ScriptKind kind() const;
    void choose(ScriptKind kind);
};
