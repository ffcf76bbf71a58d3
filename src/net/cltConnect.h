#pragma once

#include "net/clsHtml.h"

#include <QAbstractSocket>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

// Carries one HTTP/1.0 exchange at a time over a TCP socket. Every exchange
// ends in exactly one Complete (then Closed) or one Error, always from the
// event loop, never inside Connect. A new Connect drops the running exchange
// without any further event of it.
//
// The request is the one clsHtml::Create builds, with " HTTP/1.1" turned into
// " HTTP/1.0" in its header block, a Content-Type line after Content-Length
// for a POST ("text/xml" when the body starts with "<?xml", otherwise
// "application/x-www-form-urlencoded") and a last "connection: close" line.
class cltConnect : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(cltConnect)

public:
    // Error numbers of the failures the control detects itself; the others
    // are QAbstractSocket::SocketError values.
    static constexpr int TimeoutError = QAbstractSocket::SocketTimeoutError;
    static constexpr int HostNotFoundError = QAbstractSocket::HostNotFoundError;
    static constexpr int BadPortError = 1001;
    static constexpr int ReplyTooLargeError = 1002;

    static constexpr int DefaultConnectTimeoutMs = 20000;
    static constexpr int DefaultIdleTimeoutMs = 60000;
    static constexpr qint64 DefaultMaxReplyBytes = 32 * 1024 * 1024;

    explicit cltConnect(QObject *parent = nullptr);
    ~cltConnect() override;

    // Starts a GET of Address, or a POST of Post when it is not empty. The
    // port comes from Address ("host:port", 80 by default); the scheme is not
    // looked at, every address is reached over plain TCP.
    void Connect(const QString &Address, const QString &Post = {});

    // The request of the current exchange; kept after the exchange ends.
    const clsHtml &html() const { return m_request; }

    // Time to get connected, and the longest silence of the peer afterwards.
    void setTimeouts(int connectMs, int idleMs);
    // A reply growing past this many bytes ends the exchange with Error.
    void setMaxReplyBytes(qint64 bytes);

    // Free text kept for the caller across the events of an exchange.
    QString Tag;

signals:
    void Closed();
    void Connected();
    void Error(int Number, const QString &Description);
    void Complete(const clsHtml &html);
    void IncomingPacket(const QString &Packet, int bytesTotal);

private:
    void dropSocket();
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onSocketError();
    // Reads what the socket holds; false when the exchange ended or was
    // replaced meanwhile.
    bool takeData();
    void fail(int number, const QString &description);
    void failLater(int number, const QString &description);

    clsHtml m_request;
    clsHtml m_response;
    QTcpSocket *m_socket = nullptr;
    QTimer *m_connectTimer = nullptr;
    QTimer *m_idleTimer = nullptr;
    quint64 m_exchange = 0; // bumped by every Connect; stale events compare unequal
    qint64 m_received = 0;
    int m_connectTimeoutMs = DefaultConnectTimeoutMs;
    int m_idleTimeoutMs = DefaultIdleTimeoutMs;
    qint64 m_maxReplyBytes = DefaultMaxReplyBytes;
    bool m_inConnect = false;
};
