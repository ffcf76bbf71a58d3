// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/WildcardMatch.h"

#include <QList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

enum class Kind : quint8 { Literal, AnyOne, Digit, List, Star };

struct Range
{
    char16_t low;
    char16_t high;
};

// A list's ranges: sorted, disjoint and not touching, so one binary search
// decides.
struct List
{
    qsizetype first;
    qsizetype count;
    const Range *ranges;
};

struct Token
{
    Kind kind = Kind::Literal;
    bool negated = false;
    QChar literal;
    // A list's place in the compiled pattern's lists, which keeps tokens
    // small for patterns of millions of characters.
    quint32 list = 0;

    bool matches(QChar c, const List *lists) const
    {
        switch (kind) {
        case Kind::Literal:
            return c == literal;
        case Kind::AnyOne:
            return true;
        case Kind::Digit:
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        case Kind::List: {
            const char16_t u = c.unicode();
            const Range *ranges = lists[list].ranges;
            const Range *end = ranges + lists[list].count;
            const Range *after = std::upper_bound(
                ranges, end, u, [](char16_t value, const Range &r) { return value < r.low; });
            const bool inList = after != ranges && u <= (after - 1)->high;
            return inList != negated;
        }
        case Kind::Star:
            break;
        }
        return false;
    }
};

struct Compiled
{
    std::vector<Token> tokens;
    std::vector<Range> ranges;
    std::vector<List> lists;
};

// A reversed range ("z-a") holds no character; the rest are merged so a
// list of any length costs a binary search per character.
std::vector<Range> normalised(std::vector<Range> ranges)
{
    ranges.erase(
        std::remove_if(ranges.begin(), ranges.end(), [](const Range &r) { return r.low > r.high; }),
        ranges.end());
    std::sort(
        ranges.begin(), ranges.end(), [](const Range &a, const Range &b) { return a.low < b.low; });
    std::vector<Range> merged;
    for (const Range &r : ranges) {
        if (!merged.empty() && int(r.low) <= int(merged.back().high) + 1)
            merged.back().high = std::max(merged.back().high, r.high);
        else
            merged.push_back(r);
    }
    return merged;
}

// Turns the pattern into tokens that each match one character, except Star.
// An empty list "[]" matches no character at all and is dropped. The "]"
// that closes a list is remembered, so a run of unclosed "[" stays linear.
Compiled compile(const QString &pattern)
{
    Compiled compiled;
    std::vector<Token> &tokens = compiled.tokens;
    tokens.reserve(size_t(pattern.size()));
    const qsizetype n = pattern.size();
    qsizetype nextClose = 0; // the first "]" after i when it is > i; -1: none left
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('[') && nextClose >= 0 && nextClose <= i)
            nextClose = pattern.indexOf(QLatin1Char(']'), i + 1);
        Token token;
        if (c == QLatin1Char('*')) {
            if (!tokens.empty() && tokens.back().kind == Kind::Star)
                continue;
            token.kind = Kind::Star;
        } else if (c == QLatin1Char('?')) {
            token.kind = Kind::AnyOne;
        } else if (c == QLatin1Char('#')) {
            token.kind = Kind::Digit;
        } else if (c == QLatin1Char('[') && nextClose > i) {
            const qsizetype close = nextClose;
            qsizetype j = i + 1;
            token.kind = Kind::List;
            if (j < close && pattern[j] == QLatin1Char('!')) {
                token.negated = true;
                ++j;
            }
            std::vector<Range> ranges;
            while (j < close) {
                const char16_t low = pattern[j].unicode();
                if (j + 2 < close && pattern[j + 1] == QLatin1Char('-')) {
                    ranges.push_back({ low, pattern[j + 2].unicode() });
                    j += 3;
                } else {
                    ranges.push_back({ low, low });
                    ++j;
                }
            }
            i = close;
            if (ranges.empty() && !token.negated)
                continue;
            const std::vector<Range> merged = normalised(std::move(ranges));
            // One character written as a list is a literal, which the
            // search below handles in linear time.
            if (!token.negated && merged.size() == 1 && merged.front().low == merged.front().high) {
                token.kind = Kind::Literal;
                token.literal = QChar(merged.front().low);
            } else if (token.negated && merged.empty()) {
                token.kind = Kind::AnyOne;
            } else {
                token.list = quint32(compiled.lists.size());
                compiled.lists.push_back(
                    { qsizetype(compiled.ranges.size()), qsizetype(merged.size()), nullptr });
                compiled.ranges.insert(compiled.ranges.end(), merged.begin(), merged.end());
            }
        } else {
            token.literal = c;
        }
        tokens.push_back(token);
    }
    for (List &list : compiled.lists)
        list.ranges = compiled.ranges.data() + list.first;
    return compiled;
}

