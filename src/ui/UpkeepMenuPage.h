// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/OptionsPage.h"

// The catalogue upkeep menu: add a script, remove scripts, update the
// catalogue from the server or set up the key IndexNow engines ask for.
class UpkeepMenuPage : public OptionsPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpkeepMenuPage)
public:
    // In the order the options are shown and the step table branches.
    enum class Upkeep { AddScript, RemoveScripts, UpdateCatalogue, SetUpIndexNow };

    explicit UpkeepMenuPage(QWidget *parent);

    Upkeep upkeep() const { return Upkeep(chosenIndex()); }
    int nextBranch() const override { return chosenIndex(); }
};
