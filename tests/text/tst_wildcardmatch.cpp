// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/WildcardMatch.h"

#include <QtTest>

#include <functional>

namespace {

// Whether pattern[from] (one token, not "*") takes c; next is set past it.
bool tokenTakes(const QString &pattern, qsizetype from, QChar c, qsizetype &next)
{
    const QChar p = pattern[from];
    next = from + 1;
    if (p == QLatin1Char('?'))
        return true;
    if (p == QLatin1Char('#'))
        return c.isDigit() && c.unicode() < 128;
    const qsizetype close = pattern.indexOf(QLatin1Char(']'), from + 1);
    if (p != QLatin1Char('[') || close < 0)
        return c == p;
    next = close + 1;
    qsizetype j = from + 1;
    const bool negated = j < close && pattern[j] == QLatin1Char('!');
    if (negated)
        ++j;
    bool in = false;
    while (j < close) {
        if (j + 2 < close && pattern[j + 1] == QLatin1Char('-')) {
            in = in || (c >= pattern[j] && c <= pattern[j + 2]);
            j += 3;
        } else {
            in = in || c == pattern[j];
            ++j;
        }
    }
    return in != negated;
}

// match[i][k]: the first i characters of text against the pattern from k on.
bool tableMatch(const QString &text, const QString &pattern)
{
    const qsizetype n = text.size();
    const qsizetype m = pattern.size();
    QList<QList<bool>> memo(n + 1, QList<bool>(m + 1, false));
    QList<QList<bool>> known(n + 1, QList<bool>(m + 1, false));
    std::function<bool(qsizetype, qsizetype)> from = [&](qsizetype t, qsizetype p) -> bool {
        if (known[t][p])
            return memo[t][p];
        bool result = false;
        if (p == m) {
            result = t == n;
        } else if (pattern[p] == QLatin1Char('*')) {
            result = from(t, p + 1) || (t < n && from(t + 1, p));
        } else if (pattern[p] == QLatin1Char('[') && p + 1 < m
            && pattern[p + 1] == QLatin1Char(']')) {
            result = from(t, p + 2); // "[]" is dropped
        } else if (t < n) {
            qsizetype next = 0;
            result = tokenTakes(pattern, p, text[t], next) && from(t + 1, next);
        }
        known[t][p] = true;
        memo[t][p] = result;
        return result;
    };
    return from(0, 0);
}

} // namespace

