// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/DirectoryScript.h"
#include "catalogue/ScriptCatalogue.h"
#include "http/HttpTimeouts.h"
#include "submit/IndexNowRecord.h"
#include "submit/ReplyPageStore.h"
#include "submit/Submission.h"
#include "submit/SubmissionLogRow.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <map>

class HttpClient;
class HttpMessage;

// How one directory took the submission.
struct SubmissionOutcome
{
    enum class Result {
        Accepted,
        Failed,
        // Sent along with an earlier entry's combined request; nothing of its own.
        Covered,
        // Not sent, and rightly so: a hub the feed does not name would reach
        // nobody.
        Skipped,
    };

    Result result = Result::Accepted;
    int httpStatus = 0; // 0 when no reply came
    // Why it failed, as a program reads it: a client failure's name
    // (failureReasonName), "http-status" for a reply whose status refused it,
    // "rejected" for a reply that did, "not-sent" when nothing could be sent;
    // a skipped entry's: "no-key" (an IndexNow entry without a usable key),
    // "not-named" (a hub the feed does not name); empty when it was taken.
    QString reason;
    // The failure rows (or why it was skipped) written for this entry.
    QList<TranslatableText> rowTexts;
    // Why it failed or was skipped in a few plain words ("connection
    // refused", "the server answered 404 Not Found"), for a one-line report;
    // empty when the rows say it best.
    TranslatableText reasonWords;
    QString replyPage; // the stored reply page of a failed manual submission
    // From the entry's start to its end, however long its report was held
    // back behind a slower entry above it.
    double seconds = 0;
};

struct SubmissionRunOptions
{
    HttpTimeouts timeouts;
    QString cacheFolder; // where reply pages of failed manual submissions go
    // Wait before announcing a covered entry, in milliseconds; below zero, a
    // random 100 to 1,100 ms, so a long run of covered entries still reads as
    // work being done.
    int coveredPauseMs = -1;
    // Up to this many directories are talked to at once (at least 1). The
    // signals read the same whatever it is: entries in list order, each
    // entry's rows together.
    int connections = 1;
    // Where what IndexNow engines were told is kept between runs; empty,
    // nothing is kept and every run sends the feed's newest pages.
    QString indexNowRecordFile;
};

// Submits one feed to the ticked directories, in list order, talking to up
// to options.connections of them at once. An entry of a group script sends
// one combined request for itself and every ticked entry of the same group
// after it; those are covered. Whatever the number of connections, the
// signals read as for one at a time: entries in list order, each entry's
// signals together (a directory that finishes early waits for those above
// it), the entry at the head of the list reported as it goes.
// Signals come from the event loop, never from inside start().
class SubmissionRun : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubmissionRun)
public:
    explicit SubmissionRun(QObject *parent = nullptr);
    ~SubmissionRun() override;

    // entries: the whole directory list as shown, with its check marks;
    // unchecked entries are skipped. Indexes in the signals are positions in
    // entries. A run already going is dropped without further signals.
    void start(const Submission &submission, const QVector<ScriptEntry> &entries,
        const ScriptCatalogue &catalogue, const SubmissionRunOptions &options);
    // Drops the run without any further signal.
    void stop();
    // Ends the run at once: nothing more is sent and the exchanges in flight
    // are dropped unreported, but every entry that has finished and is still
    // held back behind a slower one above it is reported first, in list
    // order. No finished() follows.
    void abort();

    bool isRunning() const { return m_running; }
    bool isCovered(int index) const { return m_covered.contains(index); }

signals:
    void entryStarted(int index);
    // index will be sent along with the entry that just started.
    void entryCovered(int index);
    void rowAdded(const SubmissionLogRow &row);
    void entryFinished(int index, const SubmissionOutcome &outcome);
    // Every checked entry has finished.
    void finished();

private:
    // What an entry reports, kept until every entry above it has reported.
    struct Report
    {
        enum class Kind { Started, Covered, Row, Finished };
        Kind kind;
        int index; // the entry the signal names
        SubmissionLogRow row;
        SubmissionOutcome outcome;
        // A reply page to store as the row goes out: pages are named in list
        // order, whatever order the replies came in.
        QString pageBody;
        QString pageHost;
        QString pageCharset; // the reply's Content-Type charset, empty for none
    };
    // An entry being submitted or announced, or done but not yet reported.
    struct Slot
    {
        DirectoryScript script; // for judging the reply
        QString location; // the script's, with the ticked subs' added
        int exchange = 0; // replies read so far
        QList<TranslatableText> outcomeRows; // the rows the outcome names
        QVector<Report> waiting; // reports held back behind the entries above it
        QElapsedTimer clock; // started with the entry, read when it ends
        bool done = false;
    };
    // Now: straight after an exchange, whose end came from the event loop;
    // the next one starts at once (the client allows a start from its own
    // signals). Later: from the event loop, so a long row of covered or
    // unreadable entries never deepens the stack.
    enum class NextStep { Now, Later };

    // True while the run that self is still exists and no stop or start has
    // replaced the step that asked; checked after every emit.
    static bool isCurrent(const QPointer<SubmissionRun> &self, quint64 generation);

    void scheduleNext();
    // Starts entries while fewer than the allowed number are busy; tells the
    // run's end once every entry has been reported.
    void dispatch(NextStep step);
    // False when the run was deleted, stopped or restarted meanwhile.
    bool startEntry(int index);
    int coveredPause() const;
    void announceCovered(int index);
    void onCompleted(HttpClient *client, const HttpMessage &reply);
    void onFailed(HttpClient *client, int code, const QString &description);
    // Each returns false when a handler deleted, stopped or restarted the run.
    bool report(int index, const Report &report);
    bool addRow(int index, SubmissionLogRow::Kind kind, const TranslatableText &text,
        const QString &replyPage = {});
    bool finishEntry(int index, SubmissionOutcome outcome);
    // Ends an entry that is rightly not sent, saying why in one row; reason
    // and reasonWords as the outcome carries them.
    bool skipEntry(int index, const TranslatableText &rowText, const QString &reason,
        const TranslatableText &reasonWords);
    // Keeps what an engine took, so the next run tells it only what is new.
    bool noteIndexNowSent(int index);
    bool emitReport(const Report &report);
    // Sends what the entries at the head of the list hold back, and drops
    // those that are done.
    bool reportHeads();
    HttpClient *idleClient();
    void releaseClient(HttpClient *client);
    void dropClients();

    Submission m_submission;
    QVector<ScriptEntry> m_entries;
    ScriptCatalogue m_catalogue { QString() };
    SubmissionRunOptions m_options;
    ReplyPageStore m_replyPages { QString() };
    IndexNowRecord m_indexNowRecord { QString() };
    bool m_indexNowNoted = false; // this run's pages are in the record
    QSet<int> m_covered;
    QHash<QString, int> m_entryOfKey; // first entry of each key
    std::map<int, Slot> m_slots; // by entry; the first is the head of the list
    QHash<int, QString> m_storedPages; // by entry: its reply page, until it is finished
    QHash<int, TranslatableText>
        m_unstoredPages; // by entry: why its reply page could not be stored
    QHash<HttpClient *, int> m_entryOfClient; // busy clients
    QVector<HttpClient *> m_idleClients; // kept for the next exchange; dropped by stop
    int m_next = 0; // first entry not yet started
    int m_busy = 0; // started entries not yet done
    quint64 m_generation = 0; // bumped by start and stop; stale steps compare unequal
    bool m_running = false;
};
