// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

// One TCP connection over a non-blocking socket of its own, for plain HTTP:
// connect, send one request, take the reply until the peer closes. It does
// only that, so an exchange costs the handful of system calls the wire needs
// (socket, connect, send, the reads, close) and not the dozens a general
// socket class spends on its bookkeeping.
//
// Signals come from the event loop, never from inside connectToHost: a
// handler may delete the connection (with deleteLater), abort it, or connect
// it anew. After abort, or after ended or failed, it emits nothing more of
// that connection; connectToHost may be called again for the next one.
class PlainConnection : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlainConnection)
public:
    explicit PlainConnection(QObject *parent = nullptr);
    ~PlainConnection() override;

    // A host name is looked up first; every address it has is tried in turn
    // until one takes the connection.
    void connectToHost(const QString &host, quint16 port);
    // Connects as connectToHost does, with request to go as soon as the
    // connection is made. A connection made at once (one to this machine
    // nearly always is by the time connect returns) carries it before this
    // returns, sparing the event loop the turns to learn of the connection,
    // and the switches of what it watches, which can each wake it. Made at
    // once, the connection is reported all the same, from the event loop,
    // but only with the first thing that happens to it after (a reply, the
    // end, a failure), so this is for callers that need not know the moment.
    void connectAndSend(const QString &host, quint16 port, const QByteArray &request);
    // Whether the connection asked for is made.
    bool isConnected() const { return m_connected; }
    // Sends bytes once connected (queued until then).
    void write(const QByteArray &bytes);
    // Closes the socket; nothing more is emitted.
    void abort();

signals:
    void connected();
    // Bytes as they arrived, in order.
    void received(const QByteArray &bytes);
    // The peer ended the connection: in order (reset false), or with a reset
    // (true). Whatever it sent before has been received.
    void ended(bool reset);
    // code is a QAbstractSocket::SocketError value.
    void failed(int code, const QString &description);

private:
    void start(const QString &host, quint16 port, const QByteArray &request);
    void onHostFound(const QList<QHostAddress> &addresses, int lookupError);
    void connectNext();
    // Sends what is pending on the socket just connected; false when the
    // send found the connect failed, errno telling why.
    bool sendWithConnect();
    void watchWritable();
    void onWritable();
    void onReadable();
    // Emits connected for a connection made inside connectAndSend; false
    // when a handler aborted or replaced the connection meanwhile.
    bool reportConnection();
    void becomeConnected();
    void sendPending();
    void closeSocket();
    void failWith(int code, const QString &description);
    // Reports from the event loop what happened inside a call from outside.
    void failLater(int code, const QString &description);

    int m_descriptor = -1;
    QSocketNotifier *const m_readNotifier;
    QSocketNotifier *const m_writeNotifier;
    QList<QHostAddress> m_addresses;
    quint16 m_port = 0;
    int m_lookupId = -1;
    // Bumped by abort: a lookup or a failure reported late compares unequal.
    quint64 m_generation = 0;
    bool m_connected = false;
    // Made inside connectAndSend and not yet reported.
    bool m_connectionUnreported = false;
    // Inside connectAndSend: the pending request goes with the connect.
    bool m_sendingWithConnect = false;
    bool m_done = false;
    QByteArray m_pending;
    qsizetype m_sent = 0;
    // The error of the last address tried, reported when none is left.
    int m_lastErrno = 0;
};
