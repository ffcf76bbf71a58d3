// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/PlainConnection.h"

#include <QAbstractSocket>
#include <QHostInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One read takes at most this much; a reply arriving faster than it is read
// is taken over several turns of the event loop, so the loop never stalls.
constexpr qsizetype kReadChunkBytes = 64 * 1024;
constexpr int kReadsPerTurn = 16;

struct SocketError
{
    int code;
    QString description;
};

// The failure of a connect, in the words and codes a socket reports it with.
SocketError connectError(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return { QAbstractSocket::ConnectionRefusedError, QStringLiteral("Connection refused") };
    case ETIMEDOUT:
        return { QAbstractSocket::SocketTimeoutError, QStringLiteral("Connection timed out") };
    case ENETUNREACH:
        return { QAbstractSocket::NetworkError, QStringLiteral("Network unreachable") };
    case EHOSTUNREACH:
        return { QAbstractSocket::NetworkError, QStringLiteral("Host unreachable") };
    case EACCES:
    case EPERM:
        return { QAbstractSocket::SocketAccessError, QStringLiteral("Permission denied") };
    case EMFILE:
    case ENFILE:
    case ENOBUFS:
    case ENOMEM:
        return { QAbstractSocket::SocketResourceError,
            QStringLiteral("Out of resources: ") + QString::fromLocal8Bit(std::strerror(error)) };
    default:
        return { QAbstractSocket::NetworkError, QString::fromLocal8Bit(std::strerror(error)) };
    }
}

// address and port as the system's socket address; false for an address
// that is neither IPv4 nor IPv6.
bool socketAddress(
    const QHostAddress &address, quint16 port, sockaddr_storage *storage, socklen_t *size)
{
    std::memset(storage, 0, sizeof *storage);
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        auto *v4 = reinterpret_cast<sockaddr_in *>(storage);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        v4->sin_addr.s_addr = htonl(address.toIPv4Address());
        *size = sizeof *v4;
        return true;
    }
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto *v6 = reinterpret_cast<sockaddr_in6 *>(storage);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&v6->sin6_addr, &bytes, sizeof bytes);
        v6->sin6_scope_id = address.scopeId().toUInt();
        *size = sizeof *v6;
        return true;
    }
    return false;
}

} // namespace

PlainConnection::PlainConnection(QObject *parent)
    : QObject(parent)
    , m_readNotifier(new QSocketNotifier(QSocketNotifier::Read, this))
    , m_writeNotifier(new QSocketNotifier(QSocketNotifier::Write, this))
{
    // Made once and pointed at each new socket: a connection used for one
    // exchange after another allocates nothing per exchange.
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &PlainConnection::onWritable);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PlainConnection::onReadable);
}

PlainConnection::~PlainConnection()
{
    abort();
}

void PlainConnection::connectToHost(const QString &host, quint16 port)
{
    start(host, port, {});
}

void PlainConnection::connectAndSend(const QString &host, quint16 port, const QByteArray &request)
{
    // Only while this call lasts: a connection made later, after a lookup,
    // is reported as it is made, so the caller learns of it.
    m_sendingWithConnect = !request.isEmpty();
    start(host, port, request);
    m_sendingWithConnect = false;
}

void PlainConnection::start(const QString &host, quint16 port, const QByteArray &request)
{
    abort();
    m_done = false;
    m_connected = false;
    m_connectionUnreported = false;
    m_pending = request;
    m_sent = 0;
    m_lastErrno = 0;
    m_port = port;
    const QHostAddress literal(host);
    if (!literal.isNull()) {
        m_addresses = { literal };
        connectNext();
        return;
    }
    const quint64 generation = m_generation;
    m_lookupId = QHostInfo::lookupHost(host, this, [this, generation](const QHostInfo &info) {
        if (generation != m_generation)
            return;
        m_lookupId = -1;
        onHostFound(info.addresses(), info.error());
    });
}

void PlainConnection::onHostFound(const QList<QHostAddress> &addresses, int lookupError)
{
    if (m_done)
        return;
    if (lookupError != QHostInfo::NoError || addresses.isEmpty()) {
        failWith(QAbstractSocket::HostNotFoundError, QStringLiteral("Host not found"));
        return;
    }
    m_addresses = addresses;
    connectNext();
}

