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
#include <QVector>

#include <algorithm>
#include <limits>

namespace {

// The window's checks on the same fields.
const QString kEmailPattern = QStringLiteral("*@*.*");
const QStringList kFeedPatterns { QStringLiteral("http://*.*"), QStringLiteral("https://*.*") };

// Ties together the rows of optionTable, the lists in commandTable and the switch in
// parseCommandOptions. A new enumerator needs its row in optionTable, because optionInfo counts on
// finding one.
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
    Names,
    Jobs,
    Timeout,
    Deadline,
    IndexNowKey,
    EvenIfUnreadable,
    Json,
    NoSave,
    RetryFailed,
    NewKey,
    CheckKey,
    Feed,
    Since,
    ReplyPage,
    Help,
    Version,
};

// An option as typed and as its help shows it.
struct OptionInfo
{
    Option option;
    // With its leading dashes, since it is compared whole with what was typed.
    const char *name;
    // The parser goes by this too: nullptr makes it refuse a value, and text makes it demand one
    // (three for --reply-page).
    const char *value; // what it takes, as help shows it; nullptr: no value
    // A line break in it is kept, and optionLines indents what follows to the help column.
    const char *help; // for the translation tools; one line or two, 50 columns
};

// Built on the first call and kept until the program ends, so pointers and references to its rows
// stay good. The order of the rows matters a little: when two names are equally close to a
// mistyped one, nearestName suggests the earlier.
const QVector<OptionInfo> &optionTable()
{
    static const QVector<OptionInfo> options {
        { Option::Name, "--name", "NAME",
            QT_TRANSLATE_NOOP("CommandLine", "the weblog's name (default: the feed's title)") },
        { Option::Author, "--author", "NAME", QT_TRANSLATE_NOOP("CommandLine", "your name") },
        { Option::Email, "--email", "ADDRESS",
            QT_TRANSLATE_NOOP("CommandLine", "your e-mail address") },
        { Option::Title, "--title", "TITLE",
            QT_TRANSLATE_NOOP("CommandLine", "the feed's title (default: what the feed says)") },
        { Option::Description, "--description", "TEXT",
            QT_TRANSLATE_NOOP(
                "CommandLine", "the feed's description (default: what the feed says)") },
        { Option::Keywords, "--keywords", "WORDS",
            QT_TRANSLATE_NOOP("CommandLine", "the feed's keywords (default: what the feed says)") },
        { Option::Only, "--only", "PATTERN",
            QT_TRANSLATE_NOOP("CommandLine",
                "only directories whose name matches PATTERN (repeatable;\n"
                "* any run, ? any one character, # any digit, [list])") },
        { Option::Skip, "--skip", "PATTERN",
            QT_TRANSLATE_NOOP(
                "CommandLine", "leave out directories whose name matches PATTERN (repeatable)") },
        { Option::Manual, "--manual", nullptr,
            QT_TRANSLATE_NOOP("CommandLine", "only the web-form directories") },
        { Option::Automatic, "--automatic", nullptr,
            QT_TRANSLATE_NOOP("CommandLine", "only the directories told automatically") },
        { Option::Names, "--names", nullptr,
            QT_TRANSLATE_NOOP("CommandLine",
                "only the names, one a line; makes no program folder\n"
                "(for shell completion)") },
        { Option::Jobs, "--jobs", "N",
            QT_TRANSLATE_NOOP("CommandLine",
                "talk to N directories at once (1 to 64; default: the\n"
                "\"Connections\" setting)") },
        { Option::Timeout, "--timeout", "SECONDS",
            QT_TRANSLATE_NOOP("CommandLine",
                "how long a server may stay silent (default: the\n"
                "\"Timeout\" setting, 60)") },
        { Option::Deadline, "--deadline", "SECONDS",
            QT_TRANSLATE_NOOP("CommandLine",
                "how long one exchange may take in all (default: the\n"
                "\"Deadline\" setting, 120)") },
        { Option::IndexNowKey, "--indexnow-key", "KEY",
            QT_TRANSLATE_NOOP("CommandLine",
                "the key IndexNow engines are given (default:\n"
                "$QUILLMERE_INDEXNOW_KEY, else the \"IndexNowKey\" setting)") },
        { Option::EvenIfUnreadable, "--even-if-unreadable", nullptr,
            QT_TRANSLATE_NOOP("CommandLine",
                "when the feed cannot be read, still send to the\n"
                "directories that need no feed") },
        { Option::Json, "--json", nullptr,
            QT_TRANSLATE_NOOP("CommandLine", "one JSON object a line on standard output") },
        { Option::NoSave, "--no-save", nullptr,
            QT_TRANSLATE_NOOP("CommandLine", "leave settings.dat untouched") },
        { Option::RetryFailed, "--retry-failed", nullptr,
            QT_TRANSLATE_NOOP("CommandLine",
                "only the directories that failed in the feed's last\n"
                "recorded run") },
        { Option::NewKey, "--new", nullptr,
            QT_TRANSLATE_NOOP("CommandLine", "make a new key in place of the stored one") },
        { Option::CheckKey, "--check", nullptr,
            QT_TRANSLATE_NOOP("CommandLine",
                "fetch the key file from the site and say whether it\n"
                "holds the key (exit 0 only when it does)") },
        { Option::Feed, "--feed", "FEED-URL",
            QT_TRANSLATE_NOOP("CommandLine", "only that feed's runs") },
        { Option::Since, "--since", "DATE",
            QT_TRANSLATE_NOOP("CommandLine", "only runs from DATE (YYYY-MM-DD) on") },
        { Option::ReplyPage, "--reply-page", "RUN POSITION FILE",
            QT_TRANSLATE_NOOP("CommandLine",
                "write the reply page kept for one directory of a run\n"
                "(\"run\" and \"position\" of history --json) to FILE") },
        { Option::Help, "--help", nullptr, QT_TRANSLATE_NOOP("CommandLine", "show this text") },
        { Option::Version, "--version", nullptr,
            QT_TRANSLATE_NOOP("CommandLine", "show the version") },
    };
    return options;
}

