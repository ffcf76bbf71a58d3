// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/CatalogueUpdate.h"

#include "catalogue/BackgroundWork.h"
#include "catalogue/UpdateFile.h"
#include "http/ContentLength.h"
#include "http/FailureReason.h"
#include "http/HttpClient.h"
#include "http/HttpMessage.h"

#include <utility>

namespace {
const QString kUpdatePath = QStringLiteral("/update.php");

// True when the reply announced a body length and the connection closed
// before that much arrived. The last script of such a reply is cut short, and
// writing it would replace a good local script with half of one.
bool isCutShort(const HttpMessage &reply)
{
    if (!reply.buffer.contains(QLatin1String("\r\n\r\n")))
        return false;
    const int announced = parseContentLength(reply.headerValue(QStringLiteral("Content-Length")));
    return announced >= 0 && reply.body().size() < announced;
}
} // namespace

CatalogueUpdate::CatalogueUpdate(QObject *parent)
    : QObject(parent)
{ }

CatalogueUpdate::~CatalogueUpdate()
{
    dropClient();
}

void CatalogueUpdate::start(
    const QString &server, const QString &scriptsFolder, const HttpTimeouts &timeouts)
{
    ++m_generation;
    dropClient();
    m_progress.reset();
    m_outcome = {};
    m_secureFailure = {};
    m_failureWords = {};
    m_failureKind.clear();
    m_scriptsFolder = scriptsFolder;
    m_timeouts = timeouts;
    m_running = true;

    m_client = new HttpClient(this);
    m_client->setTimeouts(timeouts);
    connect(m_client, &HttpClient::connected, this, [this] { emit connected(); });
    connect(m_client, &HttpClient::dataReceived, this, [this](const QString &packet, int) {
        m_progress.addPacket(packet);
        emit progressChanged();
    });
    connect(m_client, &HttpClient::completed, this, &CatalogueUpdate::onCompleted);
    connect(m_client, &HttpClient::failed, this, &CatalogueUpdate::onFailed);
    // The client reports even a bad address from the event loop, so nothing
    // is emitted from inside start.
    m_client->start(addressOf(server));
}

QString CatalogueUpdate::addressOf(const QString &server)
{
    for (const QLatin1String scheme : { QLatin1String("http://"), QLatin1String("https://") }) {
        if (server.startsWith(scheme, Qt::CaseInsensitive)) {
            QString address = server;
            while (address.endsWith(QLatin1Char('/')))
                address.chop(1);
            return address + kUpdatePath;
        }
    }
    return QStringLiteral("http://") + server + kUpdatePath;
}

void CatalogueUpdate::stop()
{
    ++m_generation;
    dropClient();
    m_running = false;
}

void CatalogueUpdate::dropClient()
{
    HttpClient::discard(std::exchange(m_client, nullptr), this);
}

void CatalogueUpdate::onCompleted(const HttpMessage &reply)
{
    if (!m_running)
        return;
    // A redirect is not followed: only a 2xx reply carries the catalogue.
    const qint16 code = reply.statusCode();
    if (code < 200 || code > 299 || isCutShort(reply)) {
        m_running = false;
        m_failureKind
            = isCutShort(reply) ? QStringLiteral("incomplete") : QStringLiteral("http-status");
        m_failureWords = isCutShort(reply)
            ? failureReasonWords(HttpClient::IncompleteReplyError, m_timeouts)
            : httpStatusWords(code, reply.reasonPhrase());
        emit failed();
        return;
    }
    // Thousands of scripts, each flushed to the disk, take far longer to
    // write than the window may stand still: they are written off its thread.
    const quint64 generation = m_generation;
    runInBackground<UpdateOutcome>(
        this,
        [text = reply.buffer, folder = m_scriptsFolder] { return updateScripts(text, folder); },
        [this, generation](const UpdateOutcome &outcome) {
            if (generation != m_generation)
                return;
            m_running = false;
            m_outcome = outcome;
            emit finished(m_outcome.writtenCount, m_outcome);
        });
}

void CatalogueUpdate::onFailed(int code, const QString &description)
{
    if (!m_running)
        return;
    if (code == HttpClient::SecureConnectionError)
        m_secureFailure = m_client ? m_client->failureText() : TranslatableText(description);
    m_running = false;
    m_failureKind = failureReasonName(code);
    m_failureWords
        = m_secureFailure.isEmpty() ? failureReasonWords(code, m_timeouts) : m_secureFailure;
    emit failed();
}
