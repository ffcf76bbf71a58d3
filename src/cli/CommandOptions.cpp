// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CommandOptions.h"

#include "http/HttpAddress.h"

#include "cli/CommandText.h"
#include "cli/OneLine.h"
#include "settings/Settings.h"
#include "submit/IndexNowKey.h"
#include "text/WildcardMatch.h"

#include <QHash>

namespace {

// The window's checks on the same fields.
const QString kEmailPattern = QStringLiteral("*@*.*");
const QStringList kFeedPatterns { QStringLiteral("http://*.*"), QStringLiteral("https://*.*") };

enum class Option {
    Name,
    Author,
    Email,
    Title,
    Description,
    Keywords,
    Only,
    Skip,
    Manual,
    Automatic,
    Jobs,
    Timeout,
    Deadline,
    IndexNowKey,
    Json,
    NoSave,
    RetryFailed,
    Feed,
    Since,
    Help,
    Version,
};

struct OptionInfo
{
    Option option;
    bool takesValue;
};

const QHash<QString, OptionInfo> &knownOptions()
{
    static const QHash<QString, OptionInfo> options {
        { QStringLiteral("--name"), { Option::Name, true } },
        { QStringLiteral("--author"), { Option::Author, true } },
        { QStringLiteral("--email"), { Option::Email, true } },
        { QStringLiteral("--title"), { Option::Title, true } },
        { QStringLiteral("--description"), { Option::Description, true } },
        { QStringLiteral("--keywords"), { Option::Keywords, true } },
        { QStringLiteral("--only"), { Option::Only, true } },
        { QStringLiteral("--skip"), { Option::Skip, true } },
        { QStringLiteral("--manual"), { Option::Manual, false } },
        { QStringLiteral("--automatic"), { Option::Automatic, false } },
        { QStringLiteral("--jobs"), { Option::Jobs, true } },
        { QStringLiteral("--timeout"), { Option::Timeout, true } },
        { QStringLiteral("--deadline"), { Option::Deadline, true } },
        { QStringLiteral("--indexnow-key"), { Option::IndexNowKey, true } },
        { QStringLiteral("--json"), { Option::Json, false } },
        { QStringLiteral("--no-save"), { Option::NoSave, false } },
        { QStringLiteral("--retry-failed"), { Option::RetryFailed, false } },
        { QStringLiteral("--feed"), { Option::Feed, true } },
        { QStringLiteral("--since"), { Option::Since, true } },
        { QStringLiteral("--help"), { Option::Help, false } },
        { QStringLiteral("-h"), { Option::Help, false } },
        { QStringLiteral("--version"), { Option::Version, false } },
    };
    return options;
}

// The options each command takes besides --json, --no-save and --jobs.
bool commandTakes(CommandOptions::Command command, Option option)
{
    switch (option) {
    case Option::Json:
    case Option::Help:
    case Option::Version:
        return true;
    case Option::NoSave:
        return command != CommandOptions::Command::Details
            && command != CommandOptions::Command::History;
    case Option::Jobs:
        return command != CommandOptions::Command::Details
            && command != CommandOptions::Command::IndexNowKey
            && command != CommandOptions::Command::History;
    case Option::Feed:
    case Option::Since:
        return command == CommandOptions::Command::History;
    case Option::Timeout:
    case Option::Deadline:
        // The commands that go on the network.
        return command == CommandOptions::Command::Ping
            || command == CommandOptions::Command::Submit
            || command == CommandOptions::Command::Details
            || command == CommandOptions::Command::Update;
    case Option::Name:
    case Option::IndexNowKey:
        return command == CommandOptions::Command::Ping;
    case Option::Only:
    case Option::Skip:
    case Option::RetryFailed:
        return command == CommandOptions::Command::Ping
            || command == CommandOptions::Command::Submit;
    case Option::Author:
    case Option::Email:
    case Option::Title:
    case Option::Description:
    case Option::Keywords:
        return command == CommandOptions::Command::Submit;
    case Option::Manual:
    case Option::Automatic:
        return command == CommandOptions::Command::List;
    }
    return false;
}

// A day means its start where the user is; a time without a zone likewise.
QDateTime sinceTime(const QString &text)
{
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid() && text.size() == 10)
        return day.startOfDay();
    return QDateTime::fromString(text, Qt::ISODate);
}

bool fail(QString *error, const TranslatableText &text)
{
    *error = text.translated();
    return false;
}

} // namespace

