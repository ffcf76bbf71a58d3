// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/SubmitCommand.h"

#include "cli/CommandText.h"
#include "cli/HistoryCommand.h"
#include "cli/InterruptWatch.h"
#include "cli/JsonText.h"
#include "cli/OneLine.h"
#include "cli/StandardOutput.h"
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
        fail(settingsProblem, QStringLiteral("unreadable-settings"));
        return;
    }

    const TranslatableText scriptsProblem = m_files.scriptsProblem();
    if (!scriptsProblem.isEmpty()) {
        fail(scriptsProblem, QStringLiteral("unreadable-catalogue"));
        return;
    }

    const ScriptKind kind = m_options.kind();
    m_entries = m_catalogue.entries(kind);
    if (m_entries.isEmpty()) {
        fail(commandText(kind == ScriptKind::Manual
                     ? QT_TRANSLATE_NOOP("CommandLine",
                         "no manual directories in the catalogue %1 (run \"quillmere-submit "
                         "update\" "
                         "to fetch one)")
                     : QT_TRANSLATE_NOOP("CommandLine",
                         "no automatic directories in the catalogue %1 (run \"quillmere-submit "
                         "update\" to fetch one)"),
                 { m_catalogue.folder() }),
            QStringLiteral("empty-catalogue"));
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
                 "CommandLine", "no directory matches the --only and --skip patterns")),
            QStringLiteral("no-match"));
        return;
    }

    const TranslatableText keyProblem = indexNowKeyProblem();
    if (!keyProblem.isEmpty()) {
        // The engines are skipped, not failed: the rest of the run is as
        // good without them, and a first run must not fail for want of a
        // key. A run of nothing but engines has nothing to do.
        if (!anyTickedBut(Protocol::IndexNow)) {
            fail(keyProblem, QStringLiteral("no-key"));
            return;
        }
        printProblem(
            commandText(QT_TRANSLATE_NOOP("CommandLine", "skipping the IndexNow directories: %1"),
                { keyProblem }));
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
    // not given. Either reads it to know it is there: announcing a feed
    // nobody can read only sends its readers away.
    const bool needsFeed = kind == ScriptKind::Automatic || !m_options.evenIfUnreadable
        || !(m_options.titleGiven && m_options.descriptionGiven && m_options.keywordsGiven);
    if (!needsFeed) {
        // Signals come from the event loop, as the engines' do.
        QTimer::singleShot(0, this, &SubmitCommand::startRun);
        return;
    }
    m_feedDownload = new FeedDownload(this);
    m_feedDownload->setFeedRequired(true);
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
        m_report.begin(tickedCount(), m_options.feedUrl, {}, m_submission.feedRead);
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
        fail(last.problem, QStringLiteral("unreadable-history"));
        return false;
    }
    if (!last.found) {
        fail(commandText(QT_TRANSLATE_NOOP(
                             "CommandLine", "no run of %1 is recorded, so none can be retried"),
                 { oneLine(m_options.feedUrl) }),
            QStringLiteral("nothing-recorded"));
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

void SubmitCommand::fail(const TranslatableText &message, const QString &reason)
{
    m_ending = true;
    printProblem(message);
    if (m_options.json) {
        // A script reading the output learns of the end there too, not only
        // from the exit status.
        QByteArray line = "{\"error\":";
        appendJsonString(line, message.english());
        line += ",\"feed\":";
        appendJsonString(line, m_options.feedUrl);
        line += ",\"reason\":";
        appendJsonString(line, reason);
        line += ",\"schema\":" + QByteArray::number(JsonSchema) + '}';
        writeOutputLine(line);
    }
    QTimer::singleShot(0, this, [this] { emit done(NothingRan); });
}

TranslatableText SubmitCommand::indexNowKeyProblem()
{
    const bool indexNow
        = std::any_of(m_entries.cbegin(), m_entries.cend(), [](const ScriptEntry &entry) {
              return entry.checked && entry.protocol == Protocol::IndexNow;
          });
    if (!indexNow)
        return {};
    // A CI job starts from a fresh folder: its key comes from its secrets.
    const QString environmentName = QString::fromLatin1(IndexNowKey::EnvironmentVariable);
    const QString fromEnvironment = qEnvironmentVariable(IndexNowKey::EnvironmentVariable);
    const bool fromSettings = m_options.indexNowKey.isEmpty() && fromEnvironment.isEmpty();
    if (!m_options.indexNowKey.isEmpty())
        m_submission.indexNowKey = m_options.indexNowKey;
    else if (!fromEnvironment.isEmpty())
        m_submission.indexNowKey = fromEnvironment;
    else
        m_submission.indexNowKey = m_settings.value(SettingsKey::IndexNowKey);
    const TranslatableText problem = IndexNowKey::problemText(m_submission.indexNowKey);
    if (problem.isEmpty())
        return {};
    const TranslatableText how = commandText(QT_TRANSLATE_NOOP("CommandLine",
                                                 "make one with \"quillmere-submit indexnow-key "
                                                 "%1\" and publish the file it names, or set %2"),
        { oneLine(m_options.feedUrl), environmentName });
    if (m_submission.indexNowKey.isEmpty())
        return commandText(
            QT_TRANSLATE_NOOP("CommandLine", "no IndexNow key is set up; %1"), { how });
    if (!fromSettings)
        return commandText(QT_TRANSLATE_NOOP("CommandLine", "the key in %1 cannot be used (%2)"),
            { environmentName, problem });
    return commandText(
        QT_TRANSLATE_NOOP("CommandLine", "the %1 setting in %2 cannot be used (%3); %4"),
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
                 { oneLine(m_submission.feedUrl), what }),
            QStringLiteral("no-title"));
        return;
    }
    startRun();
}

