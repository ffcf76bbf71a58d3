#include "http/HttpClient.h"

#include "text/SingleByteCodec.h"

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

HttpClient::HttpClient(QObject *parent)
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

HttpClient::~HttpClient()
{
    dropSocket();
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

void HttpClient::start(const QString &address, const QString &post)
{
    ++m_exchange;
    dropSocket();
    m_request = HttpMessage();
    m_response = HttpMessage();
    m_received = 0;

    const int port = portOf(address);
    m_request.buildRequest(address, post);
    // Only the header block: a form value that happens to hold " HTTP/1.1"
    // must reach the peer as written.
    const QString header = m_request.headerBlock();
    if (header.contains(QLatin1String(" HTTP/1.1"))) {
        m_request.buffer
            = QString(header).replace(QLatin1String(" HTTP/1.1"), QLatin1String(" HTTP/1.0"))
            + m_request.buffer.mid(header.size());
    }
    if (!post.isEmpty()) {
        // Servers that parse form data want to be told what the body is.
        m_request.setHeader(QStringLiteral("Content-Type:"),
            post.startsWith(QLatin1String("<?xml"))
                ? QStringLiteral("text/xml")
                : QStringLiteral("application/x-www-form-urlencoded"));
    }
    m_request.setHeader(QStringLiteral("connection:"), QStringLiteral("close"));

    const QString host = m_request.headerValue(QStringLiteral("host"));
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
    connect(m_socket, &QTcpSocket::connected, this, &HttpClient::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpClient::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &HttpClient::onDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &HttpClient::onSocketError);
    m_inStart = true;
    m_socket->connectToHost(host, static_cast<quint16>(port));
    m_inStart = false;
    if (m_socket)
        m_connectTimer->start(m_timeouts.connectMs);
}

void HttpClient::dropSocket()
{
    m_connectTimer->stop();
    m_idleTimer->stop();
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    // Possibly inside one of its own signals: let it unwind first. Detached,
    // so a handler that deletes this client does not delete the socket with it.
    socket->setParent(nullptr);
    socket->deleteLater();
}

void HttpClient::onConnected()
{
    m_connectTimer->stop();
    const quint64 exchange = m_exchange;
    QPointer<HttpClient> self(this);
    emit connected();
    if (!self || exchange != m_exchange || !m_socket)
        return;
    m_socket->write(SingleByteCodec::encode(m_request.buffer));
    m_idleTimer->start(m_timeouts.idleMs);
}

bool HttpClient::takeData()
{
    const quint64 exchange = m_exchange;
    QPointer<HttpClient> self(this);
    while (m_socket && m_socket->bytesAvailable() > 0) {
        const QByteArray chunk = m_socket->readAll();
        if (chunk.size() > m_maxReplyBytes - m_received) {
            fail(ReplyTooLargeError, QStringLiteral("Reply too large"));
            return false;
        }
        m_received += chunk.size();
        const QString text = SingleByteCodec::decode(chunk);
        m_response.buffer += text;
        m_idleTimer->start(m_timeouts.idleMs);
        emit dataReceived(text, static_cast<int>(chunk.size()));
        if (!self || exchange != m_exchange)
            return false;
    }
    return m_socket != nullptr;
}

void HttpClient::onReadyRead()
{
    takeData();
}

void HttpClient::onDisconnected()
{
    if (!takeData())
        return;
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
    // disconnected signal that follows completes the exchange.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    fail(m_socket->error(), m_socket->errorString());
}

void HttpClient::fail(int code, const QString &description)
{
    dropSocket();
    if (m_inStart) {
        failLater(code, description);
        return;
    }
    emit failed(code, description);
}

void HttpClient::failLater(int code, const QString &description)
{
    // Reported from the event loop, so a handler that connects again does
    // not recurse into start.
    const quint64 exchange = m_exchange;
    QTimer::singleShot(0, this, [this, exchange, code, description] {
        if (exchange == m_exchange)
            emit failed(code, description);
    });
}
