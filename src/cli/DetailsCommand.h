// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/CommandOptions.h"
#include "feed/Feed.h"
#include "http/HttpTimeouts.h"

#include "text/TranslatableText.h"

#include <QObject>
#include <QString>

class FeedDownload;

// The details command: reads a feed (an address, or a local file) as a
// manual submission would and prints what it found, without sending
// anything or touching the user's files.
class DetailsCommand : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DetailsCommand)
public:
    // Exit status when no feed could be read, as the other commands.
    static constexpr int NoFeed = 3;

    DetailsCommand(
        const CommandOptions &options, const HttpTimeouts &timeouts, QObject *parent = nullptr);
    ~DetailsCommand() override;

    // Begins the work; done comes from the event loop, once.
    void start();

signals:
    void done(int exitStatus);

private:
    void readFile(const QString &path);
    void download(const QString &address);
    void print(const Feed &feed);
    // reason: why, as the JSON names it (failureReasonName's names,
    // "http-status", "rejected", "unreadable-file").
    void fail(const TranslatableText &message, const QString &reason);
    void foundOnPage(const QString &address);

    CommandOptions m_options;
    HttpTimeouts m_timeouts;
    // The feed's address as it is used from now on: the one given, or the
    // one the page at it names.
    QString m_feedAddress;
    FeedDownload *m_download = nullptr;
};
