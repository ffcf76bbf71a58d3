// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feed/Feed.h"

#include <QDateTime>
#include <QHash>
#include <QUrl>

#include <algorithm>

QString resolvedLink(const QString &base, const QString &link)
{
    const QString trimmed = link.trimmed();
    const QUrl url(trimmed);
    if (trimmed.isEmpty() || base.isEmpty() || !url.isRelative())
        return trimmed;
    return QUrl(base).resolved(url).toString();
}

void Feed::addHub(const QString &address)
{
    if (!address.isEmpty() && hubs.size() < MaxHubs && !hubs.contains(address))
        hubs.append(address);
}

namespace {

// RFC 822 lets a date end in a zone's name, which Qt reads only as an offset.
QString withNumericZone(const QString &date)
{
    static const QHash<QString, QString> kZones {
        { QStringLiteral("UT"), QStringLiteral("+0000") },
        { QStringLiteral("GMT"), QStringLiteral("+0000") },
        { QStringLiteral("Z"), QStringLiteral("+0000") },
        { QStringLiteral("EST"), QStringLiteral("-0500") },
        { QStringLiteral("EDT"), QStringLiteral("-0400") },
        { QStringLiteral("CST"), QStringLiteral("-0600") },
        { QStringLiteral("CDT"), QStringLiteral("-0500") },
        { QStringLiteral("MST"), QStringLiteral("-0700") },
        { QStringLiteral("MDT"), QStringLiteral("-0600") },
        { QStringLiteral("PST"), QStringLiteral("-0800") },
        { QStringLiteral("PDT"), QStringLiteral("-0700") },
    };
    const qsizetype space = date.lastIndexOf(QLatin1Char(' '));
    const auto zone = kZones.constFind(date.mid(space + 1).toUpper());
    if (space < 0 || zone == kZones.cend())
        return date;
    return date.left(space + 1) + *zone;
}

QDateTime itemDate(const QString &text)
{
    const QString date = text.trimmed();
    QDateTime parsed = QDateTime::fromString(withNumericZone(date), Qt::RFC2822Date);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(date, Qt::ISODate);
    return parsed;
}

} // namespace

QStringList Feed::linksNewestFirst() const
{
    QVector<QPair<QDateTime, QString>> dated;
    bool allDated = true;
    for (const FeedItem &item : items) {
        if (item.link.isEmpty())
            continue;
        const QDateTime date = itemDate(item.date);
        allDated = allDated && date.isValid();
        dated.append({ date, item.link });
    }
    if (allDated) {
        std::stable_sort(dated.begin(), dated.end(),
            [](const auto &a, const auto &b) { return a.first > b.first; });
    }
    QStringList links;
    links.reserve(dated.size());
    for (const auto &[date, link] : dated)
        links.append(link);
    return links;
}
