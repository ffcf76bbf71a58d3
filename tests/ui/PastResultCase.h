// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/HistoryStore.h"
#include "ui/PastResults.h"

#include <QDateTime>

// What the directory lists show for a directory whose last result was
// `outcome` (a RecordedResult::Outcome) `daysAgo` days before 17 December
// 2026 at noon, failing `inARow` runs in a row since 2 December.
inline PastResult pastResultOnSeventeenthOfDecember(
    int outcome, int daysAgo, int inARow, const QString &reason)
{
    const QDateTime now(QDate(2026, 12, 17), QTime(12, 0));
    DirectoryRecord record;
    record.lastOutcome = RecordedResult::Outcome(outcome);
    record.lastAt = now.addDays(-daysAgo);
    record.lastReason = reason;
    record.failedRunsInARow = inARow;
    record.failingSince = QDateTime(QDate(2026, 12, 2), QTime(9, 0));
    return pastResult(record, now);
}
