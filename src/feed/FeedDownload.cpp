// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feed/FeedDownload.h"

#include "feed/FeedReader.h"
#include "http/FailureReason.h"
#include "http/HttpClient.h"
#include "http/HttpMessage.h"
#include "text/SingleByteCodec.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <utility>

FeedDownload::FeedDownload(QObject *parent)
    : QObject(parent)
{ }

FeedDownload::~FeedDownload()
{
    // The engine may be deleted by a handler of one of its own signals while
    // the client is still emitting the signal that led there.
    dropClient();
}

void FeedDownload::start(const QString &address, const HttpTimeouts &timeouts)
{
    dropClient();
    ++m_download;
    m_progress.reset();
    m_address = address;
    m_feedAddress = address;
    m_secureFailure = {};
    m_failureReason = {};
    m_failureWords = {};
    m_failureKind.clear();
    m_timeouts = timeouts;
    m_followedPage = false;
    m_redirects = 0;
    m_gotFeed = false;
    m_gotFailure = false;
    m_feed = Feed();
    m_running = true;

    // A fresh client per download: whatever the previous one still had under
    // way (a late reply, a timer) cannot reach this download.
    m_client = new HttpClient(this);
    m_client->setTimeouts(timeouts);
    HttpClient *client = m_client;
    connect(client, &HttpClient::connected, this, [this] { emit connected(); });
    connect(client, &HttpClient::dataReceived, this, [this](const QString &packet, int) {
        m_progress.addPacket(packet);
        emit progressChanged();
    });
    connect(client, &HttpClient::completed, this, &FeedDownload::onCompleted);
    connect(client, &HttpClient::closed, this, &FeedDownload::onClosed);
    connect(client, &HttpClient::failed, this, &FeedDownload::onFailed);
    // The client reports every outcome, even a bad address, from the event loop.
    client->start(m_address);

    // Each request has its own deadline; this one bounds the whole chain of
    // redirects, so a server cannot hold the page by redirecting slowly.
    const quint64 download = m_download;
    QTimer::singleShot(timeouts.deadlineMs, this, [this, download] {
        if (download == m_download && m_running) {
            m_failureKind = QStringLiteral("deadline");
            m_failureWords = failureReasonWords(HttpClient::DeadlineError, m_timeouts);
            finish(false);
        }
    });
}

void FeedDownload::stop()
{
    dropClient();
    ++m_download;
    m_running = false;
    m_gotFeed = false;
    m_gotFailure = false;
}

void FeedDownload::dropClient()
{
    HttpClient::discard(std::exchange(m_client, nullptr), this);
}

