// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/HistoryCommand.h"

#include "cli/CommandText.h"
#include "cli/JsonText.h"
#include "cli/OneLine.h"
#include "cli/StandardOutput.h"
#include "history/HistoryStore.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Lists the recorded runs, writes out a reply page kept with a result, adds a finished run and
// finds which directories failed last time. Each function opens its own HistoryStore on the
// history file, uses it and lets it go on return, so no state is shared between them. After the
// store has been used, its notice is something to tell the user and go on, while its problem means
// the history could not be used. The two functions behind the history command turn each failure
// into an exit status through refuse; the other two report a problem and leave the command
// running.
constexpr int kNothingRan = 3;

// Why a history command did nothing; what a program reading --json is given.
enum class HistoryFailure {
    NoHistory,
    UnreadableHistory,
    NoSuchRun,
    NoSuchResult,
    NoReplyPage,
    WriteFailed,
};

// The switch has no default, so a compiler can warn when a new failure is given no name here. The
// names are what programs compare, so changing one changes the JSON output.
QString failureName(HistoryFailure failure)
{
    switch (failure) {
    case HistoryFailure::NoHistory:
        return QStringLiteral("no-history");
    case HistoryFailure::UnreadableHistory:
        return QStringLiteral("unreadable-history");
    case HistoryFailure::NoSuchRun:
        return QStringLiteral("no-such-run");
    case HistoryFailure::NoSuchResult:
        return QStringLiteral("no-such-result");
    case HistoryFailure::NoReplyPage:
        return QStringLiteral("no-reply-page");
    case HistoryFailure::WriteFailed:
        return QStringLiteral("write-failed");
    }
    return {};
}

// Says why on standard error, in the user's language, and with json once
// more in English for the program reading standard output.
int refuse(HistoryFailure failure, const TranslatableText &why, bool json)
{
    // Returns the exit status, so that a caller can report and leave in one statement.
    printProblem(why);
    if (json)
        writeOutputLine(QJsonDocument(QJsonObject { { QStringLiteral("error"), why.english() },
                                          { QStringLiteral("reason"), failureName(failure) } })
                            .toJson(QJsonDocument::Compact));
    std::fflush(stdout);
    return kNothingRan;
}

// The HTTP status is added only for a failed result that has one: reason "http-status" with status
// 404 reads "http-status 404". With status 0, or with another outcome, the reason stands alone.
QString reasonText(const RecordedResult &result)
{
    if (result.httpStatus > 0 && result.outcome == RecordedResult::Outcome::Failed)
        return QStringLiteral("%1 %2").arg(result.reason).arg(result.httpStatus);
    return result.reason;
}

// {"schema", "run", "started", "task", "feed", "source", "results":
// [{"position", "name", "script", "protocol", "outcome", "reason",
// "httpStatus", "seconds", "hasReplyPage"}]}; "run" and "position" are what
// --reply-page takes.
QByteArray runJson(const RecordedRun &run)
{
    // Put together by hand, which keeps the keys in the order given above; a QJsonObject would
    // sort them by name.
    QByteArray out;
    // An estimate that saves reallocations, not a limit: ten results reserve 200 + 10 * 180 = 2000
    // bytes, and a longer text still grows the array.
    out.reserve(200 + int(run.results.size()) * 180);
    out += "{\"schema\":" + QByteArray::number(JsonSchema);
    out += ",\"run\":" + QByteArray::number(run.id);
    out += ",\"started\":";
    // Given in UTC, so the text means the same moment whatever the computer's time zone; the plain
    // listing uses local time.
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
        out += i == 0 ? "{\"position\":" : ",{\"position\":";
        // Counted from 1, so the first result is position 1; writeHistoryReplyPage takes 1 off
        // again before it looks a result up.
        out += QByteArray::number(i + 1);
        out += ",\"name\":";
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
        out += result.hasReplyPage ? ",\"hasReplyPage\":true}" : ",\"hasReplyPage\":false}";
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
    // Without --since the date is invalid and stays so through the conversion.
    query.since = options.historySince.toUTC();
    QList<RecordedRun> runs;
    // When open fails, runs stays empty and the store's problem, checked below, tells this apart
    // from a history without matching runs.
    if (store.open())
        runs = store.runs(query);
    if (!store.notice().isEmpty())
        printProblem(store.noticeText());
    // Checked before the first line is written, so a history that cannot be read gives no partial
    // listing.
    if (!store.problem().isEmpty())
        return refuse(HistoryFailure::UnreadableHistory, store.problemText(), options.json);
    for (const RecordedRun &run : runs) {
        if (options.json) {
            writeOutputLine(runJson(run));
            continue;
        }
        const QString started
            = run.startedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        // A run without results prints no line here, while its JSON object is still written, with
        // an empty "results" list.
        for (const RecordedResult &result : run.results) {
            // The feed address and the name come from outside the program, so oneLine keeps each
            // from breaking the record over several lines.
            writeOutputLine((started + QLatin1Char('\t') + oneLine(run.feedAddress)
                + QLatin1Char('\t') + outcomeName(result.outcome) + QLatin1Char('\t')
                + oneLine(result.name) + QLatin1Char('\t') + reasonText(result))
                                .toUtf8());
        }
    }
    std::fflush(stdout);
    return 0;
}

