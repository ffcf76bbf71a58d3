// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// The feeds the download tests serve from nginx, engine and window alike:
// one plain feed, the odd ones the web serves, a 20 MB one, and redirects
// (/old.xml and /relative.xml to the feed, /loop.xml to itself, /toloop.xml
// into the loop).
namespace FeedSite {

inline const QByteArray kFeed = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel>\n"
                                "<title>My News</title>\n"
                                "<link>http://example.com/</link>\n"
                                "<description>Cats &amp; Dogs</description>\n"
                                "<keywords>cats, dogs</keywords>\n"
                                "<item><title>First post</title><description>One</description>"
                                "</item>\n"
                                "<item><title>Second post</title></item>\n"
                                "</channel></rss>\n";

// Writes the feeds into root: feed.xml (kFeed), notxml.xml, empty.xml,
// cdata.xml, itemsonly.xml, unclosed.xml and big.xml. False when one could
// not be written.
inline bool write(const QString &root)
{
    QByteArray big = "<rss><channel><title>Big</title><description>Large</description>"
                     "<keywords>huge</keywords>";
    const QByteArray item
        = "<item><title>x</title><description>" + QByteArray(1000, 'y') + "</description></item>\n";
    while (big.size() < 20 * 1024 * 1024)
        big += item;
    big += "</channel></rss>";
    const QList<QPair<QString, QByteArray>> files {
        { QStringLiteral("feed.xml"), kFeed },
        { QStringLiteral("notxml.xml"), "Just some words, no tags." },
        { QStringLiteral("empty.xml"), "" },
        { QStringLiteral("cdata.xml"),
            "<rss><channel><title><![CDATA[Tom & Jerry]]></title>"
            "<description>&lt;b&gt;Bold&lt;/b&gt; &#233;t&#xE9;</description>"
            "</channel></rss>" },
        { QStringLiteral("itemsonly.xml"),
            "<rss><channel><Title>Case differs</Title><item><title>Item one</title></item>"
            "<item><title>Item two</title></item></channel></rss>" },
        { QStringLiteral("unclosed.xml"),
            "<rss><channel><title>Never closed<description>Open too" },
        { QStringLiteral("big.xml"), big },
    };
    for (const auto &[name, bytes] : files) {
        QFile file(QDir(root).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// The nginx locations of the redirects, for ExternalServer::startNginx.
inline QString redirects()
{
    return QStringLiteral("    location = /old.xml { return 301 "
                          "http://127.0.0.1:$server_port/feed.xml; }\n"
                          "    location = /relative.xml { absolute_redirect off; "
                          "return 302 /feed.xml; }\n"
                          "    location = /loop.xml { return 302 "
                          "http://127.0.0.1:$server_port/loop.xml; }\n"
                          "    location = /toloop.xml { return 302 "
                          "http://127.0.0.1:$server_port/loop.xml; }\n");
}

} // namespace FeedSite
