// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/ScriptCatalogue.h"
#include "http/HttpTimeouts.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// What the command line asks quillmere-submit to do, checked but not yet done.
struct CommandOptions
{
    enum class Command { Ping, Submit, Details, List, Update, IndexNowKey, History, Help, Version };
    // Which kinds "list" shows.
    enum class ListKinds { Both, Automatic, Manual };

    Command command = Command::Help;
    // The command named, as typed, once it is known (also on a usage error,
    // so the hint names its help); help: the command asked about, if any.
    QString commandName;
    // ping and submit: when the feed cannot be read, still send to the
    // directories that need no feed, as the window does.
    bool evenIfUnreadable = false;
    // indexnow-key: make a new key in place of the stored one (--new), or
    // fetch the key file and say whether it holds the key (--check).
    bool newKey = false;
    bool checkKey = false;
    // list --names: the directories' names alone, for shell completion.
    bool namesOnly = false;
    // history --reply-page RUN POSITION FILE.
    bool replyPageWanted = false;
    qint64 replyPageRun = 0;
    int replyPagePosition = 0;
    QString replyPageFile;
    QString feedUrl; // details: an address or a local file; indexnow-key: may be empty
    QString name; // ping: the weblog's name (--name); submit: the author (--author)
    QString email;
    QString title;
    QString description;
    QString keywords;
    // What is not given on the command line is taken from the feed itself.
    bool titleGiven = false;
    bool descriptionGiven = false;
    bool keywordsGiven = false;
    QStringList only; // wildcard patterns an entry name must match one of
    QStringList skip; // wildcard patterns no entry name may match
    ListKinds listKinds = ListKinds::Both;
    int jobs = 0; // 0: the "Connections" setting
    // --timeout and --deadline, in seconds; 0: the setting.
    int timeoutSeconds = 0;
    int deadlineSeconds = 0;
    QString indexNowKey; // ping: --indexnow-key, checked; empty: the setting
    bool json = false;
    bool noSave = false;
    // ping and submit: only the directories that failed in the feed's last
    // recorded run.
    bool retryFailed = false;
    QString historyFeed; // history: --feed, only that feed's runs
    QDateTime historySince; // history: --since, only runs started then or later

    // The settings' time-outs with those given for this run in their place.
    HttpTimeouts timeoutsOver(HttpTimeouts fromSettings) const
    {
        if (timeoutSeconds > 0)
            fromSettings.idleMs = timeoutSeconds * 1000;
        if (deadlineSeconds > 0)
            fromSettings.deadlineMs = deadlineSeconds * 1000;
        return fromSettings;
    }

    ScriptKind kind() const
    {
        return command == Command::Submit ? ScriptKind::Manual : ScriptKind::Automatic;
    }
};

// Reads arguments (the program name first, as QCoreApplication::arguments()
// gives them). False on a usage error, with error set to a one-line reason.
bool parseCommandOptions(const QStringList &arguments, CommandOptions *options, QString *error);

// What --help prints: with no command named, the commands and how to ask
// for each one's help; for a command, its synopsis, its own options and an
// example.
QString commandUsage(const QString &command = {});

// The line printed after a usage error, pointing at the right help.
QString usageHint(const QString &command);

// True when an entry of this name is to be submitted: it matches one of only
// (or only is empty) and none of skip, as the window's "Like" matching does.
bool isEntrySelected(const QString &name, const QStringList &only, const QStringList &skip);
