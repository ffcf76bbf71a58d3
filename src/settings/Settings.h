// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "http/HttpTimeouts.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct IniSectionValues;

// The user's settings file (settings.dat in the program folder): sections
// "Settings" (Name, Email, Timeout, UpdateServer, IndexNowKey) and "Feeds" (the recent feed
// addresses: "mru" counts the numbered entries "1", "2", ..., oldest first,
// each address once and none empty).
// Every call reads or writes the file itself, so two windows or a window and
// a command line see each other's changes. A write replaces the file whole or
// leaves it as it was.
// The keys of the "Settings" section. Each is spelled here only: the
// window, the command line and the tests' files must agree on them.
namespace SettingsKey {
inline const QString Name = QStringLiteral("Name");
inline const QString Email = QStringLiteral("Email");
inline const QString Timeout = QStringLiteral("Timeout");
inline const QString Deadline = QStringLiteral("Deadline");
inline const QString Connections = QStringLiteral("Connections");
inline const QString UpdateServer = QStringLiteral("UpdateServer");
inline const QString IndexNowKey = QStringLiteral("IndexNowKey");
inline const QString HistoryDays = QStringLiteral("HistoryDays");
} // namespace SettingsKey

class Settings
{
public:
    // Host asked for catalogue updates when "UpdateServer" is unset.
    static constexpr char DefaultUpdateServer[] = "https://update.quillmere.org";
    // Seconds a connection may stay silent when "Timeout" is unset or not a
    // positive number.
    static constexpr int DefaultTimeoutSeconds = 60;
    // Seconds a whole exchange may take when "Deadline" is unset or not a
    // positive number.
    static constexpr int DefaultDeadlineSeconds = HttpTimeouts::DefaultDeadlineMs / 1000;
    // The most seconds "Timeout" and "Deadline" can hold: their milliseconds
    // still fit an int.
    static constexpr int MaxTimeoutSeconds = 2147483;
    // Exchanges a submission run keeps open at once when "Connections" is
    // unset or not a number from 1 to MaxConnections.
    static constexpr int DefaultConnections = 8;
    static constexpr int MaxConnections = 64;
    // Days the history keeps a run when "HistoryDays" is unset or not a
    // positive number.
    static constexpr int DefaultHistoryDays = 365;

    explicit Settings(const QString &filePath);

    QString filePath() const { return m_filePath; }

    // An empty section means "Settings".
    QString value(const QString &key, const QString &section = {}) const;
    // False when the file could not be written; writeError() says why.
    bool setValue(const QString &key, const QString &value, const QString &section = {});

    // Stores address (trimmed) as the newest recent feed, the highest number;
    // an older entry equal to it ignoring case is taken out and the later ones
    // move down, so the numbers stay 1 to "mru". Emptied or repeated entries
    // an older file holds go the same way; an empty address only tidies. A
    // missing or unusable "mru" counts as 0.
    // False when the file could not be written; writeError() says why.
    bool addRecentFeed(const QString &address);
    // What a submission stores as it starts, with one rewrite of the file
    // (each rewrite waits for the disk): values of the "Settings" section
    // (the name, the e-mail address), then recentFeed as addRecentFeed stores
    // it. All of it is stored or none; false then, and writeError() says why.
    bool storeSubmissionDetails(
        const QList<QPair<QString, QString>> &values, const QString &recentFeed);

    // Why the last setValue or addRecentFeed failed, in the system's words;
    // empty after one that succeeded.
    QString writeError() const { return m_writeError; }
    // The non-empty recent feeds, newest first, each once (ignoring case).
    QStringList recentFeeds() const;

    // "Timeout" in seconds; DefaultTimeoutSeconds when missing or invalid
    // (not a whole number from 1 to 2147483, so milliseconds fit an int).
    int timeoutSeconds() const;
    // "Deadline" in seconds; DefaultDeadlineSeconds when missing or invalid
    // (as for "Timeout").
    int deadlineSeconds() const;
    // The connect time-out is fixed; the silence allowed is "Timeout", the
    // whole exchange "Deadline".
    HttpTimeouts httpTimeouts() const;

    // "Connections": how many directories a run talks to at once.
    int connections() const;
    // "HistoryDays": how long the history keeps a run.
    int historyDays() const;

    // "UpdateServer", or DefaultUpdateServer when it is empty.
    QString updateServer() const;

private:
    // Stores what sections() gives (a list of IniSectionValues) with one
    // rewrite of the file, holding the file's lock; writeError() says why not.
    template <typename Sections> bool storeLocked(const Sections &sections);
    // The writes and removals of the "Feeds" section that make address the
    // newest recent feed, read from the file as it is now.
    IniSectionValues recentFeedWrites(const QString &address) const;

    QString m_filePath;
    QString m_writeError;
};
