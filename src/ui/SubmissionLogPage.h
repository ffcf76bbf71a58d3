// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/PageWidget.h"

#include <QString>

class QListView;
class QPushButton;
class SubmissionLogModel;

// The page that shows the submission run as it goes: one log row per event,
// newest on top, and at the end the buttons to save or copy the log.
class SubmissionLogPage : public PageWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubmissionLogPage)
public:
    explicit SubmissionLogPage(QWidget *parent);

    SubmissionLogModel *model() const { return m_model; }
    // Shows the newest row, which is the top one.
    void showNewestRow();
    // The log's buttons after a run; submitAgain offers the run again to
    // the directories that failed.
    void setLogButtonsVisible(bool visible, bool submitAgain = false);

    Buttons buttonsOnEntry() const override { return Buttons::AwaitingWork; }

signals:
    void saveLogClicked();
    void copyLogClicked();
    void submitAgainClicked();
    // A link row was double-clicked: its stored reply page.
    void replyPageRequested(const QString &path);

private:
    SubmissionLogModel *m_model = nullptr;
    QListView *m_log = nullptr;
    QWidget *m_buttons = nullptr;
    QPushButton *m_submitAgain = nullptr;
};
