// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CatalogueCommands.h"

#include "catalogue/ScriptCatalogue.h"
#include "catalogue/UpdateFile.h"
#include "cli/CommandText.h"
#include "cli/OneLine.h"
#include "cli/StandardOutput.h"
#include "history/HistoryStore.h"
#include "settings/Settings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace {

// Runs the command line's catalogue listing, its bare name listing and the catalogue update, and
// turns each result into output and an exit code. Results go out through writeOutputLine, problems
// through printProblem. The two listings return their code directly; UpdateCommand hands its code
// over in the done signal, because start() only sets a CatalogueUpdate going and onFinished or
// onFailed answers later. The code below stands for an unreadable catalogue, a listing without
// entries or unusable settings, apart from the 1 of an update that ran but failed or stayed
// incomplete.
constexpr int kNothingRan = 3;

// Each test rules out only the opposite choice: Manual fails the first and passes the second,
// giving manual scripts alone. A value that is neither Manual nor Automatic passes both and lists
// automatic scripts first.
QList<ScriptKind> listedKinds(const CommandOptions &options)
{
    QList<ScriptKind> kinds;
    if (options.listKinds != CommandOptions::ListKinds::Manual)
        kinds << ScriptKind::Automatic;
    if (options.listKinds != CommandOptions::ListKinds::Automatic)
        kinds << ScriptKind::Manual;
    return kinds;
}

} // namespace

int listDirectories(const CommandOptions &options, const ProgramFiles &files)
{
    const TranslatableText scriptsProblem = files.scriptsProblem();
    if (!scriptsProblem.isEmpty()) {
        printProblem(scriptsProblem);
        // A program reading the JSON would otherwise take it for an empty
        // catalogue.
        if (options.json)
            writeOutputLine(QJsonDocument(
                QJsonObject { { QStringLiteral("error"), scriptsProblem.english() },
                    { QStringLiteral("reason"), QStringLiteral("unreadable-catalogue") } })
                                .toJson(QJsonDocument::Compact));
        std::fflush(stdout);
        return kNothingRan;
    }
    const ScriptCatalogue catalogue(files.scriptsFolder);
    // Each directory's last result; a history that cannot be read leaves
    // the columns empty, never the list.
    QHash<QString, DirectoryRecord> records;
    // A missing history file is not a problem to report: records stays empty and the listing goes
    // on.
    if (QFile::exists(files.historyFile)) {
        HistoryStore history(files.historyFile);
        if (history.open())
            records = history.directoryRecords();
        // Asked whether or not open() succeeded, so a problem noted by a history that did open is
        // reported too.
        if (!history.problem().isEmpty())
            printProblem(history.problemText());
    }
    // Counts only the kinds asked for, so a listing of manual scripts ends with kNothingRan when
    // there are none, even if automatic ones exist.
    int count = 0;
    for (const ScriptKind kind : listedKinds(options)) {
        const QString kindName = kind == ScriptKind::Automatic ? QStringLiteral("automatic")
                                                               : QStringLiteral("manual");
        for (const ScriptEntry &entry : catalogue.entries(kind)) {
            ++count;
            // The lookup goes by the script's key, not its shown text. Without a match the
            // iterator is the end one and must not be dereferenced, hence the check of recorded
            // before each use.
            const auto record = records.constFind(entry.key);
            const bool recorded = record != records.constEnd();
            const QString lastResult = recorded ? outcomeName(record->lastOutcome) : QString();
            // Local day here, UTC time in the JSON: a result of 23:30 UTC on 1 March reads as 2
            // March in a zone one hour ahead, while the JSON keeps 1 March.
            const QString lastDate = recorded
                ? record->lastAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"))
                : QString();
            if (options.json) {
                // Both result keys are present in each object, null for a directory without a
                // record; cannotRun appears only when there is a reason. The texts go in without
                // oneLine, since JSON escapes line breaks and tabs itself.
                QJsonObject line { { QStringLiteral("kind"), kindName },
                    { QStringLiteral("name"), entry.text }, { QStringLiteral("script"), entry.key },
                    { QStringLiteral("protocol"), entry.protocolShownName },
                    { QStringLiteral("lastResult"),
                        recorded ? QJsonValue(lastResult) : QJsonValue() },
                    { QStringLiteral("lastResultAt"),
                        recorded ? QJsonValue(record->lastAt.toUTC().toString(Qt::ISODate))
                                 : QJsonValue() } };
                if (!entry.cannotRunReason.isEmpty())
                    line.insert(QStringLiteral("cannotRun"), entry.cannotRunReason.english());
                writeOutputLine(QJsonDocument(line).toJson(QJsonDocument::Compact));
            } else {
                // A directory never sent to has both columns empty.
                writeOutputLine(
                    (kindName + QLatin1Char('\t') + oneLine(entry.text) + QLatin1Char('\t')
                        + oneLine(entry.key) + QLatin1Char('\t') + oneLine(entry.protocolShownName)
                        + QLatin1Char('\t') + lastResult + QLatin1Char('\t') + lastDate)
                        .toUtf8());
                // Standard output keeps its columns for programs reading it.
                if (!entry.cannotRunReason.isEmpty())
                    printProblem(commandText(QT_TRANSLATE_NOOP("CommandLine", "%1 (%2) %3"),
                        { oneLine(entry.text), oneLine(entry.key), entry.cannotRunReason }));
            }
        }
    }
    std::fflush(stdout);
    // With JSON asked for, an empty listing writes no object at all; the exit code and the problem
    // message tell of it.
    if (count == 0) {
        printProblem(
            commandText(QT_TRANSLATE_NOOP("CommandLine", "no directories in the catalogue %1"),
                { catalogue.folder() }));
        return kNothingRan;
    }
    return 0;
}

