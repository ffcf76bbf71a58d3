// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/IndexNowKeyCommand.h"

#include "cli/CommandText.h"
#include "cli/JsonText.h"
#include "cli/OneLine.h"
#include "cli/StandardOutput.h"
#include "settings/Settings.h"
#include "submit/IndexNowKey.h"

#include <QTimer>

#include <cstdio>

namespace {

// Shows the IndexNow key in use, making and saving one when needed, or checks that the site's key
// file holds it. start refuses to go on when the settings have a problem, then takes one of two
// ways. Checking runs over the network and ends in onChecked; otherwise keyInUse picks or makes
// the key and printKey writes it out. Each way passes through finish once, which reports the exit
// status from the event loop. Status 1 means that the key could not be saved or the check did not
// find it, 3 that there was nothing to work with.
constexpr int kFailed = 1;
constexpr int kNothingRan = 3;

// These names are the "verdict" values in the JSON, so programs may compare them. Without a
// default in the switch, a compiler can warn about a verdict that has no name.
QString verdictName(IndexNowKeyFileCheck::Verdict verdict)
{
    switch (verdict) {
    case IndexNowKeyFileCheck::Verdict::Right:
        return QStringLiteral("right");
    case IndexNowKeyFileCheck::Verdict::Missing:
        return QStringLiteral("missing");
    case IndexNowKeyFileCheck::Verdict::WrongContent:
        return QStringLiteral("wrong-content");
    case IndexNowKeyFileCheck::Verdict::Unreachable:
        return QStringLiteral("unreachable");
    }
    return {};
}

void appendJsonBool(QByteArray &line, bool value)
{
    // JSON's true and false are bare words, so they are added without quotes.
    line += value ? "true" : "false";
}

} // namespace

