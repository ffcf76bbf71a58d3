// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/HttpClient.h"

#include "http/ContentLength.h"
#include "http/FailureReason.h"
#include "http/PlainConnection.h"
#include "text/SingleByteCodec.h"

#include <QFile>
#include <QMetaMethod>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <algorithm>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

// A path or host the header edits leave as it is: nothing they trim, split
// at or rewrite.
bool isPlainRequestLine(const QString &part)
{
    return !part.isEmpty()
        && std::all_of(part.begin(), part.end(), [](QChar c) { return c.unicode() > 0x20; });
}

// A header value likewise: no line break inside, nothing trimmed at its end.
bool isPlainValue(const QString &value)
{
    return !value.contains(QLatin1Char('\n')) && !value.endsWith(QLatin1Char(' '))
        && !value.endsWith(QLatin1Char('\r'));
}
// The socket never holds more than this much unread reply, so memory stays
// bounded while the size cap is checked.
constexpr qint64 kReadBufferBytes = 256 * 1024;
// Replies that end with their header block whatever it announces.
bool hasNoBody(qint16 status)
{
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

TranslatableText text(const char *source, const QList<TranslatableText> &arguments = {})
{
    return TranslatableText("HttpClient", source, arguments);
}

TranslatableText secureFailure(const TranslatableText &reason)
{
    return text(QT_TRANSLATE_NOOP("HttpClient", "Secure connection failed (%1)"), { reason });
}

// The reason a certificate was refused, in plain words. The first error that
// has such words wins; the chain's own errors come before a host mismatch.
TranslatableText certificateRefusal(const QList<QSslError> &errors)
{
    for (const QSslError &error : errors) {
        switch (error.error()) {
        case QSslError::CertificateExpired:
            return text(QT_TRANSLATE_NOOP("HttpClient", "certificate expired"));
        case QSslError::CertificateNotYetValid:
            return text(QT_TRANSLATE_NOOP("HttpClient", "certificate not yet valid"));
        case QSslError::CertificateRevoked:
            return text(QT_TRANSLATE_NOOP("HttpClient", "certificate revoked"));
        case QSslError::HostNameMismatch:
            return text(QT_TRANSLATE_NOOP("HttpClient", "certificate is for another host"));
        case QSslError::NoPeerCertificate:
            return text(QT_TRANSLATE_NOOP("HttpClient", "no certificate"));
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::CertificateUntrusted:
        case QSslError::CertificateRejected:
        case QSslError::InvalidCaCertificate:
        case QSslError::PathLengthExceeded:
        case QSslError::InvalidPurpose:
        case QSslError::CertificateSignatureFailed:
        case QSslError::CertificateBlacklisted:
            return text(QT_TRANSLATE_NOOP("HttpClient", "certificate not trusted"));
        default:
            break;
        }
    }
    return text(QT_TRANSLATE_NOOP("HttpClient", "certificate not accepted"));
}

// Authorities the user adds to the system's, for a directory with its own:
// PEM certificates in the file QUILLMERE_CA_FILE names. An unset variable, an
// unreadable file or one without certificates adds none.
QList<QSslCertificate> extraAuthorities()
{
    const QString path = qEnvironmentVariable("QUILLMERE_CA_FILE");
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A CA bundle is a few hundred KB; anything far larger is not one. Read
    // with a cap, as a device such as /dev/zero reports no size.
    constexpr qint64 kMaxBundleBytes = 16 * 1024 * 1024;
    const QByteArray pem = file.read(kMaxBundleBytes + 1);
    if (pem.size() > kMaxBundleBytes)
        return {};
    return QSslCertificate::fromData(pem, QSsl::Pem);
}

} // namespace