bool parseCommandOptions(const QStringList &arguments, CommandOptions *options, QString *error)
{
    *options = CommandOptions();
    struct Given
    {
        Option option;
        QString name;
        QString value;
    };
    QList<Given> given;
    QStringList positional;
    bool optionsEnded = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (optionsEnded || !argument.startsWith(QLatin1Char('-'))
            || argument == QLatin1String("-")) {
            positional << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        const int equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        const auto known = knownOptions().constFind(name);
        if (known == knownOptions().constEnd())
            return fail(error,
                commandText(
                    QT_TRANSLATE_NOOP("CommandLine", "unknown option %1"), { oneLine(name) }));
        Given item { known->option, name, QString() };
        if (known->takesValue) {
            if (equals >= 0) {
                item.value = argument.mid(equals + 1);
            } else if (i + 1 < arguments.size()) {
                item.value = arguments.at(++i);
            } else {
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP("CommandLine", "%1 needs a value"), { name }));
            }
        } else if (equals >= 0) {
            return fail(error,
                commandText(QT_TRANSLATE_NOOP("CommandLine", "%1 takes no value"), { name }));
        }
        given << item;
    }

    // --help and --version win over everything else, as they do everywhere.
    for (const Given &item : given) {
        if (item.option == Option::Help || item.option == Option::Version) {
            options->command = item.option == Option::Help ? CommandOptions::Command::Help
                                                           : CommandOptions::Command::Version;
            return true;
        }
    }

    if (positional.isEmpty())
        return fail(error, commandText(QT_TRANSLATE_NOOP("CommandLine", "no command given")));
    const QString command = positional.takeFirst();
    if (command == QLatin1String("ping"))
        options->command = CommandOptions::Command::Ping;
    else if (command == QLatin1String("submit"))
        options->command = CommandOptions::Command::Submit;
    else if (command == QLatin1String("details"))
        options->command = CommandOptions::Command::Details;
    else if (command == QLatin1String("list"))
        options->command = CommandOptions::Command::List;
    else if (command == QLatin1String("update"))
        options->command = CommandOptions::Command::Update;
    else if (command == QLatin1String("indexnow-key"))
        options->command = CommandOptions::Command::IndexNowKey;
    else if (command == QLatin1String("history"))
        options->command = CommandOptions::Command::History;
    else
        return fail(error,
            commandText(
                QT_TRANSLATE_NOOP("CommandLine", "unknown command \"%1\""), { oneLine(command) }));

    const bool runs = options->command == CommandOptions::Command::Ping
        || options->command == CommandOptions::Command::Submit;
    const bool takesFeed = runs || options->command == CommandOptions::Command::Details;
    if (takesFeed) {
        if (positional.isEmpty())
            return fail(error,
                commandText(
                    QT_TRANSLATE_NOOP("CommandLine", "%1 needs the feed's address"), { command }));
        // Converted where it enters: the ASCII form is what is checked,
        // stored and sent. A local file for "details" is no address.
        options->feedUrl = positional.takeFirst();
        const bool webAddress
            = options->feedUrl.startsWith(QLatin1String("http"), Qt::CaseInsensitive);
        if (webAddress) {
            QString problem;
            options->feedUrl = HttpAddress::asciiForm(options->feedUrl, &problem);
            if (!problem.isEmpty())
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP(
                                    "CommandLine", "the feed's address \"%1\" is invalid: %2"),
                        { oneLine(options->feedUrl), problem }));
        }
    } else if (options->command == CommandOptions::Command::IndexNowKey && !positional.isEmpty()) {
        options->feedUrl = positional.takeFirst();
    }
    if (!positional.isEmpty())
        return fail(error,
            commandText(QT_TRANSLATE_NOOP("CommandLine", "unexpected argument \"%1\""),
                { oneLine(positional.first()) }));

    bool listManual = false;
    bool listAutomatic = false;
    bool authorGiven = false;
    bool emailGiven = false;
    for (const Given &item : given) {
        if (!commandTakes(options->command, item.option))
            return fail(error,
                commandText(QT_TRANSLATE_NOOP("CommandLine", "%1 does not take %2"),
                    { command, item.name }));
        switch (item.option) {
        case Option::Name:
        case Option::Author:
            options->name = item.value;
            authorGiven = true;
            break;
        case Option::Email:
            options->email = item.value;
            emailGiven = true;
            break;
        case Option::Title:
            options->title = item.value;
            options->titleGiven = true;
            break;
        case Option::Description:
            options->description = item.value;
            options->descriptionGiven = true;
            break;
        case Option::Keywords:
            options->keywords = item.value;
            options->keywordsGiven = true;
            break;
        case Option::Only:
            options->only << item.value;
            break;
        case Option::Skip:
            options->skip << item.value;
            break;
        case Option::Manual:
            listManual = true;
            break;
        case Option::Automatic:
            listAutomatic = true;
            break;
        case Option::Jobs: {
            bool ok = false;
            const int jobs = item.value.toInt(&ok);
            if (!ok || jobs < 1 || jobs > Settings::MaxConnections)
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP("CommandLine",
                                    "--jobs takes a whole number from 1 to %1, not \"%2\""),
                        { QString::number(Settings::MaxConnections), oneLine(item.value) }));
            options->jobs = jobs;
            break;
        }
        case Option::Timeout:
        case Option::Deadline: {
            bool ok = false;
            const int seconds = item.value.toInt(&ok);
            const QString name = item.option == Option::Timeout ? QStringLiteral("--timeout")
                                                                : QStringLiteral("--deadline");
            if (!ok || seconds < 1 || seconds > Settings::MaxTimeoutSeconds)
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP("CommandLine",
                                    "%1 takes a whole number of seconds from 1 to %2, not \"%3\""),
                        { name, QString::number(Settings::MaxTimeoutSeconds),
                            oneLine(item.value) }));
            (item.option == Option::Timeout ? options->timeoutSeconds : options->deadlineSeconds)
                = seconds;
            break;
        }
        case Option::IndexNowKey: {
            const TranslatableText problem = IndexNowKey::problemText(item.value);
            if (!problem.isEmpty())
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP(
                                    "CommandLine", "--indexnow-key \"%1\" cannot be used: %2"),
                        { oneLine(item.value), problem }));
            options->indexNowKey = item.value;
            break;
        }
        case Option::Json:
            options->json = true;
            break;
        case Option::NoSave:
            options->noSave = true;
            break;
        case Option::RetryFailed:
            options->retryFailed = true;
            break;
        case Option::Feed: {
            // Runs are recorded under the ASCII form, as every address is kept.
            QString problem;
            options->historyFeed = HttpAddress::asciiForm(item.value, &problem);
            if (!problem.isEmpty())
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP(
                                    "CommandLine", "the feed's address \"%1\" is invalid: %2"),
                        { oneLine(item.value), problem }));
            break;
        }
        case Option::Since:
            options->historySince = sinceTime(item.value);
            if (!options->historySince.isValid())
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP("CommandLine",
                                    "--since takes a date as YYYY-MM-DD (or YYYY-MM-DDTHH:MM), "
                                    "not \"%1\""),
                        { oneLine(item.value) }));
            break;
        case Option::Help:
        case Option::Version:
            break;
        }
    }
    if (listManual && listAutomatic)
        return fail(error,
            commandText(
                QT_TRANSLATE_NOOP("CommandLine", "give --manual or --automatic, not both")));
    options->listKinds = listManual ? CommandOptions::ListKinds::Manual
        : listAutomatic             ? CommandOptions::ListKinds::Automatic
                                    : CommandOptions::ListKinds::Both;

    if (!runs)
        return true;
    const bool feedOk = std::any_of(kFeedPatterns.cbegin(), kFeedPatterns.cend(),
        [options](const QString &pattern) { return wildcardMatch(options->feedUrl, pattern); });
    if (!feedOk || oneLine(options->feedUrl) != options->feedUrl)
        return fail(error,
            commandText(QT_TRANSLATE_NOOP("CommandLine",
                            "the feed's address \"%1\" is invalid (it must look like "
                            "http://host.name/path)"),
                { oneLine(options->feedUrl) }));
    if (options->command == CommandOptions::Command::Ping) {
        if (authorGiven && options->name.trimmed().isEmpty())
            return fail(
                error, commandText(QT_TRANSLATE_NOOP("CommandLine", "--name must not be empty")));
        return true;
    }
    if (!authorGiven || options->name.trimmed().isEmpty())
        return fail(
            error, commandText(QT_TRANSLATE_NOOP("CommandLine", "submit needs --author NAME")));
    if (!emailGiven)
        return fail(
            error, commandText(QT_TRANSLATE_NOOP("CommandLine", "submit needs --email ADDRESS")));
    if (!wildcardMatch(options->email, kEmailPattern) || oneLine(options->email) != options->email)
        return fail(error,
            commandText(QT_TRANSLATE_NOOP("CommandLine", "the e-mail address \"%1\" is invalid"),
                { oneLine(options->email) }));
    if (options->titleGiven && options->title.trimmed().isEmpty())
        return fail(
            error, commandText(QT_TRANSLATE_NOOP("CommandLine", "--title must not be empty")));
    return true;
}

