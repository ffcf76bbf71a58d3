// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How light and quick the wizard starts, against a plain Qt dialog of the
// same size showing the first page's texts and three buttons, started on the
// same machine in the same run (bare_dialog). Three starts in turn, several
// rounds, the order rotating: the wizard with a program folder it has made
// before, the wizard on a first start (a new empty folder each time: it makes
// its folder and copies the shipped catalogue) and the dialog. Per start it
// times the moment the window is first painted (each says so on standard
// error when QUILLMERE_EVENT_LOOP_PROBE is set); the wizard with its folder
// and the dialog then sit idle for three seconds and their resident memory
// is read. The ratios, not the raw figures, are what can be compared between
// machines.
//
//   bench_startup [--rounds N] [--wizard PATH] [--bare PATH]
//
// It pins itself and every program it starts to one CPU (see OneCpu.h;
// QUILLMERE_BENCH_CPU names which); tools/bench pins the X server to the
// same one. The programs run on whatever display the environment gives
// (tools/bench starts Xvfb when there is none).
#include "OneCpu.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDefaultRounds = 7;
// Long enough for start-up work deferred to timers to have run, so the
// memory read is what the program holds while the user reads the page.
constexpr int kIdleMs = 3000;
// A start that shows nothing in this time counts as failed rather than hanging the run.
constexpr int kShowTimeoutMs = 60000;
constexpr double kFirstStartGoalRatio = 1.3;
constexpr double kKnownFolderGoalRatio = 1.15;
constexpr double kMemoryGoalRatio = 1.3;

// Parts of library file names that mean OpenGL or a software renderer
// (Mesa's llvmpipe pulls in LLVM) was loaded: costly to map and to start.
const QStringList kGraphicsLibraries = { QStringLiteral("libGL"), QStringLiteral("libGLX"),
    QStringLiteral("libEGL"), QStringLiteral("libOpenGL"), QStringLiteral("libLLVM"),
    QStringLiteral("libgallium"), QStringLiteral("/dri/"), QStringLiteral("_dri.so") };

struct Start
{
    bool ok = false;
    double shownMs = 0;
    qint64 residentKb = 0;
    QStringList graphicsLibraries;
    QString failure;
};

struct Program
{
    QString label;
    QString path;
    QByteArray shownLine; // what it writes to standard error on its first paint
    // Started with a new empty program folder each time, and not left idle.
    bool firstStart = false;
};

qint64 residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The distinct file names among pid's mappings that look like graphics libraries.
QStringList graphicsLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        for (const QString &part : kGraphicsLibraries) {
            if (path.contains(part)) {
                found.insert(QFileInfo(path).fileName());
                break;
            }
        }
    }
    QStringList names(found.begin(), found.end());
    names.sort();
    return names;
}