// Wants the whole name in the right case; a shortened --desc is not accepted here, only guessed at
// later by nearestName. Returns nullptr for an unknown name, otherwise a pointer into the static
// table that the caller must not free.
const OptionInfo *findOption(const QString &name)
{
    // The usual short forms of the two options every program has.
    const QString full = name == QLatin1String("-h") ? QStringLiteral("--help")
        : name == QLatin1String("-v")                ? QStringLiteral("--version")
                                                     : name;
    for (const OptionInfo &info : optionTable()) {
        if (full == QLatin1String(info.name))
            return &info;
    }
    return nullptr;
}

// The option must have a row in the table. The callers pass values taken from commandTable, or
// Option::Help.
const OptionInfo &optionInfo(Option option)
{
    for (const OptionInfo &info : optionTable()) {
        if (info.option == option)
            return info;
    }
    // Reaching this is undefined behaviour, not an error report, so a missing row would not be
    // caught at run time in a release build.
    Q_UNREACHABLE();
}

// A command as typed and as its help shows it; the options it takes besides
// --help and --version.
struct CommandInfo
{
    CommandOptions::Command command;
    const char *name;
    // May be empty but not nullptr: commandUsage reads its first character to see whether there is
    // anything to show.
    const char *arguments; // after the name, as the synopsis shows them
    const char *summary; // for the translation tools; one line
    // Used three ways: to refuse options the command does not take, to choose the guess for a
    // mistyped one, and to list them in the help, in this order.
    QVector<Option> options;
    const char *example; // one command line a user can copy
};

