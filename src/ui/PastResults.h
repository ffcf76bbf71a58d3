// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "history/HistoryStore.h"

#include <QDateTime>
#include <QHash>
#include <QString>

// How a directory list shows what the history knows of a directory.
struct PastResult
{
    bool failed = false; // its last result was a failure
    // It failed its last runs while others answered: it starts unticked.
    bool leaveUnticked = false;
    QString note; // shown after its name when it starts unticked
    QString toolTip; // e.g. "Accepted 3 days ago"
};

// A directory that failed this many runs in a row starts unticked.
constexpr int kFailedRunsBeforeUnticked = 3;

// now: the local time the sentences are said at ("3 days ago").
PastResult pastResult(const DirectoryRecord &record, const QDateTime &now);
QHash<QString, PastResult> pastResults(
    const QHash<QString, DirectoryRecord> &records, const QDateTime &now);
