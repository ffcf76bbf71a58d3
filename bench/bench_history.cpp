// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the history costs, against anchors measured in the same run:
//   a. quillmere-submit ping over 500 directories on a local nginx, recording
//      into a history of 100,000 rows, against the same run whose history
//      cannot be opened (so nothing is recorded); goal: at most 5 % more;
//   b. quillmere-submit history --json over those 100,000 rows, against the
//      sqlite3 shell printing the same rows as JSON; goal: under a second.
// Interleaved rounds, everything pinned to one CPU; minimum and median.
#include "BenchFolders.h"
#include "OneCpu.h"
#include "support/ExternalServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The table in main spells out 500, 100,000, 1.05 and 1000 ms as text, so its captions have to
// change together with these constants.
constexpr int kDirectories = 500;
constexpr int kHistoryRuns = 200; // of 500 directories each: 100,000 rows
// An odd number, so the median is a measured value with as many rounds below it as above.
constexpr int kRounds = 5;
constexpr double kRecordingGoal = 1.05;
constexpr double kHistoryGoalMs = 1000.0;

// This goes between single quotes in the nginx configuration, so it must hold no single quote, and
// no $, which nginx would take for a variable.
const QString kPingAnswer
    = QStringLiteral("<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
                     "<member><name>flerror</name><value><boolean>0</boolean></value></member>"
                     "</struct></value></param></params></methodResponse>");

[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "bench_history: %s\n", qPrintable(why));
    std::exit(1);
}

// Milliseconds the program took from start to exit; its output is kept in out.
double timed(const QString &program, const QStringList &arguments, const QString &home,
    QByteArray *out = nullptr)
{
    QProcess process;
    // The child gets the bench's own environment plus its home folder. The two kinds of ping run
    // share one command line, so this variable alone tells them apart.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLMERE_HOME"), home);
    process.setProcessEnvironment(environment);
    // Output nobody wants goes to the null device, so there is no pipe to empty while the program
    // runs.
    if (!out)
        process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    // Started before the process is, so creating it and loading the program are counted.
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        fail(program + QStringLiteral(" did not start"));
    QByteArray output;
    // The wait returns as soon as the program ends, so the 100 ms are no limit on precision. They
    // only set how often the output is collected and the two-minute limit checked.
    while (!process.waitForFinished(100)) {
        if (out)
            output += process.readAllStandardOutput();
        if (clock.elapsed() > 120000)
            fail(program + QStringLiteral(" did not end"));
    }
    // Taken before the remaining output is fetched, so that last copy is not counted.
    const double ms = clock.nsecsElapsed() / 1e6;
    if (out) {
        // Picks up what came after the last pass of the loop. For a program that ends within the
        // first 100 ms that is the whole output.
        output += process.readAllStandardOutput();
        *out = output;
    }
    // This tells a crash from a normal end, whatever the exit code was.
    if (process.exitStatus() != QProcess::NormalExit)
        fail(program + QStringLiteral(" crashed"));
    return ms;
}

// The times of one kind of run, one per round. Both min() and median() need at least one value.
struct Figures
{
    std::vector<double> values;
    double min() const { return *std::min_element(values.begin(), values.end()); }
    double median() const
    {
        // Sorts a copy, which leaves the values in the order of the rounds.
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        // With five values this is index 2, the middle one. With an even count it would be the
        // upper of the two middle values.
        return sorted[sorted.size() / 2];
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // This is -1 when pinning failed. The bench then runs on unpinned, and the first line it
    // prints shows CPU -1.
    const int cpu = OneCpu::pin(OneCpu::requested());
    QCoreApplication app(argc, argv);
    const QString submit
        = QCoreApplication::applicationDirPath() + QStringLiteral("/../quillmere-submit");
    // Empty when the shell is not on the PATH. The bench then goes without that anchor instead of
    // stopping.
    const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!QFile::exists(submit))
        fail(QStringLiteral("no quillmere-submit beside the bench folder"));

    // Declared before nginx, so it is destroyed after it: the folder is removed only once the
    // server object is gone.
    QTemporaryDir work;
    const QString served = work.filePath(QStringLiteral("served"));
    QDir().mkpath(served);
    ExternalServer nginx;
    // The answer stands in the configuration itself, so nginx opens no file for a ping and its
    // share of the time is the same for both folders.
    if (!nginx.startNginx(served,
            QStringLiteral("    location /RPC2 { default_type text/xml; return 200 '%1'; }\n")
                .arg(kPingAnswer)))
        fail(QStringLiteral("nginx did not start: ") + nginx.output());
    // The port is known only once nginx has started, so the scripts and the history, which contain
    // these addresses, have to be written after this point.
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(nginx.port());
    const QString feed = base + QStringLiteral("/feed.xml");
    if (!BenchFolders::writeFile(served + QStringLiteral("/feed.xml"),
            "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Bench</title>"
            "</channel></rss>"))
        fail(QStringLiteral("cannot write the feed"));