// Adding a row makes a command known to the parser, the guesses and the help. What the command
// demands beyond its options, such as an address, is still written out in parseCommandOptions.
const QVector<CommandInfo> &commandTable()
{
    using C = CommandOptions::Command;
    static const QVector<CommandInfo> commands {
        { C::Ping, "ping", "FEED-URL [options]",
            QT_TRANSLATE_NOOP("CommandLine",
                "tell every automatic directory, hub and search engine that the feed changed"),
            { Option::Name, Option::Only, Option::Skip, Option::IndexNowKey,
                Option::EvenIfUnreadable, Option::RetryFailed, Option::Jobs, Option::Timeout,
                Option::Deadline, Option::Json, Option::NoSave },
            "quillmere-submit ping https://example.org/feed.xml --json" },
        { C::Submit, "submit", "FEED-URL --author NAME --email ADDRESS [options]",
            QT_TRANSLATE_NOOP("CommandLine", "fill in the web form of every manual directory"),
            { Option::Author, Option::Email, Option::Title, Option::Description, Option::Keywords,
                Option::Only, Option::Skip, Option::EvenIfUnreadable, Option::RetryFailed,
                Option::Jobs, Option::Timeout, Option::Deadline, Option::Json, Option::NoSave },
            "quillmere-submit submit https://example.org/feed.xml --author 'Ann Lee' "
            "--email ann@example.org" },
        { C::Details, "details", "FEED",
            QT_TRANSLATE_NOOP("CommandLine",
                "print what a submission takes from FEED (an address or a local file)"),
            { Option::Timeout, Option::Deadline, Option::Json },
            "quillmere-submit details https://example.org/feed.xml" },
        { C::List, "list", "[--automatic | --manual]",
            QT_TRANSLATE_NOOP("CommandLine",
                "print the directories, one \"kind<TAB>name<TAB>script<TAB>protocol<TAB>last "
                "result<TAB>its date\" a line"),
            { Option::Automatic, Option::Manual, Option::Names, Option::Json },
            "quillmere-submit list --automatic" },
        { C::Update, "update", "",
            QT_TRANSLATE_NOOP("CommandLine", "fetch the newest catalogue from the update server"),
            { Option::Timeout, Option::Deadline, Option::Json }, "quillmere-submit update" },
        { C::IndexNowKey, "indexnow-key", "[FEED-OR-SITE] [--new | --check]",
            QT_TRANSLATE_NOOP("CommandLine",
                "print the IndexNow key (made and kept on first use) and the file the site "
                "must serve"),
            { Option::NewKey, Option::CheckKey, Option::Timeout, Option::Deadline, Option::Json,
                Option::NoSave },
            "quillmere-submit indexnow-key https://example.org/ --check" },
        { C::History, "history", "[--feed FEED-URL] [--since DATE]",
            QT_TRANSLATE_NOOP("CommandLine", "print the recorded runs, newest first"),
            { Option::Feed, Option::Since, Option::ReplyPage, Option::Json },
            "quillmere-submit history --feed https://example.org/feed.xml --since 2026-01-01" },
        { C::Help, "help", "[COMMAND]",
            QT_TRANSLATE_NOOP("CommandLine", "show the help of one command, or this text"), {},
            "quillmere-submit help ping" },
    };
    return commands;
}

// Exact match, case included. An empty name finds nothing, which is how commandUsage comes to show
// the general text when no command is given.
const CommandInfo *findCommand(const QString &name)
{
    for (const CommandInfo &info : commandTable()) {
        if (name == QLatin1String(info.name))
            return &info;
    }
    return nullptr;
}

// Help and version are accepted here for every command, so the rows of commandTable need not
// repeat them.
bool commandTakes(const CommandInfo &command, Option option)
{
    return option == Option::Help || option == Option::Version || command.options.contains(option);
}

// How many single-character edits turn a into b, two neighbours swapped
// counting as one: the slips of a hand on a keyboard.
int editDistance(const QString &a, const QString &b)
{
    // One more than the length of b, because column 0 stands for the empty beginning of b, as row
    // 0 does for a.
    const qsizetype columns = b.size() + 1;
    // A table of (a.size() + 1) rows laid end to end in one vector; at(i, j) is the distance
    // between the first i characters of a and the first j of b.
    QVector<int> distance((a.size() + 1) * columns);
    const auto at = [&](qsizetype i, qsizetype j) -> int & { return distance[i * columns + j]; };
    // Turning i characters into nothing takes i removals; the loop after it is the same for
    // insertions.
    for (qsizetype i = 0; i <= a.size(); ++i)
        at(i, 0) = int(i);
    for (qsizetype j = 0; j <= b.size(); ++j)
        at(0, j) = int(j);
    // Each cell needs the ones above, to the left and diagonally before it, and for a swap the one
    // two rows up, so the rows must be filled from the top and each from the left.
    for (qsizetype i = 1; i <= a.size(); ++i) {
        for (qsizetype j = 1; j <= b.size(); ++j) {
            // Replacing the last character, which costs nothing when the two are already equal.
            const int change = at(i - 1, j - 1) + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            at(i, j) = std::min({ at(i - 1, j) + 1, at(i, j - 1) + 1, change });
            // The last two characters are the same pair crosswise. For "pign" and "ping", the cell
            // at 4, 4 takes the 0 of "pi" against "pi" and adds 1, so the distance is 1 where two
            // replacements would make 2. The tests on i and j keep the indexes from going below
            // zero.
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    }
    return at(a.size(), b.size());
}

// The known name closest to typed, when it is close enough to be a slip
// (two edits, or a third of a longer name, or typed begins it); else empty.
QString nearestName(const QString &typed, const QStringList &known)
{
    QString best;
    int bestDistance = std::numeric_limits<int>::max();
    for (const QString &name : known) {
        const int distance = editDistance(typed, name);
        // Strictly smaller, so the first of several equally close names is kept.
        if (distance < bestDistance) {
            best = name;
            bestDistance = distance;
        }
    }
    // Short names allow two edits; longer ones allow a third of their length. "--description" has
    // 13 characters and so allows 4. With no known names, bestDistance is still the largest int
    // and the test fails.
    if (bestDistance <= std::max(2, int(best.size()) / 3))
        return best;
    // Catches names broken off early, which are many edits away: "--desc" is 7 from
    // "--description" but begins it. One letter is too little to go on, so "p" gets no guess
    // although "ping" starts with it.
    for (const QString &name : known) {
        if (typed.size() >= 2 && name.startsWith(typed))
            return name;
    }
    return {};
}

// In table order, which settles ties in nearestName.
QStringList commandNames()
{
    QStringList names;
    for (const CommandInfo &info : commandTable())
        names << QLatin1String(info.name);
    return names;
}

QStringList optionNames()
{
    QStringList names;
    for (const OptionInfo &info : optionTable())
        names << QLatin1String(info.name);
    return names;
}

// "unknown ... \"x\"", with the name meant when one is close.
TranslatableText unknownName(
    const char *message, const char *withGuess, const QString &typed, const QStringList &known)
{
    // Both messages are passed in whole, not glued together here, so that each can be translated
    // as one sentence. The typed text goes through oneLine because it is the user's; the guess
    // comes from the tables.
    const QString guess = nearestName(typed, known);
    if (guess.isEmpty())
        return commandText(message, { oneLine(typed) });
    return commandText(withGuess, { oneLine(typed), guess });
}

// A day means its start where the user is; a time without a zone likewise.
QDateTime sinceTime(const QString &text)
{
    // The length test keeps a text with a time, such as 2026-01-01T10:00, from being taken as the
    // bare day. startOfDay gives the first moment of that day in local time, even where the clocks
    // change at midnight.
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid() && text.size() == 10)
        return day.startOfDay();
    // Invalid when the text is no date at all; the caller has to test for that.
    return QDateTime::fromString(text, Qt::ISODate);
}