// Prints names alone and returns 0 in every case: an empty folder name or an empty catalogue just
// gives no lines, with no message.
int listDirectoryNames(const CommandOptions &options, const QString &programFolder)
{
    if (programFolder.isEmpty())
        return 0;
    const ScriptCatalogue catalogue(ProgramFiles(programFolder).scriptsFolder);
    for (const ScriptKind kind : listedKinds(options)) {
        for (const ScriptEntry &entry : catalogue.entries(kind))
            writeOutputLine(oneLine(entry.text).toUtf8());
    }
    std::fflush(stdout);
    return 0;
}

UpdateCommand::UpdateCommand(
    const CommandOptions &options, const ProgramFiles &files, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_files(files)
{ }

// The engine is a child: by the time the command goes, the event loop has
// ended and it is not inside a signal of its own.
UpdateCommand::~UpdateCommand() = default;

// Returns before the result is known, so the event loop has to run for done to arrive.
void UpdateCommand::start()
{
    const TranslatableText problem = m_files.settingsProblem();
    if (!problem.isEmpty()) {
        printProblem(problem);
        // Put off to the event loop, so done is not emitted while the caller is still inside
        // start().
        QTimer::singleShot(0, this, [this] { emit done(kNothingRan); });
        return;
    }
    const Settings settings(m_files.settingsFile);
    m_server = settings.updateServer();
    // Kept after the download ends, because onFailed reads the failure's words and kind from it.
    m_update = new CatalogueUpdate(this);
    connect(m_update, &CatalogueUpdate::finished, this,
        [this](int, const UpdateOutcome &outcome) { onFinished(outcome); });
    connect(m_update, &CatalogueUpdate::failed, this, &UpdateCommand::onFailed);
    m_update->start(
        m_server, m_files.scriptsFolder, m_options.timeoutsOver(settings.httpTimeouts()));
}

// Exit code 0 needs a complete outcome: 12 scripts written and one skipped as short still gives 1,
// while an update that found nothing to change gives 0.
void UpdateCommand::onFinished(const UpdateOutcome &outcome)
{
    // The outcome also names the scripts that could not be saved; the count
    // alone would hide them.
    const TranslatableText message = updateText(outcome);
    if (m_options.json) {
        QJsonObject line { { QStringLiteral("written"), outcome.writtenCount },
            { QStringLiteral("unsaved"), QJsonArray::fromStringList(outcome.unsavedFiles) },
            { QStringLiteral("short"), QJsonArray::fromStringList(outcome.shortFiles) },
            { QStringLiteral("notScripts"), QJsonArray::fromStringList(outcome.notScriptNames) },
            { QStringLiteral("leftOut"), outcome.leftOutCount },
            { QStringLiteral("message"), message.english() } };
        // Set only for a reply that was cut off, where nothing was written; other shortfalls show
        // in the lists and in leftOut.
        if (outcome.cutOff)
            line.insert(QStringLiteral("reason"), QStringLiteral("incomplete"));
        writeOutputLine(QJsonDocument(line).toJson(QJsonDocument::Compact));
    } else {
        writeOutputLine(message.translated().toUtf8());
    }
    std::fflush(stdout);
    emit done(outcome.isComplete() ? 0 : 1);
}

void UpdateCommand::onFailed()
{
    const QString address = CatalogueUpdate::addressOf(m_server);
    const TranslatableText message = commandText(
        QT_TRANSLATE_NOOP("CommandLine", "the catalogue could not be downloaded from %1: %2"),
        { address, m_update->failureWords() });
    printProblem(message);
    // A program reading the JSON learns of the failure there too, and why.
    if (m_options.json)
        writeOutputLine(QJsonDocument(QJsonObject { { QStringLiteral("error"), message.english() },
                                          { QStringLiteral("reason"), m_update->failureKind() } })
                            .toJson(QJsonDocument::Compact));
    emit done(1);
}
