// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// link as an absolute address: as written when it is one (or empty), else
// resolved against base, the address of the document that held it.
QString resolvedLink(const QString &base, const QString &link);

// One entry of a feed, as the feed lists it.
struct FeedItem
{
    QString title;
    QString link;
    // As the feed writes it (RFC 822 in RSS, RFC 3339 in Atom and JSON Feed).
    QString date;
};

// What a feed says about itself, as plain text: its own title and
// description (never an entry's), its keywords, where it lives and the hubs
// it names, and its entries in document order. Addresses are absolute,
// resolved against the feed's own when it wrote them relative.
struct Feed
{
    QString title;
    QString description;
    // The feed's keywords, or failing those its categories, joined with ", ".
    QString keywords;
    // The site the feed belongs to (RSS <link>, Atom's alternate link,
    // JSON Feed's home_page_url).
    QString site;
    // The address the feed names as its own (rel="self", feed_url).
    QString self;
    // The WebSub hubs the feed, or the reply that brought it, names, each
    // once (addHub).
    QStringList hubs;
    QVector<FeedItem> items;
    // The encoding the feed was read in ("UTF-8", "Shift_JIS", ...).
    QString encoding;

    // A feed names a hub or two; a document naming thousands is hostile, and
    // past this many the rest are not kept, so adding stays cheap.
    static constexpr int MaxHubs = 16;
    // A feed can list any number of entries; past this many the rest are
    // read (their bytes still count) but not kept.
    static constexpr int MaxItems = 10000;
    // Adds address to hubs unless it is empty, already there or the list is full.
    void addHub(const QString &address);
    // The items' links, newest first: by date when every item with a link
    // has a date that reads, else in document order (feeds list the newest
    // first). Items without a link are left out.
    QStringList linksNewestFirst() const;
};
