// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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
