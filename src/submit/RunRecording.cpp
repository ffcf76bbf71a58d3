// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/RunRecording.h"

#include <algorithm>

namespace {
// Skipped shares the return after the switch, so the function has a result on every path. Without
// a default label, compilers can warn when a new Result is not handled here.
RecordedResult::Outcome recordedOutcome(SubmissionOutcome::Result result)
{
    switch (result) {
    case SubmissionOutcome::Result::Accepted:
        return RecordedResult::Outcome::Accepted;
    case SubmissionOutcome::Result::Failed:
        return RecordedResult::Outcome::Failed;
    case SubmissionOutcome::Result::Covered:
        return RecordedResult::Outcome::Covered;
    case SubmissionOutcome::Result::Skipped:
        break;
    }
    return RecordedResult::Outcome::Skipped;
}
} // namespace

// Has to run before the first entryFinished of a run, whose index refers to the entries kept here.
void RunRecording::start(ScriptKind task, const QString &feedAddress,
    const QVector<ScriptEntry> &entries, const QString &source)
{
    // A fresh record drops the results of an earlier run, which would otherwise be counted with
    // the new ones.
    m_run = RecordedRun();
    m_run.startedAt = QDateTime::currentDateTimeUtc();
    m_run.task
        = task == ScriptKind::Automatic ? QStringLiteral("automatic") : QStringLiteral("manual");
    m_run.feedAddress = feedAddress;
    m_run.source = source;
    m_entries = entries;
}

void RunRecording::entryFinished(int index, const SubmissionOutcome &outcome)
{
    // An index outside the list given to start, or any index before start has filled it, records
    // nothing.
    if (index < 0 || index >= m_entries.size())
        return;
    const ScriptEntry &entry = m_entries.at(index);
    RecordedResult result;
    result.name = entry.text;
    result.scriptFile = entry.key;
    result.protocol = entry.protocolShownName;
    result.outcome = recordedOutcome(outcome.result);
    result.reason = outcome.reason;
    result.httpStatus = outcome.httpStatus;
    result.seconds = outcome.seconds;
    result.replyPageFile = outcome.replyPage;
    // Results stand in the order entries finish, not by index, and an entry reported twice is
    // recorded twice.
    m_run.results.append(result);
}

QStringList RunRecording::failedKeys() const
{
    QStringList keys;
    for (const RecordedResult &result : m_run.results) {
        if (result.outcome == RecordedResult::Outcome::Failed)
            keys << result.scriptFile;
    }
    return keys;
}

// Covered entries count as taken. With 3 accepted, 1 covered, 2 failed and 1 skipped, this gives 4
// and sentCount gives 6.
int RunRecording::tookCount() const
{
    return int(std::count_if(m_run.results.cbegin(), m_run.results.cend(), [](const auto &result) {
        return result.outcome == RecordedResult::Outcome::Accepted
            || result.outcome == RecordedResult::Outcome::Covered;
    }));
}

// Failed and covered entries are included; only skipped ones are left out.
int RunRecording::sentCount() const
{
    return int(std::count_if(m_run.results.cbegin(), m_run.results.cend(),
        [](const auto &result) { return result.outcome != RecordedResult::Outcome::Skipped; }));
}
