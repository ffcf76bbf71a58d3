// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/IndexNowKeyFileCheck.h"

#include "http/HttpClient.h"
#include "http/HttpMessage.h"

#include <utility>

IndexNowKeyFileCheck::Verdict IndexNowKeyFileCheck::judge(
    int status, const QString &body, const QString &key)
{
    if (status < 0)
        return Verdict::Unreachable;
    if (status < 200 || status > 299)
        return Verdict::Missing;
    // An empty key would be proved by an empty file.
    if (key.isEmpty() || body.trimmed() != key)
        return Verdict::WrongContent;
    return Verdict::Right;
}

IndexNowKeyFileCheck::IndexNowKeyFileCheck(QObject *parent)
    : QObject(parent)
{ }

IndexNowKeyFileCheck::~IndexNowKeyFileCheck()
{
    dropClient();
}

void IndexNowKeyFileCheck::start(
    const QString &address, const QString &key, const HttpTimeouts &timeouts)
{
    dropClient();
    m_address = address;
    m_key = key;
    // A fresh client per check: a late reply of an earlier one cannot reach it.
    m_client = new HttpClient(this);
    m_client->setTimeouts(timeouts);
    connect(m_client, &HttpClient::completed, this, &IndexNowKeyFileCheck::onCompleted);
    connect(m_client, &HttpClient::failed, this,
        [this](int, const QString &description) { onFailed(description); });
    m_client->start(address);
}

void IndexNowKeyFileCheck::stop()
{
    dropClient();
}

void IndexNowKeyFileCheck::dropClient()
{
    HttpClient::discard(std::exchange(m_client, nullptr), this);
}

void IndexNowKeyFileCheck::onCompleted(const HttpMessage &reply)
{
    Outcome outcome;
    outcome.address = m_address;
    outcome.status = reply.statusCode();
    outcome.verdict = judge(outcome.status, reply.body(), m_key);
    if (outcome.status >= 300 && outcome.status <= 399)
        outcome.location = reply.headerValue(QStringLiteral("Location"));
    dropClient();
    emit finished(outcome);
}

void IndexNowKeyFileCheck::onFailed(const QString &description)
{
    Outcome outcome;
    outcome.address = m_address;
    outcome.reason = description;
    dropClient();
    emit finished(outcome);
}
