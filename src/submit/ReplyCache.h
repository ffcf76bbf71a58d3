#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The cache of reply pages: files in the Cache folder, named after the
// directory's host, so a failed manual submission can be looked at from the
// log.

// Makes the page's relative links absolute on host and has its anchors open
// a new window. The result is exactly that of the classic fixed sequence of
// whole-text replacements: for each attribute "src", "href", "background",
// "action" and each joiner ("=" with optional blanks, then a double quote, a
// single quote or nothing) protect "http://" values, prefix values starting
// with a letter with "http://" + host + "/", and values starting with "/"
// with "http://" + host; finally "<a " and "<A " get "target=_blank ".
// Links elsewhere are kept as they are: a value that starts with a scheme (a
// letter, then letters, digits, "+", "-" or ".", then ":", as "https:",
// "mailto:" or "javascript:") is not given the host, nor is a value that
// starts with "//".
// It is worked out around each attribute name instead of in ~2,600 passes
// over the whole page, so megabyte pages take no noticeable time.
QString rewriteLinks(const QString &text, const QString &host);

// The host as a file name inside Cache: "/" and "\" become "_", as do
// control characters; a name of dots only, or an empty one, is made safe so
// a page can never be written outside Cache.
QString cacheFileName(const QString &host);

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

    // Stores the rewritten reply body and returns the file's full path; empty
    // when it could not be written.
    QString save(const QString &replyBody, const QString &host);

private:
    QString m_cacheFolder;
    QSet<QString> m_usedNames; // lower case, for file systems that ignore case
    QHash<QString, int> m_nextNumber; // by cacheFileName(host)
};
