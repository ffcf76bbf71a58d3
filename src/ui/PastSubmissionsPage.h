// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/PageWidget.h"

class PastSubmissionsModel;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

// The page that shows past submissions from the history: a table of runs
// and their directories, a feed to narrow it to, and ways to save it as CSV
// or clear it. The runs come from the work behind the page.
class PastSubmissionsPage : public PageWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PastSubmissionsPage)
public:
    explicit PastSubmissionsPage(QWidget *parent);

    PastSubmissionsModel *model() const { return m_model; }
    // Call after the model's runs change: offers their feeds in the filter.
    void runsShown();
    // One line under the table: how the last action went.
    void setStatus(const QString &text);

    Buttons buttonsOnEntry() const override { return Buttons::FinishingOrBack; }

signals:
    void saveCsvClicked();
    void clearClicked();
    void replyPageRequested(qint64 runId, int position);

private:
    PastSubmissionsModel *m_model = nullptr;
    QComboBox *m_feed = nullptr;
    QTableView *m_table = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_clear = nullptr;
    QLabel *m_status = nullptr;
};
