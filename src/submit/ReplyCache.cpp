// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/ReplyCache.h"

#include <QList>

#include <cstring>
#include <iterator>
#include <vector>

namespace {

const QString kAttributes[] = { QStringLiteral("src"), QStringLiteral("href"),
    QStringLiteral("background"), QStringLiteral("action") };

const QString kJoiners[] = { QStringLiteral("=\""), QStringLiteral(" =\""), QStringLiteral("= \""),
    QStringLiteral(" = \""), QStringLiteral("='"), QStringLiteral(" ='"), QStringLiteral("= '"),
    QStringLiteral(" = '"), QStringLiteral("="), QStringLiteral(" ="), QStringLiteral("= "),
    QStringLiteral(" = ") };

constexpr int kJoinerCount = int(std::size(kJoiners));
static_assert(4 * kJoinerCount <= 64, "one bit for each attribute and joiner");

// Original text further than this from the attribute name that starts a
// piece is never part of any replacement: a pattern spans at most the name,
// a joiner and "!http://" (22 characters), and text inserted after a joiner
// ends in "/" followed by the original text.
constexpr qsizetype kHeadLength = 64;

// The text and the original page after it, read as one: whether a value is
// kept can depend on characters past the piece being worked on.
class TextAndRest
{
public:
    TextAndRest(const QString &text, QStringView rest)
        : m_text(text)
        , m_rest(rest)
    { }

