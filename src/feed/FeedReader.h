// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "feed/Feed.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a body that was meant to be a feed turned out to be.
struct FeedReading
{
    enum class Kind {
        // A feed (or some document taken as one: what it lacks reads empty).
        Feed,
        // An HTML page; feedLink is the feed it names, empty when none.
        WebPage,
        // Written in an encoding this machine cannot convert, named in encoding.
        UnreadableEncoding,
        // Neither a feed nor a page: no feed's root element and nothing a
        // feed says (a text file, a JSON document of another kind). feed
        // holds what reading it as one gave, for a caller that takes it so.
        NotAFeed,
    };

    Kind kind = Kind::Feed;
    Feed feed;
    QString feedLink;
    QString encoding;
};

// The one way into a feed's bytes: RSS, RDF, Atom or JSON Feed in whatever
// encoding it declares, or the web page that names one.
namespace FeedReader {

// Where the bytes came from: the address (relative links count from it)
// and, for a download, the reply's Content-Type and Link header values.
struct Source
{
    QString address;
    QString contentType;
    QStringList linkHeaders;
};

FeedReading read(const QByteArray &bytes, const Source &source = {});

} // namespace FeedReader
