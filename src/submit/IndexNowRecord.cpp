// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/IndexNowRecord.h"

#include "http/HttpAddress.h"
#include "text/TextFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// Past this size the file is no record of ours; it is not read at all.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

QString hostOf(const QString &address)
{
    const HttpAddress parts = HttpAddress::parse(address);
    return parts.valid ? parts.host.toLower() : QString();
}

// The links on host but other, each once, in the order given, at most limit
// of them.
QStringList linksOnHost(
    const QString &host, const QStringList &links, int limit, const QString &other = {})
{
    QStringList kept;
    QSet<QString> seen { other };
    for (const QString &link : links) {
        if (kept.size() >= limit)
            break;
        if (link.isEmpty() || seen.contains(link) || hostOf(link) != host)
            continue;
        seen.insert(link);
        kept.append(link);
    }
    return kept;
}

} // namespace

IndexNowRecord::IndexNowRecord(const QString &filePath)
    : m_filePath(filePath)
{ }

bool IndexNowRecord::load()
{
    m_sent.clear();
    if (m_filePath.isEmpty())
        return false;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return false;
    const QJsonObject feeds = document.object();
    for (auto it = feeds.begin(); it != feeds.end(); ++it) {
        if (!it.value().isArray())
            continue;
        QStringList links;
        for (const QJsonValue &link : it.value().toArray()) {
            if (link.isString())
                links.append(link.toString());
        }
        m_sent.insert(it.key(), links);
    }
    return true;
}

bool IndexNowRecord::save(QString *error) const
{
    if (m_filePath.isEmpty())
        return true;
    QJsonObject feeds;
    for (auto it = m_sent.cbegin(); it != m_sent.cend(); ++it)
        feeds.insert(it.key(), QJsonArray::fromStringList(it.value()));
    return writeFileBytes(m_filePath, QJsonDocument(feeds).toJson(QJsonDocument::Indented), error);
}

QStringList IndexNowRecord::urlsToSubmit(const QString &feedUrl, const QStringList &itemLinks) const
{
    QStringList urls { feedUrl };
    const QString host = hostOf(feedUrl);
    const auto sent = m_sent.constFind(feedUrl);
    if (sent == m_sent.cend()) {
        return urls + linksOnHost(host, itemLinks, FirstTimePages, feedUrl);
    }
    const QSet<QString> before(sent->cbegin(), sent->cend());
    for (const QString &link : linksOnHost(host, itemLinks, int(itemLinks.size()), feedUrl)) {
        if (urls.size() >= MaxUrls)
            break;
        if (!before.contains(link))
            urls.append(link);
    }
    return urls;
}

void IndexNowRecord::remember(const QString &feedUrl, const QStringList &itemLinks)
{
    // Only what the feed lists now is kept, so the record stays the size of
    // the feed; a page that leaves the feed and comes back is sent again.
    m_sent.insert(feedUrl, linksOnHost(hostOf(feedUrl), itemLinks, MaxUrls));
}
