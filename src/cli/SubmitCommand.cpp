// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/SubmitCommand.h"

#include "cli/CommandText.h"
#include "cli/HistoryCommand.h"
#include "cli/InterruptWatch.h"
#include "cli/OneLine.h"
#include "submit/IndexNowKey.h"
#include "submit/NamedHubs.h"
#include "submit/SubmissionRun.h"

#include <QTimer>

#include <algorithm>
#include <cstdio>

SubmitCommand::SubmitCommand(
    const CommandOptions &options, const QString &programFolder, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_files(programFolder)
    , m_settings(m_files.settingsFile)
    , m_catalogue(m_files.scriptsFolder)
    , m_report(options.json, stdout, stderr)
{
    // The command lists the catalogue and runs what it listed in one go: a
    // run takes each script as the listing read it, not its file again.
    m_catalogue.keepScriptsAsListed();
}

// The engines are children: by the time the command goes, the event loop has
// ended and none of them is inside a signal of its own.
SubmitCommand::~SubmitCommand() = default;

void SubmitCommand::start()
{
    const TranslatableText settingsProblem = m_files.settingsProblem();
    if (!settingsProblem.isEmpty()) {
        fail(settingsProblem);
        return;
    }

    const TranslatableText scriptsProblem = m_files.scriptsProblem();
    if (!scriptsProblem.isEmpty()) {
        fail(scriptsProblem);
        return;
    }

    const ScriptKind kind = m_options.kind();
    m_entries = m_catalogue.entries(kind);
    if (m_entries.isEmpty()) {
        fail(commandText(kind == ScriptKind::Manual
                ? QT_TRANSLATE_NOOP("CommandLine",
                    "no manual directories in the catalogue %1 (run \"quillmere-submit update\" "
                    "to fetch one)")
                : QT_TRANSLATE_NOOP("CommandLine",
                    "no automatic directories in the catalogue %1 (run \"quillmere-submit "
                    "update\" to fetch one)"),
            { m_catalogue.folder() }));
        return;
    }
    for (ScriptEntry &entry : m_entries) {
        entry.checked = isEntrySelected(entry.text, m_options.only, m_options.skip);
        // Never sent: the run would only tell that it cannot be.
        if (entry.checked && !entry.cannotRunReason.isEmpty()) {
            printProblem(commandText(QT_TRANSLATE_NOOP("CommandLine", "skipping %1: %2"),
                { oneLine(entry.text), entry.cannotRunReason }));
            entry.checked = false;
        }
    }
    if (m_options.retryFailed && !keepOnlyLastFailures())
        return;
    // The patterns may choose a hub the feed names, known once it is read.
    if (kind == ScriptKind::Manual && !anyTicked()) {
        fail(commandText(QT_TRANSLATE_NOOP(
            "CommandLine", "no directory matches the --only and --skip patterns")));
        return;
    }

    const TranslatableText keyProblem = indexNowKeyProblem();
    if (!keyProblem.isEmpty()) {
        fail(keyProblem, UsageError);
        return;
    }

    m_submission.kind = kind;
    m_submission.feedUrl = m_options.feedUrl;
    m_submission.name = m_options.name;
    if (kind == ScriptKind::Manual) {
        m_submission.email = m_options.email;
        m_submission.title = m_options.title;
        m_submission.description = m_options.description;
        m_submission.keywords = m_options.keywords;
    }
    // An automatic run reads the feed for the hubs it names, the address it
    // gives itself and its pages; a manual one for whatever details were
    // not given.
    const bool needsFeed = kind == ScriptKind::Automatic
        || !(m_options.titleGiven && m_options.descriptionGiven && m_options.keywordsGiven);
    if (!needsFeed) {
        // Signals come from the event loop, as the engines' do.
        QTimer::singleShot(0, this, &SubmitCommand::startRun);
        return;
    }
    m_feedDownload = new FeedDownload(this);
    connect(m_feedDownload, &FeedDownload::feedFound, this, [](const QString &address) {
        std::fprintf(stderr, "%s\n",
            qUtf8Printable(
                commandText(QT_TRANSLATE_NOOP("CommandLine", "Found the feed %1 on that page"),
                    { oneLine(address) })
                    .translated()));
    });
    connect(m_feedDownload, &FeedDownload::succeeded, this, &SubmitCommand::onFeedDownloaded);
    connect(m_feedDownload, &FeedDownload::failed, this, &SubmitCommand::onFeedDownloadFailed);
    m_feedDownload->start(m_options.feedUrl, m_options.timeoutsOver(m_settings.httpTimeouts()));
}

void SubmitCommand::interrupt(int signalNumber)
{
    if (m_ending)
        return;
    m_ending = true;
    if (m_feedDownload)
        m_feedDownload->stop();
    if (m_run)
        m_run->abort();
    // Stopped while the feed was read: nothing was sent, and the summary
    // still says of how many.
    if (!m_reportBegun)
        m_report.begin(tickedCount(), m_submission.namedHubs);
    m_report.endInterrupted();
    // What came back before the stop is as true as a whole run's.
    if (m_run)
        recordRun();
    emit done(InterruptWatch::exitStatusFor(signalNumber));
}

bool SubmitCommand::keepOnlyLastFailures()
{
    const LastRunFailures last = lastRunFailures(m_files.historyFile, m_options.feedUrl);
    if (!last.problem.isEmpty()) {
        fail(last.problem);
        return false;
    }
    if (!last.found) {
        fail(commandText(
            QT_TRANSLATE_NOOP("CommandLine", "no run of %1 is recorded, so none can be retried"),
            { oneLine(m_options.feedUrl) }));
        return false;
    }
    const QString when = last.startedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (last.failedKeys.isEmpty()) {
        printProblem(commandText(QT_TRANSLATE_NOOP("CommandLine",
                                     "every directory took %1 in its last recorded run (%2): "
                                     "nothing to retry"),
            { oneLine(m_options.feedUrl), when }));
        m_ending = true;
        QTimer::singleShot(0, this, [this] { emit done(0); });
        return false;
    }
    m_retryKeys = last.failedKeys;
    for (ScriptEntry &entry : m_entries)
        entry.checked = entry.checked && m_retryKeys.contains(entry.key);
    const TranslatableText retrying = commandText(m_retryKeys.size() == 1
            ? QT_TRANSLATE_NOOP("CommandLine", "Retrying the %1 directory that failed on %2")
            : QT_TRANSLATE_NOOP("CommandLine", "Retrying the %1 directories that failed on %2"),
        { QString::number(m_retryKeys.size()), when });
    std::fprintf(stderr, "%s\n", qUtf8Printable(retrying.translated()));
    return true;
}

void SubmitCommand::recordRun()
{
    recordInHistory(m_files.historyFile, m_recording.run(), m_settings.historyDays());
}

void SubmitCommand::fail(const TranslatableText &message, int exitStatus)
{
    m_ending = true;
    printProblem(message);
    QTimer::singleShot(0, this, [this, exitStatus] { emit done(exitStatus); });
}

TranslatableText SubmitCommand::indexNowKeyProblem()
{
    const bool indexNow
        = std::any_of(m_entries.cbegin(), m_entries.cend(), [](const ScriptEntry &entry) {
              return entry.checked && entry.protocol == Protocol::IndexNow;
          });
    if (!indexNow)
        return {};
    const bool given = !m_options.indexNowKey.isEmpty();
    m_submission.indexNowKey
        = given ? m_options.indexNowKey : m_settings.value(SettingsKey::IndexNowKey);
    const TranslatableText problem = IndexNowKey::problemText(m_submission.indexNowKey);
    if (problem.isEmpty())
        return {};
    const TranslatableText how = commandText(QT_TRANSLATE_NOOP("CommandLine",
                                                 "make one with \"quillmere-submit indexnow-key "
                                                 "%1\", publish the file it names and run again, "
                                                 "give --indexnow-key KEY, or leave the IndexNow "
                                                 "directories out with --skip"),
        { oneLine(m_options.feedUrl) });
    if (m_submission.indexNowKey.isEmpty())
        return commandText(
            QT_TRANSLATE_NOOP("CommandLine", "the IndexNow directories need a key: %1"), { how });
    return commandText(
        QT_TRANSLATE_NOOP("CommandLine", "the %1 setting in %2 cannot be used (%3): %4"),
        { SettingsKey::IndexNowKey, m_settings.filePath(), problem, how });
}

void SubmitCommand::onFeedDownloaded(const Feed &details)
{
    // A home page given for the feed: the feed it names is what is sent and
    // kept.
    m_submission.feedUrl = m_feedDownload->feedAddress();
    const QString what = m_options.kind() == ScriptKind::Manual ? QStringLiteral("--title")
                                                                : QStringLiteral("--name");
    if (m_options.kind() == ScriptKind::Automatic) {
        if (m_options.name.isEmpty())
            m_submission.name = details.title;
        m_submission.siteUrl = details.site;
        m_submission.itemLinks = details.linksNewestFirst();
        m_submission.selfUrl = details.self;
        m_submission.namedHubs = NamedHubs::usable(details.hubs);
        m_submission.feedRead = true;
        addNamedHubs();
    } else {
        if (!m_options.titleGiven)
            m_submission.title = details.title;
        if (!m_options.descriptionGiven)
            m_submission.description = details.description;
        if (!m_options.keywordsGiven)
            m_submission.keywords = details.keywords;
    }
    const QString title
        = m_options.kind() == ScriptKind::Automatic ? m_submission.name : m_submission.title;
    if (title.trimmed().isEmpty()) {
        fail(commandText(QT_TRANSLATE_NOOP("CommandLine", "the feed %1 has no title; give %2"),
            { oneLine(m_submission.feedUrl), what }));
        return;
    }
    startRun();
}

void SubmitCommand::onFeedDownloadFailed()
{
    if (m_options.kind() == ScriptKind::Automatic && !m_options.name.isEmpty()) {
        // The name was given: only the entries that need the feed are lost.
        const TranslatableText why
            = commandText(QT_TRANSLATE_NOOP("CommandLine", "the feed could not be read (%1)"),
                { oneLine(m_feedDownload->problemText().translated()) });
        printProblem(commandText(
            QT_TRANSLATE_NOOP("CommandLine", "%1; extended pings name the feed as the site"),
            { why }));
        for (const ScriptEntry &entry : m_entries) {
            if (entry.checked && NamedHubs::needsFeed(entry))
                printProblem(
                    commandText(QT_TRANSLATE_NOOP("CommandLine", "skipping %1: it needs the feed"),
                        { oneLine(entry.text) }));
        }
        m_entries = NamedHubs::withoutFeed(m_entries, why);
        startRun();
        return;
    }
    // The engine tells that the download failed, not why; where it ended is
    // the best clue (a redirect's target, or the address given).
    const bool manual = m_options.kind() == ScriptKind::Manual;
    const QString reason = oneLine(m_feedDownload->failureReasonText().translated());
    if (!reason.isEmpty()) {
        fail(commandText(manual
                ? QT_TRANSLATE_NOOP("CommandLine",
                    "cannot read the feed to find its details: %1; give --title, --description "
                    "and --keywords")
                : QT_TRANSLATE_NOOP(
                    "CommandLine", "cannot read the feed to find its title: %1; give --name"),
            { reason }));
        return;
    }
    const TranslatableText secure = m_feedDownload->secureFailureText();
    const QString address = m_feedDownload->currentAddress();
    if (secure.isEmpty()) {
        fail(commandText(manual ? QT_TRANSLATE_NOOP("CommandLine",
                             "cannot download the feed to find its details: no feed came "
                             "from %1; give --title, --description and --keywords")
                                : QT_TRANSLATE_NOOP("CommandLine",
                                    "cannot download the feed to find its title: no feed came "
                                    "from %1; give --name"),
            { address }));
        return;
    }
    fail(commandText(manual ? QT_TRANSLATE_NOOP("CommandLine",
                         "cannot download the feed to find its details: no feed came from "
                         "%1 (%2); give --title, --description and --keywords")
                            : QT_TRANSLATE_NOOP("CommandLine",
                                "cannot download the feed to find its title: no feed came from "
                                "%1 (%2); give --name"),
        { address, secure }));
}

void SubmitCommand::addNamedHubs()
{
    m_entries = NamedHubs::withNamedHubs(m_entries, m_catalogue, m_submission.namedHubs);
    // The patterns choose among the feed's hubs as among the catalogue's.
    for (ScriptEntry &entry : m_entries) {
        if (NamedHubs::isEntryKey(entry.key))
            entry.checked = isEntrySelected(entry.text, m_options.only, m_options.skip)
                && (!m_options.retryFailed || m_retryKeys.contains(entry.key));
    }
}

bool SubmitCommand::anyTicked() const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
        [](const ScriptEntry &entry) { return entry.checked; });
}

