// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue/UpdateFile.h"
#include "http/DownloadProgress.h"
#include "http/HttpTimeouts.h"
#include "text/TranslatableText.h"

#include <QObject>
#include <QString>

class HttpClient;
class HttpMessage;

// Fetches the newest catalogue from the update server ("http://" + server +
// "/update.php") and writes the scripts that are new or changed into the
// scripts folder. A redirect is not followed: only a 2xx reply carries the
// catalogue. The scripts are written off the calling thread, so a catalogue
// of thousands never holds up a window. Every update ends in exactly one
// finished or failed, from the event loop.
class CatalogueUpdate : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogueUpdate)
public:
    explicit CatalogueUpdate(QObject *parent = nullptr);
    ~CatalogueUpdate() override;

    // server is a host name, optionally with ":port" (fetched over plain
    // HTTP, as servers named so always were), or a whole "http://" or
    // "https://" address of the server.
    void start(const QString &server, const QString &scriptsFolder, const HttpTimeouts &timeouts);
    // The address the update of server is fetched from.
    static QString addressOf(const QString &server);
    // Drops the running update without any further signal.
    void stop();

    bool isRunning() const { return m_running; }
    const DownloadProgress &progress() const { return m_progress; }
    // What the last finished update wrote and could not write.
    const UpdateOutcome &outcome() const { return m_outcome; }
    // Why the last update failed when a secure connection was refused, in
    // the client's words ("Secure connection failed (certificate expired)");
    // empty after any other failure.
    QString secureFailure() const { return m_secureFailure.english(); }
    TranslatableText secureFailureText() const { return m_secureFailure; }
    // Why the last update failed, as a program reads it: a client failure's
    // name (failureReasonName), "http-status" or "incomplete".
    QString failureKind() const { return m_failureKind; }
    // Why the last update failed, in a few words ("the server answered 404
    // Not Found", "connection refused", the refused secure connection).
    TranslatableText failureWords() const { return m_failureWords; }

signals:
    void connected();
    // More of the reply arrived; progress() tells how much.
    void progressChanged();
    // writtenCount scripts were written (0 and a complete outcome: the
    // catalogue was up to date); outcome also names the scripts that could
    // not be written or were skipped as short, the names skipped as no
    // script's, how many scripts were left out past the bound, or tells that
    // the reply ended inside a script (a close without a length) and nothing
    // was written.
    // The count comes first so a receiver that only counts can take it alone.
    void finished(int writtenCount, const UpdateOutcome &outcome);
    void failed();

private:
    // Detaches the running client so it sends nothing more, and lets it go.
    void dropClient();
    void onCompleted(const HttpMessage &reply);
    void onFailed(int code, const QString &description);

    HttpClient *m_client = nullptr;
    DownloadProgress m_progress;
    UpdateOutcome m_outcome;
    QString m_scriptsFolder;
    quint64 m_generation = 0; // bumped by start and stop; a stale result compares unequal
    bool m_running = false;
    TranslatableText m_secureFailure;
    TranslatableText m_failureWords;
    QString m_failureKind;
    HttpTimeouts m_timeouts;
};
