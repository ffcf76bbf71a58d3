#pragma once

#include <QByteArray>
#include <QString>

// What a downloaded feed says about itself: the first "title",
// "description" and "keywords" elements, as the characters they stand for.
struct FeedDetails
{
    QString title;
    QString description;
    QString keywords;

    // The details of a feed whose bytes are feed, served with the
    // Content-Type header value contentType. The bytes are read in the
    // encoding the feed declares (XmlTextDecoding::decodeDocument); each
    // element's references are replaced and CDATA sections unwrapped. Any
    // bytes give details, empty where an element is missing.
    static FeedDetails fromFeed(const QByteArray &feed, const QString &contentType = {});
};
