// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "http/HttpTimeouts.h"
#include "support/LoopbackServer.h"

#include <QByteArray>
#include <QList>
#include <QtTest>

// Peers that end a reply dishonestly, each answering with body in its own
// way: a reset connection (after cut, the first half of body unless given),
// a close inside the header block, a body shorter than announced (by one
// byte, or by a length no body has), or a byte now and then that keeps the
// idle time-out from ever firing.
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
        { "header block never ended, then close",
            { "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n" }, LoopbackServer::Mode::Answer, 0 },
        { "length of 99999999999 with a short body, then close",
            { "HTTP/1.0 200 OK\r\nContent-Length: 99999999999\r\n\r\n", body },
            LoopbackServer::Mode::Answer, 0 },
        { "a byte every 100 ms", { "HTTP/1.0 200 OK\r\n\r\n", body, "\n" },
            LoopbackServer::Mode::Endless, 100 },
    };
}

// Peers that send body whole, as its Content-Length announces, and then end
// the connection badly: a reset, or never closing at all. The reply is whole
// all the same and must be taken as it is, at once.
inline QList<HostilePeer> wholeReplyPeers(const QByteArray &body)
{
    const QByteArray header
        = "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    return {
        { "reset right after a whole reply", { header, body }, LoopbackServer::Mode::Reset, 0 },
        { "whole reply, then never closing", { header, body }, LoopbackServer::Mode::KeepOpen, 0 },
    };
}

// The columns chunks, mode and chunkDelayMs, a row per peer.
inline void addPeerRows(const QList<HostilePeer> &peers)
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("chunkDelayMs");
    for (const HostilePeer &peer : peers)
        QTest::newRow(peer.name) << peer.chunks << int(peer.mode) << peer.chunkDelayMs;
}

// The columns chunks, mode and chunkDelayMs, a row per hostile peer.
inline void addHostilePeerRows(const QByteArray &body, const QByteArray &cut = {})
{
    addPeerRows(hostilePeers(body, cut));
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