// Returns false in every case, so that a caller can store the message and give up in one return
// statement. error must point to a string.
bool fail(QString *error, const TranslatableText &text)
{
    *error = text.translated();
    return false;
}

} // namespace

// Works in two passes. The first sorts the line into options with their values and other
// arguments, without asking whether they suit the command, as that may not have been read yet. The
// second checks each option against the command's row and stores it. On false, *error holds the
// message and *options may be half filled, so it must not be used; on true, *error is left as it
// was.
bool parseCommandOptions(const QStringList &arguments, CommandOptions *options, QString *error)
{
    *options = CommandOptions();
    struct Given
    {
        Option option;
        // As typed, so that a message repeats -h and not --help.
        QString name;
        QStringList values;
        // Empty when the option takes no value, with no need to test the list first.
        QString value() const { return values.value(0); }
    };
    QList<Given> given;
    QStringList positional;
    // The first one only; later ones are passed over, and the user hears of them one run at a
    // time.
    QString unknownOption;
    // Set by "--", after which an argument that begins with a dash is no longer read as an option.
    bool optionsEnded = false;
    // The command comes first; options and other arguments in any order.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A dash alone is an ordinary argument, not an option without a name.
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
        const OptionInfo *known = findOption(name);
        if (!known) {
            // Named later, once the command (and so its help) is known.
            if (unknownOption.isEmpty())
                unknownOption = name;
            continue;
        }
        Given item { known->option, name, {} };
        // --reply-page takes three values; every other option one or none.
        const int values = !known->value ? 0 : known->option == Option::ReplyPage ? 3 : 1;
        // Refuses --json=yes. This and a missing value are reported during the first pass, so they
        // come ahead of any help asked for on the same line.
        if (values == 0 && equals >= 0)
            return fail(error,
                commandText(QT_TRANSLATE_NOOP("CommandLine", "%1 takes no value"), { name }));
        // Counts as the first value, even when empty: --title= is given and blank, which is not
        // the same as not given. For --reply-page the other two values still come from the
        // arguments that follow.
        if (values > 0 && equals >= 0) {
            item.values << argument.mid(equals + 1);
        }
        // Takes the next arguments as they are, dashes included, so a value may begin with one; in
        // "--name --json" the name is "--json". Moving i on keeps the outer loop from reading the
        // values again.
        while (item.values.size() < values && i + 1 < arguments.size())
            item.values << arguments.at(++i);
        if (item.values.size() < values)
            return fail(
                error, commandText(QT_TRANSLATE_NOOP("CommandLine", "%1 needs a value"), { name }));
        // Repeated options are all kept in order. In the second pass a later one replaces an
        // earlier one, except for --only and --skip, which add up.
        given << item;
    }

    const bool helpAsked = std::any_of(given.cbegin(), given.cend(),
        [](const Given &item) { return item.option == Option::Help; });
    const bool versionAsked = std::any_of(given.cbegin(), given.cend(),
        [](const Given &item) { return item.option == Option::Version; });
    // Without a command there is no option list to guess from, so a mistyped option is matched
    // against all names, and it is reported even when help was asked for.
    if (positional.isEmpty()) {
        if (!unknownOption.isEmpty())
            return fail(error,
                unknownName(QT_TRANSLATE_NOOP("CommandLine", "unknown option %1"),
                    QT_TRANSLATE_NOOP("CommandLine", "unknown option %1 (did you mean %2?)"),
                    unknownOption, optionNames()));
        // Help wins when both are asked for.
        if (helpAsked || versionAsked) {
            options->command
                = helpAsked ? CommandOptions::Command::Help : CommandOptions::Command::Version;
            return true;
        }
        return fail(error, commandText(QT_TRANSLATE_NOOP("CommandLine", "no command given")));
    }
    // The first argument that is neither an option nor an option's value, so "--json ping URL"
    // works as well as "ping URL --json".
    const QString command = positional.takeFirst();
    const CommandInfo *info = findCommand(command);
    if (!info)
        return fail(error,
            unknownName(QT_TRANSLATE_NOOP("CommandLine", "unknown command \"%1\""),
                QT_TRANSLATE_NOOP("CommandLine", "unknown command \"%1\" (did you mean '%2'?)"),
                command, commandNames()));
    options->commandName = command;
    // "COMMAND --help" and "help COMMAND" alike show that command's help,
    // whatever else is on the line.
    if (info->command == CommandOptions::Command::Help || helpAsked) {
        options->command = CommandOptions::Command::Help;
        if (info->command == CommandOptions::Command::Help) {
            // Replaces "help" with the command asked about. It is empty after a bare "help", and
            // that is no error: the general text is wanted then.
            options->commandName = positional.value(0);
            if (!options->commandName.isEmpty() && !findCommand(options->commandName))
                return fail(error,
                    unknownName(QT_TRANSLATE_NOOP("CommandLine", "unknown command \"%1\""),
                        QT_TRANSLATE_NOOP(
                            "CommandLine", "unknown command \"%1\" (did you mean '%2'?)"),
                        options->commandName, commandNames()));
        }
        // Returns before the checks on unknown options and missing addresses, so "ping --help"
        // needs no feed.
        return true;
    }
    if (versionAsked) {
        options->command = CommandOptions::Command::Version;
        return true;
    }
    options->command = info->command;
    // Checked before the leftover arguments. In "ping URL --nmae X" the X is left over too, but
    // the mistyped option is the thing to tell the user about.
    if (!unknownOption.isEmpty()) {
        QStringList known;
        // Only the command's own options, so that the name suggested is one it would accept.
        for (const Option option : info->options)
            known << QLatin1String(optionInfo(option).name);
        return fail(error,
            unknownName(QT_TRANSLATE_NOOP("CommandLine", "unknown option %1"),
                QT_TRANSLATE_NOOP("CommandLine", "unknown option %1 (did you mean %2?)"),
                unknownOption, known));
    }

    const bool runs = options->command == CommandOptions::Command::Ping
        || options->command == CommandOptions::Command::Submit;
    // The details command takes a feed as well but may be given a local file, so it stays out of
    // runs and of the address checks at the end.
    const bool takesFeed = runs || options->command == CommandOptions::Command::Details;
    if (takesFeed) {
        if (positional.isEmpty())
            return fail(error,
                commandText(
                    QT_TRANSLATE_NOOP("CommandLine", "%1 needs the feed's address"), { command }));
        // Converted where it enters: the ASCII form is what is checked,
        // stored and sent. A local file for "details" is no address.
        options->feedUrl = positional.takeFirst();
        // Anything else passes unconverted here. That suits a local file for details; for ping and
        // submit the pattern check further down refuses it.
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
        // Optional for this command and kept as typed; only --check insists on it, below.
        options->feedUrl = positional.takeFirst();
    }
    // Each command has taken what it can by now. For list, update and history, which take no plain
    // arguments, the first one already ends up here.
    if (!positional.isEmpty())
        return fail(error,
            commandText(QT_TRANSLATE_NOOP("CommandLine", "unexpected argument \"%1\""),
                { oneLine(positional.first()) }));

    // Kept aside until all options are read, because which combinations are allowed can only be
    // judged then, whatever their order.
    bool listManual = false;
    bool listAutomatic = false;
    // Set by --name as well as --author, since both fill options->name. They cannot meet: ping
    // takes only the first, submit only the second.
    bool authorGiven = false;
    bool emailGiven = false;
    for (const Given &item : given) {
        if (!commandTakes(*info, item.option))
            return fail(error,
                commandText(QT_TRANSLATE_NOOP("CommandLine", "%1 does not take %2"),
                    { command, item.name }));
        // Lists every enumerator and has no default, so a compiler that checks switches over enums
        // can point out an Option added without a case.
        switch (item.option) {
        case Option::Name:
        case Option::Author:
            options->name = item.value();
            authorGiven = true;
            break;
        case Option::Email:
            options->email = item.value();
            emailGiven = true;
            break;
        case Option::Title:
            options->title = item.value();
            // Tells a title given as empty from one not given, which the text alone cannot.
            options->titleGiven = true;
            break;
        case Option::Description:
            options->description = item.value();
            options->descriptionGiven = true;
            break;
        case Option::Keywords:
            options->keywords = item.value();
            options->keywordsGiven = true;
            break;
        case Option::Only:
            options->only << item.value();
            break;
        case Option::Skip:
            options->skip << item.value();
            break;
        case Option::Manual:
            listManual = true;
            break;
        case Option::Automatic:
            listAutomatic = true;
            break;
        case Option::Jobs: {
            bool ok = false;
            const int jobs = item.value().toInt(&ok);
            // toInt fails on "4.5", on an empty value and on a number too large for an int, and ok
            // tells such a failure from a typed 0. The help text of --jobs spells out its upper
            // limit, so a change of Settings::MaxConnections has to be made there too.
            if (!ok || jobs < 1 || jobs > Settings::MaxConnections)
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP("CommandLine",
                                    "--jobs takes a whole number from 1 to %1, not \"%2\""),
                        { QString::number(Settings::MaxConnections), oneLine(item.value()) }));
            options->jobs = jobs;
            break;
        }
        case Option::Timeout:
        case Option::Deadline: {
            bool ok = false;
            const int seconds = item.value().toInt(&ok);
            // Both cases share the range check, and the message has to name the right one.
            const QString name = item.option == Option::Timeout ? QStringLiteral("--timeout")
                                                                : QStringLiteral("--deadline");
            if (!ok || seconds < 1 || seconds > Settings::MaxTimeoutSeconds)
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP("CommandLine",
                                    "%1 takes a whole number of seconds from 1 to %2, not \"%3\""),
                        { name, QString::number(Settings::MaxTimeoutSeconds),
                            oneLine(item.value()) }));
            (item.option == Option::Timeout ? options->timeoutSeconds : options->deadlineSeconds)
                = seconds;
            break;
        }
        case Option::IndexNowKey: {
            // An empty text means that the key can be used.
            const TranslatableText problem = IndexNowKey::problemText(item.value());
            if (!problem.isEmpty())
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP(
                                    "CommandLine", "--indexnow-key \"%1\" cannot be used: %2"),
                        { oneLine(item.value()), problem }));
            options->indexNowKey = item.value();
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
            options->historyFeed = HttpAddress::asciiForm(item.value(), &problem);
            if (!problem.isEmpty())
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP(
                                    "CommandLine", "the feed's address \"%1\" is invalid: %2"),
                        { oneLine(item.value()), problem }));
            break;
        }
        case Option::Since:
            options->historySince = sinceTime(item.value());
            if (!options->historySince.isValid())
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP("CommandLine",
                                    "--since takes a date as YYYY-MM-DD (or YYYY-MM-DDTHH:MM), "
                                    "not \"%1\""),
                        { oneLine(item.value()) }));
            break;
        case Option::Names:
            options->namesOnly = true;
            break;
        case Option::EvenIfUnreadable:
            options->evenIfUnreadable = true;
            break;
        case Option::NewKey:
            options->newKey = true;
            break;
        case Option::CheckKey:
            options->checkKey = true;
            break;
        case Option::ReplyPage: {
            bool runOk = false;
            bool positionOk = false;
            options->replyPageWanted = true;
            // The three values are there for certain: the first pass refuses the option with
            // fewer, so at() cannot run past the end.
            options->replyPageRun = item.values.at(0).toLongLong(&runOk);
            options->replyPagePosition = item.values.at(1).toInt(&positionOk);
            options->replyPageFile = item.values.at(2);
            // Both numbers count from 1. The file name is tested too, since an empty argument
            // still counts as a value in the first pass.
            if (!runOk || !positionOk || options->replyPageRun < 1 || options->replyPagePosition < 1
                || options->replyPageFile.isEmpty())
                return fail(error,
                    commandText(QT_TRANSLATE_NOOP("CommandLine",
                                    "--reply-page takes a run's number, a position from 1 and a "
                                    "file name, not \"%1\""),
                        { oneLine(item.values.join(QLatin1Char(' '))) }));
            break;
        }
        // Nothing left to do: when either was given, the function has returned before this loop.
        case Option::Help:
        case Option::Version:
            break;
        }
    }
    if (options->newKey && options->checkKey)
        return fail(error,
            commandText(QT_TRANSLATE_NOOP("CommandLine", "give --new or --check, not both")));
    if (options->checkKey && options->feedUrl.isEmpty())
        return fail(error,
            commandText(
                QT_TRANSLATE_NOOP("CommandLine", "--check needs the feed's or site's address")));
    if (listManual && listAutomatic)
        return fail(error,
            commandText(
                QT_TRANSLATE_NOOP("CommandLine", "give --manual or --automatic, not both")));
    // With neither option, which is also the case for every command but list, both kinds are
    // meant.
    options->listKinds = listManual ? CommandOptions::ListKinds::Manual
        : listAutomatic             ? CommandOptions::ListKinds::Automatic
                                    : CommandOptions::ListKinds::Both;

    // What follows concerns only the two commands that send something.
    if (!runs)
        return true;
    const bool feedOk = std::any_of(kFeedPatterns.cbegin(), kFeedPatterns.cend(),
        [options](const QString &pattern) { return wildcardMatch(options->feedUrl, pattern); });
    // An address that oneLine would change is refused, not tidied up, so what is sent is what was
    // checked.
    if (!feedOk || oneLine(options->feedUrl) != options->feedUrl)
        return fail(error,
            commandText(QT_TRANSLATE_NOOP("CommandLine",
                            "the feed's address \"%1\" is invalid (it must look like "
                            "http://host.name/path)"),
                { oneLine(options->feedUrl) }));
    if (options->command == CommandOptions::Command::Ping) {
        // The name is optional for ping, but once given it must hold more than blanks.
        if (authorGiven && options->name.trimmed().isEmpty())
            return fail(
                error, commandText(QT_TRANSLATE_NOOP("CommandLine", "--name must not be empty")));
        return true;
    }
    // A missing author and a blank one get the same message.
    if (!authorGiven || options->name.trimmed().isEmpty())
        return fail(
            error, commandText(QT_TRANSLATE_NOOP("CommandLine", "submit needs --author NAME")));
    // Asked separately so that a missing address is not reported as an invalid one.
    if (!emailGiven)
        return fail(
            error, commandText(QT_TRANSLATE_NOOP("CommandLine", "submit needs --email ADDRESS")));
    if (!wildcardMatch(options->email, kEmailPattern) || oneLine(options->email) != options->email)
        return fail(error,
            commandText(QT_TRANSLATE_NOOP("CommandLine", "the e-mail address \"%1\" is invalid"),
                { oneLine(options->email) }));
    // Only the title is tested for this; --description and --keywords may be given empty.
    if (options->titleGiven && options->title.trimmed().isEmpty())
        return fail(
            error, commandText(QT_TRANSLATE_NOOP("CommandLine", "--title must not be empty")));
    return true;
}

