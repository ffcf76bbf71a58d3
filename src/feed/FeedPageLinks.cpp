// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "feed/FeedPageLinks.h"

#include "text/LenientXmlReader.h"

#include <QStringList>
#include <QUrl>

namespace FeedPageLinks {

namespace {

bool isFeedType(const QString &type)
{
    static const QStringList kFeedTypes = { QStringLiteral("application/rss+xml"),
        QStringLiteral("application/atom+xml"), QStringLiteral("application/feed+json"),
        QStringLiteral("application/json"), QStringLiteral("application/rdf+xml") };
    const QString bare = type.section(u';', 0, 0).trimmed().toLower();
    return kFeedTypes.contains(bare);
}

} // namespace

QString feedAddress(const QString &page, const QString &address)
{
    LenientXmlReader::Options options;
    options.html = true;
    LenientXmlReader reader(page, options);
    QUrl base(address);
    for (;;) {
        const LenientXmlReader::Token token = reader.readNext();
        if (token == LenientXmlReader::Token::EndOfDocument)
            return {};
        if (token != LenientXmlReader::Token::StartElement)
            continue;
        if (reader.name() == u"base") {
            const QString href = reader.attribute(u"href").trimmed();
            if (!href.isEmpty())
                base = base.resolved(QUrl(href));
            continue;
        }
        if (reader.name() != u"link")
            continue;
        const QStringList rel = reader.attribute(u"rel").toLower().split(u' ', Qt::SkipEmptyParts);
        const QString href = reader.attribute(u"href").trimmed();
        if (rel.contains(QLatin1String("alternate")) && isFeedType(reader.attribute(u"type"))
            && !href.isEmpty())
            return base.resolved(QUrl(href)).toString(QUrl::FullyEncoded);
    }
}

} // namespace FeedPageLinks
