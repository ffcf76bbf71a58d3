#include "cli/HistoryCommand.h"

#include "cli/OneLine.h"
#include "history/HistoryStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

constexpr int kNothingRan = 3;

void writeLine(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
}

QString reasonText(const RecordedResult &result)
{
    if (result.httpStatus > 0 && result.outcome == RecordedResult::Outcome::Failed)
        return QStringLiteral("%1 %2").arg(result.reason).arg(result.httpStatus);
    return result.reason;
}

QJsonObject runObject(const RecordedRun &run)
{
    QJsonArray results;
    for (const RecordedResult &result : run.results) {
        results.append(QJsonObject {
            { QStringLiteral("name"), result.name },
            { QStringLiteral("script"), result.scriptFile },
            { QStringLiteral("protocol"), result.protocol },
            { QStringLiteral("outcome"), outcomeName(result.outcome) },
            { QStringLiteral("reason"),
                result.reason.isEmpty() ? QJsonValue() : QJsonValue(result.reason) },
            { QStringLiteral("httpStatus"), result.httpStatus },
            { QStringLiteral("seconds"), result.seconds },
            { QStringLiteral("replyPage"), result.hasReplyPage },
        });
    }
    return QJsonObject {
        { QStringLiteral("started"), run.startedAt.toUTC().toString(Qt::ISODate) },
        { QStringLiteral("task"), run.task },
        { QStringLiteral("feed"), run.feedAddress },
        { QStringLiteral("source"), run.source },
        { QStringLiteral("results"), results },
    };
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
        std::fprintf(stderr, "quillmere-submit: %s\n", qUtf8Printable(store.notice()));
    if (!store.problem().isEmpty()) {
        std::fprintf(stderr, "quillmere-submit: %s\n", qUtf8Printable(store.problem()));
        if (options.json)
            writeLine(QJsonDocument(
                QJsonObject { { QStringLiteral("error"), store.problem() },
                    { QStringLiteral("reason"), QStringLiteral("unreadable-history") } })
                          .toJson(QJsonDocument::Compact));
        std::fflush(stdout);
        return kNothingRan;
    }
    for (const RecordedRun &run : runs) {
        if (options.json) {
            writeLine(QJsonDocument(runObject(run)).toJson(QJsonDocument::Compact));
            continue;
        }
        const QString started
            = run.startedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        for (const RecordedResult &result : run.results) {
            writeLine((started + QLatin1Char('\t') + oneLine(run.feedAddress) + QLatin1Char('\t')
                + outcomeName(result.outcome) + QLatin1Char('\t') + oneLine(result.name)
                + QLatin1Char('\t') + reasonText(result))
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
        std::fprintf(stderr, "quillmere-submit: %s\n", qUtf8Printable(store.notice()));
    if (!store.problem().isEmpty())
        std::fprintf(stderr, "quillmere-submit: %s; this run is not recorded\n",
            qUtf8Printable(store.problem()));
}

LastRunFailures lastRunFailures(const QString &historyFile, const QString &feedAddress)
{
    LastRunFailures failures;
    if (!QFile::exists(historyFile))
        return failures;
    HistoryStore store(historyFile);
    const RecordedRun last = store.open() ? store.lastRunOf(feedAddress) : RecordedRun();
    failures.problem = store.problem();
    failures.found = last.id != 0;
    failures.startedAt = last.startedAt;
    for (const RecordedResult &result : last.results) {
        if (result.outcome == RecordedResult::Outcome::Failed)
            failures.failedKeys << result.scriptFile;
    }
    return failures;
}
