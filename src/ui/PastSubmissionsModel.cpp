// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PastSubmissionsModel.h"

#include <QLocale>

#include <algorithm>

namespace {

QString resultText(RecordedResult::Outcome outcome)
{
    switch (outcome) {
    case RecordedResult::Outcome::Accepted:
        return PastSubmissionsModel::tr("Accepted");
    case RecordedResult::Outcome::Failed:
        return PastSubmissionsModel::tr("Failed");
    case RecordedResult::Outcome::Covered:
        return PastSubmissionsModel::tr("Covered");
    case RecordedResult::Outcome::Skipped:
        return PastSubmissionsModel::tr("Skipped");
    }
    return {};
}

QString reasonText(const RecordedResult &result)
{
    if (result.httpStatus > 0 && result.outcome == RecordedResult::Outcome::Failed)
        return PastSubmissionsModel::tr("%1 (HTTP %2)").arg(result.reason).arg(result.httpStatus);
    return result.reason;
}

// One field as comma-separated values quote it: in double quotes when it
// holds a comma, a quote or a line break, quotes doubled.
// A name from a directory's script that begins like a formula is kept as
// text by a leading apostrophe, so opening the file never runs it.
QString csvField(const QString &value)
{
    static const QString special = QStringLiteral(",\"\r\n");
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    QString quoted = value;
    if (!quoted.isEmpty() && formulaStart.contains(quoted.front()))
        quoted.prepend(QLatin1Char('\''));
    if (std::none_of(quoted.cbegin(), quoted.cend(), [](QChar c) { return special.contains(c); }))
        return quoted;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

PastSubmissionsModel::PastSubmissionsModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_pageIcon(QStringLiteral(":/images/url.png"))
{ }

void PastSubmissionsModel::setRuns(const QList<RecordedRun> &runs)
{
    beginResetModel();
    m_runs = runs;
    rebuildRows();
    endResetModel();
}

void PastSubmissionsModel::setFeedFilter(const QString &feedAddress)
{
    beginResetModel();
    m_feedFilter = feedAddress;
    rebuildRows();
    endResetModel();
}

void PastSubmissionsModel::rebuildRows()
{
    m_rows.clear();
    for (const RecordedRun &run : m_runs) {
        if (!m_feedFilter.isEmpty() && run.feedAddress != m_feedFilter)
            continue;
        for (int position = 0; position < run.results.size(); ++position)
            m_rows.append({ &run, position });
    }
}

QStringList PastSubmissionsModel::feeds() const
{
    QStringList feeds;
    for (const RecordedRun &run : m_runs) {
        if (!feeds.contains(run.feedAddress))
            feeds << run.feedAddress;
    }
    return feeds;
}

int PastSubmissionsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PastSubmissionsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PastSubmissionsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    const RecordedResult &result = row.run->results.at(row.position);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case When:
            return QLocale().toString(row.run->startedAt.toLocalTime(), QLocale::ShortFormat);
        case Feed:
            return row.run->feedAddress;
        case Directory:
            return result.name;
        case Result:
            return resultText(result.outcome);
        case Reason:
            return reasonText(result);
        }
        break;
    case Qt::DecorationRole:
        // The same mark as the log's link rows: this one opens a page.
        if (index.column() == Directory && result.hasReplyPage)
            return m_pageIcon;
        break;
    case Qt::ToolTipRole:
        if (result.hasReplyPage)
            return tr("Double click to see what the directory answered");
        return index.column() == Directory ? result.scriptFile : QVariant();
    case RunIdRole:
        return row.run->id;
    case PositionRole:
        return row.position;
    case HasReplyPageRole:
        return result.hasReplyPage;
    }
    return {};
}

QVariant PastSubmissionsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case When:
        return tr("When");
    case Feed:
        return tr("Feed");
    case Directory:
        return tr("Directory");
    case Result:
        return tr("Result");
    case Reason:
        return tr("Reason");
    }
    return {};
}

QString PastSubmissionsModel::csvText() const
{
    // Dates in UTC and ISO 8601, so a spreadsheet anywhere reads them alike.
    QString text = QStringLiteral(
        "Started (UTC),Task,Feed,Directory,Script,Protocol,Outcome,Reason,HTTP status,Seconds\r\n");
    for (const Row &row : m_rows) {
        const RecordedResult &result = row.run->results.at(row.position);
        const QStringList fields {
            row.run->startedAt.toUTC().toString(Qt::ISODate),
            row.run->task,
            row.run->feedAddress,
            result.name,
            result.scriptFile,
            result.protocol,
            outcomeName(result.outcome),
            result.reason,
            QString::number(result.httpStatus),
            QString::number(result.seconds, 'f', 3),
        };
        QStringList quoted;
        for (const QString &field : fields)
            quoted << csvField(field);
        text += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return text;
}
