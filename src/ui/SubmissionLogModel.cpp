// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/SubmissionLogModel.h"

#include "submit/SubmissionLogText.h"

#include <QColor>

namespace {
QString iconName(SubmissionLogRow::Kind kind)
{
    switch (kind) {
    case SubmissionLogRow::Kind::Progress:
        return QStringLiteral("status");
    case SubmissionLogRow::Kind::Failure:
        return QStringLiteral("fail");
    case SubmissionLogRow::Kind::CompletedWithFailures:
        return QStringLiteral("warning");
    case SubmissionLogRow::Kind::ReplyPageLink:
        return QStringLiteral("url");
    case SubmissionLogRow::Kind::Completed:
        return QStringLiteral("done");
    case SubmissionLogRow::Kind::Blank:
        break;
    }
    return {};
}
} // namespace

SubmissionLogModel::SubmissionLogModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int SubmissionLogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SubmissionLogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const SubmissionLogRow &row = m_rows.at(m_rows.size() - 1 - index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.text.translated();
    case Qt::DecorationRole: {
        const QIcon icon = iconFor(row.kind);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case Qt::ForegroundRole:
        if (row.kind == SubmissionLogRow::Kind::ReplyPageLink)
            return QColor(0, 0, 255);
        if (row.kind == SubmissionLogRow::Kind::Failure)
            return QColor(255, 0, 0);
        return {};
    case ReplyPageRole:
        return row.replyPage;
    case KindRole:
        return int(row.kind);
    default:
        return {};
    }
}

Qt::ItemFlags SubmissionLogModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QIcon SubmissionLogModel::iconFor(SubmissionLogRow::Kind kind) const
{
    // Decoded once per kind, not once per row.
    auto it = m_icons.constFind(int(kind));
    if (it != m_icons.constEnd())
        return it.value();
    const QString name = iconName(kind);
    const QIcon icon = name.isEmpty()
        ? QIcon()
        : QIcon(QStringLiteral(":/images/") + name + QStringLiteral(".png"));
    const_cast<QHash<int, QIcon> &>(m_icons).insert(int(kind), icon);
    return icon;
}

void SubmissionLogModel::addRow(const SubmissionLogRow &row)
{
    addRows({ row });
}

void SubmissionLogModel::addRows(const QVector<SubmissionLogRow> &rows)
{
    if (rows.isEmpty())
        return;
    beginInsertRows({}, 0, int(rows.size()) - 1);
    m_rows += rows;
    endInsertRows();
}

void SubmissionLogModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QString SubmissionLogModel::logText() const
{
    QStringList texts;
    for (const SubmissionLogRow &row : m_rows) {
        if (row.kind != SubmissionLogRow::Kind::ReplyPageLink)
            texts.append(row.text.english());
    }
    return submissionLogText(texts);
}
