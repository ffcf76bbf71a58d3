// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/PastResults.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("PastResults", text);
}

// The log's words for a failure, so the list and the log say the same.
QString reasonWords(const QString &reason)
{
    static const QHash<QString, const char *> words {
        { QStringLiteral("refused"), QT_TRANSLATE_NOOP("PastResults", "Unable to connect") },
        { QStringLiteral("name-not-found"), QT_TRANSLATE_NOOP("PastResults", "Unable to connect") },
        { QStringLiteral("connect-timeout"),
            QT_TRANSLATE_NOOP("PastResults", "Unable to connect") },
        { QStringLiteral("idle-timeout"), QT_TRANSLATE_NOOP("PastResults", "Unable to connect") },
        { QStringLiteral("deadline"), QT_TRANSLATE_NOOP("PastResults", "Unable to connect") },
        { QStringLiteral("reset"), QT_TRANSLATE_NOOP("PastResults", "Unable to connect") },
        { QStringLiteral("connection-failed"),
            QT_TRANSLATE_NOOP("PastResults", "Unable to connect") },
        { QStringLiteral("tls"), QT_TRANSLATE_NOOP("PastResults", "Secure connection failed") },
        { QStringLiteral("incomplete"), QT_TRANSLATE_NOOP("PastResults", "Incomplete reply") },
        { QStringLiteral("http-status"), QT_TRANSLATE_NOOP("PastResults", "Unable to submit") },
        { QStringLiteral("rejected"), QT_TRANSLATE_NOOP("PastResults", "Feed rejected") },
        { QStringLiteral("not-sent"), QT_TRANSLATE_NOOP("PastResults", "Not sent") },
    };
    const char *words_ = words.value(reason, nullptr);
    return words_ ? translated(words_) : reason;
}

QString daysAgo(const QDateTime &at, const QDateTime &now)
{
    const qint64 days = at.toLocalTime().date().daysTo(now.date());
    if (days <= 0)
        return translated(QT_TRANSLATE_NOOP("PastResults", "today"));
    if (days == 1)
        return translated(QT_TRANSLATE_NOOP("PastResults", "yesterday"));
    return translated(QT_TRANSLATE_NOOP("PastResults", "%1 days ago")).arg(days);
}

} // namespace

PastResult pastResult(const DirectoryRecord &record, const QDateTime &now)
{
    PastResult result;
    const QString reason = record.lastReason.isEmpty() ? QString() : reasonWords(record.lastReason);
    result.failed = record.lastOutcome == RecordedResult::Outcome::Failed;
    if (!result.failed) {
        result.toolTip = translated(QT_TRANSLATE_NOOP("PastResults", "Accepted %1"))
                             .arg(daysAgo(record.lastAt, now));
    } else if (record.failedRunsInARow >= 2) {
        // The month in the words of the tool tip's language.
        const QLocale dates(
            QCoreApplication::translate("PastResults", "en", "language of month names"));
        const QString since = dates.toString(record.failingSince.toLocalTime().date(),
            QCoreApplication::translate("PastResults", "d MMMM", "day and month of a date"));
        const QString runs = QString::number(record.failedRunsInARow);
        result.toolTip = reason.isEmpty()
            ? translated(QT_TRANSLATE_NOOP("PastResults", "Failed the last %1 runs since %2"))
                  .arg(runs, since)
            : translated(QT_TRANSLATE_NOOP("PastResults", "Failed the last %1 runs since %2: %3"))
                  .arg(runs, since, reason);
    } else {
        const QString when = daysAgo(record.lastAt, now);
        result.toolTip = reason.isEmpty()
            ? translated(QT_TRANSLATE_NOOP("PastResults", "Failed %1")).arg(when)
            : translated(QT_TRANSLATE_NOOP("PastResults", "Failed %1: %2")).arg(when, reason);
    }
    if (record.failedRunsInARow >= kFailedRunsBeforeUnticked) {
        result.leaveUnticked = true;
        result.note = translated(QT_TRANSLATE_NOOP("PastResults", "failed its last %1 runs"))
                          .arg(record.failedRunsInARow);
        result.toolTip += translated(
            QT_TRANSLATE_NOOP("PastResults", ". Not ticked: tick it to try it again."));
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
