#include "text/WildcardMatch.h"

#include <QtTest>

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
    }
    void wildcardMatch()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, expected);
        QCOMPARE(::wildcardMatch(text, pattern), expected);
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
