#pragma once

#include <QString>

// A tag finder for scripts, feeds and XML-RPC replies: it looks for the
// literal opening tag and the next closing tag of the same name and returns
// what lies between. No nesting, no entities, no CDATA; tag names are
// compared case-sensitively.
class TagReader
{
public:
    // The text being read; extraction replaces it with a shorter text.
    QString buffer;

    // path is a tag name or a path of names separated by "\". Returns the
    // element's value, or the empty string when nothing is found. A non-empty
    // identifier selects the element whose content begins with "{identifier}".
    QString value(const QString &path, const QString &identifier = {});
    // As value(), and the found element is removed from buffer, so repeated
    // calls walk the elements of one name in order.
    QString takeValue(const QString &path);

private:
    // Finds one element, searching from the 0-based index position; on
    // success position holds the index just after the closing tag.
    QString extractElement(
        const QString &tag, bool removeFound, qsizetype &position, const QString &identifier);
    QString find(const QString &path, bool removeFound, const QString &identifier);

    // Remembers that an opening tag in plain form does not occur in buffer,
    // so walking elements written with attributes does not search the whole
    // buffer for the plain form on every call. m_absentIn shares buffer's
    // data while the memo holds; any change to buffer from outside ends the
    // sharing and with it the memo.
    bool plainKnownAbsent(const QString &tag) const;
    QString m_absentTag;
    QString m_absentIn;
};
