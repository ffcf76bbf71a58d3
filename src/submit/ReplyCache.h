#pragma once

#include <QString>

// The cache of reply pages: one file per directory host in the Cache folder,
// so a failed manual submission can be looked at from the log.

// Makes the page's relative links absolute on host and has its anchors open
// a new window. The result is exactly that of the classic fixed sequence of
// whole-text replacements: for each attribute "src", "href", "background",
// "action" and each joiner ("=" with optional blanks, then a double quote, a
// single quote or nothing) protect "http://" values, prefix values starting
// with a letter with "http://" + host + "/", and values starting with "/"
// with "http://" + host; finally "<a " and "<A " get "target=_blank ".
// It is worked out around each attribute name instead of in ~2,600 passes
// over the whole page, so megabyte pages take no noticeable time.
QString rewriteLinks(const QString &text, const QString &host);

// The host as a file name inside Cache: "/" and "\" become "_", as do
// control characters; a name of dots only, or an empty one, is made safe so
// a page can never be written outside Cache.
QString cacheFileName(const QString &host);

// Stores the rewritten reply body as <cacheFolder>/<cacheFileName(host)>.html,
// replacing an earlier page of that host, and returns the file's full path;
// empty when it could not be written.
QString saveReplyPage(const QString &replyBody, const QString &host, const QString &cacheFolder);