void PlainConnection::connectNext()
{
    while (!m_addresses.isEmpty()) {
        const QHostAddress address = m_addresses.takeFirst();
        sockaddr_storage storage;
        socklen_t size = 0;
        if (!socketAddress(address, m_port, &storage, &size))
            continue;
        const int descriptor
            = ::socket(storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (descriptor < 0) {
            m_lastErrno = errno;
            continue;
        }
        if (::connect(descriptor, reinterpret_cast<sockaddr *>(&storage), size) == 0
            || errno == EINPROGRESS) {
            m_descriptor = descriptor;
            if (!m_sendingWithConnect) {
                watchWritable();
                return;
            }
            if (sendWithConnect())
                return;
            // The send found the connect refused: the next address is tried.
            m_lastErrno = errno;
            m_descriptor = -1;
        } else {
            m_lastErrno = errno;
        }
        ::close(descriptor);
    }
    const SocketError error = m_lastErrno
        ? connectError(m_lastErrno)
        : SocketError { QAbstractSocket::HostNotFoundError, QStringLiteral("Host not found") };
    failLater(error.code, error.description);
}

void PlainConnection::write(const QByteArray &bytes)
{
    if (m_done)
        return;
    m_pending += bytes;
    if (m_connected)
        sendPending();
}

bool PlainConnection::sendWithConnect()
{
    const ssize_t sent
        = ::send(m_descriptor, m_pending.constData(), size_t(m_pending.size()), MSG_NOSIGNAL);
    if (sent >= 0) {
        m_sent = sent;
        m_connectionUnreported = true;
        becomeConnected();
        // The rest of a large request goes as the socket takes it.
        if (m_sent < m_pending.size()) {
            watchWritable();
        } else {
            m_pending.clear();
            m_sent = 0;
        }
        return true;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
        // Still connecting: the event loop tells when it is done, as usual.
        watchWritable();
        return true;
    }
    return false;
}

// The socket turns writable when its connect is done, or when it takes more
// of what is pending; the event loop tells which moment that is.
void PlainConnection::watchWritable()
{
    m_writeNotifier->setSocket(m_descriptor);
    m_writeNotifier->setEnabled(true);
}

void PlainConnection::becomeConnected()
{
    m_connected = true;
    m_writeNotifier->setEnabled(false);
    m_readNotifier->setSocket(m_descriptor);
    m_readNotifier->setEnabled(true);
}

bool PlainConnection::reportConnection()
{
    if (!m_connectionUnreported)
        return true;
    m_connectionUnreported = false;
    QPointer<PlainConnection> self(this);
    const quint64 generation = m_generation;
    emit connected();
    return self && generation == m_generation && !m_done;
}

void PlainConnection::onWritable()
{
    if (m_connected) {
        if (reportConnection())
            sendPending();
        return;
    }
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(m_descriptor, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        error = errno;
    if (error != 0) {
        m_lastErrno = error;
        closeSocket();
        connectNext();
        return;
    }
    becomeConnected();
    QPointer<PlainConnection> self(this);
    const quint64 generation = m_generation;
    emit connected();
    // A handler may have aborted, or aborted and connected anew.
    if (self && generation == m_generation && !m_done)
        sendPending();
}

void PlainConnection::sendPending()
{
    while (m_sent < m_pending.size()) {
        const ssize_t sent = ::send(m_descriptor, m_pending.constData() + m_sent,
            size_t(m_pending.size() - m_sent), MSG_NOSIGNAL);
        if (sent >= 0) {
            m_sent += sent;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            watchWritable();
            return;
        }
        // The peer stopped taking the request, perhaps with a reply already
        // on its way: what it sent, and how it ended, is for the reads to find.
        break;
    }
    m_pending.clear();
    m_sent = 0;
    m_writeNotifier->setEnabled(false);
}

void PlainConnection::onReadable()
{
    QPointer<PlainConnection> self(this);
    const int descriptor = m_descriptor;
    // A handler may abort and connect anew, and the new socket may well get
    // the same descriptor number: only the generation tells them apart.
    const quint64 generation = m_generation;
    if (!reportConnection())
        return;
    char buffer[kReadChunkBytes];
    for (int read = 0; read < kReadsPerTurn; ++read) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got > 0) {
            emit received(QByteArray(buffer, got));
            if (!self || generation != m_generation || m_done)
                return;
            continue;
        }
        if (got == 0) {
            m_done = true;
            closeSocket();
            emit ended(false);
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        if (errno == ECONNRESET) {
            m_done = true;
            closeSocket();
            emit ended(true);
            return;
        }
        failWith(QAbstractSocket::NetworkError, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
}

void PlainConnection::closeSocket()
{
    // Notifiers let go of their descriptor before it goes: the event loop
    // must not watch a closed or reused number. They may be inside their own
    // signal, so they are kept, not deleted.
    m_readNotifier->setEnabled(false);
    m_writeNotifier->setEnabled(false);
    m_readNotifier->setSocket(-1);
    m_writeNotifier->setSocket(-1);
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_connected = false;
}

void PlainConnection::abort()
{
    ++m_generation;
    m_done = true;
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    m_lookupId = -1;
    closeSocket();
}

void PlainConnection::failWith(int code, const QString &description)
{
    m_done = true;
    closeSocket();
    emit failed(code, description);
}

void PlainConnection::failLater(int code, const QString &description)
{
    m_done = true;
    closeSocket();
    const quint64 generation = m_generation;
    QTimer::singleShot(0, this, [this, generation, code, description] {
        if (generation == m_generation)
            emit failed(code, description);
    });
}
