// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/ExternalServer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTemporaryDir>

// A weblogUpdates.ping directory on loopback (tests/submit/fixtures/ping_server.py):
// mode "ok" accepts, "fail" answers the error flag, "fault" an XML-RPC fault;
// "extended" also accepts weblogUpdates.extendedPing, which the others do not know.
// Every call is recorded as a JSON line in records/<mode>.
inline bool startPingDirectory(
    ExternalServer &server, const QTemporaryDir &records, const QString &mode)
{
    const QString script = qEnvironmentVariable("QUILLMERE_SOURCE_DIR")
        + QStringLiteral("/tests/submit/fixtures/ping_server.py");
    return server.startReportingPython(script, { "{port}", records.filePath(mode), mode });
}

// The calls a ping directory recorded in file, in order.
inline QList<QJsonObject> recordedPings(const QString &file)
{
    QList<QJsonObject> calls;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : in.readAll().split('\n')) {
            if (!line.isEmpty())
                calls.append(QJsonDocument::fromJson(line).object());
        }
    }
    return calls;
}
