// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/RecordedRun.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QStringList>

// The history as a table: one row per directory of each run, newest run
// first, narrowed to one feed when a filter is set.
class PastSubmissionsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { When, Feed, Directory, Result, Reason, ColumnCount };
    enum Role {
        RunIdRole = Qt::UserRole + 1,
        PositionRole,
        HasReplyPageRole,
    };

    explicit PastSubmissionsModel(QObject *parent = nullptr);

    void setRuns(const QList<RecordedRun> &runs);
    // Only this feed's runs; all when empty.
    void setFeedFilter(const QString &feedAddress);
    // Every feed the history holds, newest first.
    QStringList feeds() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The rows shown, as comma-separated values with a header line.
    QString csvText() const;

private:
    struct Row
    {
        const RecordedRun *run;
        int position;
    };
    void rebuildRows();

    QList<RecordedRun> m_runs;
    QString m_feedFilter;
    QList<Row> m_rows;
    QIcon m_pageIcon;
};