    // The character at i, or a null one past the end.
    QChar at(qsizetype i) const
    {
        if (i < m_text.size())
            return m_text[i];
        i -= m_text.size();
        return i < m_rest.size() ? m_rest[i] : QChar();
    }

private:
    const QString &m_text;
    QStringView m_rest;
};

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A value that names its own scheme ("https:", "mailto:": a letter, then
// letters, digits, "+", "-" or ".", then ":") is a link elsewhere, which a
// host in front would break. Looks no further than the scheme's characters:
// the value after one joiner ends before the next joiner, so each character
// is looked at for a bounded number of values.
bool startsWithScheme(const TextAndRest &text, qsizetype at)
{
    if (!isAsciiLetter(text.at(at)))
        return false;
    for (qsizetype i = at + 1;; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(':'))
            return true;
        if (!isAsciiLetter(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            && c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return false;
    }
}

// As QString::replace (leftmost occurrences first, none overlapping), in one
// pass, leaving out the occurrences keep(position) is true for: QString::replace
// moves the rest of the text for each batch of occurrences, which grows with
// the square of a page made of them. scratch is reused from call to call, so
// a long piece does not take fresh memory for every pass.
template <typename Keep>
void replaceAll(
    QString &text, const QString &before, const QString &after, QString &scratch, Keep keep)
{
    std::vector<qsizetype> found;
    for (qsizetype at = text.indexOf(before); at >= 0;
         at = text.indexOf(before, at + before.size())) {
        if (!keep(at))
            found.push_back(at);
    }
    if (found.empty())
        return;
    const qsizetype size = text.size() + qsizetype(found.size()) * (after.size() - before.size());
    if (scratch.capacity() < size || scratch.isDetached() == false)
        scratch = QString(size, Qt::Uninitialized);
    else
        scratch.resize(size);
    QChar *to = scratch.data();
    const QChar *from = text.constData();
    qsizetype done = 0;
    const auto copy = [&to](const QChar *source, qsizetype n) {
        std::memcpy(
            static_cast<void *>(to), static_cast<const void *>(source), size_t(n) * sizeof(QChar));
        to += n;
    };
    for (const qsizetype at : found) {
        copy(from + done, at - done);
        copy(after.constData(), after.size());
        done = at + before.size();
    }
    copy(from + done, text.size() - done);
    text.swap(scratch);
}

void replaceAll(QString &text, const QString &before, const QString &after, QString &scratch)
{
    replaceAll(text, before, after, scratch, [](qsizetype) { return false; });
}

// The patterns of one attribute and joiner, and what they become for a host.
struct Pass
{
    QString p; // attribute + joiner
    QString absolute; // p + "http://"
    QString protectedAbsolute; // p + "!http://"
    QString rootRelative; // p + "/"
    QString rootRelativeRewritten; // p + "http://" + host + "/"
    QString letterPrefix; // p + "!http://" + host + "/"
};

// The replacement sequence, applied to small pieces of the page.
class Rewriter
{
public:
    explicit Rewriter(const QString &host)
    {
        for (int a = 0; a < 4; ++a) {
            for (const QString &joiner : kJoiners) {
                Pass pass;
                pass.p = kAttributes[a] + joiner;
                pass.absolute = pass.p + QStringLiteral("http://");
                pass.protectedAbsolute = pass.p + QStringLiteral("!http://");
                pass.rootRelative = pass.p + QLatin1Char('/');
                pass.rootRelativeRewritten = pass.absolute + host + QLatin1Char('/');
                pass.letterPrefix = pass.protectedAbsolute + host + QLatin1Char('/');
                m_passes[a].append(pass);
            }
            m_hostHoldsName = m_hostHoldsName || host.contains(kAttributes[a]);
        }
    }

    // rest is the original page after the piece.
    void rewrite(QString &piece, QStringView rest) const
    {
        // A long piece (a run of bare names) is looked through once for the
        // patterns it holds instead of once for each of the 48. Text a pass
        // puts in ends in "/" before original text and holds no attribute
        // name but the host's, so without one in the host no pass brings in
        // a pattern that was not there before.
        if (piece.size() > 4 * kHeadLength && !m_hostHoldsName) {
            const quint64 present = patternsIn(piece);
            for (int a = 0; a < 4; ++a) {
                for (int j = 0; j < m_passes[a].size(); ++j) {
                    if (present & (quint64(1) << (a * kJoinerCount + j)))
                        rewrite(piece, rest, m_passes[a][j]);
                }
            }
            return;
        }
        for (int a = 0; a < 4; ++a) {
            if (!piece.contains(kAttributes[a]))
                continue;
            for (const Pass &pass : m_passes[a]) {
                if (piece.contains(pass.p))
                    rewrite(piece, rest, pass);
            }
        }
    }

private:
    // A pattern that is not in the piece cannot appear through its own pass,
    // so looking for it first changes nothing but the time taken.
    // Values that name a scheme or start with "//" are links elsewhere and
    // stay as they are.
    void rewrite(QString &piece, QStringView rest, const Pass &pass) const
    {
        const qsizetype valueOffset = pass.p.size();
        const auto keepScheme = [&](qsizetype at) {
            return startsWithScheme(TextAndRest(piece, rest), at + valueOffset);
        };
        const auto keepNetworkPath = [&](qsizetype at) {
            return TextAndRest(piece, rest).at(at + valueOffset + 1) == QLatin1Char('/');
        };
        replaceAll(piece, pass.absolute, pass.protectedAbsolute, m_scratch);
        quint64 letters = lettersAfter(piece, pass.p);
        for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
            for (const QChar c : { QChar(letter).toUpper(), QChar(letter) }) {
                if (!(letters & letterBit(c)))
                    continue;
                replaceAll(piece, pass.p + c, pass.letterPrefix + c, m_scratch, keepScheme);
                letters = lettersAfter(piece, pass.p);
            }
        }
        replaceAll(piece, pass.protectedAbsolute, pass.absolute, m_scratch);
        replaceAll(
            piece, pass.rootRelative, pass.rootRelativeRewritten, m_scratch, keepNetworkPath);
    }

    // One bit for each attribute and joiner whose pattern occurs in piece.
    static quint64 patternsIn(const QString &piece)
    {
        quint64 present = 0;
        const qsizetype n = piece.size();
        for (qsizetype i = 0; i < n; ++i) {
            for (int a = 0; a < 4; ++a) {
                const QString &name = kAttributes[a];
                if (piece[i] != name[0] || QStringView(piece).mid(i, name.size()) != name)
                    continue;
                const QStringView rest = QStringView(piece).mid(i + name.size());
                for (int j = 0; j < kJoinerCount; ++j) {
                    if (rest.startsWith(kJoiners[j]))
                        present |= quint64(1) << (a * kJoinerCount + j);
                }
            }
        }
        return present;
    }

    // One bit for each ASCII letter, "A" to "z".
    static quint64 letterBit(QChar c) { return quint64(1) << (c.unicode() - u'A'); }

    // The ASCII letters that follow an occurrence of p in the piece.
    static quint64 lettersAfter(const QString &piece, const QString &p)
    {
        quint64 letters = 0;
        for (qsizetype i = piece.indexOf(p); i >= 0; i = piece.indexOf(p, i + 1)) {
            if (i + p.size() < piece.size()) {
                const char16_t c = piece[i + p.size()].unicode();
                if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
                    letters |= letterBit(QChar(c));
            }
        }
        return letters;
    }

    QList<Pass> m_passes[4];
    bool m_hostHoldsName = false;
    mutable QString m_scratch;
};

struct Occurrence
{
    qsizetype position;
    int attribute;
};

// Every place an attribute name starts. The names cannot overlap one another,
// so one scan finds them all.
QList<Occurrence> attributeNames(const QString &text)
{
    QList<Occurrence> found;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        int attribute = -1;
        switch (text[i].unicode()) {
        case u's':
            attribute = 0;
            break;
        case u'h':
            attribute = 1;
            break;
        case u'b':
            attribute = 2;
            break;
        case u'a':
            attribute = 3;
            break;
        default:
            continue;
        }
        const QString &name = kAttributes[attribute];
        if (QStringView(text).mid(i, name.size()) == name) {
            found.append({ i, attribute });
            i += name.size() - 1;
        }
    }
    return found;
}

// A piece that is exactly a name and a joiner: its pattern can run on into
// the next piece ("src=" then "src=..." matches "src=s"), so the two are
// worked on together.
bool isBare(const QString &text, const Occurrence &occurrence, qsizetype end)
{
    const qsizetype start = occurrence.position + kAttributes[occurrence.attribute].size();
    const QStringView rest = QStringView(text).mid(start, end - start);
    for (const QString &joiner : kJoiners) {
        if (rest == joiner)
            return true;
    }
    return false;
}

} // namespace

