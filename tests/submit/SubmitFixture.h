// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "submit/SubmissionRun.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// Everything a run signals, in order, one string per signal:
//   "started 3", "covered 4", "progress: <text>", "failure: <text>",
//   "link: <text> -> <page>", "finished 3 accepted|failed|covered", "done"
struct RunLog
{
    QStringList events;
    QList<QPair<int, SubmissionOutcome>> outcomes;

    bool done() const { return !events.isEmpty() && events.last() == QLatin1String("done"); }
    SubmissionOutcome outcomeOf(int index) const
    {
        for (const auto &[i, outcome] : outcomes) {
            if (i == index)
                return outcome;
        }
        return {};
    }
};

inline QString resultName(SubmissionOutcome::Result result)
{
    switch (result) {
    case SubmissionOutcome::Result::Accepted:
        return QStringLiteral("accepted");
    case SubmissionOutcome::Result::Failed:
        return QStringLiteral("failed");
    case SubmissionOutcome::Result::Covered:
        return QStringLiteral("covered");
    case SubmissionOutcome::Result::Skipped:
        return QStringLiteral("skipped");
    }
    return QStringLiteral("?");
}

inline QString rowEvent(const SubmissionLogRow &row)
{
    switch (row.kind) {
    case SubmissionLogRow::Kind::Progress:
        return QStringLiteral("progress: ") + row.text.english();
    case SubmissionLogRow::Kind::Failure:
        return QStringLiteral("failure: ") + row.text.english();
    case SubmissionLogRow::Kind::ReplyPageLink:
        return QStringLiteral("link: ") + row.text.english() + QStringLiteral(" -> ")
            + row.replyPage;
    case SubmissionLogRow::Kind::Blank:
        return QStringLiteral("blank: ") + row.text.english();
    case SubmissionLogRow::Kind::Completed:
    case SubmissionLogRow::Kind::CompletedWithFailures:
        return QStringLiteral("completed: ") + row.text.english();
    }
    return QStringLiteral("?");
}

// Connects log to every signal of run; the connections end with run.
inline void recordRun(SubmissionRun *run, RunLog *log)
{
    QObject::connect(run, &SubmissionRun::entryStarted, run,
        [log](int i) { log->events << QStringLiteral("started %1").arg(i); });
    QObject::connect(run, &SubmissionRun::entryCovered, run,
        [log](int i) { log->events << QStringLiteral("covered %1").arg(i); });
    QObject::connect(run, &SubmissionRun::rowAdded, run,
        [log](const SubmissionLogRow &row) { log->events << rowEvent(row); });
    QObject::connect(
        run, &SubmissionRun::entryFinished, run, [log](int i, const SubmissionOutcome &outcome) {
            log->events << QStringLiteral("finished %1 ").arg(i) + resultName(outcome.result);
            log->outcomes.append({ i, outcome });
        });
    QObject::connect(
        run, &SubmissionRun::finished, run, [log] { log->events << QStringLiteral("done"); });
}

inline QString progress(const QString &name)
{
    return QStringLiteral("progress: Submitting feed to ") + name + QStringLiteral(" ..");
}

inline QString failure(const QString &text)
{
    return QStringLiteral("failure: ") + text;
}

inline QString outcomeText(const QString &name, const char *what)
{
    return QStringLiteral("Submitting feed to ") + name + QLatin1String(what);
}

// The events of a run of one entry, name, whose reply was judged: accepted
// when row is empty, else failed with row.
inline QStringList oneEntryEvents(const QString &name, const QString &row)
{
    QStringList events { QStringLiteral("started 0"), progress(name) };
    if (!row.isEmpty())
        events << failure(row);
    events << (row.isEmpty() ? QStringLiteral("finished 0 accepted")
                             : QStringLiteral("finished 0 failed"))
           << QStringLiteral("done");
    return events;
}

inline QByteArray scriptBytes(
    const QString &name, const QString &location, const QString &more = {})
{
    return QStringLiteral(
        "<script>\r\n<name>%1</name>\r\n<location>%2</location>\r\n%3</script>\r\n")
        .arg(name, location, more)
        .toLatin1();
}

inline QString fixturePath(const QString &name)
{
    return qEnvironmentVariable("QUILLMERE_SOURCE_DIR") + QStringLiteral("/tests/submit/fixtures/")
        + name;
}

// A catalogue folder and a cache folder in a temporary folder, the entry
// list as the window would hand it over, and one run recorded into log.
class RunHarness
{
public:
    RunHarness()
        : m_catalogue(m_dir.filePath(QStringLiteral("scripts")))
    {
        QDir().mkpath(m_catalogue.folder());
        options.coveredPauseMs = 0;
        options.cacheFolder = m_dir.filePath(QStringLiteral("cache"));
        run = new SubmissionRun;
        recordRun(run, &log);
    }
    ~RunHarness() { delete run.data(); }
    RunHarness(const RunHarness &) = delete;
    RunHarness &operator=(const RunHarness &) = delete;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    const ScriptCatalogue &catalogue() const { return m_catalogue; }

    void writeScript(const QString &fileName, const QByteArray &bytes) const
    {
        QFile file(m_catalogue.folder() + QLatin1Char('/') + fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    void addEntry(const QString &text, const QString &key, bool checked = true)
    {
        entries.append({ text, key, checked });
    }

    void start() { run->start(submission, entries, m_catalogue, options); }
    // Starts the run and waits for finished; false when it did not come. A
    // plain event loop, so a run of thousands of steps through the event loop
    // does not pay a polling pause per step.
    bool runToEnd(int timeoutMs = 60000)
    {
        QEventLoop loop;
        QObject::connect(run, &SubmissionRun::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        start();
        loop.exec();
        return log.done();
    }

    Submission submission;
    QVector<ScriptEntry> entries;
    SubmissionRunOptions options;
    QPointer<SubmissionRun> run;
    RunLog log;

private:
    QTemporaryDir m_dir;
    ScriptCatalogue m_catalogue;
};