namespace {

// "  --name NAME      the weblog's name", continued lines indented alike.
QString optionLines(const QVector<Option> &options)
{
    // Where the help texts begin, counted in characters from the left edge.
    constexpr int kColumn = 26;
    QString lines;
    for (const Option option : options) {
        const OptionInfo &info = optionInfo(option);
        QString left = QStringLiteral("  ") + QLatin1String(info.name);
        if (info.value)
            left += QLatin1Char(' ') + QLatin1String(info.value);
        // "  --jobs N" is 10 characters and is padded to 26. "  --reply-page RUN POSITION FILE" is
        // 32, so its help starts on a line of its own. A left part of exactly 26 is treated as too
        // long, as no space would be left before the help.
        left = left.size() < kColumn
            ? left.leftJustified(kColumn)
            : left + QLatin1Char('\n') + QString(kColumn, QLatin1Char(' '));
        // Translated before the line breaks are indented, since a translation may break its lines
        // elsewhere.
        const QString help = commandText(info.help).translated();
        lines += left
            + QString(help).replace(
                QLatin1Char('\n'), QLatin1Char('\n') + QString(kColumn, QLatin1Char(' ')))
            + QLatin1Char('\n');
    }
    return lines;
}

QString exitStatusText()
{
    return commandText(QT_TRANSLATE_NOOP("CommandLine",
                           "Exit status: 0 every directory took the feed (skipped ones aside), "
                           "1 some did not,\n2 usage error, 3 nothing was sent (the feed "
                           "cannot be read, no directory\nchosen, a file cannot be read).\n"))
        .translated();
}

} // namespace