HttpClient::HttpClient(QObject *parent)
    : QObject(parent)
    , m_connectTimer(new QTimer(this))
    , m_idleTimer(new QTimer(this))
    , m_deadlineTimer(new QTimer(this))
{
    m_connectTimer->setSingleShot(true);
    m_idleTimer->setSingleShot(true);
    m_deadlineTimer->setSingleShot(true);
    connect(m_connectTimer, &QTimer::timeout, this, &HttpClient::onConnectTimeout);
    connect(m_idleTimer, &QTimer::timeout, this, [this] {
        fail(IdleTimeoutError, text(QT_TRANSLATE_NOOP("HttpClient", "No data received in time")));
    });
    // A peer sending a byte now and then never trips the idle time-out; this
    // one bounds the whole exchange.
    connect(m_deadlineTimer, &QTimer::timeout, this, [this] {
        fail(DeadlineError, text(QT_TRANSLATE_NOOP("HttpClient", "Reply not complete in time")));
    });
}

HttpClient::~HttpClient()
{
    dropSocket();
    // Possibly deleted from a handler of the connection's own signal: it goes
    // once that has unwound, not with this client.
    if (m_plainConnection) {
        m_plainConnection->disconnect(this);
        m_plainConnection->setParent(nullptr);
        m_plainConnection->deleteLater();
    }
}

void HttpClient::setTimeouts(const HttpTimeouts &timeouts)
{
    m_timeouts = timeouts;
}

void HttpClient::discard(HttpClient *client, QObject *listener)
{
    if (!client)
        return;
    client->disconnect(listener);
    client->setParent(nullptr);
    client->deleteLater();
}

void HttpClient::setMaxReplyBytes(qint64 bytes)
{
    m_maxReplyBytes = bytes;
}

TranslatableText HttpClient::failureReasonWords() const
{
    if (!m_failureCode)
        return {};
    const TranslatableText words = ::failureReasonWords(*m_failureCode, m_timeouts);
    return words.isEmpty() ? m_failureText : words;
}

void HttpClient::start(const QString &address, const QString &post, const QString &contentType)
{
    ++m_exchange;
    dropSocket();
    m_request = HttpMessage();
    m_response = HttpMessage();
    m_received = 0;
    m_bodyStart = -1;
    m_announcedBody = -1;
    m_requestHandedOver = false;

    const HttpAddress target = HttpAddress::parse(address);
    m_request.buildRequest(target, post);
    // Servers that parse form data want to be told what the body is.
    const QString type = post.isEmpty() ? QString()
        : !contentType.isEmpty()        ? contentType
        : post.startsWith(QLatin1String("<?xml"))
        ? QStringLiteral("text/xml")
        : QStringLiteral("application/x-www-form-urlencoded");
    if (isPlainRequestLine(target.path) && isPlainRequestLine(target.host) && isPlainValue(type)) {
        // Nothing for the edits below to change but the lines they add:
        // added in one go, with no pass over the request for each.
        const qsizetype headerEnd = m_request.buffer.indexOf(u"\r\n\r\n") + 2;
        QString added;
        if (!type.isEmpty())
            added += QStringLiteral("Content-Type: ") + type + QStringLiteral("\r\n");
        added += QStringLiteral("connection: close\r\n");
        m_request.buffer.insert(headerEnd, added);
    } else {
        // Only the header block: a form value that happens to hold " HTTP/1.1"
        // must reach the peer as written.
        const QString header = m_request.headerBlock();
        if (header.contains(QLatin1String(" HTTP/1.1"))) {
            m_request.buffer
                = QString(header).replace(QLatin1String(" HTTP/1.1"), QLatin1String(" HTTP/1.0"))
                + m_request.buffer.mid(header.size());
        }
        if (!type.isEmpty())
            m_request.setHeader(QStringLiteral("Content-Type:"), type);
        m_request.setHeader(QStringLiteral("connection:"), QStringLiteral("close"));
    }

    // Checked before anything else: such an address never reaches a socket.
    if (!target.valid) {
        failLater(InvalidAddressError, text(QT_TRANSLATE_NOOP("HttpClient", "Invalid address")));
        return;
    }
    const QString host = target.host;
    const int port = target.port;
    if (host.isEmpty()) {
        failLater(HostNotFoundError, text(QT_TRANSLATE_NOOP("HttpClient", "Host not found")));
        return;
    }
    if (port < 0) {
        failLater(BadPortError, text(QT_TRANSLATE_NOOP("HttpClient", "Invalid port")));
        return;
    }

    m_secure = target.secure;
    m_established = false;
    if (m_secure && !QSslSocket::supportsSsl()) {
        failLater(SecureConnectionError,
            secureFailure(text(QT_TRANSLATE_NOOP("HttpClient", "TLS not available"))));
        return;
    }
    m_inStart = true;
    if (m_secure) {
        connectSecurely(host, static_cast<quint16>(port));
    } else {
        connectPlainly(host, static_cast<quint16>(port));
    }
    m_inStart = false;
    if (m_socket || m_plain) {
        // Armed after the connection was asked for: its failures come from
        // the event loop and stop the timers there.
        if (m_established)
            m_idleTimer->start(m_timeouts.idleMs);
        else
            m_connectTimer->start(m_timeouts.connectMs);
        m_deadlineTimer->start(m_timeouts.deadlineMs);
    }
}

