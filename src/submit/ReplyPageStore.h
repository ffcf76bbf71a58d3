// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/TranslatableText.h"

#include <QHash>
#include <QSet>
#include <QString>

// The reply pages of one submission run. Every page it stores gets a file of
// its own, so each log row opens its own page even when several directories
// share a host: the first page of a host is <cacheFileName(host)>.html
// (replacing a page of an earlier run), later ones
// <cacheFileName(host)>-2.html, -3.html and so on, skipping names this store
// has already used for another host.
class ReplyPageStore
{
public:
    explicit ReplyPageStore(const QString &cacheFolder);

    QString cacheFolder() const { return m_cacheFolder; }

    // Stores the rewritten reply body, its bytes as received, and returns the
    // file's full path; empty when it could not be written, and then problem
    // (when given) says so in a sentence for the log. A charset the reply's
    // Content-Type named goes with the page as its first <meta>, so the
    // result view and a browser read it in that set.
    QString save(const QString &replyBody, const QString &host, const QString &charset = {},
        TranslatableText *problem = nullptr);

private:
    QString m_cacheFolder;
    QSet<QString> m_usedNames; // lower case, for file systems that ignore case
    QHash<QString, int> m_nextNumber; // by cacheFileName(host)
};
