// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A deploy step runs quillmere-submit after every publish, for years, on one
// program folder: 2,000 consecutive pings of 10 directories on a local nginx,
// each recorded in the history and storing the feed in settings.dat. The
// anchor is the same folder's first 100 runs; the goal is that the last 100
// cost at most 1.1 times as much (median and minimum), with the history's
// write-ahead log and settings.dat staying small.
#include "BenchFolders.h"
#include "OneCpu.h"
#include "support/ExternalServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kRuns = 2000;
constexpr int kWindow = 100;
constexpr int kDirectories = 10;
constexpr double kGoal = 1.1;

const QString kPingAnswer
    = QStringLiteral("<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
                     "<member><name>flerror</name><value><boolean>0</boolean></value></member>"
                     "</struct></value></param></params></methodResponse>");

[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "bench_manyruns: %s\n", qPrintable(why));
    std::exit(1);
}

double runOnce(const QString &program, const QStringList &arguments, const QString &home)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLMERE_HOME"), home);
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        fail(program + QStringLiteral(" failed: ")
            + QString::fromUtf8(process.readAllStandardError()));
    return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    const int cpu = OneCpu::pin(OneCpu::requested());
    QCoreApplication app(argc, argv);
    const QString submit
        = QCoreApplication::applicationDirPath() + QStringLiteral("/../quillmere-submit");
    if (!QFileInfo::exists(submit))
        fail(QStringLiteral("no quillmere-submit beside the bench folder"));

    QTemporaryDir work;
    const QString served = work.filePath(QStringLiteral("served"));
    QDir().mkpath(served);
    ExternalServer nginx;
    if (!nginx.startNginx(served,
            QStringLiteral("    location /RPC2 { default_type text/xml; return 200 '%1'; }\n")
                .arg(kPingAnswer)))
        fail(QStringLiteral("nginx did not start: ") + nginx.output());
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(nginx.port());
    const QString feed = base + QStringLiteral("/feed.xml");
    if (!BenchFolders::writeFile(served + QStringLiteral("/feed.xml"),
            "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Bench</title>"
            "<item><title>One</title><link>http://example.com/one</link></item>"
            "</channel></rss>"))
        fail(QStringLiteral("cannot write the feed"));
    const QString home = work.filePath(QStringLiteral("home"));
    if (const QString problem = BenchFolders::writePingFolder(
            home, kDirectories, base + QStringLiteral("/RPC2"), "[Settings]\r\n");
        !problem.isEmpty())
        fail(problem);

    std::printf("%d runs of ping over %d directories on one folder, pinned to CPU %d\n", kRuns,
        kDirectories, cpu);
    std::vector<double> times;
    qint64 largestLog = 0;
    for (int run = 0; run < kRuns; ++run) {
        times.push_back(runOnce(submit, { QStringLiteral("ping"), feed }, home));
        largestLog
            = std::max(largestLog, QFileInfo(home + QStringLiteral("/history.sqlite-wal")).size());
    }
    const std::vector<double> first(times.begin(), times.begin() + kWindow);
    const std::vector<double> last(times.end() - kWindow, times.end());
    const double ratio = median(last) / median(first);
    const double minRatio = *std::min_element(last.begin(), last.end())
        / *std::min_element(first.begin(), first.end());
    std::printf("%-34s %-24s %-24s %-13s %-7s %s\n", "what", "last 100 (min / median)",
        "first 100 (min / median)", "ratio", "goal", "met");
    std::printf("%-34s %7.1f / %7.1f ms      %7.1f / %7.1f ms      %4.2f (%4.2f)   <= %.1f   %s\n",
        "run 1,901 to 2,000 against 1 to 100", *std::min_element(last.begin(), last.end()),
        median(last), *std::min_element(first.begin(), first.end()), median(first), ratio, minRatio,
        kGoal, ratio <= kGoal ? "met" : "NOT met");
    std::printf("largest history.sqlite-wal: %lld bytes; settings.dat: %lld bytes\n", largestLog,
        QFileInfo(home + QStringLiteral("/settings.dat")).size());
    return 0;
}
