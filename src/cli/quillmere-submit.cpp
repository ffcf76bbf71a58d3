// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Submits a feed to the catalogue's directories without a window, for deploy
// scripts: the window's engines and program folder, reported on standard output.
#include "catalogue/UpdateStaging.h"
#include "cli/CatalogueCommands.h"
#include "cli/CommandOptions.h"
#include "cli/DetailsCommand.h"
#include "cli/HistoryCommand.h"
#include "cli/IndexNowKeyCommand.h"
#include "cli/InterruptWatch.h"
#include "cli/StandardOutput.h"
#include "cli/SubmitCommand.h"
#include "settings/ProgramFolder.h"
#include "settings/ProgramVersion.h"
#include "settings/Settings.h"
#include "settings/Translations.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr int kUsageError = 2;

// The program folder, with an update killed halfway completed or undone
// before anything reads the catalogue.
QString preparedProgramFolder()
{
    const QString folder = ProgramFolder::path();
    finishInterruptedUpdate(ProgramFiles(folder).scriptsFolder);
    return folder;
}

int run(int argc, char *argv[])
{
    // Nothing here shares the desktop's main loop, and Qt's own loop wakes
    // far less often for sockets opened and closed by the hundred.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    // Names the per-user data folder, which must be the window's.
    QCoreApplication::setApplicationName(QStringLiteral("Quillmere"));
    Translations::install({ QStringLiteral("quillmere-submit") });
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ProgramVersion::number()));

    CommandOptions options;
    QString error;
    if (!parseCommandOptions(QCoreApplication::arguments(), &options, &error)) {
        std::fprintf(stderr, "quillmere-submit: %s\n%s\n", qUtf8Printable(error),
            qUtf8Printable(usageHint(options.commandName)));
        return kUsageError;
    }
    switch (options.command) {
    case CommandOptions::Command::Help:
        std::fputs(qUtf8Printable(commandUsage(options.commandName)), stdout);
        return 0;
    case CommandOptions::Command::Version:
        std::fputs(ProgramVersion::text("quillmere-submit").constData(), stdout);
        return 0;
    case CommandOptions::Command::Details: {
        const ProgramFiles files(preparedProgramFolder());
        DetailsCommand details(
            options, options.timeoutsOver(Settings(files.settingsFile).httpTimeouts()));
        QObject::connect(&details, &DetailsCommand::done, &app, &QCoreApplication::exit);
        details.start();
        return QCoreApplication::exec();
    }
    case CommandOptions::Command::List:
        // Shell completion asks on every Tab: it must not make a folder.
        if (options.namesOnly)
            return listDirectoryNames(options, ProgramFolder::pathIfMade());
        return listDirectories(options, ProgramFiles(preparedProgramFolder()));
    case CommandOptions::Command::Update: {
        UpdateCommand update(options, ProgramFiles(preparedProgramFolder()));
        QObject::connect(&update, &UpdateCommand::done, &app, &QCoreApplication::exit);
        update.start();
        return QCoreApplication::exec();
    }
    case CommandOptions::Command::History:
        if (options.replyPageWanted)
            return writeHistoryReplyPage(ProgramFiles(preparedProgramFolder()),
                options.replyPageRun, options.replyPagePosition, options.replyPageFile,
                options.json);
        return showHistory(options, ProgramFiles(preparedProgramFolder()));
    case CommandOptions::Command::IndexNowKey: {
        IndexNowKeyCommand key(options, ProgramFiles(preparedProgramFolder()));
        QObject::connect(&key, &IndexNowKeyCommand::done, &app, &QCoreApplication::exit);
        key.start();
        return QCoreApplication::exec();
    }
    case CommandOptions::Command::Ping:
    case CommandOptions::Command::Submit: {
        // Watched from before the first directory is sent, so a stopped run
        // always ends in its report, never midway through a line.
        InterruptWatch interrupts;
        SubmitCommand submit(options, preparedProgramFolder());
        QObject::connect(
            &interrupts, &InterruptWatch::interrupted, &submit, &SubmitCommand::interrupt);
        QObject::connect(&submit, &SubmitCommand::done, &app, [&interrupts](int exitStatus) {
            // The report is out: another Ctrl-C may now end the program.
            interrupts.restoreDefault();
            QCoreApplication::exit(exitStatus);
        });
        submit.start();
        return QCoreApplication::exec();
    }
    }
    return kUsageError;
}

} // namespace

int main(int argc, char *argv[])
{
    return checkedExitStatus(run(argc, argv), "quillmere-submit");
}
