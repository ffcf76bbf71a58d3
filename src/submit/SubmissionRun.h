#pragma once

#include "catalogue/ScriptCatalog.h"
#include "http/HttpTimeouts.h"
#include "submit/ReplyCache.h"
#include "submit/Submission.h"
#include "submit/SubmissionLogRow.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVector>

class HttpClient;
class HttpMessage;
class QTimer;

// How one directory took the submission.
struct SubmissionOutcome
{
    enum class Result {
        Accepted,
        Failed,
        // Sent along with an earlier entry's combined request; nothing of its own.
        Covered,
    };

    Result result = Result::Accepted;
    int httpStatus = 0; // 0 when no reply came
    QStringList rowTexts; // the failure rows written for this entry
    QString replyPage; // the stored reply page of a failed manual submission
};

struct SubmissionRunOptions
{
    HttpTimeouts timeouts;
    QString cacheFolder; // where reply pages of failed manual submissions go
    // Wait before announcing a covered entry, in milliseconds; below zero, a
    // random 100 to 1,100 ms, so a long run of covered entries still reads as
    // work being done.
    int coveredPauseMs = -1;
};

// Submits one feed to the ticked directories, one exchange at a time, in list
// order. An entry of a group script sends one combined request for itself and
// every ticked entry of the same group after it; those are covered.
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
        const ScriptCatalog &catalogue, const SubmissionRunOptions &options);
    // Drops the run without any further signal.
    void stop();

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
    // True while the run that self is still exists and no stop or start has
    // replaced the step that asked; checked after every emit.
    static bool isCurrent(const QPointer<SubmissionRun> &self, quint64 generation);

    void scheduleNext();

    int coveredPause() const;
    void announceCovered(int index);
    void onCompleted(const HttpMessage &reply);
    void onFailed();
    // False when a handler of rowAdded deleted, stopped or restarted the run.
    bool addRow(SubmissionLogRow::Kind kind, const QString &text, const QString &replyPage = {});
    // Now: after an exchange, whose end came from the event loop; the next
    // one starts at once (the client allows a start from its own signals),
    // which saves a turn of the loop per directory. Later: after a covered or
    // unreadable entry, from the event loop, so a long row of them never
    // deepens the stack.
    enum class NextStep { Now, Later };
    void finishEntry(SubmissionOutcome outcome, NextStep next = NextStep::Later);
    // Starts the next checked entry's exchange or covered pause; step Now
    // when called straight after an exchange.
    void submitNext(NextStep step = NextStep::Later);
    HttpClient *client();
    void dropClient();

    HttpClient *m_client = nullptr; // made on demand; dropped by stop so a reply in flight is lost
    QTimer *m_pause = nullptr;
    Submission m_submission;
    QVector<ScriptEntry> m_entries;
    ScriptCatalog m_catalogue { QString() };
    SubmissionRunOptions m_options;
    ReplyPageStore m_replyPages { QString() };
    QSet<int> m_covered;
    QHash<QString, int> m_entryOfKey; // first entry of each key
    int m_next = 0; // first entry not yet submitted or announced
    int m_current = -1; // entry whose exchange or covered pause is in flight
    QString m_currentScript; // its script text
    QStringList m_currentRows;
    quint64 m_generation = 0; // bumped by start and stop; stale steps compare unequal
    bool m_running = false;
};
