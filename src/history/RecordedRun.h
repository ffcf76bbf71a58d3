// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

// What one directory of a run came to, as the history keeps it.
struct RecordedResult
{
    enum class Outcome { Accepted, Failed, Covered, Skipped };

    QString name; // as the list showed it
    QString scriptFile; // e.g. "automatic_example.xml"; a named hub's key otherwise
    QString protocol; // as the command line names it: "ping", "websub", ...
    Outcome outcome = Outcome::Failed;
    QString reason; // the command line's reason kind, empty when none
    int httpStatus = 0;
    double seconds = 0;
    // The reply page of a refused manual submission, as stored for the log;
    // empty when there was none. Read back only on request (replyPage()).
    QByteArray replyPage;
    bool hasReplyPage = false; // set on rows read back
    // Where the run stored that page; recording reads it into replyPage, so
    // the history keeps its own copy when the file is replaced.
    QString replyPageFile;
};

// One run of a task, from the window or the command line.
struct RecordedRun
{
    qint64 id = 0; // given by the store
    QDateTime startedAt; // UTC
    QString task; // "automatic" or "manual"
    QString feedAddress;
    QString source; // "window" or "command line"
    QList<RecordedResult> results; // in list order
};

QString outcomeName(RecordedResult::Outcome outcome);
// False when name is none of the names outcomeName() gives.
bool outcomeFromName(const QString &name, RecordedResult::Outcome *outcome);

Q_DECLARE_METATYPE(RecordedRun)
