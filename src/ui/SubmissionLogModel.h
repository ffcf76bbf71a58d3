// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "submit/SubmissionLogRow.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QVector>

// The rows of the submission log, newest on top as they are shown.
class SubmissionLogModel : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubmissionLogModel)
public:
    enum Role {
        ReplyPageRole = Qt::UserRole, // a link row's stored reply page
        KindRole,
    };

    explicit SubmissionLogModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void addRow(const SubmissionLogRow &row);
    // Rows in the order they were written, added in one step: a view lays
    // them out and repaints once for all of them.
    void addRows(const QVector<SubmissionLogRow> &rows);
    void clear();
    // The log as text for saving or copying: link rows only point at a
    // stored page, the outcome row beside them says it all.
    QString logText() const;

private:
    QIcon iconFor(SubmissionLogRow::Kind kind) const;

    // Oldest first, so a new row costs the same however long the log is;
    // the view shows them newest first.
    QVector<SubmissionLogRow> m_rows;
    QHash<int, QIcon> m_icons;
};
