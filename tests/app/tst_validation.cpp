/*
 * Tests the text rules for form fields, labels, the submission adjective and the command line with
 * plain strings and no window. Most tests come in pairs: a _data slot fills a table, and the slot
 * of the same name fetches one row by column name and compares a single result. The pattern speed,
 * problem list and message tests build their input in place. No state passes from one test to
 * another, so rows can be added or reordered freely.
 */
#include "app/CommandLine.h"
#include "app/Validation.h"
#include "app/modAdjective.h"

#include <QtTest>

class tst_validation : public QObject
{
    Q_OBJECT
private slots:
    void matchesStarPattern_rows_matchWholeTextCaseSensitively_data();
    void matchesStarPattern_rows_matchWholeTextCaseSensitively();
    void matchesStarPattern_longTextWithManyStars_finishes();
    void problemText_checks_emptyOrInvalidLineInOrder();
    void problemMessage_problems_blankLineAfterHeading();
    void labelName_label_textBeforeFirstColon_data();
    void labelName_label_textBeforeFirstColon();
    void getAdjective_mode_manuallyOnlyForManual_data();
    void getAdjective_mode_manuallyOnlyForManual();
    void commandLine_arguments_joinedAndDebugExact_data();
    void commandLine_arguments_joinedAndDebugExact();
};

void tst_validation::matchesStarPattern_rows_matchWholeTextCaseSensitively_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    // Reads as an at sign with a dot somewhere after it. Each star may stand for nothing, which is
    // why the bare "@." passes, while "me.name@example" fails because its only dot comes before
    // the at sign.
    const QString mail = QStringLiteral("*@*.*");
    // The scheme is literal text at the start of the pattern, so capitals, https or a leading
    // blank fail, and at least one dot must follow the two slashes.
    const QString web = QStringLiteral("http://*.*");
    QTest::newRow("plain address") << "me@example.com" << mail << true;
    QTest::newRow("just @.") << "@." << mail << true;
    QTest::newRow("no at sign") << "me.example.com" << mail << false;
    QTest::newRow("no dot after at") << "me.name@example" << mail << false;
    QTest::newRow("blank") << " " << mail << false;
    QTest::newRow("empty text") << "" << mail << false;
    QTest::newRow("web") << "http://example.com/feed.rss" << web << true;
    QTest::newRow("web minimal") << "http://." << web << true;
    QTest::newRow("capital scheme") << "HTTP://example.com/feed" << web << false;
    QTest::newRow("secure scheme") << "https://example.com/feed" << web << false;
    QTest::newRow("other scheme") << "ftp://example.com/feed" << web << false;
    QTest::newRow("no scheme") << "example.com/feed" << web << false;
    QTest::newRow("web without dot") << "http://localhost/feed" << web << false;
    QTest::newRow("leading blank") << " http://a.b" << web << false;
    QTest::newRow("only stars") << "anything"
                                << "**" << true;
    // A pattern without stars has to equal the text, so the empty pattern takes the empty text and
    // nothing else.
    QTest::newRow("empty pattern, empty text") << ""
                                               << "" << true;
    QTest::newRow("empty pattern") << "a"
                                   << "" << false;
    // The matcher must be ready to try again: "ab" fits at the start, but then "c" meets "d", and
    // only letting the star take "abc" makes the rest fit.
    QTest::newRow("literal tail") << "abcabd"
                                  << "*abd" << true;
    // With this row and the next, a question mark stands for itself and not for any one character.
    QTest::newRow("question mark literal") << "a?b"
                                           << "a?b" << true;
    QTest::newRow("question mark not wildcard") << "axb"
                                                << "a?b" << false;
}

void tst_validation::matchesStarPattern_rows_matchWholeTextCaseSensitively()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(MatchesStarPattern(text, pattern), matches);
}

// The first text has no "b", so a matcher that tries every way to share 20000 letters among the
// stars would practically never return. Nothing measures the time: such a matcher shows as a run
// that does not end.
void tst_validation::matchesStarPattern_longTextWithManyStars_finishes()
{
    const QString text = QString(20000, QLatin1Char('a'));
    QVERIFY(!MatchesStarPattern(text, QStringLiteral("*a*a*a*a*a*a*b")));
    QVERIFY(MatchesStarPattern(text + QLatin1Char('b'), QStringLiteral("*a*a*a*a*a*a*b")));
}

