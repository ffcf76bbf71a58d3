// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "http/HttpMessage.h"
#include "http/HttpTimeouts.h"
#include "text/TranslatableText.h"

#include <QAbstractSocket>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>

#include <optional>

class PlainConnection;
class QSslError;
class QSslSocket;
class QTimer;

// Carries one HTTP/1.0 exchange at a time over a plain TCP connection, or over
// TLS for an "https:" address. Every exchange ends in exactly one completed (then
// closed) or one failed, always from the event loop, never inside start. A new
// start drops the running exchange without any further signal of it. A
// handler of any signal may delete the client or start the next exchange.
//
// A reply completes the exchange as soon as its body has reached the length
// its Content-Length announces (bytes past it are not taken), whatever the
// peer does afterwards; a reply without one completes when the peer closes
// the connection in order. A reset connection before that, a close inside
// the header block of a reply that began with a status line, a body shorter
// than its Content-Length, silence longer than the idle time-out and an
// exchange outlasting the deadline all fail, each with its own code. The
// deadline (HttpTimeouts::deadlineMs) runs from start, connecting included,
// so a peer sending a byte now and then cannot hold it for ever.
//
// Over TLS the peer's certificate must be valid, for the address's host and
// issued by an authority the system trusts or one named in the PEM file
// QUILLMERE_CA_FILE names (read once per client, at its first secure
// exchange). Anything else fails with SecureConnectionError before a byte of
// the request is sent; there is no way to accept such a certificate. The
// connect time-out covers the TLS handshake, and connected comes after it; a
// handshake still unfinished then is a SecureConnectionError as well. A
// TLS peer that closes without a TLS close_notify is taken like any TCP
// close: HTTP/1.0 ends a reply with the connection, and a cut-off reply is
// still caught by its Content-Length and by the reset check.
//
// connected comes once the connection is made, before a byte of the request
// is sent, so a handler may still drop the exchange. When nothing is
// connected to it, a plain connection sends the request as soon as it is
// made, at once when it is made at once, and connected then comes (to the
// client's own handler) only with the first event after.
//
// The request is the one HttpMessage::buildRequest builds, with " HTTP/1.1"
// turned into " HTTP/1.0" in its header block, a Content-Type line after
// Content-Length for a POST (the caller's type when it names one, else
// "text/xml" when the body starts with "<?xml", otherwise
// "application/x-www-form-urlencoded") and a last
// "connection: close" line; the same bytes over TLS as over plain TCP.
class HttpClient : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpClient)
public:
    // Codes of the failures the client detects itself; the others are
    // QAbstractSocket::SocketError values.
    // No connection within the connect time-out (the system's own connect
    // time-out reports the same code).
    static constexpr int ConnectTimeoutError = QAbstractSocket::SocketTimeoutError;
    static constexpr int HostNotFoundError = QAbstractSocket::HostNotFoundError;
    static constexpr int BadPortError = 1001;
    static constexpr int ReplyTooLargeError = 1002;
    static constexpr int ConnectionResetError = 1003;
    static constexpr int IncompleteReplyError = 1004;
    // The address holds CR, LF or NUL; nothing was connected or sent.
    static constexpr int InvalidAddressError = 1005;
    // The TLS handshake failed or the peer's certificate was refused;
    // nothing was sent. The description names the reason.
    static constexpr int SecureConnectionError = 1006;
    // Connected, but the peer went silent for longer than the idle time-out.
    static constexpr int IdleTimeoutError = 1007;
    // The exchange outlasted its deadline, however busy the peer was.
    static constexpr int DeadlineError = 1008;

    static constexpr qint64 DefaultMaxReplyBytes = 32 * 1024 * 1024;

    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    // Starts a GET of address, or a POST of post when it is not empty, sent
    // as contentType when one is given. Host,
    // port and path are HttpAddress's parts of address ("host:port", 80 by
    // default, 443 for "https:"; user information dropped). An "https:"
    // address is reached over TLS, every other one over plain TCP.
    void start(const QString &address, const QString &post = {}, const QString &contentType = {});
    // The request of the current exchange; kept after the exchange ends.
    const HttpMessage &request() const { return m_request; }

    void setTimeouts(const HttpTimeouts &timeouts);
    // Ends client's exchange without further signals to listener and deletes
    // it once it has unwound: an owner may drop its client from inside one of
    // the client's own signals.
    static void discard(HttpClient *client, QObject *listener);
    // A reply growing past this many bytes ends the exchange with failed.
    void setMaxReplyBytes(qint64 bytes);

    // The description of the last failed exchange, for a person to read in
    // their language; failed() carries its English.
    TranslatableText failureText() const { return m_failureText; }
    // Why the last failed exchange failed, in the words failureReasonWords
    // gives its code with this client's time-outs; failureText() for a
    // failed secure connection. Empty before any exchange has failed.
    TranslatableText failureReasonWords() const;