// Starts program, waits for its first paint, lets it idle, measures, ends it.
Start runOnce(const Program &program, QProcessEnvironment environment)
{
    Start start;
    QTemporaryDir freshHome;
    if (program.firstStart) {
        if (!freshHome.isValid()) {
            start.failure = QStringLiteral("no temporary folder");
            return start;
        }
        // A folder not there yet: the program makes it.
        environment.insert(
            QStringLiteral("QUILLMERE_HOME"), freshHome.filePath(QStringLiteral("home")));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);

    QElapsedTimer clock;
    clock.start();
    process.start(program.path, {});
    if (!process.waitForStarted(kShowTimeoutMs)) {
        start.failure = QStringLiteral("did not start: ") + process.errorString();
        return start;
    }

    QByteArray errors;
    bool shown = false;
    while (!shown && clock.elapsed() < kShowTimeoutMs) {
        if (!process.waitForReadyRead(int(kShowTimeoutMs - clock.elapsed()))) {
            if (process.state() != QProcess::Running)
                break;
            continue;
        }
        errors += process.readAllStandardError();
        // Only whole lines count: the marker may arrive in pieces.
        for (const QByteArray &line : errors.left(errors.lastIndexOf('\n') + 1).split('\n')) {
            if (line.trimmed() == program.shownLine) {
                shown = true;
                break;
            }
        }
    }
    if (shown && program.firstStart) {
        start.shownMs = double(clock.nsecsElapsed()) / 1e6;
        start.ok = true;
    } else if (shown) {
        start.shownMs = double(clock.nsecsElapsed()) / 1e6;
        // The program's own event loop keeps running meanwhile; only this
        // driver waits.
        QThread::msleep(kIdleMs);
        if (process.state() == QProcess::Running) {
            start.residentKb = residentKb(process.processId());
            start.graphicsLibraries = graphicsLibraries(process.processId());
            start.ok = start.residentKb > 0;
        }
        if (!start.ok)
            start.failure = QStringLiteral("ended before it was measured");
    } else {
        start.failure = QStringLiteral("never said \"%1\"; its standard error: %2")
                            .arg(QString::fromLatin1(program.shownLine),
                                QString::fromLocal8Bit(errors.right(400)).trimmed());
    }
    process.kill();
    process.waitForFinished(10000);
    return start;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

struct Series
{
    QList<double> shownMs;
    QList<double> residentKb;
    QSet<QString> graphicsLibraries;
    int failures = 0;
};

double minimum(const QList<double> &values)
{
    return values.isEmpty() ? 0 : *std::min_element(values.begin(), values.end());
}

void printGoal(const char *what, const QList<double> &measured, const QList<double> &anchor,
    double scale, const char *unit, double goal)
{
    const double value = median(measured) / scale;
    const double bare = median(anchor) / scale;
    const double ratio = bare > 0 ? value / bare : 0;
    const double minRatio = minimum(anchor) > 0 ? minimum(measured) / minimum(anchor) : 0;
    std::printf("%-34s %7.1f / %7.1f %-3s  bare %7.1f / %7.1f %-3s  ratio %4.2f (%4.2f)  "
                "goal <= %.2f  %s\n",
        what, minimum(measured) / scale, value, unit, minimum(anchor) / scale, bare, unit, ratio,
        minRatio, goal, bare > 0 && ratio <= goal ? "met" : "NOT met");
}

} // namespace

