// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/CommandOptions.h"
#include "cli/ProgramFiles.h"
#include "submit/IndexNowKeyFileCheck.h"

#include <QObject>

// "indexnow-key [FEED-OR-SITE]": the key IndexNow engines are given, made and
// kept the first time, and the same output on every later call, so a deploy
// step may run it each time: the key alone on the first line, then the
// address of the key file the site must serve (how to name it without a
// site). What was made or saved goes to standard error. The key in
// QUILLMERE_INDEXNOW_KEY, when set, is the one runs use and so the one shown.
//   --new    makes a new key in place of the kept one, and says so;
//   --check  fetches the key file from the site and says whether it holds
//            the key: right, missing (with the status), something else, or
//            unreachable (with why); done(0) only when right;
//   --json   one object: {"key", "keyFile", "made", "saved", "schema"}, with
//            --check {"key", "keyFile", "verdict", "httpStatus", "reason",
//            "schema"}.
// done: 0 as above, 1 when a key could not be saved or the check found the
// file wrong, 3 when there is no key to check or the settings are unreadable.
class IndexNowKeyCommand : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IndexNowKeyCommand)
public:
    IndexNowKeyCommand(
        const CommandOptions &options, const ProgramFiles &files, QObject *parent = nullptr);
    ~IndexNowKeyCommand() override;

    // done comes from the event loop, once.
    void start();

signals:
    void done(int exitStatus);

private:
    // The key to show, made and saved first when there is none; empty, with
    // done on its way, when that failed.
    QString keyInUse(bool *made, bool *saved);
    void printKey(const QString &key, bool made, bool saved);
    void onChecked(const IndexNowKeyFileCheck::Outcome &outcome);
    void finish(int exitStatus);

    CommandOptions m_options;
    ProgramFiles m_files;
    IndexNowKeyFileCheck *m_check = nullptr;
    QString m_key;
};
