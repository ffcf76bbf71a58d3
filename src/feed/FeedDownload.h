#pragma once

#include "feed/FeedDetails.h"
#include "http/DownloadProgress.h"
#include "http/HttpTimeouts.h"

#include <QObject>
#include <QString>

class HttpClient;
class HttpMessage;

// Downloads the user's feed to fill in the details of a manual submission.
// Follows redirects (relative ones against the address being fetched) up to
// MaxRedirects; a 2xx reply is the feed, read in the encoding it declares
// (FeedDetails::fromFeed), anything else is a failure. The whole download,
// redirects included, ends within the deadline of the time-outs it is given.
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

    // Starts downloading address; a download already running is dropped
    // without any further signal.
    void start(const QString &address, const HttpTimeouts &timeouts);
    // Drops the running download without any further signal.
    void stop();

    bool isRunning() const { return m_running; }
    // The address being fetched now (the last redirect's target).
    QString currentAddress() const { return m_address; }
    // Why the last download failed when a secure connection was refused, in
    // the client's words ("Secure connection failed (certificate expired)");
    // empty after any other failure. The user can act on that one.
    QString secureFailure() const { return m_secureFailure; }
    const DownloadProgress &progress() const { return m_progress; }

signals:
    // The connection to the current address stands and the request is sent.
    void connected();
    // More of the reply arrived; progress() tells how much.
    void progressChanged();
    // The server sent the feed elsewhere; the download goes on at address,
    // with progress() back at zero.
    void redirected(const QString &address);
    void succeeded(const FeedDetails &details);
    void failed();

private:
    void onCompleted(const HttpMessage &reply);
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
    QString m_secureFailure;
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
    FeedDetails m_details;
};