QString rewriteLinks(const QString &text, const QString &host)
{
    // Every replacement starts at an attribute name and only reaches a few
    // characters past it, so the page is cut at each name and the sequence
    // is run on the start of each piece alone; the rest is copied.
    const QList<Occurrence> names = attributeNames(text);
    const Rewriter rewriter(host);
    QString out;
    out.reserve(text.size() + text.size() / 8);
    out += QStringView(text).left(names.isEmpty() ? text.size() : names.first().position);
    for (qsizetype k = 0; k < names.size(); ++k) {
        const qsizetype groupStart = names[k].position;
        auto pieceEnd = [&](qsizetype i) {
            return i + 1 < names.size() ? names[i + 1].position : text.size();
        };
        while (k + 1 < names.size() && isBare(text, names[k], pieceEnd(k)))
            ++k;
        const qsizetype end = pieceEnd(k);
        const qsizetype headEnd = qMin(end, names[k].position + kHeadLength);
        QString head = text.mid(groupStart, headEnd - groupStart);
        rewriter.rewrite(head, QStringView(text).mid(headEnd));
        out += head;
        out += QStringView(text).mid(headEnd, end - headEnd);
    }
    QString scratch;
    replaceAll(out, QStringLiteral("<a "), QStringLiteral("<a target=_blank "), scratch);
    replaceAll(out, QStringLiteral("<A "), QStringLiteral("<A target=_blank "), scratch);
    return out;
}

QString cacheFileName(const QString &host)
{
    QString name = host;
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    bool onlyDots = true;
    for (const QChar c : name)
        onlyDots = onlyDots && c == QLatin1Char('.');
    if (onlyDots)
        name.prepend(QLatin1Char('_'));
    return name;
}
