// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/HistoryCommand.h"

#include "cli/CommandText.h"
#include "cli/JsonText.h"
#include "cli/OneLine.h"
#include "cli/StandardOutput.h"
#include "history/HistoryStore.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

constexpr int kNothingRan = 3;

QString reasonText(const RecordedResult &result)
{
    if (result.httpStatus > 0 && result.outcome == RecordedResult::Outcome::Failed)
        return QStringLiteral("%1 %2").arg(result.reason).arg(result.httpStatus);
    return result.reason;
}

// {"started", "task", "feed", "source", "results": [{"name", "script",
// "protocol", "outcome", "reason", "httpStatus", "seconds", "replyPage"}]}
QByteArray runJson(const RecordedRun &run)
{
    QByteArray out;
    out.reserve(200 + int(run.results.size()) * 160);
    out += "{\"started\":";
    appendJsonString(out, run.startedAt.toUTC().toString(Qt::ISODate));
    out += ",\"task\":";
    appendJsonString(out, run.task);
    out += ",\"feed\":";
    appendJsonString(out, run.feedAddress);
    out += ",\"source\":";
    appendJsonString(out, run.source);
    out += ",\"results\":[";
    for (qsizetype i = 0; i < run.results.size(); ++i) {
        const RecordedResult &result = run.results.at(i);
        out += i == 0 ? "{\"name\":" : ",{\"name\":";
        appendJsonString(out, result.name);
        out += ",\"script\":";
        appendJsonString(out, result.scriptFile);
        out += ",\"protocol\":";
        appendJsonString(out, result.protocol);
        out += ",\"outcome\":";
        appendJsonString(out, outcomeName(result.outcome));
        out += ",\"reason\":";
        appendJsonStringOrNull(out, result.reason);
        out += ",\"httpStatus\":" + QByteArray::number(result.httpStatus);
        out += ",\"seconds\":";
        appendJsonNumber(out, result.seconds);
        out += result.hasReplyPage ? ",\"replyPage\":true}" : ",\"replyPage\":false}";
    }
    out += "]}";
    return out;
}

} // namespace

int showHistory(const CommandOptions &options, const ProgramFiles &files)
{
    // Nothing recorded yet is an empty history, and asking for it makes no file.
    if (!QFile::exists(files.historyFile))
        return 0;
    HistoryStore store(files.historyFile);
    HistoryQuery query;
    query.feedAddress = options.historyFeed;
    query.since = options.historySince.toUTC();
    QList<RecordedRun> runs;
    if (store.open())
        runs = store.runs(query);
    if (!store.notice().isEmpty())
        printProblem(store.noticeText());
    if (!store.problem().isEmpty()) {
        printProblem(store.problemText());
        if (options.json)
            writeOutputLine(QJsonDocument(
                QJsonObject { { QStringLiteral("error"), store.problem() },
                    { QStringLiteral("reason"), QStringLiteral("unreadable-history") } })
                                .toJson(QJsonDocument::Compact));
        std::fflush(stdout);
        return kNothingRan;
    }
    for (const RecordedRun &run : runs) {
        if (options.json) {
            writeOutputLine(runJson(run));
            continue;
        }
        const QString started
            = run.startedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        for (const RecordedResult &result : run.results) {
            writeOutputLine((started + QLatin1Char('\t') + oneLine(run.feedAddress)
                + QLatin1Char('\t') + outcomeName(result.outcome) + QLatin1Char('\t')
                + oneLine(result.name) + QLatin1Char('\t') + reasonText(result))
                                .toUtf8());
        }
    }
    std::fflush(stdout);
    return 0;
}

void recordInHistory(const QString &historyFile, const RecordedRun &run, int keepDays)
{
    HistoryStore store(historyFile);
    RecordedRun recorded = run;
    if (store.open() && store.record(recorded))
        store.dropRunsBefore(QDateTime::currentDateTimeUtc().addDays(-keepDays));
    if (!store.notice().isEmpty())
        printProblem(store.noticeText());
    if (!store.problem().isEmpty())
        printProblem(commandText(QT_TRANSLATE_NOOP("CommandLine", "%1; this run is not recorded"),
            { store.problemText() }));
}

LastRunFailures lastRunFailures(const QString &historyFile, const QString &feedAddress)
{
    LastRunFailures failures;
    if (!QFile::exists(historyFile))
        return failures;
    HistoryStore store(historyFile);
    const RecordedRun last = store.open() ? store.lastRunOf(feedAddress) : RecordedRun();
    failures.problem = store.problemText();
    failures.found = last.id != 0;
    failures.startedAt = last.startedAt;
    for (const RecordedResult &result : last.results) {
        if (result.outcome == RecordedResult::Outcome::Failed)
            failures.failedKeys << result.scriptFile;
    }
    return failures;
}