QString commandUsage(const QString &command)
{
    const QString program = QStringLiteral("quillmere-submit ");
    const CommandInfo *info = findCommand(command);
    // An unknown name is no error here; it gets the general text, as do "help" and an empty name.
    if (!info || info->command == CommandOptions::Command::Help) {
        QString text = commandText(QT_TRANSLATE_NOOP("CommandLine", "Usage:")).translated()
            + QStringLiteral("\n  quillmere-submit COMMAND [options]\n\n")
            + commandText(QT_TRANSLATE_NOOP("CommandLine", "Commands:")).translated()
            + QLatin1Char('\n');
        // The longest name, indexnow-key, has 12 characters, which leaves two blanks in a column
        // of 14. A name of 14 or more would run into its summary, so the width would have to grow
        // with it.
        for (const CommandInfo &each : commandTable())
            text += QStringLiteral("  ") + QString::fromLatin1(each.name).leftJustified(14)
                + commandText(each.summary).translated() + QLatin1Char('\n');
        text += QLatin1Char('\n')
            + commandText(QT_TRANSLATE_NOOP("CommandLine",
                              "Run 'quillmere-submit help COMMAND' (or 'quillmere-submit "
                              "COMMAND --help')\nfor a command's options and an example; "
                              "-v or --version shows the version.\n"))
                  .translated()
            + QLatin1Char('\n') + exitStatusText();
        return text;
    }
    QString text = commandText(QT_TRANSLATE_NOOP("CommandLine", "Usage:")).translated()
        + QStringLiteral("\n  ") + program + QLatin1String(info->name);
    // True unless the text is empty, as it is for update; this avoids a trailing blank.
    if (*info->arguments)
        text += QLatin1Char(' ') + QLatin1String(info->arguments);
    QString summary = commandText(info->summary).translated();
    // Summaries are written in lower case for the list of commands and made into a sentence here.
    // The test guards at(0), which must not be called on an empty string.
    if (!summary.isEmpty())
        summary[0] = summary.at(0).toUpper();
    text += QStringLiteral("\n\n") + summary + QStringLiteral(".\n");
    // --help is added at this point because the rows of commandTable leave it out.
    if (!info->options.isEmpty())
        text += QLatin1Char('\n')
            + commandText(QT_TRANSLATE_NOOP("CommandLine", "Options:")).translated()
            + QLatin1Char('\n') + optionLines(info->options + QVector<Option> { Option::Help });
    text += QLatin1Char('\n')
        + commandText(QT_TRANSLATE_NOOP("CommandLine", "Example:")).translated()
        + QStringLiteral("\n  ") + QLatin1String(info->example) + QLatin1Char('\n');
    // The text speaks of directories taking the feed, which fits only the commands that send it.
    if (info->command == CommandOptions::Command::Ping
        || info->command == CommandOptions::Command::Submit)
        text += QLatin1Char('\n') + exitStatusText();
    return text;
}

QString usageHint(const QString &command)
{
    // The name goes into the hint only when it is a real command; otherwise the hint would send
    // the user to a help page that does not exist.
    if (findCommand(command))
        return commandText(
            QT_TRANSLATE_NOOP("CommandLine", "Try 'quillmere-submit %1 --help'."), { command })
            .translated();
    return commandText(QT_TRANSLATE_NOOP("CommandLine", "Try 'quillmere-submit --help'."))
        .translated();
}

// An empty only list lets every name through, and skip has the last word: with only "A*" and skip
// "*b", "Ac" is selected and "Ab" is not.
bool isEntrySelected(const QString &name, const QStringList &only, const QStringList &skip)
{
    const auto matches = [&name](const QString &pattern) { return wildcardMatch(name, pattern); };
    if (!only.isEmpty() && std::none_of(only.cbegin(), only.cend(), matches))
        return false;
    // Also true for an empty skip list, so no separate test is needed.
    return std::none_of(skip.cbegin(), skip.cend(), matches);
}