using TokenIt = std::vector<Token>::const_iterator;

struct Segment
{
    TokenIt begin;
    TokenIt end;
    const List *lists;
    qsizetype size() const { return end - begin; }
};

bool matchesAt(const QString &text, qsizetype at, const Segment &segment)
{
    const QChar *c = text.constData() + at;
    for (TokenIt t = segment.begin; t != segment.end; ++t, ++c) {
        if (!t->matches(*c, segment.lists))
            return false;
    }
    return true;
}

bool isLiteral(const Segment &segment)
{
    return std::all_of(
        segment.begin, segment.end, [](const Token &t) { return t.kind == Kind::Literal; });
}

// Leftmost start in [from, last] of a segment of literals: Knuth-Morris-Pratt,
// linear in the text searched and the segment.
qsizetype findLiteral(const QString &text, qsizetype from, qsizetype last, const Segment &segment)
{
    const qsizetype m = segment.size();
    std::vector<QChar> needle;
    needle.reserve(size_t(m));
    for (TokenIt t = segment.begin; t != segment.end; ++t)
        needle.push_back(t->literal);
    std::vector<qsizetype> border(size_t(m), 0);
    for (qsizetype i = 1, k = 0; i < m; ++i) {
        while (k > 0 && needle[i] != needle[k])
            k = border[k - 1];
        if (needle[i] == needle[k])
            ++k;
        border[i] = k;
    }
    const qsizetype end = last + m;
    for (qsizetype i = from, k = 0; i < end; ++i) {
        const QChar c = text[i];
        while (k > 0 && c != needle[k])
            k = border[k - 1];
        if (c == needle[k])
            ++k;
        if (k == m)
            return i - m + 1;
    }
    return -1;
}

// The tokens of one 64-token block as bit masks: which of them a character
// matches. Latin-1 characters are looked up directly, the others through the
// few places where the block's answer can change.
class BlockMasks
{
public:
    BlockMasks(TokenIt begin, TokenIt end, const List *lists)
        : m_begin(begin)
        , m_end(end)
        , m_lists(lists)
    {
        for (int c = 0; c < 256; ++c)
            m_latin[size_t(c)] = computed(char16_t(c));
        std::vector<int> starts { 256 };
        for (TokenIt t = begin; t != end; ++t) {
            if (t->kind == Kind::Literal) {
                starts.push_back(t->literal.unicode());
                starts.push_back(t->literal.unicode() + 1);
            }
            for (qsizetype r = 0; t->kind == Kind::List && r < lists[t->list].count; ++r) {
                const Range &range = lists[t->list].ranges[r];
                starts.push_back(range.low);
                starts.push_back(range.high + 1);
            }
        }
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        for (const int s : starts) {
            if (s < 256 || s > 0xffff)
                continue;
            m_starts.push_back(char16_t(s));
            m_masks.push_back(computed(char16_t(s)));
        }
    }

    quint64 mask(char16_t c) const
    {
        if (c < 256)
            return m_latin[c];
        // m_starts begins at 256, so c always has an interval.
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), c);
        return m_masks[size_t(after - m_starts.begin() - 1)];
    }

