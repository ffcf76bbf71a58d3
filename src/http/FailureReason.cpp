// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/FailureReason.h"

#include "http/HttpClient.h"
#include "http/HttpMessage.h"

#include <QAbstractSocket>

#include <algorithm>

namespace {

// Longer than this, a reason phrase is more likely a page's worth of junk
// than words a person wants in a one-line report.
constexpr qsizetype kMaxReasonPhraseLength = 60;

TranslatableText text(const char *source, const QList<TranslatableText> &arguments = {})
{
    return TranslatableText("FailureReason", source, arguments);
}

// Milliseconds as seconds: "10", or "0.5" for a time-out shorter than one.
TranslatableText seconds(int ms)
{
    return TranslatableText(QString::number(ms / 1000.0));
}

// The phrase the HTTP standards give the statuses a feed server, directory
// or hub answers with most; "" for the others.
QString standardReasonPhrase(int status)
{
    switch (status) {
    case 301:
        return QStringLiteral("Moved Permanently");
    case 302:
        return QStringLiteral("Found");
    case 303:
        return QStringLiteral("See Other");
    case 307:
        return QStringLiteral("Temporary Redirect");
    case 308:
        return QStringLiteral("Permanent Redirect");
    case 400:
        return QStringLiteral("Bad Request");
    case 401:
        return QStringLiteral("Unauthorized");
    case 403:
        return QStringLiteral("Forbidden");
    case 404:
        return QStringLiteral("Not Found");
    case 405:
        return QStringLiteral("Method Not Allowed");
    case 410:
        return QStringLiteral("Gone");
    case 429:
        return QStringLiteral("Too Many Requests");
    case 500:
        return QStringLiteral("Internal Server Error");
    case 502:
        return QStringLiteral("Bad Gateway");
    case 503:
        return QStringLiteral("Service Unavailable");
    case 504:
        return QStringLiteral("Gateway Timeout");
    default:
        return {};
    }
}

// A reason phrase fit to be shown as it came: the server chose it, so
// controls or a screenful of text stay out of the user's output.
bool isShowablePhrase(const QString &phrase)
{
    return !phrase.isEmpty() && phrase.size() <= kMaxReasonPhraseLength
        && std::all_of(phrase.cbegin(), phrase.cend(), [](QChar c) { return c.isPrint(); });
}

} // namespace

QString failureReasonName(int code)
{
    switch (code) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("refused");
    case HttpClient::HostNotFoundError:
        return QStringLiteral("name-not-found");
    case HttpClient::ConnectTimeoutError:
        return QStringLiteral("connect-timeout");
    case HttpClient::IdleTimeoutError:
        return QStringLiteral("idle-timeout");
    case HttpClient::DeadlineError:
        return QStringLiteral("deadline");
    // Qt reports a connection reset while reading as the peer having closed.
    case HttpClient::ConnectionResetError:
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("reset");
    // A reply cut off at the size cap was not taken whole either.
    case HttpClient::IncompleteReplyError:
    case HttpClient::ReplyTooLargeError:
        return QStringLiteral("incomplete");
    case HttpClient::SecureConnectionError:
        return QStringLiteral("tls");
    default:
        return QStringLiteral("connection-failed");
    }
}

TranslatableText failureReasonWords(int code, const HttpTimeouts &timeouts)
{
    switch (code) {
    case QAbstractSocket::ConnectionRefusedError:
        return text(QT_TRANSLATE_NOOP("FailureReason", "connection refused"));
    case HttpClient::HostNotFoundError:
        return text(QT_TRANSLATE_NOOP("FailureReason", "host not found"));
    case HttpClient::ConnectTimeoutError:
        return text(QT_TRANSLATE_NOOP("FailureReason", "could not connect within %1 s"),
            { seconds(timeouts.connectMs) });
    case HttpClient::IdleTimeoutError:
        return text(
            QT_TRANSLATE_NOOP("FailureReason", "no answer for %1 s"), { seconds(timeouts.idleMs) });
    case HttpClient::DeadlineError:
        return text(QT_TRANSLATE_NOOP("FailureReason", "no complete answer within %1 s"),
            { seconds(timeouts.deadlineMs) });
    case HttpClient::ConnectionResetError:
    case QAbstractSocket::RemoteHostClosedError:
        return text(QT_TRANSLATE_NOOP("FailureReason", "the connection was reset"));
    case HttpClient::IncompleteReplyError:
        return text(QT_TRANSLATE_NOOP("FailureReason", "the reply was cut short"));
    case HttpClient::ReplyTooLargeError:
        return text(QT_TRANSLATE_NOOP("FailureReason", "the reply was too large"));
    // The client's own words name the certificate or handshake problem,
    // which no code tells apart.
    case HttpClient::SecureConnectionError:
        return {};
    default:
        return text(QT_TRANSLATE_NOOP("FailureReason", "could not connect"));
    }
}

TranslatableText httpStatusWords(int status, const QString &reasonPhrase)
{
    if (status <= 0)
        return text(QT_TRANSLATE_NOOP("FailureReason", "the reply had no status line"));
    const QString trimmed = reasonPhrase.trimmed();
    const QString phrase = isShowablePhrase(trimmed) ? trimmed : standardReasonPhrase(status);
    QString answer = QString::number(status);
    if (!phrase.isEmpty())
        answer += QLatin1Char(' ') + phrase;
    // The status and the server's phrase are the server's words: never
    // translated.
    return text(
        QT_TRANSLATE_NOOP("FailureReason", "the server answered %1"), { TranslatableText(answer) });
}

TranslatableText httpStatusWords(const HttpMessage &reply)
{
    return httpStatusWords(reply.statusCode(), reply.reasonPhrase());
}
