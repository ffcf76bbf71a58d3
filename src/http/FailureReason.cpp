// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/FailureReason.h"

#include "http/HttpClient.h"

#include <QAbstractSocket>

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
