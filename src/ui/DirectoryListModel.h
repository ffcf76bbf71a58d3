#pragma once

#include "catalogue/ScriptCatalogue.h"

#include <QAbstractListModel>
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

private:
    QVector<ScriptEntry> m_entries;
    QVector<bool> m_covered;
    QIcon m_icon;
};