IndexNowKeyCommand::IndexNowKeyCommand(
    const CommandOptions &options, const ProgramFiles &files, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_files(files)
{ }

IndexNowKeyCommand::~IndexNowKeyCommand() = default;

void IndexNowKeyCommand::start()
{
    // Asked before any Settings object is made here, so neither the check nor a new key touches
    // settings that have a problem.
    const TranslatableText settingsProblem = m_files.settingsProblem();
    if (!settingsProblem.isEmpty()) {
        printProblem(settingsProblem);
        finish(kNothingRan);
        return;
    }
    if (m_options.checkKey) {
        // The environment variable comes first, and the stored setting is read only when it is
        // unset or empty. The key is kept in m_key because onChecked needs it after start has
        // returned.
        m_key = qEnvironmentVariable(IndexNowKey::EnvironmentVariable);
        if (m_key.isEmpty())
            m_key = Settings(m_files.settingsFile).value(SettingsKey::IndexNowKey);
        // problem gives an empty text for a usable key. Nothing is made here in place of an
        // unusable one, since a new key could not be in a file already published.
        if (!IndexNowKey::problem(m_key).isEmpty()) {
            printProblem(commandText(QT_TRANSLATE_NOOP("CommandLine",
                "there is no usable IndexNow key to check; \"quillmere-submit indexnow-key\" "
                "makes one")));
            finish(kNothingRan);
            return;
        }
        const QString address = IndexNowKey::fileAddress(m_options.feedUrl, m_key);
        // An empty address is how fileAddress says that it could not name a key file for this
        // site. Here that ends the command, while printKey falls back to general instructions.
        if (address.isEmpty()) {
            printProblem(
                commandText(QT_TRANSLATE_NOOP("CommandLine", "\"%1\" names no site to check"),
                    { oneLine(m_options.feedUrl) }));
            finish(kNothingRan);
            return;
        }
        m_check = new IndexNowKeyFileCheck(this);
        // Connected before the check starts, so its result cannot be missed. start returns without
        // calling finish; onChecked does that when the answer is in.
        connect(m_check, &IndexNowKeyFileCheck::finished, this, &IndexNowKeyCommand::onChecked);
        // Time-outs given on the command line replace those of the settings for this run:
        // --timeout 5 makes the idle time-out 5000 ms, and 0 keeps the setting.
        m_check->start(
            address, m_key, m_options.timeoutsOver(Settings(m_files.settingsFile).httpTimeouts()));
        return;
    }
    // Both must start as false, because keyInUse sets them only to true and leaves them alone when
    // it returns an existing key.
    bool made = false;
    bool saved = false;
    const QString key = keyInUse(&made, &saved);
    // An empty key means that keyInUse has already said why and called finish; going on would emit
    // done a second time.
    if (key.isEmpty())
        return;
    printKey(key, made, saved);
    finish(0);
}

QString IndexNowKeyCommand::keyInUse(bool *made, bool *saved)
{
    const QString fromEnvironment = qEnvironmentVariable(IndexNowKey::EnvironmentVariable);
    Settings settings(m_files.settingsFile);
    const QString stored = settings.value(SettingsKey::IndexNowKey);
    // --new passes over both existing keys. Without it a usable key from the environment wins over
    // the stored one, and a key is made only when neither is usable.
    if (!m_options.newKey) {
        if (!fromEnvironment.isEmpty() && IndexNowKey::problem(fromEnvironment).isEmpty())
            return fromEnvironment;
        if (IndexNowKey::problem(stored).isEmpty())
            return stored;
    }
    const QString key = IndexNowKey::make();
    *made = true;
    // made is true and saved stays false. The message repeats the key with the ways to hand it to
    // a run, since no setting will hold it.
    if (m_options.noSave) {
        printProblem(commandText(QT_TRANSLATE_NOOP("CommandLine",
                                     "made a new key; not saved: give it as "
                                     "--indexnow-key %1 or in %2"),
            { key, QString::fromLatin1(IndexNowKey::EnvironmentVariable) }));
        return key;
    }
    // On failure the new key is not printed as a result, so nobody publishes a key that later runs
    // would not find. The empty return tells start to stop.
    if (!settings.setValue(SettingsKey::IndexNowKey, key)) {
        printProblem(
            commandText(QT_TRANSLATE_NOOP("CommandLine", "the key could not be saved to %1: %2"),
                { settings.filePath(), settings.writeError() }));
        finish(kFailed);
        return {};
    }
    *saved = true;
    // stored was read before setValue, so it still holds the earlier value and shows whether a key
    // was replaced or a first one saved.
    if (!stored.isEmpty())
        printProblem(commandText(QT_TRANSLATE_NOOP("CommandLine",
                                     "replaced the key in the %1 setting in %2; publish the new "
                                     "key file, the old one no longer proves it"),
            { SettingsKey::IndexNowKey, settings.filePath() }));
    else
        printProblem(commandText(
            QT_TRANSLATE_NOOP("CommandLine", "made a new key and saved it as the %1 setting in %2"),
            { SettingsKey::IndexNowKey, settings.filePath() }));
    // Said because the key just saved may have no effect while the variable is set: keyInUse
    // prefers a usable key from there.
    if (!fromEnvironment.isEmpty())
        printProblem(commandText(
            QT_TRANSLATE_NOOP("CommandLine", "%1 is set, and runs use the key it holds instead"),
            { QString::fromLatin1(IndexNowKey::EnvironmentVariable) }));
    return key;
}

void IndexNowKeyCommand::printKey(const QString &key, bool made, bool saved)
{
    // Stays empty when no feed was given, or when fileAddress cannot name a file for it. The plain
    // text then explains where to publish in general terms.
    const QString address = m_options.feedUrl.isEmpty()
        ? QString()
        : IndexNowKey::fileAddress(m_options.feedUrl, key);
    if (m_options.json) {
        // The keys are written in alphabetical order, here and in onChecked.
        QByteArray line = "{\"key\":";
        appendJsonString(line, key);
        line += ",\"keyFile\":";
        appendJsonStringOrNull(line, address);
        line += ",\"made\":";
        appendJsonBool(line, made);
        line += ",\"saved\":";
        appendJsonBool(line, saved);
        line += ",\"schema\":" + QByteArray::number(JsonSchema) + '}';
        writeOutputLine(line);
        // Leaves before the plain lines, so the output with JSON is a single object.
        return;
    }
    // The key alone on the first line, for scripts that take it from here.
    writeOutputLine(key.toUtf8());
    const TranslatableText where = address.isEmpty()
        ? commandText(QT_TRANSLATE_NOOP("CommandLine",
                          "Publish a file named %1.txt that holds the key at the root of your "
                          "site, so that https://your.site/%1.txt answers with the key."),
            { key })
        : commandText(QT_TRANSLATE_NOOP("CommandLine", "Publish a file that holds the key at %1."),
            { oneLine(address) });
    writeOutputLine(where.translated().toUtf8());
}

void IndexNowKeyCommand::onChecked(const IndexNowKeyFileCheck::Outcome &outcome)
{
    using Verdict = IndexNowKeyFileCheck::Verdict;
    // All verdicts are written to standard output, the bad ones too, because they are the answer
    // asked for and not a failure of the command.
    if (m_options.json) {
        QByteArray line = "{\"httpStatus\":" + QByteArray::number(outcome.status);
        line += ",\"key\":";
        appendJsonString(line, m_key);
        line += ",\"keyFile\":";
        appendJsonString(line, outcome.address);
        line += ",\"reason\":";
        appendJsonStringOrNull(line, outcome.reason);
        line += ",\"schema\":" + QByteArray::number(JsonSchema);
        line += ",\"verdict\":";
        appendJsonString(line, verdictName(outcome.verdict));
        line += '}';
        writeOutputLine(line);
    } else {
        TranslatableText text;
        switch (outcome.verdict) {
        case Verdict::Right:
            text = commandText(
                QT_TRANSLATE_NOOP("CommandLine", "right: %1 holds the key"), { outcome.address });
            break;
        case Verdict::Missing:
            text = commandText(QT_TRANSLATE_NOOP("CommandLine", "missing: %1 answered %2"),
                { outcome.address, QString::number(outcome.status) });
            break;
        case Verdict::WrongContent:
            text = commandText(
                QT_TRANSLATE_NOOP("CommandLine", "wrong: %1 holds something else than the key"),
                { outcome.address });
            break;
        case Verdict::Unreachable:
            // The reason passes through oneLine so that the verdict stays on one line.
            text = commandText(QT_TRANSLATE_NOOP("CommandLine", "unreachable: %1: %2"),
                { outcome.address, oneLine(outcome.reason) });
            break;
        }
        writeOutputLine(text.translated().toUtf8());
    }
    // A script can go by the status alone: 0 when the file holds the key, 1 when it is missing,
    // wrong or unreachable.
    finish(outcome.verdict == Verdict::Right ? 0 : kFailed);
}

void IndexNowKeyCommand::finish(int exitStatus)
{
    // Flushed first, so the output is complete before a receiver of done ends the program. The
    // status is captured by value, as the timer fires after this call has returned, and done
    // therefore comes after start has returned even when start fails at once.
    std::fflush(stdout);
    QTimer::singleShot(0, this, [this, exitStatus] { emit done(exitStatus); });
}
