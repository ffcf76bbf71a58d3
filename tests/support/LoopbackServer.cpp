// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/LoopbackServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace {
// The length of a whole request in buffered bytes, or -1 while incomplete.
qsizetype requestLength(const QByteArray &data)
{
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0)
        return -1;
    qsizetype body = 0;
    const QList<QByteArray> lines = data.left(end).split('\n');
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.toLower().startsWith("content-length:"))
            body = line.mid(15).trimmed().toLongLong();
    }
    const qsizetype total = end + 4 + body;
    return data.size() >= total ? total : -1;
}
constexpr qint64 kEndlessBacklog = 64 * 1024;
} // namespace

LoopbackServer::LoopbackServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackServer::onNewConnection);
    m_server.listen(QHostAddress::LocalHost, 0);
}

LoopbackServer::~LoopbackServer()
{
    m_server.close();
}

QString LoopbackServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LoopbackServer::setReply(const QList<QByteArray> &chunks, Mode mode)
{
    m_default = Script { chunks, mode };
}

void LoopbackServer::queueReply(const QList<QByteArray> &chunks, Mode mode)
{
    m_queue.append(Script { chunks, mode });
}

void LoopbackServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            ++m_closed;
            socket->deleteLater();
        });
    }
}

void LoopbackServer::onReadyRead(QTcpSocket *socket)
{
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    QByteArray data = socket->property("received").toByteArray() + socket->readAll();
    const qsizetype length = requestLength(data);
    if (length < 0) {
        socket->setProperty("received", data);
        return;
    }
    socket->setProperty("answered", true);
    const QByteArray request = data.left(length);
    m_requests.append(request);
    emit requestReceived(request);
    const Script script = m_queue.isEmpty() ? m_default : m_queue.takeFirst();
    if (script.mode == Mode::Silent)
        return;
    sendNext(socket, script, 0);
}

void LoopbackServer::reset(QTcpSocket *socket)
{
    // What was written goes out first; a zero linger time makes the close a
    // reset (RST) instead of an orderly end (FIN).
    socket->flush();
    const linger immediately { 1, 0 };
    ::setsockopt(
        int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &immediately, sizeof immediately);
    socket->abort();
}

void LoopbackServer::sendNext(QTcpSocket *socket, Script script, int index)
{
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (index < script.chunks.size()) {
        socket->write(script.chunks.at(index));
    } else if (script.mode == Mode::Endless && !script.chunks.isEmpty()) {
        // Keep the send queue short so the server's memory stays small too.
        if (socket->bytesToWrite() < kEndlessBacklog)
            socket->write(script.chunks.constLast());
    } else {
        if (script.mode == Mode::Answer)
            socket->disconnectFromHost();
        if (script.mode == Mode::Reset)
            reset(socket);
        return;
    }
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(m_delayMs, this, [this, guard, script, index] {
        if (guard)
            sendNext(guard, script, index + 1);
    });
}