int SubmitCommand::tickedCount() const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(),
        [](const ScriptEntry &entry) { return entry.checked; }));
}

void SubmitCommand::storeEntries()
{
    if (m_options.noSave)
        return;
    // As in the window: one rewrite of the file, and a failure is told once
    // while the submission goes on without them.
    QList<QPair<QString, QString>> values;
    if (m_submission.kind == ScriptKind::Manual)
        values = { { SettingsKey::Name, m_submission.name },
            { SettingsKey::Email, m_submission.email } };
    if (!m_settings.storeSubmissionDetails(values, m_submission.feedUrl))
        printProblem(commandText(
            QT_TRANSLATE_NOOP("CommandLine", "your details could not be saved to %1: %2"),
            { m_settings.filePath(), m_settings.writeError() }));
}

void SubmitCommand::startRun()
{
    if (!anyTicked()) {
        fail(commandText(m_submission.kind == ScriptKind::Automatic && !m_submission.feedRead
                ? QT_TRANSLATE_NOOP("CommandLine", "no directory left to send to without the feed")
                : QT_TRANSLATE_NOOP(
                    "CommandLine", "no directory matches the --only and --skip patterns")));
        return;
    }
    storeEntries();
    m_run = new SubmissionRun(this);
    connect(m_run, &SubmissionRun::entryStarted, this, [this](int index) {
        m_report.entryStarted(index);
        m_recording.entryStarted(index);
    });
    connect(m_run, &SubmissionRun::entryCovered, this,
        [this](int index) { m_report.entryStarted(index); });
    connect(m_run, &SubmissionRun::entryFinished, this,
        [this](int index, const SubmissionOutcome &outcome) {
            m_report.entryFinished(index, m_entries.value(index), outcome);
            m_recording.entryFinished(index, outcome);
        });
    connect(m_run, &SubmissionRun::finished, this, [this] {
        m_ending = true;
        m_report.end();
        recordRun();
        emit done(m_report.exitStatus());
    });

    SubmissionRunOptions options;
    options.timeouts = m_options.timeoutsOver(m_settings.httpTimeouts());
    options.cacheFolder = m_files.cacheFolder;
    options.indexNowRecordFile = m_files.indexNowRecordFile;
    // The window's pause before a covered entry only makes the log read as
    // work being done; a deploy step has nobody watching it.
    options.coveredPauseMs = 0;
    options.connections = m_options.jobs > 0 ? m_options.jobs : m_settings.connections();
    m_reportBegun = true;
    m_report.begin(tickedCount(), m_submission.namedHubs);
    // Recorded under the address given, which is what --retry-failed and
    // history --feed are asked with.
    m_recording.start(
        m_submission.kind, m_options.feedUrl, m_entries, QStringLiteral("command line"));
    m_run->start(m_submission, m_entries, m_catalogue, options);
}
