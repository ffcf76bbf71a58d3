// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "cli/CommandOptions.h"
#include "cli/ProgramFiles.h"
#include "cli/RunReport.h"
#include "feed/FeedDownload.h"
#include "settings/Settings.h"
#include "submit/RunRecording.h"
#include "submit/Submission.h"

#include <QObject>
#include <QVector>

class SubmissionRun;

// The ping and submit commands: picks the directories, fetches the feed's
// details when the command line leaves some out, stores the details as the
// window does and runs the submission, reporting each directory as it ends.
class SubmitCommand : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SubmitCommand)
public:
    // The exit status besides RunReport's 0 and 1 (2 is a usage error,
    // found before the command starts).
    static constexpr int NothingRan = 3;

    SubmitCommand(
        const CommandOptions &options, const QString &programFolder, QObject *parent = nullptr);
    ~SubmitCommand() override;

    // Begins the work; done comes from the event loop, once.
    void start();
    // SIGINT or SIGTERM arrived: nothing more is sent, every directory that
    // answered is reported, then a summary marked interrupted, and done
    // comes at once with the status a shell expects of that signal. Nothing
    // when done was already on its way.
    void interrupt(int signalNumber);

signals:
    void done(int exitStatus);

private:
    // Ends the command before anything is sent: message on standard error
    // (and as JSON with reason, a short name, when asked for), status 3.
    void fail(const TranslatableText &message, const QString &reason);
    // Why the ticked IndexNow entries cannot run with the key given (the
    // option, else the environment, else the setting); empty when they can
    // (or none is ticked).
    TranslatableText indexNowKeyProblem();
    void onFeedDownloaded(const Feed &feed);
    void onFeedDownloadFailed();
    // Lists the hubs the feed names as entries of their own.
    void addNamedHubs();
    bool anyTicked() const;
    bool anyTickedBut(Protocol protocol) const;
    // The hubs the feed names that a ticked entry publishes to.
    QStringList namedHubsSentTo() const;
    void storeEntries();
    void startRun();
    // --retry-failed: leaves ticked only the directories that failed in the
    // feed's last recorded run. False when there is nothing to run (done is
    // then on its way).
    bool keepOnlyLastFailures();
    void recordRun();
    int tickedCount() const;

    CommandOptions m_options;
    ProgramFiles m_files;
    Settings m_settings;
    ScriptCatalogue m_catalogue;
    QVector<ScriptEntry> m_entries;
    Submission m_submission;
    RunReport m_report;
    FeedDownload *m_feedDownload = nullptr;
    SubmissionRun *m_run = nullptr;
    bool m_ending = false; // done is emitted or queued
    bool m_reportBegun = false;
    RunRecording m_recording;
    QStringList m_retryKeys; // --retry-failed: the keys that may be ticked
};
