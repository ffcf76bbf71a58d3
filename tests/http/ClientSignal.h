#pragma once

#include "http/HttpClient.h"

#include <QObject>
#include <QString>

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
