#pragma once

#include "http/HttpClient.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QtTest>

#include <functional>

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
