#pragma once

#include <QList>
#include <QString>

// The text a TagReader reads, used like a QString. Taking elements out
// leaves a gap inside the text that moves along with the walk and is closed
// only when the text is looked at, so a walk over many elements moves each
// character about once wherever the elements sit.
class TagReaderText
{
public:
    TagReaderText() = default;
    TagReaderText(const TagReaderText &other);
    TagReaderText &operator=(const TagReaderText &other);
    TagReaderText &operator=(const QString &text);
    TagReaderText &operator+=(const QString &text);
    TagReaderText &replace(qsizetype position, qsizetype n, const QString &after);

    const QString &toString() const;
    operator const QString &() const { return toString(); }
    qsizetype size() const { return m_text.size() - (m_gapEnd - m_gapStart); }
    bool isEmpty() const { return size() == 0; }

    friend bool operator==(const TagReaderText &a, const TagReaderText &b)
    {
        return a.toString() == b.toString();
    }
    friend bool operator==(const TagReaderText &a, const QString &b) { return a.toString() == b; }
    friend bool operator==(const QString &a, const TagReaderText &b) { return a == b.toString(); }
    friend bool operator!=(const TagReaderText &a, const TagReaderText &b) { return !(a == b); }
    friend bool operator!=(const TagReaderText &a, const QString &b) { return !(a == b); }
    friend bool operator!=(const QString &a, const TagReaderText &b) { return !(a == b); }

private:
    friend class TagReader;

    // Positions below are positions in the text as read, gap left out.
    qsizetype indexOf(const QString &needle, qsizetype from);
    qsizetype indexOf(QChar c, qsizetype from);
    QString mid(qsizetype position, qsizetype n);
    void remove(qsizetype from, qsizetype to);
    void moveGap(qsizetype position);
    void closeGap() const;

    mutable QString m_text;
    mutable qsizetype m_gapStart = 0;
    mutable qsizetype m_gapEnd = 0;
    // Counts changes made from outside the reader, which end its memos.
    quint64 m_changes = 0;
};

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
