// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/TagReader.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

// A clean stretch that runs to the end of buffer, whatever its length.
constexpr qsizetype kToEnd = std::numeric_limits<qsizetype>::max();

// At most this many needles are remembered: a script is read for a handful
// of tag names.
constexpr qsizetype kMemoCount = 8;

} // namespace

QString TagReader::extractElement(
    const QString &tag, bool removeFound, qsizetype &position, const QString &identifier)
{
    // An empty tag name names nothing.
    if (tag.isEmpty())
        return {};

    const QString ident
        = identifier.isEmpty() ? QString() : QLatin1Char('{') + identifier + QLatin1Char('}');
    const QString plain = QLatin1Char('<') + tag + QLatin1Char('>');

    qsizetype open = search(plain + ident, position);
    qsizetype openEnd = -1;
    if (open >= 0) {
        openEnd = open + plain.size();
    } else {
        open = search(QLatin1Char('<') + tag + QLatin1Char(' '), position);
        if (open < 0)
            return {};
        const qsizetype gt = buffer.indexOf(QLatin1Char('>'), open + tag.size() + 2);
        // An opening tag that never ends is treated as no element at all.
        if (gt < 0)
            return {};
        openEnd = gt + 1;
    }

    // The closing tag is looked for after the opening tag, so an attribute
    // that holds a closing tag cannot give a negative value.
    const QString closePrefix = QStringLiteral("</") + tag;
    qsizetype close = search(closePrefix + QLatin1Char('>'), openEnd);
    qsizetype closeEnd = -1;
    if (close >= 0) {
        closeEnd = close + closePrefix.size() + 1;
    } else {
        close = search(closePrefix + QLatin1Char(' '), openEnd);
        if (close >= 0) {
            const qsizetype gt = buffer.indexOf(QLatin1Char('>'), close + closePrefix.size() + 1);
            closeEnd = gt >= 0 ? gt + 1 : buffer.size();
        }
    }
    if (close < 0) {
        close = buffer.size();
        closeEnd = buffer.size();
    }

    QString value = buffer.mid(openEnd, close - openEnd);
    if (removeFound)
        cut(open, closeEnd);
    if (!ident.isEmpty())
        value.remove(0, ident.size());
    position = closeEnd;
    return value;
}

qsizetype TagReader::search(const QString &needle, qsizetype from)
{
    if (buffer.m_changes != m_memosAt)
        m_memos.clear();
    auto memo = std::find_if(
        m_memos.begin(), m_memos.end(), [&](const Memo &m) { return m.needle == needle; });
    if (memo == m_memos.end()) {
        if (m_memos.size() >= kMemoCount)
            m_memos.removeFirst();
        m_memos.append(Memo { needle, 0, 0 });
        memo = m_memos.end() - 1;
    }

    const bool inClean = memo->clean <= from && from < memo->cleanEnd;
    const qsizetype start = inClean ? memo->cleanEnd : from;
    const qsizetype found = start > buffer.size() ? -1 : buffer.indexOf(needle, start);

    const qsizetype end = found < 0 ? kToEnd : found;
    if (memo->clean <= from && from <= memo->cleanEnd) {
        memo->cleanEnd = qMax(memo->cleanEnd, end);
    } else {
        memo->clean = from;
        memo->cleanEnd = end;
    }
    m_memosAt = buffer.m_changes;
    return found;
}

void TagReader::cut(qsizetype from, qsizetype to)
{
    const bool memosHold = buffer.m_changes == m_memosAt;
    buffer.remove(from, to);
    if (!memosHold) {
        m_memos.clear();
        return;
    }

    // Text before the cut keeps its places and text after it moves down;
    // only a needle running across the join of the two can be new.
    const qsizetype removed = to - from;
    for (Memo &m : m_memos) {
        const qsizetype len = m.needle.size();
        const qsizetype joinStart = qMax<qsizetype>(0, from - len + 1);
        const bool left = m.clean < qMin(m.cleanEnd, from - len + 1);
        const bool leftReachesJoin = left && m.cleanEnd >= from - len + 1;
        const bool right = m.cleanEnd > to && m.cleanEnd > m.clean;
        const bool rightReachesJoin = right && m.clean <= to;
        const qsizetype rightStart = qMax(m.clean, to) - removed;
        const qsizetype rightEnd = m.cleanEnd == kToEnd ? kToEnd : m.cleanEnd - removed;
        bool joinClean = false;
        if (leftReachesJoin || rightReachesJoin) {
            joinClean = joinStart == from
                || !buffer.mid(joinStart, from - joinStart + len - 1).contains(m.needle);
        }
        if (leftReachesJoin && joinClean && rightReachesJoin) {
            m.cleanEnd = rightEnd;
        } else if (leftReachesJoin && joinClean) {
            m.cleanEnd = from;
        } else if (rightReachesJoin && joinClean) {
            m.clean = joinStart;
            m.cleanEnd = rightEnd;
        } else if (right) {
            m.clean = rightStart;
            m.cleanEnd = rightEnd;
        } else if (left) {
            m.cleanEnd = qMin(m.cleanEnd, from - len + 1);
        } else {
            m.clean = 0;
            m.cleanEnd = 0;
        }
    }
    m_memosAt = buffer.m_changes;
}

QString TagReader::value(const QString &path, const QString &identifier)
{
    // Most tags a script is asked for are not in it: one plain search for
    // the opening's start settles those, without the needles, memos and the
    // second search for an opening with attributes that find() goes through.
    if (!path.isEmpty() && !path.contains(QLatin1Char('\\'))
        && buffer.indexOf(QLatin1Char('<') + path, 0) < 0)
        return {};
    return find(path, false, identifier);
}

QString TagReader::takeValue(const QString &path)
{
    return find(path, true, QString());
}

QString TagReader::find(const QString &path, bool removeFound, const QString &identifier)
{
    qsizetype position = 0;
    if (!path.contains(QLatin1Char('\\')))
        return extractElement(path, removeFound, position, identifier);

    const QStringList names = path.split(QLatin1Char('\\'));
    TagReader level;
    level.buffer = buffer;
    QString found = level.extractElement(names.first(), removeFound, position, identifier);
    buffer = level.buffer;
    for (qsizetype i = 1; i < names.size(); ++i) {
        if (found.isEmpty())
            return {};
        TagReader inner;
        inner.buffer = found;
        position = 0;
        found = inner.extractElement(names.at(i), removeFound, position, QString());
    }
    return found;
}