int main(int argc, char *argv[])
{
    // Before any thread or child process exists, so all of them inherit it.
    const int cpu = OneCpu::pin(OneCpu::requested());
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    int rounds = kDefaultRounds;
    Program wizard { QStringLiteral("quillmere"),
        QDir(here).filePath(QStringLiteral("../quillmere")), "quillmere: window shown" };
    Program bare { QStringLiteral("bare_dialog"),
        QDir(here).filePath(QStringLiteral("bare_dialog")), "bare: window shown" };
    Program firstStart = wizard;
    firstStart.label = QStringLiteral("first start");
    firstStart.firstStart = true;

    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        const QString value = args.value(i + 1);
        if (arg == QLatin1String("--rounds") && value.toInt() > 0) {
            rounds = value.toInt();
        } else if (arg == QLatin1String("--wizard") && !value.isEmpty()) {
            wizard.path = value;
            firstStart.path = value;
        } else if (arg == QLatin1String("--bare") && !value.isEmpty()) {
            bare.path = value;
        } else {
            std::fprintf(
                stderr, "usage: bench_startup [--rounds N] [--wizard PATH] [--bare PATH]\n");
            return 2;
        }
        ++i;
    }
    for (const Program *program : { &wizard, &bare }) {
        if (!QFileInfo(program->path).isExecutable()) {
            std::fprintf(stderr, "bench_startup: %s is not built (%s)\n",
                qPrintable(program->label), qPrintable(program->path));
            return 1;
        }
    }

    // One program folder for every start but the first starts: the untimed
    // start of the wizard copies the shipped catalogue into it, the timed
    // ones find it there.
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "bench_startup: no temporary folder\n");
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLMERE_EVENT_LOOP_PROBE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QUILLMERE_HOME"), home.path());

    std::printf("Start-up: %d rounds, platform %s, display %s\n", rounds,
        qPrintable(environment.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("default"))),
        qPrintable(environment.value(QStringLiteral("DISPLAY"), QStringLiteral("none"))));
    if (cpu >= 0)
        std::printf("Pinned to CPU %d with every program started (and, under tools/bench, the X "
                    "server): start-up talks to the X server, and a hand-over between two CPUs "
                    "costs several times one on a single CPU\n",
            cpu);
    else
        std::printf("NOT pinned to one CPU: the figures may flip between runs\n");
    std::fflush(stdout);

    // Untimed: fills the file cache and seeds the program folder.
    for (const Program *program : { &wizard, &bare }) {
        const Start warmUp = runOnce(*program, environment);
        if (!warmUp.ok) {
            std::fprintf(stderr, "bench_startup: %s %s\n", qPrintable(program->label),
                qPrintable(warmUp.failure));
            return 1;
        }
    }

    Series wizardSeries;
    Series firstStartSeries;
    Series bareSeries;
    for (int round = 0; round < rounds; ++round) {
        // The order rotates every round so no program always runs right
        // after the same other one freed its memory.
        QList<std::pair<const Program *, Series *>> order = { { &wizard, &wizardSeries },
            { &firstStart, &firstStartSeries }, { &bare, &bareSeries } };
        std::rotate(order.begin(), order.begin() + round % order.size(), order.end());
        for (const auto &[program, series] : order) {
            const Start start = runOnce(*program, environment);
            if (!start.ok) {
                ++series->failures;
                std::printf("  round %d %-12s failed: %s\n", round + 1, qPrintable(program->label),
                    qPrintable(start.failure));
                continue;
            }
            series->shownMs.append(start.shownMs);
            if (start.residentKb > 0)
                series->residentKb.append(double(start.residentKb));
            for (const QString &name : start.graphicsLibraries)
                series->graphicsLibraries.insert(name);
            if (program->firstStart)
                std::printf("  round %d %-12s window shown %8.1f ms\n", round + 1,
                    qPrintable(program->label), start.shownMs);
            else
                std::printf("  round %d %-12s window shown %8.1f ms  resident %8lld kB\n",
                    round + 1, qPrintable(program->label), start.shownMs,
                    static_cast<long long>(start.residentKb));
            std::fflush(stdout);
        }
    }
    if (wizardSeries.shownMs.isEmpty() || firstStartSeries.shownMs.isEmpty()
        || bareSeries.shownMs.isEmpty()) {
        std::fprintf(stderr, "bench_startup: no start could be measured\n");
        return 1;
    }

    std::printf("\n%d rounds: minimum / median; ratio of the medians (of the minimums)\n", rounds);
    printGoal("window shown, its folder there", wizardSeries.shownMs, bareSeries.shownMs, 1, "ms",
        kKnownFolderGoalRatio);
    printGoal("window shown, first start", firstStartSeries.shownMs, bareSeries.shownMs, 1, "ms",
        kFirstStartGoalRatio);
    printGoal("resident after 3 s idle", wizardSeries.residentKb, bareSeries.residentKb, 1024,
        "MiB", kMemoryGoalRatio);

    const auto names = [](const QSet<QString> &set) {
        QStringList list(set.begin(), set.end());
        list.sort();
        return list.isEmpty() ? QStringLiteral("none") : list.join(QStringLiteral(", "));
    };
    // Debian's Qt GUI library itself links the OpenGL dispatch libraries, so
    // every Qt program maps those; what counts is what the wizard brings in
    // beyond a bare dialog (a GL context loads a driver and LLVM).
    const QSet<QString> beyond = wizardSeries.graphicsLibraries - bareSeries.graphicsLibraries;
    std::printf("OpenGL / LLVM libraries mapped by quillmere: %s\n",
        qPrintable(names(wizardSeries.graphicsLibraries)));
    std::printf("OpenGL / LLVM libraries mapped by bare_dialog (for reference): %s\n",
        qPrintable(names(bareSeries.graphicsLibraries)));
    std::printf(
        "OpenGL / LLVM libraries mapped by quillmere beyond bare_dialog: %s  goal none  %s\n",
        qPrintable(names(beyond)), beyond.isEmpty() ? "met" : "NOT met");
    if (wizardSeries.failures || firstStartSeries.failures || bareSeries.failures)
        std::printf("Failed starts: quillmere %d, first start %d, bare_dialog %d\n",
            wizardSeries.failures, firstStartSeries.failures, bareSeries.failures);
    return 0;
}