QString commandUsage()
{
    // Whole blocks, so a translation lays out its own columns; the blank
    // lines between them are the same in every language.
    const QStringList blocks {
        commandText(
            QT_TRANSLATE_NOOP("CommandLine",
                "Usage:\n"
                "  quillmere-submit ping FEED-URL [--name NAME] [--only PATTERN]... [--skip "
                "PATTERN]...\n"
                "  quillmere-submit submit FEED-URL --author NAME --email ADDRESS [--title TITLE]\n"
                "                   [--description TEXT] [--keywords WORDS] [--only PATTERN]...\n"
                "                   [--skip PATTERN]...\n"
                "  quillmere-submit details FEED\n"
                "  quillmere-submit list [--automatic | --manual]\n"
                "  quillmere-submit update\n"
                "  quillmere-submit indexnow-key [FEED-URL]\n"
                "  quillmere-submit history [--feed FEED-URL] [--since DATE]\n"))
            .translated(),
        commandText(
            QT_TRANSLATE_NOOP("CommandLine",
                "Commands:\n"
                "  ping      ping every automatic directory (the weblog's name is NAME, else the\n"
                "            feed's title)\n"
                "  submit    send the form of every manual directory (title, description and\n"
                "            keywords default to what the feed says)\n"
                "  details   print what a manual submission would take from FEED (an address\n"
                "            or a local file): title, description, keywords, encoding, site,\n"
                "            the feed's own address and the hubs it names\n"
                "  list      print the directories, one "
                "\"automatic|manual<TAB>name<TAB>script<TAB>\n"
                "            protocol<TAB>last result<TAB>its date\" a line\n"
                "  update    fetch the newest catalogue from the update server\n"
                "  indexnow-key  make a new IndexNow key, keep it as the IndexNowKey setting\n"
                "            when none is set, and print it with the file the site must serve\n"
                "            (at the root of FEED-URL's site when given)\n"
                "  history   print the recorded runs, newest first, one directory a line\n"))
            .translated(),
        commandText(
            QT_TRANSLATE_NOOP("CommandLine",
                "Options:\n"
                "  --only PATTERN   only directories whose name matches PATTERN (repeatable;\n"
                "                   * any run, ? any one character, # any digit, [list])\n"
                "  --skip PATTERN   leave out directories whose name matches PATTERN (repeatable)\n"
                "  --jobs N         talk to N directories at once (1 to 64; default: the\n"
                "                   \"Connections\" setting)\n"
                "  --timeout SECONDS   how long a directory or server may stay silent, for\n"
                "                   this run (default: the \"Timeout\" setting, 60)\n"
                "  --deadline SECONDS  how long one exchange may take in all, for this run\n"
                "                   (default: the \"Deadline\" setting, 120)\n"
                "  --indexnow-key KEY  the key IndexNow engines are given (8 to 128 of a-z A-Z\n"
                "                   0-9 -; default: the \"IndexNowKey\" setting)\n"
                "  --json           one JSON object a line on standard output\n"
                "  --no-save        leave settings.dat untouched\n"
                "  --retry-failed   only the directories that failed in the feed's last\n"
                "                   recorded run\n"
                "  --feed FEED-URL  history: only that feed's runs\n"
                "  --since DATE     history: only runs from DATE (YYYY-MM-DD) on\n"
                "  --help           show this text\n"
                "  --version        show the version\n"))
            .translated(),
        commandText(
            QT_TRANSLATE_NOOP("CommandLine",
                "Exit status: 0 every directory took the feed, 1 some did not, 2 usage error,\n"
                "3 nothing could run.\n"))
            .translated(),
    };
    return blocks.join(QLatin1Char('\n'));
}

bool isEntrySelected(const QString &name, const QStringList &only, const QStringList &skip)
{
    const auto matches = [&name](const QString &pattern) { return wildcardMatch(name, pattern); };
    if (!only.isEmpty() && std::none_of(only.cbegin(), only.cend(), matches))
        return false;
    return std::none_of(skip.cbegin(), skip.cend(), matches);
}