int writeHistoryReplyPage(
    const ProgramFiles &files, qint64 runId, int position, const QString &outputFile, bool json)
{
    // The messages take their arguments as text, so both numbers are converted once for all the
    // refusals below.
    const QString runName = QString::number(runId);
    const QString positionName = QString::number(position);
    // Asking for a page makes no history file either.
    if (!QFile::exists(files.historyFile))
        return refuse(HistoryFailure::NoHistory,
            commandText(
                QT_TRANSLATE_NOOP("CommandLine", "there is no history yet: %1 does not exist"),
                { QDir::toNativeSeparators(files.historyFile) }),
            json);
    HistoryStore store(files.historyFile);
    HistoryQuery query;
    query.runId = runId;
    QList<RecordedRun> found;
    // An id below 1 would ask for every run.
    if (runId > 0 && store.open())
        found = store.runs(query);
    if (!store.notice().isEmpty())
        printProblem(store.noticeText());
    // Has to come before the test for an empty list: a failed read also leaves found empty and
    // would be reported as a run that does not exist.
    if (!store.problem().isEmpty())
        return refuse(HistoryFailure::UnreadableHistory, store.problemText(), json);
    // An id below 1 ends here too, since the store was not asked for it.
    if (found.isEmpty())
        return refuse(HistoryFailure::NoSuchRun,
            commandText(
                QT_TRANSLATE_NOOP("CommandLine", "there is no run %1 in the history"), { runName }),
            json);
    const RecordedRun &run = found.first();
    // Must come before at(position - 1), which requires a valid index. With four results,
    // positions 1 to 4 pass, while 0 and 5 are refused.
    if (position < 1 || position > run.results.size())
        return refuse(HistoryFailure::NoSuchResult,
            run.results.isEmpty()
                ? commandText(QT_TRANSLATE_NOOP("CommandLine",
                                  "run %1 has no result %2: it sent to no directory"),
                    { runName, positionName })
                : commandText(QT_TRANSLATE_NOOP("CommandLine",
                                  "run %1 has no result %2: its results are 1 to %3"),
                    { runName, positionName, QString::number(run.results.size()) }),
            json);
    const RecordedResult &result = run.results.at(position - 1);
    // The history counts a run's results from 0, the command line from 1.
    const QByteArray page
        = result.hasReplyPage ? store.replyPage(runId, position - 1) : QByteArray();
    // Asked a second time because replyPage reads from the store again. A failed read would
    // otherwise look like a result without a page.
    if (!store.problem().isEmpty())
        return refuse(HistoryFailure::UnreadableHistory, store.problemText(), json);
    // Covers both a result marked as having no page and one whose page comes back empty; neither
    // creates an output file.
    if (page.isEmpty())
        return refuse(HistoryFailure::NoReplyPage,
            commandText(QT_TRANSLATE_NOOP("CommandLine",
                            "result %2 of run %1 (%3) has no reply page kept with it"),
                { runName, positionName, oneLine(result.name) }),
            json);
    QString why;
    if (!writeFileBytes(outputFile, page, &why))
        return refuse(HistoryFailure::WriteFailed,
            commandText(QT_TRANSLATE_NOOP("CommandLine", "cannot write %1: %2"),
                { QDir::toNativeSeparators(outputFile), why }),
            json);
    return 0;
}

void recordInHistory(const QString &historyFile, const RecordedRun &run, int keepDays)
{
    HistoryStore store(historyFile);
    // The store works on a copy, so the caller's run stays as it is.
    RecordedRun recorded = run;
    // Old runs are dropped only once the new one is recorded. With keepDays 30 the limit is this
    // moment, in UTC, 30 days ago.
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
    // Returned as it is when there is no history file: nothing found and no problem, which a
    // caller can tell from an unreadable history by the empty problem.
    LastRunFailures failures;
    if (!QFile::exists(historyFile))
        return failures;
    HistoryStore store(historyFile);
    const RecordedRun last = store.open() ? store.lastRunOf(feedAddress) : RecordedRun();
    // Taken after lastRunOf, so it holds a failure of opening or of reading.
    failures.problem = store.problemText();
    // An id of 0 stands for no run. A run in which nothing failed gives found as true with an
    // empty key list.
    failures.found = last.id != 0;
    failures.startedAt = last.startedAt;
    for (const RecordedResult &result : last.results) {
        // The key is the script file, not the directory's displayed name. Results with an outcome
        // other than Failed are left out.
        if (result.outcome == RecordedResult::Outcome::Failed)
            failures.failedKeys << result.scriptFile;
    }
    return failures;
}
