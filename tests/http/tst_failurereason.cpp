// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "http/FailureReason.h"
#include "http/HttpClient.h"

#include <QAbstractSocket>
#include <QtTest>

class tst_FailureReason : public QObject
{
    Q_OBJECT
private slots:
    void failureReasonName_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("refused") << int(QAbstractSocket::ConnectionRefusedError) << "refused";
        QTest::newRow("host not found") << HttpClient::HostNotFoundError << "name-not-found";
        QTest::newRow("connect time-out") << HttpClient::ConnectTimeoutError << "connect-timeout";
        QTest::newRow("idle time-out") << HttpClient::IdleTimeoutError << "idle-timeout";
        QTest::newRow("deadline") << HttpClient::DeadlineError << "deadline";
        QTest::newRow("reset") << HttpClient::ConnectionResetError << "reset";
        QTest::newRow("reset reported as closed")
            << int(QAbstractSocket::RemoteHostClosedError) << "reset";
        QTest::newRow("incomplete") << HttpClient::IncompleteReplyError << "incomplete";
        QTest::newRow("too large") << HttpClient::ReplyTooLargeError << "incomplete";
        QTest::newRow("secure connection") << HttpClient::SecureConnectionError << "tls";
        QTest::newRow("invalid address") << HttpClient::InvalidAddressError << "connection-failed";
        QTest::newRow("bad port") << HttpClient::BadPortError << "connection-failed";
        QTest::newRow("network down") << int(QAbstractSocket::NetworkError) << "connection-failed";
        QTest::newRow("unknown") << -1 << "connection-failed";
    }
    void failureReasonName()
    {
        QFETCH(int, code);
        QTEST(::failureReasonName(code), "name");
    }
};

QTEST_GUILESS_MAIN(tst_FailureReason)
#include "tst_failurereason.moc"
