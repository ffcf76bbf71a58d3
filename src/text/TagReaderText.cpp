// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/TagReaderText.h"

#include <cstring>

TagReaderText::TagReaderText(const TagReaderText &other)
    : m_text(other.toString())
{ }

TagReaderText &TagReaderText::operator=(const TagReaderText &other)
{
    if (this != &other) {
        m_text = other.toString();
        m_gapStart = m_gapEnd = 0;
    }
    ++m_changes;
    return *this;
}

TagReaderText &TagReaderText::operator=(const QString &text)
{
    m_text = text;
    m_gapStart = m_gapEnd = 0;
    ++m_changes;
    return *this;
}

TagReaderText &TagReaderText::operator+=(const QString &text)
{
    closeGap();
    m_text += text;
    ++m_changes;
    return *this;
}

TagReaderText &TagReaderText::replace(qsizetype position, qsizetype n, const QString &after)
{
    closeGap();
    m_text.replace(position, n, after);
    ++m_changes;
    return *this;
}

const QString &TagReaderText::toString() const
{
    closeGap();
    return m_text;
}

void TagReaderText::closeGap() const
{
    if (m_gapEnd > m_gapStart)
        m_text.remove(m_gapStart, m_gapEnd - m_gapStart);
    m_gapStart = m_gapEnd = 0;
}

// Moves the gap so it starts at position, carrying the text between its old
// and its new place across it.
void TagReaderText::moveGap(qsizetype position)
{
    const qsizetype gap = m_gapEnd - m_gapStart;
    if (gap == 0 || position == m_gapStart)
        return;
    QChar *data = m_text.data();
    if (position < m_gapStart) {
        const qsizetype n = m_gapStart - position;
        std::memmove(static_cast<void *>(data + m_gapEnd - n),
            static_cast<const void *>(data + position), size_t(n) * sizeof(QChar));
    } else {
        const qsizetype n = position - m_gapStart;
        std::memmove(static_cast<void *>(data + m_gapStart),
            static_cast<const void *>(data + m_gapEnd), size_t(n) * sizeof(QChar));
    }
    m_gapStart = position;
    m_gapEnd = position + gap;
}

qsizetype TagReaderText::indexOf(const QString &needle, qsizetype from)
{
    if (from > size())
        return -1;
    if (from < m_gapStart)
        moveGap(from);
    const qsizetype gap = m_gapEnd - m_gapStart;
    const qsizetype at = m_text.indexOf(needle, from + gap);
    return at < 0 ? -1 : at - gap;
}

qsizetype TagReaderText::indexOf(QChar c, qsizetype from)
{
    if (from > size())
        return -1;
    if (from < m_gapStart)
        moveGap(from);
    const qsizetype gap = m_gapEnd - m_gapStart;
    const qsizetype at = m_text.indexOf(c, from + gap);
    return at < 0 ? -1 : at - gap;
}

QString TagReaderText::mid(qsizetype position, qsizetype n)
{
    if (position < m_gapStart && position + n > m_gapStart)
        moveGap(position);
    const qsizetype gap = m_gapEnd - m_gapStart;
    return m_text.mid(position >= m_gapStart ? position + gap : position, n);
}

void TagReaderText::remove(qsizetype from, qsizetype to)
{
    if (to <= from)
        return;
    if (m_gapEnd == m_gapStart) {
        m_gapStart = m_gapEnd = from;
    } else {
        moveGap(from);
    }
    m_gapEnd += to - from;
}