void SubmitCommand::onFeedDownloadFailed()
{
    const TranslatableText why
        = commandText(QT_TRANSLATE_NOOP("CommandLine", "cannot read the feed %1: %2"),
            { oneLine(m_feedDownload->currentAddress()),
                oneLine(m_feedDownload->failureWords().translated()) });
    const QString reason = QStringLiteral("feed-unreadable");
    if (!m_options.evenIfUnreadable) {
        fail(commandText(QT_TRANSLATE_NOOP("CommandLine",
                             "%1; nothing was sent (--even-if-unreadable sends to the "
                             "directories that need no feed)"),
                 { why }),
            reason);
        return;
    }
    // A manual run given every detail never reads the feed with that option.
    if (m_options.kind() == ScriptKind::Manual) {
        fail(commandText(
                 QT_TRANSLATE_NOOP("CommandLine", "%1; give --title, --description and --keywords"),
                 { why }),
            reason);
        return;
    }
    if (m_options.name.isEmpty()) {
        fail(commandText(QT_TRANSLATE_NOOP("CommandLine", "%1; give --name"), { why }), reason);
        return;
    }
    // The name was given: only the entries that need the feed are lost.
    printProblem(commandText(
        QT_TRANSLATE_NOOP("CommandLine", "%1; extended pings name the feed as the site"), { why }));
    for (const ScriptEntry &entry : m_entries) {
        if (entry.checked && NamedHubs::needsFeed(entry))
            printProblem(
                commandText(QT_TRANSLATE_NOOP("CommandLine", "skipping %1: it needs the feed"),
                    { oneLine(entry.text) }));
    }
    m_entries = NamedHubs::withoutFeed(m_entries, why);
    startRun();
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

QStringList SubmitCommand::namedHubsSentTo() const
{
    QStringList hubs;
    for (const QString &hub : m_submission.namedHubs) {
        const bool sent
            = std::any_of(m_entries.cbegin(), m_entries.cend(), [&](const ScriptEntry &entry) {
                  if (!entry.checked || entry.protocol != Protocol::WebSub)
                      return false;
                  if (NamedHubs::isEntryKey(entry.key))
                      return entry.key == NamedHubs::entryKey(hub);
                  return NamedHubs::sameHub(
                      m_catalogue.script(entry.key, ScriptKind::Automatic).location, hub);
              });
        if (sent)
            hubs << hub;
    }
    return hubs;
}

bool SubmitCommand::anyTickedBut(Protocol protocol) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(), [protocol](const ScriptEntry &entry) {
        return entry.checked && entry.protocol != protocol;
    });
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
        const bool withoutFeed
            = m_submission.kind == ScriptKind::Automatic && !m_submission.feedRead;
        fail(commandText(withoutFeed ? QT_TRANSLATE_NOOP(
                             "CommandLine", "no directory left to send to without the feed")
                                     : QT_TRANSLATE_NOOP("CommandLine",
                                         "no directory matches the --only and --skip patterns")),
            withoutFeed ? QStringLiteral("feed-unreadable") : QStringLiteral("no-match"));
        return;
    }
    storeEntries();
    m_run = new SubmissionRun(this);
    connect(m_run, &SubmissionRun::entryFinished, this,
        [this](int index, const SubmissionOutcome &outcome) {
            m_report.entryFinished(m_entries.value(index), outcome);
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
    m_report.begin(tickedCount(), m_options.feedUrl, namedHubsSentTo(), m_submission.feedRead);
    // Recorded under the address given, which is what --retry-failed and
    // history --feed are asked with.
    m_recording.start(
        m_submission.kind, m_options.feedUrl, m_entries, QStringLiteral("command line"));
    m_run->start(m_submission, m_entries, m_catalogue, options);
}
