// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PastResults.h"

#include <QLocale>

namespace {

// The log's words for a failure, so the list and the log say the same.
QString reasonWords(const QString &reason)
{
    static const QHash<QString, QString> words {
        { QStringLiteral("refused"), QStringLiteral("Unable to connect") },
        { QStringLiteral("name-not-found"), QStringLiteral("Unable to connect") },
        { QStringLiteral("connect-timeout"), QStringLiteral("Unable to connect") },
        { QStringLiteral("idle-timeout"), QStringLiteral("Unable to connect") },
        { QStringLiteral("deadline"), QStringLiteral("Unable to connect") },
        { QStringLiteral("reset"), QStringLiteral("Unable to connect") },
        { QStringLiteral("connection-failed"), QStringLiteral("Unable to connect") },
        { QStringLiteral("tls"), QStringLiteral("Secure connection failed") },
        { QStringLiteral("incomplete"), QStringLiteral("Incomplete reply") },
        { QStringLiteral("http-status"), QStringLiteral("Unable to submit") },
        { QStringLiteral("rejected"), QStringLiteral("Feed rejected") },
        { QStringLiteral("not-sent"), QStringLiteral("Not sent") },
    };
    return words.value(reason, reason);
}

QString daysAgo(const QDateTime &at, const QDateTime &now)
{
    const qint64 days = at.toLocalTime().date().daysTo(now.date());
    if (days <= 0)
        return QStringLiteral("today");
    if (days == 1)
        return QStringLiteral("yesterday");
    return QStringLiteral("%1 days ago").arg(days);
}

} // namespace

PastResult pastResult(const DirectoryRecord &record, const QDateTime &now)
{
    PastResult result;
    const QString reason = record.lastReason.isEmpty()
        ? QString()
        : QStringLiteral(": ") + reasonWords(record.lastReason);
    result.failed = record.lastOutcome == RecordedResult::Outcome::Failed;
    if (!result.failed) {
        result.toolTip = QStringLiteral("Accepted %1").arg(daysAgo(record.lastAt, now));
    } else if (record.failedRunsInARow >= 2) {
        const QDate since = record.failingSince.toLocalTime().date();
        result.toolTip
            = QStringLiteral("Failed the last %1 runs since %2%3")
                  .arg(record.failedRunsInARow)
                  .arg(QLocale(QLocale::English).toString(since, QStringLiteral("d MMMM")))
                  .arg(reason);
    } else {
        result.toolTip = QStringLiteral("Failed %1%2").arg(daysAgo(record.lastAt, now), reason);
    }
    if (record.failedRunsInARow >= kFailedRunsBeforeUnticked) {
        result.leaveUnticked = true;
        result.note = QStringLiteral("failed its last %1 runs").arg(record.failedRunsInARow);
        result.toolTip += QStringLiteral(". Not ticked: tick it to try it again.");
    }
    return result;
}

QHash<QString, PastResult> pastResults(
    const QHash<QString, DirectoryRecord> &records, const QDateTime &now)
{
    QHash<QString, PastResult> results;
    results.reserve(records.size());
    for (auto it = records.cbegin(); it != records.cend(); ++it)
        results.insert(it.key(), pastResult(it.value(), now));
    return results;
}
