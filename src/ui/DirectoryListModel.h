// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "ui/PastResults.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>
#include <QVector>

// The directories of one list page, each with a check box. During a run an
// entry sent along with an earlier entry's combined request is covered and
// shown in red.
class DirectoryListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DirectoryListModel)
public:
    enum Role {
        KeyRole = Qt::UserRole, // the script key: file name, or file name + "|" + sub name
        CoveredRole,
    };

    explicit DirectoryListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setEntries(const QVector<ScriptEntry> &entries);
    // The entries with their check marks as they are now.
    QVector<ScriptEntry> entries() const { return m_entries; }

    int checkedCount() const;
    void setChecked(int row, bool checked);
    void toggleChecked(int row);
    void setCovered(int row);
    void clearCovered();
    // What the history knows, by key: shown as an icon and a tool tip; an
    // entry that failed its last runs is unticked, once per filling.
    void setPastResults(const QHash<QString, PastResult> &results);

private:
    QVector<ScriptEntry> m_entries;
    QVector<bool> m_covered;
    QIcon m_icon;
    QIcon m_tookIcon;
    QIcon m_failedIcon;
    QHash<QString, PastResult> m_pastResults;
    bool m_pastResultsApplied = false; // since the entries were set
};