    // Both folders alike but for the history: one records into 100,000 rows,
    // the other's history.sqlite is a folder, so nothing can be recorded.
    const QString recording = work.filePath(QStringLiteral("recording"));
    const QString notRecording = work.filePath(QStringLiteral("not-recording"));
    for (const QString &folder : { recording, notRecording }) {
        const QString problem = BenchFolders::writePingFolder(
            folder, kDirectories, base + QStringLiteral("/RPC2"), "[Settings]\r\n");
        if (!problem.isEmpty())
            fail(problem);
    }
    QDir().mkpath(notRecording + QStringLiteral("/history.sqlite"));
    const QString history = recording + QStringLiteral("/history.sqlite");
    // Needs the folder made by the loop above, and the same directory count, so that the recorded
    // names match its scripts.
    if (const QString problem
        = BenchFolders::writeHistory(recording, kDirectories, kHistoryRuns, feed);
        !problem.isEmpty())
        fail(problem);

    // The count before any ping run; those that record add their own results to it.
    std::printf("History: %d rows, pinned to CPU %d\n\n", kHistoryRuns * kDirectories, cpu);
    const QStringList ping { QStringLiteral("ping"), feed, QStringLiteral("--jobs"),
        QStringLiteral("8"), QStringLiteral("--no-save") };
    const QStringList query { QStringLiteral("history"), QStringLiteral("--json") };
    // The same rows as the program prints them, by the shell alone.
    const QString sql = QStringLiteral(
        "SELECT runs.started_at, runs.task, runs.feed, runs.source, results.name, results.script,"
        " results.protocol, results.outcome, results.reason, results.http_status,"
        " results.seconds, results.reply_page IS NOT NULL"
        " FROM runs JOIN results ON results.run_id = runs.id"
        " ORDER BY runs.id DESC, results.position;");
    timed(submit, ping, recording); // untimed: warms the caches
    Figures withHistory, without, printed, shell;
    QByteArray output;
    for (int round = 0; round < kRounds; ++round) {
        // The anchor and the recording run follow each other directly, so a slow spell of the
        // machine tends to hit both.
        without.values.push_back(timed(submit, ping, notRecording));
        withHistory.values.push_back(timed(submit, ping, recording));
        // Comes after the round's recording run, so the program and the shell read the same rows.
        // Each round replaces output, and the check below sees the last one.
        printed.values.push_back(timed(submit, query, recording, &output));
        if (!sqlite.isEmpty())
            shell.values.push_back(timed(sqlite,
                { QStringLiteral("-json"), QStringLiteral("-readonly"), history, sql }, recording));
    }
    // Without this, a program that printed an error or nothing at all would pass as a very fast
    // one.
    if (!output.startsWith("{\"started\""))
        fail(QStringLiteral("history --json printed no runs"));

    // Medians, so one disturbed round does not decide: 412 ms against 400 ms is 1.03 and meets the
    // goal, 424 ms is 1.06 and does not.
    const double ratio = withHistory.median() / without.median();
    std::printf("%-40s %-22s %-22s %-7s %-9s %s\n", "what", "measured (min / median)",
        "anchor (min / median)", "ratio", "goal", "met");
    std::printf("%-40s %7.1f / %7.1f ms    %7.1f / %7.1f ms    %5.3f   %-9s %s\n",
        "ping 500 directories, recording", withHistory.min(), withHistory.median(), without.min(),
        without.median(), ratio, "<= 1.05", ratio <= kRecordingGoal ? "met" : "NOT met");
    if (!shell.values.empty()) {
        // The goal is judged on the program's own median. The ratio to the shell is only for
        // information, which is why the other branch can still give a verdict without it.
        std::printf("%-40s %7.1f / %7.1f ms    %7.1f / %7.1f ms    %5.2f   %-9s %s\n",
            "history --json, 100,000 rows", printed.min(), printed.median(), shell.min(),
            shell.median(), printed.median() / shell.median(), "< 1000 ms",
            printed.median() < kHistoryGoalMs ? "met" : "NOT met");
    } else {
        std::printf("%-40s %7.1f / %7.1f ms    (no sqlite3 shell)              %-9s %s\n",
            "history --json, 100,000 rows", printed.min(), printed.median(), "< 1000 ms",
            printed.median() < kHistoryGoalMs ? "met" : "NOT met");
    }
    // Zero says that the measuring worked. A goal that was not met shows only in the table.
    return 0;
}