signals:
    void connected();
    // A piece of the reply as it arrived; byteCount is its size on the wire
    // (for TLS, inside the tunnel).
    void dataReceived(const QString &packet, int byteCount);
    void completed(const HttpMessage &reply);
    void failed(int code, const QString &description);
    void closed();

private:
    void dropSocket();
    // True when the peer reset the connection instead of closing it.
    bool peerReset() const;
    // True when the peer's close leaves the reply unfinished: inside the
    // header block of a reply that began with a status line, or short of the
    // body length it announced.
    bool isCutShort() const;
    // Reads what the header block, just ended, says of the body's length.
    void readAnnouncedBodyLength();
    void onConnected();
    // Takes a piece of the reply; false when the exchange ended or was
    // replaced meanwhile.
    bool takeChunk(const QByteArray &chunk);
    void onDisconnected();
    // The peer ended the connection after sending the reply: completes the
    // exchange unless it was reset or the reply is cut short.
    void finishExchange(bool reset);
    // Drops the connection and hands out the reply: completed, then closed.
    void completeExchange();
    void onConnectTimeout();
    void onSocketError();
    void onSslErrors(const QList<QSslError> &errors);
    // Starts a TLS connection to host with the trusted authorities.
    void connectSecurely(const QString &host, quint16 port);
    void connectPlainly(const QString &host, quint16 port);
    // Reads what the TLS socket holds; false when the exchange ended or was
    // replaced meanwhile.
    bool takeData();
    void fail(int code, const TranslatableText &description);
    void failLater(int code, const TranslatableText &description);

    HttpMessage m_request;
    HttpMessage m_response;
    TranslatableText m_failureText;
    // The code of the last failure; none before there is one (every int,
    // -1 included, is some failure's code).
    std::optional<int> m_failureCode;
    // The connection of the running exchange: plain TCP or TLS.
    PlainConnection *m_plain = nullptr;
    // Made at the first plain exchange and kept for the next ones.
    PlainConnection *m_plainConnection = nullptr;
    QSslSocket *m_socket = nullptr;
    QTimer *m_connectTimer = nullptr;
    QTimer *m_idleTimer = nullptr;
    QTimer *m_deadlineTimer = nullptr;
    // A second handle on the connected socket: it outlives the socket's own
    // descriptor, so the state the peer left the connection in can still be
    // read once the socket has reported the end. -1 when there is none.
    int m_watchDescriptor = -1;
    quint64 m_exchange = 0; // bumped by every start; stale events compare unequal
    qint64 m_received = 0;
    // Where the reply's body starts, -1 until its header block has ended.
    qsizetype m_bodyStart = -1;
    // The body length the reply announced; -1 when it names none, or when it
    // is an interim reply, so that only the close ends it.
    qint64 m_announcedBody = -1;
    HttpTimeouts m_timeouts;
    qint64 m_maxReplyBytes = DefaultMaxReplyBytes;
    bool m_inStart = false;
    // The exchange runs over TLS.
    bool m_secure = false;
    // connected was reached: TCP connected, and for TLS the handshake done.
    bool m_established = false;
    // The request was given to the plain connection with the connect, to go
    // as soon as it is made.
    bool m_requestHandedOver = false;
    // Authorities from QUILLMERE_CA_FILE, on top of the system's.
    QList<QSslCertificate> m_extraAuthorities;
    bool m_authoritiesRead = false;
};
