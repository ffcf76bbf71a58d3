// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/FieldValidation.h"

#include <QtTest>

namespace {
// The patterns the wizard's pages check their fields with.
const QStringList kEmailPattern { QStringLiteral("*@*.*") };
// The two are alternatives: a text passes when it fits either one, as the "secure scheme" row does
// although it fails the first.
const QStringList kWebPattern { QStringLiteral("http://*.*"), QStringLiteral("https://*.*") };
} // namespace

// The functions under test only take and return strings, so the cases need no window. Lines of
// problems travel with a leading "\r\n" each, which fieldProblemMessage relies on when it puts its
// heading in front.
class tst_fieldvalidation : public QObject
{
    Q_OBJECT
private slots:
    void fieldProblems_fieldPattern_invalidLineWhenTextDoesNotMatch_data();
    void fieldProblems_fieldPattern_invalidLineWhenTextDoesNotMatch();
    void fieldProblems_longTextAgainstPattern_finishes();
    void fieldProblems_checks_emptyOrInvalidLineInOrder();
    void fieldProblemMessage_problems_blankLineAfterHeading();
    void labelName_label_textBeforeFirstColon_data();
    void labelName_label_textBeforeFirstColon();
};

void tst_fieldvalidation::fieldProblems_fieldPattern_invalidLineWhenTextDoesNotMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pattern");
    QTest::addColumn<bool>("passes");
    QTest::newRow("plain address") << "me@example.com" << kEmailPattern << true;
    // Each * may stand for nothing, so "@." is the shortest text that fits *@*.*.
    QTest::newRow("just @.") << "@." << kEmailPattern << true;
    QTest::newRow("no at sign") << "me.example.com" << kEmailPattern << false;
    // The dot in "me.name" does not count, because the pattern wants one after the @.
    QTest::newRow("no dot after at") << "me.name@example" << kEmailPattern << false;
    QTest::newRow("blank mail") << " " << kEmailPattern << false;
    QTest::newRow("web") << "http://example.com/feed.rss" << kWebPattern << true;
    QTest::newRow("web minimal") << "http://." << kWebPattern << true;
    // Letters are compared with their case, so a scheme in capitals fits neither pattern.
    QTest::newRow("capital scheme") << "HTTP://example.com/feed" << kWebPattern << false;
    QTest::newRow("secure scheme") << "https://example.com/feed" << kWebPattern << true;
    QTest::newRow("capital secure scheme") << "HTTPS://example.com/feed" << kWebPattern << false;
    QTest::newRow("secure without dot") << "https://localhost/feed" << kWebPattern << false;
    QTest::newRow("other scheme") << "ftp://example.com/feed" << kWebPattern << false;
    QTest::newRow("no scheme") << "example.com/feed" << kWebPattern << false;
    QTest::newRow("web without dot") << "http://localhost/feed" << kWebPattern << false;
    // The pattern has to fit from the first character on; a match further into the text is not
    // enough.
    QTest::newRow("leading blank") << " http://a.b" << kWebPattern << false;
    QTest::newRow("blank web") << " " << kWebPattern << false;
    // Characters that are wildcards in a pattern are plain text in a field.
    QTest::newRow("field with wildcard characters") << "http://[a].*?#" << kWebPattern << true;
    // Without a pattern, any text that is not empty passes; empty text is still a problem, as
    // check E below shows.
    QTest::newRow("no pattern: any text") << "anything" << QStringList() << true;
}

void tst_fieldvalidation::fieldProblems_fieldPattern_invalidLineWhenTextDoesNotMatch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pattern);
    QFETCH(bool, passes);
    // The second member is the line for an empty field and the last one the line for a text that
    // does not fit. No row here has an empty text, so only the last can appear.
    const FieldCheck check { text, QStringLiteral("- Field"), pattern,
        QStringLiteral("- Field is invalid") };
    QCOMPARE(
        fieldProblems({ check }), passes ? QString() : QStringLiteral("\r\n- Field is invalid"));
}

void tst_fieldvalidation::fieldProblems_longTextAgainstPattern_finishes()
{
    // A pasted megabyte of text must not stall the page.
    const QString text = QStringLiteral("http://") + QString(200000, QLatin1Char('a'));
    // The scheme fits and 200,000 letters without a dot follow, so the answer "no" needs the whole
    // text. A matcher that tried every split again and again would show here.
    const FieldCheck failing { text, QStringLiteral("- A"), kWebPattern,
        QStringLiteral("- A is invalid") };
    QCOMPARE(fieldProblems({ failing }), QStringLiteral("\r\n- A is invalid"));
    // The same text with its only dot near the end, so the match is found late but must be found.
    const FieldCheck passing { text + QStringLiteral(".b"), QStringLiteral("- A"), kWebPattern,
        QStringLiteral("- A is invalid") };
    QCOMPARE(fieldProblems({ passing }), QString());
}

void tst_fieldvalidation::fieldProblems_checks_emptyOrInvalidLineInOrder()
{
    // A is empty and gives its plain line, B has text that does not fit, C fits and gives none. D
    // holds one blank and has no pattern, so it counts as filled in, while E is empty and is
    // reported even without a pattern.
    const QVector<FieldCheck> checks = {
        { QString(), QStringLiteral("- A"), kWebPattern, QStringLiteral("- A is invalid") },
        { QStringLiteral("x"), QStringLiteral("- B"), kWebPattern,
            QStringLiteral("- B is invalid") },
        { QStringLiteral("http://a.b"), QStringLiteral("- C"), kWebPattern,
            QStringLiteral("- C is invalid") },
        { QStringLiteral(" "), QStringLiteral("- D"), {}, QString() },
        { QString(), QStringLiteral("- E"), {}, QString() },
    };
    // Lines keep the order of the checks, and each brings its line break in front, so the result
    // does not end in one.
    QCOMPARE(fieldProblems(checks), QStringLiteral("\r\n- A\r\n- B is invalid\r\n- E"));
    QCOMPARE(fieldProblems({}), QString());
}

void tst_fieldvalidation::fieldProblemMessage_problems_blankLineAfterHeading()
{
    // The break that leads the first problem line, after the one that ends the heading, makes the
    // blank line between them.
    QCOMPARE(fieldProblemMessage(QStringLiteral("\r\n- E-Mail Address\r\n- Feed Location")),
        QStringLiteral("The following fields need to be filled in:\r\n\r\n- E-Mail "
                       "Address\r\n- Feed Location"));
}

void tst_fieldvalidation::labelName_label_textBeforeFirstColon_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::newRow("rpc") << "RPC Location:"
                         << "RPC Location";
    QTest::newRow("form") << "Form Location:"
                          << "Form Location";
    QTest::newRow("two colons") << "A:B:"
                                << "A";
    // A label without a colon is its own name, whole.
    QTest::newRow("no colon") << "Location"
                              << "Location";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_fieldvalidation::labelName_label_textBeforeFirstColon()
{
    QFETCH(QString, label);
    QFETCH(QString, name);
    QCOMPARE(labelName(label), name);
}

QTEST_GUILESS_MAIN(tst_fieldvalidation)
#include "tst_fieldvalidation.moc"
