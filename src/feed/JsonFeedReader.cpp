// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feed/JsonFeedReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace JsonFeedReader {

bool looksLikeJson(const QByteArray &bytes)
{
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size()
        && (bytes.at(at) == ' ' || bytes.at(at) == '\t' || bytes.at(at) == '\r'
            || bytes.at(at) == '\n'))
        ++at;
    return at < bytes.size() && bytes.at(at) == '{';
}

Feed read(const QByteArray &bytes, const QString &address)
{
    Feed feed;
    feed.encoding = QStringLiteral("UTF-8");
    const QByteArray json = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    feed.title = object.value(QLatin1String("title")).toString().trimmed();
    feed.description = object.value(QLatin1String("description")).toString().trimmed();
    feed.site = resolvedLink(address, object.value(QLatin1String("home_page_url")).toString());
    feed.self = resolvedLink(address, object.value(QLatin1String("feed_url")).toString());
    const QJsonArray hubs = object.value(QLatin1String("hubs")).toArray();
    for (const QJsonValue &hub : hubs) {
        const QJsonObject entry = hub.toObject();
        if (entry.value(QLatin1String("type"))
                .toString()
                .compare(QLatin1String("websub"), Qt::CaseInsensitive)
            != 0)
            continue;
        feed.addHub(resolvedLink(address, entry.value(QLatin1String("url")).toString()));
    }
    const QJsonArray items = object.value(QLatin1String("items")).toArray();
    for (const QJsonValue &value : items) {
        if (feed.items.size() >= Feed::MaxItems)
            break;
        const QJsonObject item = value.toObject();
        FeedItem entry;
        entry.title = item.value(QLatin1String("title")).toString().trimmed();
        QString link = item.value(QLatin1String("url")).toString();
        if (link.isEmpty())
            link = item.value(QLatin1String("external_url")).toString();
        entry.link = resolvedLink(address, link);
        entry.date = item.value(QLatin1String("date_published")).toString();
        if (entry.date.isEmpty())
            entry.date = item.value(QLatin1String("date_modified")).toString();
        feed.items.append(entry);
    }
    return feed;
}

} // namespace JsonFeedReader
