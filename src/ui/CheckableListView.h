// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListView>

// A list of entries with check boxes that assistive technology can tick.
// Qt's own accessible list offers each entry a "Toggle" action that only
// selects it; here the action flips the check mark, as Space does, and a
// screen reader hears each entry as a check box with its state.
class CheckableListView : public QListView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckableListView)
public:
    explicit CheckableListView(QWidget *parent = nullptr);
    ~CheckableListView() override;

    // Flips the check mark of row through the model, as Space on it does.
    void toggleRow(int row);
};