class tst_WildcardMatch : public QObject
{
    Q_OBJECT
private slots:
    void wildcardMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("expected");
        QTest::newRow("exact") << "abc"
                               << "abc" << true;
        QTest::newRow("whole text only") << "abcd"
                                         << "abc" << false;
        QTest::newRow("case sensitive") << "ABC"
                                        << "abc" << false;
        QTest::newRow("empty both") << ""
                                    << "" << true;
        QTest::newRow("star empty text") << ""
                                         << "*" << true;
        QTest::newRow("star none") << "ab"
                                   << "a*b" << true;
        QTest::newRow("star run") << "a--b"
                                  << "a*b" << true;
        QTest::newRow("contains") << "a fail b"
                                  << "*fail*" << true;
        QTest::newRow("contains missing") << "a Fail b"
                                          << "*fail*" << false;
        QTest::newRow("star backtrack") << "aaab"
                                        << "*ab" << true;
        QTest::newRow("two stars") << "xaybz"
                                   << "*a*b*" << true;
        QTest::newRow("two stars wrong order") << "xbyaz"
                                               << "*a*b*" << false;
        QTest::newRow("star at end must be reached") << "abc"
                                                     << "*c*d" << false;
        QTest::newRow("question one") << "abc"
                                      << "a?c" << true;
        QTest::newRow("question not zero") << "ac"
                                           << "a?c" << false;
        QTest::newRow("hash digit") << "a7c"
                                    << "a#c" << true;
        QTest::newRow("hash letter") << "abc"
                                     << "a#c" << false;
        QTest::newRow("list") << "b"
                              << "[abc]" << true;
        QTest::newRow("list miss") << "d"
                                   << "[abc]" << false;
        QTest::newRow("range") << "m"
                               << "[a-z]" << true;
        QTest::newRow("range miss") << "M"
                                    << "[a-z]" << false;
        QTest::newRow("ranges and chars") << "5"
                                          << "[a-z0-9_]" << true;
        QTest::newRow("negated") << "d"
                                 << "[!abc]" << true;
        QTest::newRow("negated miss") << "a"
                                      << "[!abc]" << false;
        QTest::newRow("negated range") << "Q"
                                       << "[!a-z]" << true;
        QTest::newRow("status 4xx") << "404"
                                    << "4??" << true;
        QTest::newRow("status not 4xx") << "4040"
                                        << "4??" << false;
        QTest::newRow("wildcard chars literal in list") << "*"
                                                        << "[*]" << true;
        QTest::newRow("question literal in list") << "x"
                                                  << "[?]" << false;
        QTest::newRow("dash at list end literal") << "-"
                                                  << "[a-]" << true;
        QTest::newRow("dash at list start literal") << "-"
                                                    << "[-a]" << true;
        QTest::newRow("reversed range matches nothing") << "m"
                                                        << "[z-a]" << false;
        QTest::newRow("unclosed bracket literal") << "a[b"
                                                  << "a[b" << true;
        QTest::newRow("unclosed bracket with star") << "x[abc"
                                                    << "*[a*" << true;
        QTest::newRow("unclosed bracket not a list") << "ab"
                                                     << "a[b" << false;
        QTest::newRow("closing bracket alone literal") << "a]"
                                                       << "a]" << true;
        QTest::newRow("empty list matches nothing") << "ab"
                                                    << "a[]b" << true;
        QTest::newRow("negated empty list one char") << "axb"
                                                     << "a[!]b" << true;
        QTest::newRow("non latin") << "caf\u00e9"
                                   << "caf[\u00e0-\u00ff]" << true;
        QTest::newRow("run of unclosed brackets") << "x[[[y"
                                                  << "x[[[y" << true;
        QTest::newRow("unclosed brackets then list") << "[[b"
                                                     << "[[[ab]" << false;
        QTest::newRow("brackets before one list") << "["
                                                  << "[[[]" << true;
        QTest::newRow("one character list is that character") << "xay"
                                                              << "*[a]*" << true;
        QTest::newRow("one character list misses") << "xby"
                                                   << "*[a]*" << false;
        QTest::newRow("overlapping ranges") << "k"
                                            << "[a-mf-z]" << true;
        QTest::newRow("touching ranges") << "n"
                                         << "[a-mn-z]" << true;
        QTest::newRow("negated overlapping ranges") << "k"
                                                    << "[!a-mf-z]" << false;
        QTest::newRow("list above latin") << "\u4e2d"
                                          << "[\u4e00-\u9fff]" << true;
        QTest::newRow("list above latin misses") << "\u3042"
                                                 << "[\u4e00-\u9fff]" << false;
        QTest::newRow("class part between stars") << "ab12cd"
                                                  << "*b#?c*" << true;
        QTest::newRow("class part needs its leftmost place") << "a1xa2yb"
                                                             << "*a#y*b" << true;
        QTest::newRow("parts may not overlap") << "aba"
                                               << "*aba*aba*" << false;
        QTest::newRow("middle part before the last") << "xabyab"
                                                     << "x*ab*ab" << true;
        QTest::newRow("middle part eaten by the last") << "xab"
                                                       << "x*ab*ab" << false;
        QTest::newRow("first and last may not overlap") << "aba"
                                                        << "ab*ba" << false;
        QTest::newRow("literal part with repeats") << "aabaabaaab"
                                                   << "*aaab" << true;
    }
    void wildcardMatch()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, expected);
        QCOMPARE(::wildcardMatch(text, pattern), expected);
    }

    // Small texts and patterns against a plain table of which prefixes match
    // which: every shape of pattern the rows above miss.
    void wildcardMatch_randomCases_agreeWithTable()
    {
        QRandomGenerator random(20261216);
        const QString patternChars = QStringLiteral("ab1*?#[]!-");
        const QString textChars = QStringLiteral("ab1-[]");
        for (int round = 0; round < 20000; ++round) {
            QString pattern;
            for (int i = random.bounded(9); i > 0; --i)
                pattern += patternChars[random.bounded(int(patternChars.size()))];
            QString text;
            for (int i = random.bounded(12); i > 0; --i)
                text += textChars[random.bounded(int(textChars.size()))];
            if (::wildcardMatch(text, pattern) != tableMatch(text, pattern))
                QFAIL(qPrintable(QStringLiteral("text \"%1\" pattern \"%2\"").arg(text, pattern)));
        }
    }

    void wildcardMatch_hostilePatterns_finish()
    {
        // Megabytes of "[" and long parts between stars against a large reply:
        // a quadratic compile or search would not finish in the test's time.
        const QString brackets(1 << 20, QLatin1Char('['));
        QVERIFY(::wildcardMatch(brackets, brackets));
        QVERIFY(!::wildcardMatch(brackets, QLatin1Char('*') + brackets + QStringLiteral("x*")));
        const QString reply(4 << 20, QLatin1Char('a'));
        QVERIFY(!::wildcardMatch(
            reply, QStringLiteral("*") + QString(1000, QLatin1Char('a')) + QStringLiteral("b*")));
        QVERIFY(!::wildcardMatch(
            reply, QStringLiteral("*a") + QString(1000, QLatin1Char('?')) + QStringLiteral("b*")));
        QVERIFY(::wildcardMatch(reply,
            QStringLiteral("*[a-c]") + QString(1000, QLatin1Char('?')) + QStringLiteral("*")));
    }

    void wildcardMatch_megabyteReply_finishes()
    {
        // Quadratic or exponential matching would not finish in the test's time.
        const QString reply = QString(1 << 20, QLatin1Char('a')) + QStringLiteral("fail");
        QVERIFY(::wildcardMatch(reply, QStringLiteral("*fail*")));
        QVERIFY(!::wildcardMatch(reply, QStringLiteral("*faix*")));
        QVERIFY(
            !::wildcardMatch(QString(1 << 16, QLatin1Char('a')), QStringLiteral("*a*a*a*a*a*a*b")));
    }
};

QTEST_GUILESS_MAIN(tst_WildcardMatch)
#include "tst_wildcardmatch.moc"
