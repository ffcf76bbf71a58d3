// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "http/HttpTimeouts.h"

#include <QObject>
#include <QString>

class HttpClient;
class HttpMessage;

// Fetches the key file a site serves for IndexNow and says whether it proves
// the key. The run asks the same question before it tells an engine, with
// the same judgement, so a file this check finds right is one the run takes.
class IndexNowKeyFileCheck : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IndexNowKeyFileCheck)
public:
    enum class Verdict {
        Right, // a 2xx reply whose body, blanks around it aside, is the key
        Missing, // any other status (a redirect included: engines want the file itself)
        WrongContent, // a 2xx reply holding anything but the key
        Unreachable, // no reply at all
    };

    struct Outcome
    {
        Verdict verdict = Verdict::Unreachable;
        QString address; // the key file's address that was fetched
        int status = 0; // the reply's status code; 0 without a reply
        QString location; // where a redirect pointed; empty otherwise
        QString reason; // why there was no reply, in the client's words
    };

    // status is -1 when the exchange failed without a reply.
    static Verdict judge(int status, const QString &body, const QString &key);

    explicit IndexNowKeyFileCheck(QObject *parent = nullptr);
    ~IndexNowKeyFileCheck() override;

    // Fetches address and judges it against key; a check under way is dropped
    // without a signal. finished comes from the event loop, never from here.
    void start(const QString &address, const QString &key, const HttpTimeouts &timeouts);
    void stop();
    bool isRunning() const { return m_client != nullptr; }

signals:
    void finished(const IndexNowKeyFileCheck::Outcome &outcome);

private:
    void onCompleted(const HttpMessage &reply);
    void onFailed(const QString &description);
    void dropClient();

    HttpClient *m_client = nullptr;
    QString m_address;
    QString m_key;
};
