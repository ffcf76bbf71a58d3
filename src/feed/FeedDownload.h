// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "feed/Feed.h"
#include "http/DownloadProgress.h"
#include "http/HttpTimeouts.h"
#include "text/TranslatableText.h"

#include <QObject>
#include <QString>

class HttpClient;
class HttpMessage;

// Downloads the user's feed and reads it (FeedReader). Follows redirects
// (relative ones against the address being fetched) up to MaxRedirects; a
// 2xx reply is the feed, anything else is a failure. When the address gives a
// web page, the download goes on at the feed the page names (feedFound), once:
// from then on that is the feed's address. The whole download, redirects and
// the page included, ends within the deadline of the time-outs it is given.
// Every download ends in exactly one succeeded or failed, from the event loop.
class FeedDownload : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FeedDownload)
public:
    // A chain of redirects longer than this is taken for a loop.
    static constexpr int MaxRedirects = 20;

    explicit FeedDownload(QObject *parent = nullptr);
    ~FeedDownload() override;

    // A document that is no feed at all (a text file, JSON of another kind)
    // fails the download when required; otherwise it reads as an empty
    // feed, whose details the user fills in by hand. Off by default.
    void setFeedRequired(bool required) { m_feedRequired = required; }

    // Starts downloading address; a download already running is dropped
    // without any further signal.
    void start(const QString &address, const HttpTimeouts &timeouts);
    // Drops the running download without any further signal.
    void stop();

    bool isRunning() const { return m_running; }
    // The address being fetched now (the last redirect's target).
    QString currentAddress() const { return m_address; }
    // The feed's own address as the user should keep it: the one given, or
    // the one the page at that address named (redirects aside).
    QString feedAddress() const { return m_feedAddress; }
    // Why the last download failed, in words for the user, when it was the
    // content and not the connection: a web page naming no feed, an
    // encoding this machine cannot read. Empty otherwise.
    QString failureReason() const { return m_failureReason.english(); }
    TranslatableText failureReasonText() const { return m_failureReason; }
    // Why the last download failed when a secure connection was refused, in
    // the client's words ("Secure connection failed (certificate expired)");
    // empty after any other failure. The user can act on that one.
    QString secureFailure() const { return m_secureFailure.english(); }
    TranslatableText secureFailureText() const { return m_secureFailure; }
    // Why the last download failed, as a program reads it: a client
    // failure's name (failureReasonName), "http-status" for a reply that was
    // no feed's, "rejected" for content that is none; empty after success.
    QString failureKind() const { return m_failureKind; }
    // Why the last download failed, in one line for the user: the reason
    // above, else the refused secure connection, else where no feed came from.
    QString problem() const { return problemText().english(); }
    TranslatableText problemText() const;
    // Why the last download failed, in a few words for a one-line report:
    // the reason above, else the refused secure connection, else what the
    // server or the connection did ("the server answered 404 Not Found",
    // "connection refused", "no answer for 10 s").
    TranslatableText failureWords() const;
    const DownloadProgress &progress() const { return m_progress; }

signals:
    // The connection to the current address stands and the request is sent.
    void connected();
    // More of the reply arrived; progress() tells how much.
    void progressChanged();
    // The server sent the feed elsewhere; the download goes on at address,
    // with progress() back at zero.
    void redirected(const QString &address);
    // The address gave a web page naming a feed at address; the download
    // goes on there.
    void feedFound(const QString &address);
    void succeeded(const Feed &feed);
    void failed();

private:
    void onCompleted(const HttpMessage &reply);
    // Moves the download on to address, telling the handlers of signal first
    // (which may stop, restart or delete it).
    void follow(const QString &address, void (FeedDownload::*signal)(const QString &));
    void onClosed();
    void onFailed(int code, const QString &description);
    // Ends the download: drops the client, then emits succeeded or failed.
    void finish(bool success);
    // Lets go of the client without any further signal of it; it may be
    // inside one of its own signals, so it is deleted from the event loop.
    void dropClient();

    HttpClient *m_client = nullptr;
    DownloadProgress m_progress;
    QString m_address;
    QString m_feedAddress;
    TranslatableText m_secureFailure;
    TranslatableText m_failureReason;
    TranslatableText m_failureWords; // what the server or connection did
    QString m_failureKind;
    HttpTimeouts m_timeouts;
    // A page's feed is followed once: a feed address that gives a page again
    // is no feed.
    bool m_followedPage = false;
    bool m_feedRequired = false;
    int m_redirects = 0;
    // Bumped by every start and stop, so code running after a signal can
    // tell that a handler replaced or dropped the download.
    quint64 m_download = 0;
    bool m_running = false;
    // Set by a 2xx reply; reported once the connection has closed.
    bool m_gotFeed = false;
    // Set by a reply that ends the download in failure; reported once the
    // connection has closed, as a feed is.
    bool m_gotFailure = false;
    Feed m_feed;
};