void HttpClient::connectPlainly(const QString &host, quint16 port)
{
    // One connection object serves every exchange of this client: a run of
    // many exchanges makes, wires and deletes no object per exchange.
    if (!m_plainConnection) {
        m_plainConnection = new PlainConnection(this);
        connect(m_plainConnection, &PlainConnection::connected, this, &HttpClient::onConnected);
        connect(m_plainConnection, &PlainConnection::received, this, &HttpClient::takeChunk);
        connect(m_plainConnection, &PlainConnection::ended, this, &HttpClient::finishExchange);
        connect(m_plainConnection, &PlainConnection::failed, this, &HttpClient::fail);
    }
    m_plain = m_plainConnection;
    // When nobody waits to be told of the connection, the request goes with
    // it: a connection made at once (as one to this machine is) carries the
    // request without a turn of the event loop in between.
    if (isSignalConnected(QMetaMethod::fromSignal(&HttpClient::connected))) {
        m_plain->connectToHost(host, port);
        return;
    }
    m_requestHandedOver = true;
    m_plain->connectAndSend(host, port, SingleByteCodec::encode(m_request.buffer));
    m_established = m_plain->isConnected();
}

void HttpClient::connectSecurely(const QString &host, quint16 port)
{
    auto *secure = new QSslSocket(this);
    // connected waits for the handshake, and the request with it.
    connect(secure, &QSslSocket::encrypted, this, &HttpClient::onConnected);
    connect(secure, &QSslSocket::sslErrors, this, &HttpClient::onSslErrors);
    secure->setReadBufferSize(kReadBufferBytes);
    connect(secure, &QSslSocket::readyRead, this, &HttpClient::takeData);
    connect(secure, &QSslSocket::disconnected, this, &HttpClient::onDisconnected);
    connect(secure, &QSslSocket::errorOccurred, this, &HttpClient::onSocketError);
    m_socket = secure;
    if (!m_authoritiesRead) {
        m_extraAuthorities = extraAuthorities();
        m_authoritiesRead = true;
    }
    QSslConfiguration configuration = secure->sslConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Only with extra authorities is the list set: the system's are then
    // named explicitly, as setting a list replaces the ones found on demand.
    if (!m_extraAuthorities.isEmpty()) {
        configuration.setCaCertificates(
            QSslConfiguration::systemCaCertificates() + m_extraAuthorities);
    }
    secure->setSslConfiguration(configuration);
    // The host doubles as the name sent for SNI and the name the certificate
    // must be for.
    secure->connectToHostEncrypted(host, port);
}

void HttpClient::dropSocket()
{
    m_connectTimer->stop();
    m_idleTimer->stop();
    m_deadlineTimer->stop();
    if (m_plain) {
        // After abort it says nothing more of this exchange, even from
        // inside one of its own signals.
        PlainConnection *plain = m_plain;
        m_plain = nullptr;
        plain->abort();
    }
    if (!m_socket)
        return;
    QSslSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    // A TLS socket may be inside its handshake code, which goes on using the
    // connection after its signal returns: it is closed when deleted.
#ifdef Q_OS_LINUX
    // Closed after the socket's own descriptor: the connection goes away only
    // with the last handle on it.
    if (m_watchDescriptor >= 0)
        ::close(m_watchDescriptor);
#endif
    m_watchDescriptor = -1;
    // Possibly inside one of its own signals: let it unwind first. Detached,
    // so a handler that deletes this client does not delete the socket with it.
    socket->setParent(nullptr);
    socket->deleteLater();
}