void FeedDownload::onCompleted(const HttpMessage &reply)
{
    const QString code = QString::number(reply.statusCode());
    if (code.size() == 3 && code.startsWith(QLatin1Char('2'))) {
        FeedReader::Source source;
        source.address = m_address;
        source.contentType = reply.headerValue(QStringLiteral("Content-Type"));
        source.linkHeaders = reply.headerValues(QStringLiteral("Link"));
        // The client keeps a reply as single-byte text, one character per
        // byte, so encoding it again gives back the bytes the server sent.
        FeedReading reading = FeedReader::read(SingleByteCodec::encode(reply.body()), source);
        switch (reading.kind) {
        case FeedReading::Kind::Feed:
            m_feed = std::move(reading.feed);
            m_gotFeed = true;
            return;
        case FeedReading::Kind::UnreadableEncoding:
            m_failureReason = TranslatableText("FeedDownload",
                QT_TRANSLATE_NOOP("FeedDownload",
                    "The feed is written in the encoding \"%1\", which this computer cannot read"),
                { reading.encoding });
            m_failureKind = QStringLiteral("rejected");
            m_gotFailure = true;
            return;
        case FeedReading::Kind::NotAFeed:
            if (!m_feedRequired) {
                m_feed = std::move(reading.feed);
                m_gotFeed = true;
                return;
            }
            m_failureReason = TranslatableText("FeedDownload",
                QT_TRANSLATE_NOOP("FeedDownload", "%1 is not a feed"), { m_address });
            m_failureKind = QStringLiteral("not-a-feed");
            m_gotFailure = true;
            return;
        case FeedReading::Kind::WebPage:
            break;
        }
        if (m_followedPage) {
            m_failureReason = TranslatableText("FeedDownload",
                QT_TRANSLATE_NOOP(
                    "FeedDownload", "The feed named by the page at %1 is a web page too"),
                { m_feedAddress });
            m_failureKind = QStringLiteral("rejected");
            m_gotFailure = true;
            return;
        }
        if (reading.feedLink.isEmpty()) {
            m_failureReason = TranslatableText("FeedDownload",
                QT_TRANSLATE_NOOP("FeedDownload", "%1 is a web page that names no feed"),
                { m_address });
            m_failureKind = QStringLiteral("rejected");
            m_gotFailure = true;
            return;
        }
        m_followedPage = true;
        m_feedAddress = reading.feedLink;
        follow(reading.feedLink, &FeedDownload::feedFound);
        return;
    }
    if (code.size() != 3 || !code.startsWith(QLatin1Char('3'))) {
        m_failureKind = QStringLiteral("http-status");
        m_failureWords = httpStatusWords(reply.statusCode(), reply.reasonPhrase());
        m_gotFailure = true;
        return;
    }

    // Without a limit a server redirecting to itself would keep the download
    // going for ever.
    if (++m_redirects > MaxRedirects) {
        m_failureKind = QStringLiteral("http-status");
        m_failureWords = TranslatableText("FeedDownload",
            QT_TRANSLATE_NOOP("FeedDownload", "more than %1 redirects"),
            { QString::number(MaxRedirects) });
        m_gotFailure = true;
        return;
    }
    // A relative address counts from the one being fetched, as in a browser;
    // an absolute one is used as sent. An empty one makes the next request
    // fail, which ends the download in failure.
    const QString location = reply.headerValue(QStringLiteral("location"));
    const QUrl target(location, QUrl::TolerantMode);
    if (!location.isEmpty() && target.isRelative()) {
        follow(QUrl(m_address, QUrl::TolerantMode).resolved(target).toString(QUrl::FullyEncoded),
            &FeedDownload::redirected);
    } else {
        follow(location, &FeedDownload::redirected);
    }
}

void FeedDownload::follow(const QString &address, void (FeedDownload::*signal)(const QString &))
{
    m_address = address;
    m_progress.reset();
    const quint64 download = m_download;
    QPointer<FeedDownload> self(this);
    emit(this->*signal)(m_address);
    // A handler may have stopped, restarted or deleted this download.
    if (!self || download != m_download || !m_client)
        return;
    // The closed signal of the exchange that just ended still follows; with
    // neither flag set it passes unnoticed.
    m_client->start(m_address);
}

void FeedDownload::onClosed()
{
    if (m_gotFeed)
        finish(true);
    else if (m_gotFailure)
        finish(false);
}

void FeedDownload::onFailed(int code, const QString &description)
{
    if (code == HttpClient::SecureConnectionError)
        m_secureFailure = m_client ? m_client->failureText() : TranslatableText(description);
    m_failureKind = failureReasonName(code);
    m_failureWords = failureReasonWords(code, m_timeouts);
    finish(false);
}

void FeedDownload::finish(bool success)
{
    dropClient();
    m_running = false;
    m_gotFeed = false;
    m_gotFailure = false;
    // Emitting is the last thing done: a handler may delete this engine, so
    // the feed travels as a copy.
    if (success)
        emit succeeded(Feed(m_feed));
    else
        emit failed();
}

TranslatableText FeedDownload::failureWords() const
{
    if (!m_failureReason.isEmpty())
        return m_failureReason;
    if (!m_secureFailure.isEmpty())
        return m_secureFailure;
    if (!m_failureWords.isEmpty())
        return m_failureWords;
    return TranslatableText(
        "FeedDownload", QT_TRANSLATE_NOOP("FeedDownload", "no feed came from %1"), { m_address });
}

TranslatableText FeedDownload::problemText() const
{
    if (!m_failureReason.isEmpty())
        return m_failureReason;
    if (!m_secureFailure.isEmpty())
        return m_secureFailure;
    return TranslatableText(
        "FeedDownload", QT_TRANSLATE_NOOP("FeedDownload", "no feed came from %1"), { m_address });
}
