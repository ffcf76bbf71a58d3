#include "feed/Feed.h"

#include <QUrl>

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