bool HttpClient::peerReset() const
{
#ifdef Q_OS_LINUX
    // The socket reports a reset as the same "remote host closed" as an
    // orderly close, and a cut-off reply must not pass for a whole one. After
    // an orderly close the connection waits for our side to close; after a
    // reset it is already gone.
    if (m_watchDescriptor < 0)
        return false;
    tcp_info info {};
    socklen_t size = sizeof info;
    return ::getsockopt(m_watchDescriptor, IPPROTO_TCP, TCP_INFO, &info, &size) == 0
        && info.tcpi_state == TCP_CLOSE;
#else
    return false;
#endif
}

bool HttpClient::isCutShort() const
{
    if (m_bodyStart < 0) {
        // Bytes that do not even start like a status line are no header block
        // left unfinished: they are handed out as they came, for the caller
        // to judge. An empty reply is such a case too.
        const QString start = m_response.buffer.left(5);
        return !start.isEmpty() && QStringLiteral("HTTP/").startsWith(start, Qt::CaseInsensitive);
    }
    return m_announcedBody >= 0 && m_response.buffer.size() - m_bodyStart < m_announcedBody;
}

void HttpClient::readAnnouncedBodyLength()
{
    const qint16 status = m_response.statusCode();
    if (status >= 100 && status < 200) {
        // An interim reply may be followed by the real one on the same
        // connection; only the close tells where the whole ends.
        m_announcedBody = -1;
    } else if (hasNoBody(status)) {
        m_announcedBody = 0;
    } else {
        // However large the number, it stays a number: a body short of it is
        // cut short, never taken as whole.
        m_announcedBody
            = parseContentLengthBytes(m_response.headerValue(QStringLiteral("Content-Length")));
    }
}

