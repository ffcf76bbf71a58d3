// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

// A scripted HTTP peer on 127.0.0.1 for tests.
//
//   LoopbackServer server;                 // listens on a free port at once
//   server.setReply({"HTTP/1.0 200 OK\r\n\r\n", "body"});
//   client.start(server.url("/path"));
//   QTRY_COMPARE(server.requests().size(), 1);
//   QCOMPARE(server.requests().at(0), QByteArray("GET /path HTTP/1.0\r\n..."));
//
// For each connection it waits for a whole request (header block and, when it
// has a Content-Length, that many body bytes), records its exact bytes, then
// answers with the scripted chunks and closes. queueReply() scripts the
// answers of the next connections one by one (redirect chains); connections
// beyond the queue get setReply()'s answer.
class LoopbackServer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoopbackServer)

public:
    enum class Mode {
        Answer, // send the chunks, then close
        Silent, // read the request, never answer, never close
        KeepOpen, // send the chunks, then never close
        Endless, // send the chunks, then repeat the last one until the client leaves
        Reset, // send the chunks, then reset the connection instead of closing it
    };

    explicit LoopbackServer(QObject *parent = nullptr);
    ~LoopbackServer() override;

    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>" + path.
    QString url(const QString &path = QStringLiteral("/")) const;

    // The answer of every connection the queue does not cover.
    void setReply(const QList<QByteArray> &chunks, Mode mode = Mode::Answer);
    // The answer of the next connection not yet answered, before setReply's.
    void queueReply(const QList<QByteArray> &chunks, Mode mode = Mode::Answer);
    // Milliseconds between two chunks (timer driven, 0 = straight after each other).
    void setChunkDelay(int ms) { m_delayMs = ms; }

    // The bytes of every request received so far, in order of arrival.
    QList<QByteArray> requests() const { return m_requests; }
    int connectionCount() const { return m_connections; }
    // Connections the client has closed or that the server finished.
    int closedCount() const { return m_closed; }

signals:
    void requestReceived(const QByteArray &request);

private:
    struct Script
    {
        QList<QByteArray> chunks;
        Mode mode = Mode::Answer;
    };
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void sendNext(QTcpSocket *socket, Script script, int index);
    void reset(QTcpSocket *socket);

    QTcpServer m_server;
    Script m_default;
    QList<Script> m_queue;
    QList<QByteArray> m_requests;
    int m_delayMs = 0;
    int m_connections = 0;
    int m_closed = 0;
};
