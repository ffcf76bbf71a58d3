// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "text/TagReaderText.h"

#include <QList>
#include <QString>

// A tag finder for scripts, feeds and XML-RPC replies: it looks for the
// literal opening tag and the next closing tag of the same name and returns
// what lies between. No nesting, no entities, no CDATA; tag names are
// compared case-sensitively.
class TagReader
{
public:
    // The text being read; extraction replaces it with a shorter text.
    TagReaderText buffer;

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

    // indexOf(needle, from) on buffer that skips a stretch already known to
    // hold no needle, so a walk searches each part of buffer about once
    // however the elements are written (closing tags with blanks, a long
    // text before the first element, attribute forms only).
    qsizetype search(const QString &needle, qsizetype from);
    void cut(qsizetype from, qsizetype to);

    // No needle starts at a position in [clean, cleanEnd) of buffer.
    struct Memo
    {
        QString needle;
        qsizetype clean = 0;
        qsizetype cleanEnd = 0;
    };
    QList<Memo> m_memos;
    // buffer's change count when the memos were last right.
    quint64 m_memosAt = 0;
};
