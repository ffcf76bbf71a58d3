#pragma once

#include "http/HttpTimeouts.h"
#include "support/LoopbackServer.h"

#include <QByteArray>
#include <QList>
#include <QtTest>

// Peers that end a reply dishonestly, each answering with body in its own
// way: a reset connection (after cut, the first half of body unless given),
// a body shorter than announced, or a byte now and then that keeps the idle
// time-out from ever firing.
struct HostilePeer
{
    const char *name;
    QByteArrayList chunks;
    LoopbackServer::Mode mode;
    int chunkDelayMs;
};

inline QList<HostilePeer> hostilePeers(const QByteArray &body, QByteArray cut = {})
{
    const QByteArray header
        = "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    const QByteArray half = cut.isEmpty() ? body.left(body.size() / 2) : cut;
    const auto reset = LoopbackServer::Mode::Reset;
    return {
        { "reset after half a body", { header, half }, reset, 0 },
        { "reset after half a body without length", { "HTTP/1.0 200 OK\r\n\r\n", half }, reset, 0 },
        { "reset in the status line", { "HTTP/1.0 20" }, reset, 0 },
        { "length larger than sent, then close", { header, body.left(body.size() - 1) },
            LoopbackServer::Mode::Answer, 0 },
        { "a byte every 100 ms", { "HTTP/1.0 200 OK\r\n\r\n", body, "\n" },
            LoopbackServer::Mode::Endless, 100 },
    };
}

// The columns chunks, mode and chunkDelayMs, a row per hostile peer.
inline void addHostilePeerRows(const QByteArray &body, const QByteArray &cut = {})
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("chunkDelayMs");
    for (const HostilePeer &peer : hostilePeers(body, cut))
        QTest::newRow(peer.name) << peer.chunks << int(peer.mode) << peer.chunkDelayMs;
}

// Short, the deadline well above the idle time-out: only the deadline can
// stop a peer that sends a byte every 100 ms.
inline HttpTimeouts hostilePeerTimeouts()
{
    HttpTimeouts timeouts;
    timeouts.connectMs = 5000;
    timeouts.idleMs = 500;
    timeouts.deadlineMs = 1500;
    return timeouts;
}
