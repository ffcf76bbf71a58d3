#include "text/WildcardMatch.h"

#include <QList>

namespace {

enum class Kind { Literal, AnyOne, Digit, List, Star };

struct Range
{
    char16_t low;
    char16_t high;
};

struct Token
{
    Kind kind = Kind::Literal;
    QChar literal;
    bool negated = false;
    QList<Range> ranges;

    bool matches(QChar c) const
    {
        switch (kind) {
        case Kind::Literal:
            return c == literal;
        case Kind::AnyOne:
            return true;
        case Kind::Digit:
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        case Kind::List: {
            bool inList = false;
            for (const Range &r : ranges) {
                if (c.unicode() >= r.low && c.unicode() <= r.high) {
                    inList = true;
                    break;
                }
            }
            return inList != negated;
        }
        case Kind::Star:
            break;
        }
        return false;
    }
};

// Turns the pattern into tokens that each match one character, except Star.
// An empty list "[]" matches no character at all and is dropped.
QList<Token> compile(const QString &pattern)
{
    QList<Token> tokens;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        Token token;
        if (c == QLatin1Char('*')) {
            if (!tokens.isEmpty() && tokens.last().kind == Kind::Star)
                continue;
            token.kind = Kind::Star;
        } else if (c == QLatin1Char('?')) {
            token.kind = Kind::AnyOne;
        } else if (c == QLatin1Char('#')) {
            token.kind = Kind::Digit;
        } else if (c == QLatin1Char('[') && pattern.indexOf(QLatin1Char(']'), i + 1) >= 0) {
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            qsizetype j = i + 1;
            token.kind = Kind::List;
            if (j < close && pattern[j] == QLatin1Char('!')) {
                token.negated = true;
                ++j;
            }
            while (j < close) {
                const char16_t low = pattern[j].unicode();
                if (j + 2 < close && pattern[j + 1] == QLatin1Char('-')) {
                    // A reversed range ("z-a") holds no character.
                    token.ranges.append({ low, pattern[j + 2].unicode() });
                    j += 3;
                } else {
                    token.ranges.append({ low, low });
                    ++j;
                }
            }
            i = close;
            if (token.ranges.isEmpty() && !token.negated)
                continue;
        } else {
            token.literal = c;
        }
        tokens.append(token);
    }
    return tokens;
}

} // namespace

bool wildcardMatch(const QString &text, const QString &pattern)
{
    const QList<Token> tokens = compile(pattern);
    const qsizetype n = text.size();
    const qsizetype m = tokens.size();
    qsizetype t = 0;
    qsizetype p = 0;
    // After a star, the pattern position just past it and the text position
    // it was last tried from; every other token consumes exactly one
    // character, so only the latest star ever needs retrying.
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (t < n) {
        if (p < m && tokens[p].kind == Kind::Star) {
            starP = ++p;
            starT = t;
        } else if (p < m && tokens[p].matches(text[t])) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < m && tokens[p].kind == Kind::Star)
        ++p;
    return p == m;
}
