#include "net/cltConnect.h"

#include "net/Codec.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {
// The socket never holds more than this much unread reply, so memory stays
// bounded while the size cap is checked.
constexpr qint64 kReadBufferBytes = 256 * 1024;
constexpr quint16 kDefaultPort = 80;

// The port of "scheme://host:port/path": the number after the first ":" of
// the third "/" field; 80 when absent, not a number or 0. -1 when it is a
// number no TCP port can have.
int portOf(const QString &address)
{
    const QString field = address.section(QLatin1Char('/'), 2, 2);
    const qsizetype colon = field.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return kDefaultPort;
    bool ok = false;
    const qlonglong port = field.mid(colon + 1).toLongLong(&ok);
    if (!ok || port == 0)
        return kDefaultPort;
    return (port < 0 || port > 65535) ? -1 : static_cast<int>(port);
}
} // namespace

cltConnect::cltConnect(QObject *parent)
    : QObject(parent)
    , m_connectTimer(new QTimer(this))
    , m_idleTimer(new QTimer(this))
{
    m_connectTimer->setSingleShot(true);
    m_idleTimer->setSingleShot(true);
    connect(m_connectTimer, &QTimer::timeout, this,
        [this] { fail(TimeoutError, QStringLiteral("Connection timed out")); });
    connect(m_idleTimer, &QTimer::timeout, this,
        [this] { fail(TimeoutError, QStringLiteral("No data received in time")); });
}

cltConnect::~cltConnect()
{
    dropSocket();
}

void cltConnect::setTimeouts(int connectMs, int idleMs)
{
    m_connectTimeoutMs = connectMs;
    m_idleTimeoutMs = idleMs;
}

void cltConnect::setMaxReplyBytes(qint64 bytes)
{
    m_maxReplyBytes = bytes;
}

void cltConnect::Connect(const QString &Address, const QString &Post)
{
    ++m_exchange;
    dropSocket();
    m_request = clsHtml();
    m_response = clsHtml();
    m_received = 0;

    const int port = portOf(Address);
    m_request.Create(Address, Post);
    // Only the header block: a form value that happens to hold " HTTP/1.1"
    // must reach the peer as written.
    const QString header = m_request.ExtractHeader();
    if (header.contains(QLatin1String(" HTTP/1.1"))) {
        m_request.buffer
            = QString(header).replace(QLatin1String(" HTTP/1.1"), QLatin1String(" HTTP/1.0"))
            + m_request.buffer.mid(header.size());
    }
    if (!Post.isEmpty()) {
        // Servers that parse form data want to be told what the body is.
        m_request.SetParameter(QStringLiteral("Content-Type:"),
            Post.startsWith(QLatin1String("<?xml"))
                ? QStringLiteral("text/xml")
                : QStringLiteral("application/x-www-form-urlencoded"));
    }
    m_request.SetParameter(QStringLiteral("connection:"), QStringLiteral("close"));

    const QString host = m_request.GetParameter(QStringLiteral("host"));
    if (host.isEmpty()) {
        failLater(HostNotFoundError, QStringLiteral("Host not found"));
        return;
    }
    if (port < 0) {
        failLater(BadPortError, QStringLiteral("Invalid port"));
        return;
    }

    m_socket = new QTcpSocket(this);
    m_socket->setReadBufferSize(kReadBufferBytes);
    connect(m_socket, &QTcpSocket::connected, this, &cltConnect::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &cltConnect::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &cltConnect::onDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &cltConnect::onSocketError);
    m_inConnect = true;
    m_socket->connectToHost(host, static_cast<quint16>(port));
    m_inConnect = false;
    if (m_socket)
        m_connectTimer->start(m_connectTimeoutMs);
}

void cltConnect::dropSocket()
{
    m_connectTimer->stop();
    m_idleTimer->stop();
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    // Possibly inside one of its own signals: let it unwind first.
    socket->deleteLater();
}

void cltConnect::onConnected()
{
    m_connectTimer->stop();
    const quint64 exchange = m_exchange;
    QPointer<cltConnect> self(this);
    emit Connected();
    if (!self || exchange != m_exchange || !m_socket)
        return;
    m_socket->write(Codec::encode(m_request.buffer));
    m_idleTimer->start(m_idleTimeoutMs);
}

bool cltConnect::takeData()
{
    const quint64 exchange = m_exchange;
    QPointer<cltConnect> self(this);
    while (m_socket && m_socket->bytesAvailable() > 0) {
        const QByteArray chunk = m_socket->readAll();
        if (chunk.size() > m_maxReplyBytes - m_received) {
            fail(ReplyTooLargeError, QStringLiteral("Reply too large"));
            return false;
        }
        m_received += chunk.size();
        const QString text = Codec::decode(chunk);
        m_response.buffer += text;
        m_idleTimer->start(m_idleTimeoutMs);
        emit IncomingPacket(text, static_cast<int>(chunk.size()));
        if (!self || exchange != m_exchange)
            return false;
    }
    return m_socket != nullptr;
}

void cltConnect::onReadyRead()
{
    takeData();
}

void cltConnect::onDisconnected()
{
    if (!takeData())
        return;
    dropSocket();
    // A copy: a Complete handler may start the next exchange, which replaces
    // the reply this reference would point at.
    const clsHtml reply = m_response;
    QPointer<cltConnect> self(this);
    emit Complete(reply);
    // Closed belongs to the exchange that just ended, even when a handler
    // has already started the next one.
    if (self)
        emit Closed();
}

void cltConnect::onSocketError()
{
    if (!m_socket)
        return;
    // A peer closing the connection is the normal end of a reply; the
    // disconnected signal that follows completes the exchange.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    fail(m_socket->error(), m_socket->errorString());
}

void cltConnect::fail(int number, const QString &description)
{
    dropSocket();
    if (m_inConnect) {
        failLater(number, description);
        return;
    }
    emit Error(number, description);
}

void cltConnect::failLater(int number, const QString &description)
{
    // Reported from the event loop, so a handler that connects again does
    // not recurse into Connect.
    const quint64 exchange = m_exchange;
    QTimer::singleShot(0, this, [this, exchange, number, description] {
        if (exchange == m_exchange)
            emit Error(number, description);
    });
}
