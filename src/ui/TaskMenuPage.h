// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/OptionsPage.h"

// The first page: which of the three tasks the wizard is to do.
class TaskMenuPage : public OptionsPage
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskMenuPage)
public:
    // In the order the options are shown and the step table branches.
    enum class Task { AutomaticSubmission, ManualSubmission, CatalogueUpkeep };

    explicit TaskMenuPage(QWidget *parent);

    Task task() const { return Task(chosenIndex()); }

    Buttons buttonsOnEntry() const override { return Buttons::FirstPage; }
    // Entered again, the menu focuses the task chosen last, not the first one.
    void focusFirstField() override { focusChosen(); }
    int nextBranch() const override { return chosenIndex(); }
};
