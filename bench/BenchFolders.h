// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program folders the benchmarks run against: a catalogue of ping
// scripts, and a history of runs over it. Each returns an empty string, or
// what could not be written.

#include "history/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace BenchFolders {

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The number in a script's name and file name: "001", ... "5000".
inline QString scriptNumber(int i)
{
    return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
}

// count automatic scripts "Dir NNN" in automatic_NNN.xml, pinging location.
inline QString writePingFolder(
    const QString &folder, int count, const QString &location, const QByteArray &settings)
{
    const QString scripts = folder + QStringLiteral("/scripts");
    if (!QDir().mkpath(scripts) || !writeFile(folder + QStringLiteral("/settings.dat"), settings))
        return QStringLiteral("cannot write the program folder ") + folder;
    for (int i = 1; i <= count; ++i) {
        const QByteArray script = QStringLiteral("<script>\r\n<name>Dir %1</name>\r\n"
                                                 "<location>%2</location>\r\n</script>\r\n")
                                      .arg(scriptNumber(i), location)
                                      .toLatin1();
        if (!writeFile(scripts + QStringLiteral("/automatic_%1.xml").arg(scriptNumber(i)), script))
            return QStringLiteral("cannot write the scripts in ") + scripts;
    }
    return {};
}

// runs daily runs of feed over the count directories of writePingFolder,
// runs x count rows, every seventh directory failing: the history after
// months of use.
inline QString writeHistory(const QString &folder, int count, int runs, const QString &feed)
{
    HistoryStore store(folder + QStringLiteral("/history.sqlite"));
    if (!store.open())
        return store.problem();
    const QDateTime first = QDateTime::currentDateTimeUtc().addDays(-runs);
    for (int r = 0; r < runs; ++r) {
        RecordedRun run;
        run.startedAt = first.addDays(r);
        run.task = QStringLiteral("automatic");
        run.feedAddress = feed;
        run.source = QStringLiteral("window");
        for (int i = 1; i <= count; ++i) {
            const bool failed = i % 7 == 0;
            RecordedResult result;
            result.name = QStringLiteral("Dir ") + scriptNumber(i);
            result.scriptFile = QStringLiteral("automatic_%1.xml").arg(scriptNumber(i));
            result.protocol = QStringLiteral("ping");
            result.outcome
                = failed ? RecordedResult::Outcome::Failed : RecordedResult::Outcome::Accepted;
            result.reason = failed ? QStringLiteral("refused") : QString();
            result.httpStatus = failed ? 0 : 200;
            result.seconds = 0.001;
            run.results.append(result);
        }
        if (!store.record(run))
            return store.problem();
    }
    return {};
}

} // namespace BenchFolders
