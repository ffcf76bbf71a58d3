// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// What was last told to IndexNow engines for each feed, so that the next
// submission sends only the pages that are new since. Kept in a small JSON
// file of its own; a missing or malformed file reads as empty, so the worst
// a damaged file does is send a feed's newest pages again.
class IndexNowRecord
{
public:
    // At most this many addresses go in one submission, the feed's own
    // among them, as the engines take no more.
    static constexpr int MaxUrls = 10000;
    // A feed submitted for the first time sends this many of its newest pages.
    static constexpr int FirstTimePages = 10;

    // filePath empty: nothing is kept, every submission is a first one.
    explicit IndexNowRecord(const QString &filePath);

    // Reads the file; false (and an empty record) when it is missing or
    // cannot be read as a record.
    bool load();
    // Writes the whole record; false with error saying why when it could
    // not be written, the old file left as it was.
    bool save(QString *error = nullptr) const;

    // The addresses to submit for feedUrl: the feed itself, then those of
    // itemLinks (newest first) on the feed's host that were not sent before
    // (the newest FirstTimePages when the feed was never submitted); at most
    // MaxUrls in all.
    QStringList urlsToSubmit(const QString &feedUrl, const QStringList &itemLinks) const;
    // Notes that the pages of itemLinks on the feed's host have been told of.
    void remember(const QString &feedUrl, const QStringList &itemLinks);

private:
    QString m_filePath;
    QHash<QString, QStringList> m_sent; // by feed address
};
