// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "http/HttpClient.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <functional>

// A whole, short reply.
inline const QByteArray kOk = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello";

// Every signal of a client, in order, as short texts.
struct EventLog
{
    QStringList events;
    QStringList packets;
    QList<int> packetSizes;
    QList<HttpMessage> replies;
    QList<int> errors;
    QStringList descriptions;

    // toldOfConnection false leaves connected without a listener, as a run's
    // clients have it, so the client sends its request with the connect.
    explicit EventLog(HttpClient &c, bool toldOfConnection = true)
    {
        if (toldOfConnection)
            QObject::connect(&c, &HttpClient::connected, &c, [this] { events << "Connected"; });
        QObject::connect(&c, &HttpClient::dataReceived, &c, [this](const QString &p, int n) {
            events << "Packet";
            packets << p;
            packetSizes << n;
        });
        QObject::connect(&c, &HttpClient::completed, &c, [this](const HttpMessage &h) {
            events << "Complete";
            replies << h;
        });
        QObject::connect(&c, &HttpClient::closed, &c, [this] { events << "Closed"; });
        QObject::connect(
            &c, &HttpClient::failed, &c, [this](int number, const QString &description) {
                events << "Error";
                errors << number;
                descriptions << description;
            });
    }
    bool ended() const { return events.contains("Error") || events.contains("Closed"); }
    // The log without packets (their count depends on how the bytes arrived).
    QStringList milestones() const
    {
        QStringList out = events;
        out.removeAll("Packet");
        return out;
    }
};

// Connects act to the client's signal named by signal ("connected",
// "dataReceived", "completed", "closed" or "failed"), for tests that delete
// or restart the client from inside each of its signals.
inline void onClientSignal(
    HttpClient *client, const QString &signal, QObject *context, const std::function<void()> &act)
{
    if (signal == QLatin1String("connected"))
        QObject::connect(client, &HttpClient::connected, context, act);
    else if (signal == QLatin1String("dataReceived"))
        QObject::connect(client, &HttpClient::dataReceived, context, act);
    else if (signal == QLatin1String("completed"))
        QObject::connect(client, &HttpClient::completed, context, act);
    else if (signal == QLatin1String("closed"))
        QObject::connect(client, &HttpClient::closed, context, act);
    else
        QObject::connect(client, &HttpClient::failed, context, act);
}

// The columns signal, peer and restart: for each (signal, peer) case a row
// that deletes the client from that signal and one that restarts it.
inline void addClientSignalRows(const QList<QPair<QString, QString>> &cases)
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("restart");
    for (const auto &[signal, peer] : cases) {
        for (const bool restart : { false, true }) {
            const QString name = signal + QStringLiteral(" from ") + peer
                + (restart ? QStringLiteral(", restart") : QStringLiteral(", delete"));
            QTest::newRow(qPrintable(name)) << signal << peer << restart;
        }
    }
}