void tst_validation::problemText_checks_emptyOrInvalidLineInOrder()
{
    const QString web = QStringLiteral("http://*.*");
    // Each check holds the value, the line for an empty value, the pattern and the line for a
    // value that misses the pattern. A is empty and gives its first line, B misses the pattern and
    // gives its second, C fits and gives none. D is a blank, which is not empty and has no pattern
    // to miss; E is empty without a pattern and is still reported.
    const QVector<FieldCheck> checks = {
        { QString(), QStringLiteral("- A"), web, QStringLiteral("- A is invalid") },
        { QStringLiteral("x"), QStringLiteral("- B"), web, QStringLiteral("- B is invalid") },
        { QStringLiteral("http://a.b"), QStringLiteral("- C"), web,
            QStringLiteral("- C is invalid") },
        { QStringLiteral(" "), QStringLiteral("- D"), QString(), QString() },
        { QString(), QStringLiteral("- E"), QString(), QString() },
    };
    QCOMPARE(ProblemText(checks), QStringLiteral("\r\n- A\r\n- B is invalid\r\n- E"));
    // No checks give an empty text, without even a line break.
    QCOMPARE(ProblemText({}), QString());
}

void tst_validation::problemMessage_problems_blankLineAfterHeading()
{
    // The problem text already begins with a line break; the second one after the heading is what
    // makes the blank line.
    QCOMPARE(ProblemMessage(QStringLiteral("\r\n- E-Mail Address\r\n- Feed Location")),
        QStringLiteral("The following fields need to be filled in:\r\n\r\n- E-Mail "
                       "Address\r\n- Feed Location"));
}

void tst_validation::labelName_label_textBeforeFirstColon_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::newRow("rpc") << "RPC Location:"
                         << "RPC Location";
    QTest::newRow("form") << "Form Location:"
                          << "Form Location";
    // The cut is at the first colon, so the second colon goes with everything after it.
    QTest::newRow("two colons") << "A:B:"
                                << "A";
    // Without a colon the whole label is the name.
    QTest::newRow("no colon") << "Location"
                              << "Location";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_validation::labelName_label_textBeforeFirstColon()
{
    QFETCH(QString, label);
    QFETCH(QString, name);
    QCOMPARE(LabelName(label), name);
}

// Only the exact lower-case word gives "manually"; an empty or differently written mode counts as
// automatic.
void tst_validation::getAdjective_mode_manuallyOnlyForManual_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("adjective");
    QTest::newRow("manual") << "manual"
                            << "manually";
    QTest::newRow("automatic") << "automatic"
                               << "automatically";
    QTest::newRow("empty") << ""
                           << "automatically";
    QTest::newRow("capitals") << "Manual"
                              << "automatically";
}

void tst_validation::getAdjective_mode_manuallyOnlyForManual()
{
    QFETCH(QString, mode);
    QFETCH(QString, adjective);
    QCOMPARE(GetAdjective(mode), adjective);
}

// The first argument is the program's own name and is left out; the others are joined with single
// blanks. Debug holds only when the joined text is exactly "/debug", so a further argument turns
// it off: "/debug x" is false.
void tst_validation::commandLine_arguments_joinedAndDebugExact_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("debug");
    QTest::newRow("none") << QStringList { "quillmere" } << "" << false;
    QTest::newRow("debug") << QStringList { "quillmere", "/debug" } << "/debug" << true;
    QTest::newRow("capitals") << QStringList { "quillmere", "/DEBUG" } << "/DEBUG" << false;
    QTest::newRow("extra argument")
        << QStringList { "quillmere", "/debug", "x" } << "/debug x" << false;
    QTest::newRow("dash") << QStringList { "quillmere", "-debug" } << "-debug" << false;
    // An empty list has no program name to leave out and must still give an empty text.
    QTest::newRow("no program name") << QStringList {} << "" << false;
}

void tst_validation::commandLine_arguments_joinedAndDebugExact()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, text);
    QFETCH(bool, debug);
    QCOMPARE(CommandLine::text(arguments), text);
    // Takes the row's text, which the line before has just shown equal to the joined arguments.
    QCOMPARE(CommandLine::isDebug(text), debug);
}

QTEST_GUILESS_MAIN(tst_validation)
#include "tst_validation.moc"
