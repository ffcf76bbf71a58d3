// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/DirectoryListModel.h"

#include <QColor>

DirectoryListModel::DirectoryListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_icon(QStringLiteral(":/images/feed.png"))
    , m_tookIcon(QStringLiteral(":/images/done.png"))
    , m_failedIcon(QStringLiteral(":/images/fail.png"))
{ }

int DirectoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant DirectoryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const ScriptEntry &entry = m_entries.at(index.row());
    const auto past = m_pastResults.constFind(entry.key);
    const bool known = past != m_pastResults.constEnd();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        if (!entry.cannotRunReason.isEmpty())
            return entry.text + QStringLiteral(" (") + entry.cannotRunReason.translated()
                + QLatin1Char(')');
        if (known && past->leaveUnticked)
            return entry.text + QStringLiteral(" (") + past->note + QLatin1Char(')');
        return entry.text;
    case Qt::ToolTipRole:
        if (!entry.cannotRunReason.isEmpty())
            return entry.cannotRunReason.translated();
        return known ? QVariant(past->toolTip) : QVariant();
    case Qt::CheckStateRole:
        return entry.checked ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        if (known)
            return past->failed ? m_failedIcon : m_tookIcon;
        return m_icon;
    case Qt::ForegroundRole:
        return m_covered.at(index.row()) ? QVariant(QColor(255, 0, 0)) : QVariant();
    case KeyRole:
        return entry.key;
    case CoveredRole:
        return m_covered.at(index.row());
    default:
        return {};
    }
}

bool DirectoryListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags DirectoryListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return Qt::NoItemFlags;
    // Checkable but not editable: an entry's text is the directory's name.
    // One that cannot be sent is shown with its reason and cannot be ticked.
    if (!m_entries.at(index.row()).cannotRunReason.isEmpty())
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}

void DirectoryListModel::setPastResults(const QHash<QString, PastResult> &results)
{
    m_pastResults = results;
    if (!m_pastResultsApplied) {
        m_pastResultsApplied = !m_entries.isEmpty();
        for (int row = 0; row < m_entries.size(); ++row) {
            const auto past = m_pastResults.constFind(m_entries.at(row).key);
            if (past != m_pastResults.constEnd() && past->leaveUnticked)
                setChecked(row, false);
        }
    }
    if (!m_entries.isEmpty())
        emit dataChanged(index(0), index(int(m_entries.size()) - 1),
            { Qt::DisplayRole, Qt::ToolTipRole, Qt::DecorationRole });
}

void DirectoryListModel::setEntries(const QVector<ScriptEntry> &entries)
{
    beginResetModel();
    m_pastResultsApplied = false;
    m_entries = entries;
    m_covered = QVector<bool>(entries.size(), false);
    endResetModel();
}

int DirectoryListModel::checkedCount() const
{
    int count = 0;
    for (const ScriptEntry &entry : m_entries)
        count += entry.checked ? 1 : 0;
    return count;
}

void DirectoryListModel::setChecked(int row, bool checked)
{
    if (row < 0 || row >= m_entries.size() || m_entries.at(row).checked == checked)
        return;
    if (checked && !m_entries.at(row).cannotRunReason.isEmpty())
        return;
    m_entries[row].checked = checked;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, { Qt::CheckStateRole });
}

void DirectoryListModel::toggleChecked(int row)
{
    if (row >= 0 && row < m_entries.size())
        setChecked(row, !m_entries.at(row).checked);
}

void DirectoryListModel::setCovered(int row)
{
    if (row < 0 || row >= m_covered.size() || m_covered.at(row))
        return;
    m_covered[row] = true;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, { Qt::ForegroundRole, CoveredRole });
}

void DirectoryListModel::clearCovered()
{
    for (int row = 0; row < m_covered.size(); ++row) {
        if (!m_covered.at(row))
            continue;
        m_covered[row] = false;
        const QModelIndex at = index(row);
        emit dataChanged(at, at, { Qt::ForegroundRole, CoveredRole });
    }
}