private:
    quint64 computed(char16_t c) const
    {
        quint64 bits = 0;
        int bit = 0;
        for (TokenIt t = m_begin; t != m_end; ++t, ++bit) {
            if (t->matches(QChar(c), m_lists))
                bits |= quint64(1) << bit;
        }
        return bits;
    }

    TokenIt m_begin;
    TokenIt m_end;
    const List *m_lists;
    std::array<quint64, 256> m_latin {};
    std::vector<char16_t> m_starts; // from 256 on, where the masks change
    std::vector<quint64> m_masks;
};

// Leftmost start in [from, last] of a segment holding "?", "#" or lists:
// bit-parallel, one pass over the text searched with one machine word per 64
// tokens of the segment, and only the words a partial match has reached.
qsizetype findClass(const QString &text, qsizetype from, qsizetype last, const Segment &segment)
{
    const qsizetype m = segment.size();
    const qsizetype words = (m + 63) / 64;
    std::vector<BlockMasks> blocks;
    blocks.reserve(size_t(words));
    for (qsizetype w = 0; w < words; ++w)
        blocks.emplace_back(
            segment.begin + w * 64, segment.begin + std::min(m, (w + 1) * 64), segment.lists);
    std::vector<quint64> state(size_t(words), 0);
    const qsizetype topWord = (m - 1) / 64;
    const quint64 topBit = quint64(1) << ((m - 1) % 64);
    qsizetype active = 0; // words at and past this are all zero
    const qsizetype end = last + m;
    for (qsizetype i = from; i < end; ++i) {
        const char16_t c = text[i].unicode();
        const qsizetype reach = std::min(words, active + 1);
        quint64 carry = 1;
        active = 0;
        for (qsizetype w = 0; w < reach; ++w) {
            const quint64 old = state[size_t(w)];
            const quint64 next = ((old << 1) | carry) & blocks[size_t(w)].mask(c);
            carry = old >> 63;
            state[size_t(w)] = next;
            if (next)
                active = w + 1;
        }
        if (state[size_t(topWord)] & topBit)
            return i - m + 1;
    }
    return -1;
}

qsizetype findSegment(const QString &text, qsizetype from, qsizetype last, const Segment &segment)
{
    if (segment.size() == 0)
        return from <= last ? from : -1;
    if (from > last)
        return -1;
    return isLiteral(segment) ? findLiteral(text, from, last, segment)
                              : findClass(text, from, last, segment);
}

} // namespace

// Every token but "*" takes exactly one character, so the parts between
// stars have fixed lengths: the first is tied to the start, the last to the
// end, and taking the leftmost place for each part in between leaves the most
// room for the rest. Each part is searched once, left to right.
bool wildcardMatch(const QString &text, const QString &pattern)
{
    const Compiled compiled = compile(pattern);
    const std::vector<Token> &tokens = compiled.tokens;
    const qsizetype n = text.size();

    std::vector<Segment> segments;
    TokenIt start = tokens.begin();
    for (TokenIt t = tokens.begin(); t != tokens.end(); ++t) {
        if (t->kind == Kind::Star) {
            segments.push_back({ start, t, compiled.lists.data() });
            start = t + 1;
        }
    }
    segments.push_back({ start, tokens.end(), compiled.lists.data() });

    if (segments.size() == 1)
        return segments.front().size() == n && matchesAt(text, 0, segments.front());

    const Segment &first = segments.front();
    const Segment &lastSegment = segments.back();
    if (first.size() + lastSegment.size() > n)
        return false;
    if (!matchesAt(text, 0, first) || !matchesAt(text, n - lastSegment.size(), lastSegment))
        return false;

    qsizetype position = first.size();
    const qsizetype limit = n - lastSegment.size(); // the middle parts end by here
    for (size_t s = 1; s + 1 < segments.size(); ++s) {
        const Segment &segment = segments[s];
        const qsizetype found = findSegment(text, position, limit - segment.size(), segment);
        if (found < 0)
            return false;
        position = found + segment.size();
    }
    return true;
}