void HttpClient::onConnected()
{
    m_connectTimer->stop();
    m_established = true;
#ifdef Q_OS_LINUX
    if (m_socket)
        m_watchDescriptor = ::fcntl(int(m_socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
#endif
    const quint64 exchange = m_exchange;
    QPointer<HttpClient> self(this);
    emit connected();
    if (!self || exchange != m_exchange)
        return;
    if (!m_requestHandedOver) {
        const QByteArray request = SingleByteCodec::encode(m_request.buffer);
        if (m_plain)
            m_plain->write(request);
        else if (m_socket)
            m_socket->write(request);
        else
            return;
    }
    m_idleTimer->start(m_timeouts.idleMs);
}

bool HttpClient::takeChunk(const QByteArray &chunk)
{
    if (chunk.size() > m_maxReplyBytes - m_received) {
        fail(ReplyTooLargeError, text(QT_TRANSLATE_NOOP("HttpClient", "Reply too large")));
        return false;
    }
    const qsizetype before = m_response.buffer.size();
    m_response.buffer += SingleByteCodec::decode(chunk);
    if (m_bodyStart < 0) {
        // Searched only where the new piece can complete an empty line, so
        // a long header block costs one pass however it is split.
        m_bodyStart = m_response.bodyStart(before - 3);
        if (m_bodyStart >= 0)
            readAnnouncedBodyLength();
    }
    bool whole = false;
    if (m_bodyStart >= 0 && m_announcedBody >= 0
        && m_response.buffer.size() - m_bodyStart >= m_announcedBody) {
        // Whatever follows the announced body is no part of this reply.
        m_response.buffer.truncate(m_bodyStart + m_announcedBody);
        whole = true;
    }
    // One character per byte, so the piece's size on the wire is its length.
    const qsizetype taken = m_response.buffer.size() - before;
    m_received += taken;
    m_idleTimer->start(m_timeouts.idleMs);
    const quint64 exchange = m_exchange;
    QPointer<HttpClient> self(this);
    // The piece is copied out only for a listener: a run has none.
    if (taken > 0 && isSignalConnected(QMetaMethod::fromSignal(&HttpClient::dataReceived)))
        emit dataReceived(m_response.buffer.mid(before), static_cast<int>(taken));
    if (!self || exchange != m_exchange)
        return false;
    if (!whole)
        return true;
    // The reply is whole: nothing the peer does now, waiting for us to
    // close or resetting the connection, changes it.
    completeExchange();
    return false;
}

bool HttpClient::takeData()
{
    while (m_socket && m_socket->bytesAvailable() > 0) {
        if (!takeChunk(m_socket->readAll()))
            return false;
    }
    return m_socket != nullptr;
}

void HttpClient::onDisconnected()
{
    if (m_secure && !m_established) {
        fail(SecureConnectionError,
            secureFailure(
                text(QT_TRANSLATE_NOOP("HttpClient", "connection closed during handshake"))));
        return;
    }
    if (!takeData())
        return;
    finishExchange(peerReset());
}

void HttpClient::finishExchange(bool reset)
{
    if (reset) {
        fail(ConnectionResetError,
            text(QT_TRANSLATE_NOOP("HttpClient", "Connection reset by peer")));
        return;
    }
    if (isCutShort()) {
        fail(IncompleteReplyError, text(QT_TRANSLATE_NOOP("HttpClient", "incomplete reply")));
        return;
    }
    completeExchange();
}

void HttpClient::completeExchange()
{
    dropSocket();
    // A copy: a completed handler may start the next exchange, which replaces
    // the reply this reference would point at.
    const HttpMessage reply = m_response;
    QPointer<HttpClient> self(this);
    emit completed(reply);
    // closed belongs to the exchange that just ended, even when a handler
    // has already started the next one.
    if (self)
        emit closed();
}

void HttpClient::onSocketError()
{
    if (!m_socket)
        return;
    // A peer closing the connection is the normal end of a reply; the
    // disconnected signal that follows tells a close from a reset and ends
    // the exchange.
    const QAbstractSocket::SocketError error = m_socket->error();
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    // What arrived before the error may already make the reply whole.
    if (m_established && !takeData())
        return;
    if (m_secure && !m_established
        && (error == QAbstractSocket::SslHandshakeFailedError
            || error == QAbstractSocket::SslInternalError
            || error == QAbstractSocket::SslInvalidUserDataError)) {
        fail(SecureConnectionError,
            secureFailure(text(QT_TRANSLATE_NOOP("HttpClient", "handshake failed"))));
        return;
    }
    fail(error, m_socket->errorString());
}

void HttpClient::onConnectTimeout()
{
    // A TLS peer that took the connection but never finishes the handshake
    // is reached but not speaking TLS to us: a secure failure, not a
    // connection that could not be made.
    if (m_secure && m_socket && m_socket->state() == QAbstractSocket::ConnectedState) {
        fail(SecureConnectionError,
            secureFailure(text(QT_TRANSLATE_NOOP("HttpClient", "handshake timed out"))));
        return;
    }
    fail(ConnectTimeoutError, text(QT_TRANSLATE_NOOP("HttpClient", "Connection timed out")));
}

void HttpClient::onSslErrors(const QList<QSslError> &errors)
{
    // Never ignored: the handshake is refused, and the failure named here,
    // before the socket reports it as a bare handshake failure.
    fail(SecureConnectionError, secureFailure(certificateRefusal(errors)));
}

void HttpClient::fail(int code, const TranslatableText &description)
{
    dropSocket();
    if (m_inStart) {
        failLater(code, description);
        return;
    }
    m_failureCode = code;
    m_failureText = description;
    emit failed(code, description.english());
}

void HttpClient::failLater(int code, const TranslatableText &description)
{
    // Reported from the event loop, so a handler that connects again does
    // not recurse into start.
    const quint64 exchange = m_exchange;
    QTimer::singleShot(0, this, [this, exchange, code, description] {
        if (exchange == m_exchange) {
            m_failureCode = code;
            m_failureText = description;
            emit failed(code, description.english());
        }
    });
}
