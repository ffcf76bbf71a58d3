// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/TagReader.h"

#include <QtTest>

// Checks a reader that pulls the values of tagged elements out of its public text buffer. Reading
// a value leaves the buffer alone, while taking one also cuts the element out, so repeated takes
// walk the text from element to element. The tests first pin down in a table which element counts
// as found, then walk short, long and random texts and compare the values and what is left in the
// buffer. Several of them change the buffer between calls, because a result must follow from the
// current text and not from what an earlier call saw.
class tst_TagReader : public QObject
{
    Q_OBJECT

private slots:
    void value_buffer_returnsValueAndLeavesBuffer_data();
    void value_buffer_returnsValueAndLeavesBuffer();
    void takeValue_repeated_walksElementsInOrder();
    void takeValue_missingClosingTag_removesToEnd();
    void takeValue_attributeForm_removesWholeElement();
    void takeValue_nothingFound_leavesBuffer();
    void takeValue_attributeElements_walksAll();
    void takeValue_cutJoinsPlainTag_findsIt();
    void value_bufferChangedBetweenCalls_seesNewPlainTag();
    void value_path_readsNestedValue();
    void takeValue_path_removesLevelOneElement();
    void takeValue_closingTagsWithBlank_walksAll();
    void takeValue_longTextBeforeElements_walksAll();
    void takeValue_bufferUsedMidWalk_seesCurrentText();
    void takeValue_randomWalks_agreeWithFreshReader();
    void takeValue_hostileWalks_finish();
};

namespace {

// What a reader that remembers nothing finds: the oracle for one that does.
QString freshTake(QString &text, const QString &path)
{
    // A new reader for each call has no earlier walk to draw on, and writing the cut buffer back
    // to text lets the next call go on from there.
    TagReader fresh;
    fresh.buffer = text;
    const QString value = fresh.takeValue(path);
    text = fresh.buffer;
    return value;
}

} // namespace

void tst_TagReader::value_buffer_returnsValueAndLeavesBuffer_data()
{
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("expected");

    const QString none;
    QTest::newRow("plain") << "<name>abc</name>"
                           << "name" << none << "abc";
    QTest::newRow("case-sensitive") << "<Title>A</Title>"
                                    << "title" << none << "";
    QTest::newRow("attributes") << "<title type='x'>A</title>"
                                << "title" << none << "A";
    QTest::newRow("plain wins over earlier attributes")
        << "<title type='x'>A</title><title>B</title>"
        << "title" << none << "B";
    QTest::newRow("empty element") << "<name></name>"
                                   << "name" << none << "";
    // The value ends at the first closing tag, so the inner opening tag stays in it and the last
    // closing tag is ignored.
    QTest::newRow("no nesting") << "<sub><sub>x</sub></sub>"
                                << "sub" << none << "<sub>x";
    QTest::newRow("missing closing tag") << "<name>abc"
                                         << "name" << none << "abc";
    QTest::newRow("entities kept") << "<name>A &amp; B</name>"
                                   << "name" << none << "A &amp; B";
    QTest::newRow("line breaks and blanks kept") << "<name> a\r\nb </name>"
                                                 << "name" << none << " a\r\nb ";
    QTest::newRow("first of several") << "<name>1</name><name>2</name>"
                                      << "name" << none << "1";
    QTest::newRow("closing tag in value ends it") << "<name>A</name>B</name>"
                                                  << "name" << none << "A";
    QTest::newRow("closing tag with attributes") << "<a>x</a  >y"
                                                 << "a" << none << "x";
    QTest::newRow("attribute tag without >") << "<title type='x' A"
                                             << "title" << none << "";
    // The first closing bracket ends the opening tag, even inside quotes. Here it belongs to the
    // quoted closing tag, so the value starts with the quote after it and runs to the second
    // closing tag.
    QTest::newRow("attribute holding closing tag") << "<t a='</t>'>v</t>"
                                                   << "t" << none << "'>v";
    QTest::newRow("prefix of a longer name") << "<names>x</names>"
                                             << "name" << none << "";
    QTest::newRow("not found") << "abc"
                               << "name" << none << "";
    QTest::newRow("empty buffer") << ""
                                  << "name" << none << "";
    QTest::newRow("empty name") << "<>x</>"
                                << "" << none << "";
    // The identifier stands in braces right after the opening tag. It selects the element, here
    // the second, and is not part of the value.
    QTest::newRow("identifier") << "<v>{j}1</v><v>{k}2</v>"
                                << "v"
                                << "k"
                                << "2";
    // No value starts with {k}, so the element with attributes is used. Its value still loses
    // three characters, the length of {k}, though they are abc here: abcdef gives def.
    QTest::newRow("identifier missing, attribute fallback") << "<v a='1'>abcdef</v>"
                                                            << "v"
                                                            << "k"
                                                            << "def";
    QTest::newRow("identifier in attribute form only") << "<v a>{k}</v>"
                                                       << "v"
                                                       << "k"
                                                       << "";
    QTest::newRow("path") << "<script><name>N</name></script>"
                          << "script\\name" << none << "N";
    // The identifier picks among the level-one elements: {b} selects the second s, and n is then
    // read inside it.
    QTest::newRow("path with identifier on level one") << "<s>{a}<n>1</n></s><s>{b}<n>2</n></s>"
                                                       << "s\\n"
                                                       << "b"
                                                       << "2";
    // A leading, doubled or trailing backslash makes an empty level, and an empty level finds
    // nothing instead of being skipped.
    QTest::newRow("path leading backslash") << "<a><b>x</b></a>"
                                            << "\\a" << none << "";
    QTest::newRow("path doubled backslash") << "<a><b>x</b></a>"
                                            << "a\\\\b" << none << "";
    QTest::newRow("path trailing backslash") << "<a><b>x</b></a>"
                                             << "a\\" << none << "";
    QTest::newRow("path missing inner") << "<a><b>x</b></a>"
                                        << "a\\c" << none << "";
}

void tst_TagReader::value_buffer_returnsValueAndLeavesBuffer()
{
    QFETCH(QString, buffer);
    QFETCH(QString, path);
    QFETCH(QString, identifier);
    QFETCH(QString, expected);

    TagReader reader;
    reader.buffer = buffer;
    QCOMPARE(reader.value(path, identifier), expected);
    QCOMPARE(reader.buffer, buffer);
}

void tst_TagReader::takeValue_repeated_walksElementsInOrder()
{
    TagReader reader;
    reader.buffer = QStringLiteral("a<sub>1</sub>b<sub>2</sub>c");
    QCOMPARE(reader.takeValue(QStringLiteral("sub")), QStringLiteral("1"));
    QCOMPARE(reader.buffer, QStringLiteral("ab<sub>2</sub>c"));
    QCOMPARE(reader.takeValue(QStringLiteral("sub")), QStringLiteral("2"));
    QCOMPARE(reader.buffer, QStringLiteral("abc"));
    QCOMPARE(reader.takeValue(QStringLiteral("sub")), QString());
    QCOMPARE(reader.buffer, QStringLiteral("abc"));
}

// An element that is never closed counts as reaching to the end of the text, so the take removes
// everything from its opening tag on.
void tst_TagReader::takeValue_missingClosingTag_removesToEnd()
{
    TagReader reader;
    reader.buffer = QStringLiteral("x<name>abc");
    QCOMPARE(reader.takeValue(QStringLiteral("name")), QStringLiteral("abc"));
    QCOMPARE(reader.buffer, QStringLiteral("x"));
}

void tst_TagReader::takeValue_attributeForm_removesWholeElement()
{
    TagReader reader;
    reader.buffer = QStringLiteral("1<t a='b'>v</t c>2<t>w</t>3");
    // The plain form is taken first, then the attribute form.
    QCOMPARE(reader.takeValue(QStringLiteral("t")), QStringLiteral("w"));
    QCOMPARE(reader.buffer, QStringLiteral("1<t a='b'>v</t c>23"));
    QCOMPARE(reader.takeValue(QStringLiteral("t")), QStringLiteral("v"));
    QCOMPARE(reader.buffer, QStringLiteral("123"));
}

void tst_TagReader::takeValue_nothingFound_leavesBuffer()
{
    TagReader reader;
    // The opening tag never ends, so there is no element. Unlike a missing closing tag, this must
    // not cut to the end of the buffer.
    reader.buffer = QStringLiteral("<title type='x' A");
    QCOMPARE(reader.takeValue(QStringLiteral("title")), QString());
    QCOMPARE(reader.buffer, QStringLiteral("<title type='x' A"));
}

void tst_TagReader::takeValue_attributeElements_walksAll()
{
    TagReader reader;
    for (int i = 0; i < 50; ++i)
        reader.buffer += QStringLiteral("<sub n='%1'>%1</sub>,").arg(i);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(reader.takeValue(QStringLiteral("sub")), QString::number(i));
    QCOMPARE(reader.takeValue(QStringLiteral("sub")), QString());
    QCOMPARE(reader.buffer, QString(50, QLatin1Char(',')));
}

void tst_TagReader::takeValue_cutJoinsPlainTag_findsIt()
{
    TagReader reader;
    // There is no plain sub tag at first. Cutting the element with the attribute joins the pieces
    // su and b around it into one, and that new tag starts before the place of the cut, so knowing
    // that no plain tag was there must not outlive the take.
    reader.buffer = QStringLiteral("<su<sub a>x</sub>b>y</sub>");
    QCOMPARE(reader.takeValue(QStringLiteral("sub")), QStringLiteral("x"));
    QCOMPARE(reader.buffer, QStringLiteral("<sub>y</sub>"));
    QCOMPARE(reader.takeValue(QStringLiteral("sub")), QStringLiteral("y"));
}

void tst_TagReader::value_bufferChangedBetweenCalls_seesNewPlainTag()
{
    TagReader reader;
    reader.buffer = QStringLiteral("<sub a>1</sub>");
    QCOMPARE(reader.value(QStringLiteral("sub")), QStringLiteral("1"));
    // The first call found no plain tag. The appended one must now win over the attribute form, so
    // that finding may not be kept once the buffer changes.
    reader.buffer += QStringLiteral("<sub>2</sub>");
    QCOMPARE(reader.value(QStringLiteral("sub")), QStringLiteral("2"));
    reader.buffer = QStringLiteral("<sub a>3</sub>x");
    QCOMPARE(reader.takeValue(QStringLiteral("sub")), QStringLiteral("3"));
    reader.buffer.replace(0, 0, QStringLiteral("<sub>4</sub>"));
    QCOMPARE(reader.value(QStringLiteral("sub")), QStringLiteral("4"));
}

void tst_TagReader::value_path_readsNestedValue()
{
    TagReader reader;
    reader.buffer = QStringLiteral("<rss><channel><title>T</title><item><title>I</title></item>"
                                   "</channel></rss>");
    QCOMPARE(reader.value(QStringLiteral("rss\\channel\\title")), QStringLiteral("T"));
    // The first level need not be the outermost element: channel is found although rss encloses
    // it.
    QCOMPARE(reader.value(QStringLiteral("channel\\item\\title")), QStringLiteral("I"));
}

// The value comes from the inner element, but the cut is made at level one, so the rest of that
// element goes too.
void tst_TagReader::takeValue_path_removesLevelOneElement()
{
    TagReader reader;
    reader.buffer = QStringLiteral("<script><name>N</name></script>");
    QCOMPARE(reader.takeValue(QStringLiteral("script\\name")), QStringLiteral("N"));
    QCOMPARE(reader.buffer, QString());

    reader.buffer = QStringLiteral("a<s><n>1</n></s>b<s><n>2</n></s>");
    QCOMPARE(reader.takeValue(QStringLiteral("s\\n")), QStringLiteral("1"));
    QCOMPARE(reader.buffer, QStringLiteral("ab<s><n>2</n></s>"));
}

void tst_TagReader::takeValue_closingTagsWithBlank_walksAll()
{
    TagReader reader;
    reader.buffer = QStringLiteral("<script>");
    // The blank before the bracket means that a search for the exact closing tag finds nothing;
    // the wider search must succeed for each of the 200 elements.
    for (int i = 0; i < 200; ++i)
        reader.buffer += QStringLiteral("<sub><name>%1</name></sub >\n").arg(i);
    reader.buffer += QStringLiteral("</script>");
    for (int i = 0; i < 200; ++i)
        QCOMPARE(reader.takeValue(QStringLiteral("sub")), QStringLiteral("<name>%1</name>").arg(i));
    QCOMPARE(reader.takeValue(QStringLiteral("sub")), QString());
    QCOMPARE(reader.buffer,
        QStringLiteral("<script>") + QString(200, QLatin1Char('\n')) + QStringLiteral("</script>"));
}

void tst_TagReader::takeValue_longTextBeforeElements_walksAll()
{
    const QString prefix(10000, QLatin1Char('x'));
    TagReader reader;
    reader.buffer = prefix;
    // The attribute element of each pair stands first in the text but is taken last. After the 100
    // plain takes the walk has to go back to the first one, right after the prefix.
    for (int i = 0; i < 100; ++i)
        reader.buffer += QStringLiteral("<sub a='%1'>%1</sub> <sub>p%1</sub>").arg(i);
    // Every plain element first, then the attribute forms.
    for (int i = 0; i < 100; ++i)
        QCOMPARE(reader.takeValue(QStringLiteral("sub")), QStringLiteral("p%1").arg(i));
    for (int i = 0; i < 100; ++i)
        QCOMPARE(reader.takeValue(QStringLiteral("sub")), QString::number(i));
    QCOMPARE(reader.takeValue(QStringLiteral("sub")), QString());
    QCOMPARE(reader.buffer, prefix + QString(100, QLatin1Char(' ')));
}

void tst_TagReader::takeValue_bufferUsedMidWalk_seesCurrentText()
{
    TagReader reader;
    reader.buffer = QStringLiteral("a<s>1</s >b<s>2</s >c<s>3</s >d");
    QCOMPARE(reader.takeValue(QStringLiteral("s")), QStringLiteral("1"));
    const QString seen = reader.buffer;
    QCOMPARE(seen, QStringLiteral("ab<s>2</s >c<s>3</s >d"));
    QVERIFY(reader.buffer == seen);
    QCOMPARE(reader.buffer.size(), seen.size());

    // A copy sees the text as it is now and walks on by itself.
    TagReader copy = reader;
    QCOMPARE(copy.takeValue(QStringLiteral("s")), QStringLiteral("2"));
    QCOMPARE(copy.buffer, QStringLiteral("abc<s>3</s >d"));
    QCOMPARE(reader.buffer, QStringLiteral("ab<s>2</s >c<s>3</s >d"));

    // Changes from outside are seen by the next step.
    QCOMPARE(reader.takeValue(QStringLiteral("s")), QStringLiteral("2"));
    // The text is now abc, the element 3 and d. Replacing the a with a new element puts it at the
    // front, so the next take gives 0 before 3.
    reader.buffer.replace(0, 1, QStringLiteral("<s>0</s>"));
    QCOMPARE(reader.takeValue(QStringLiteral("s")), QStringLiteral("0"));
    reader.buffer += QStringLiteral("<s>4</s >");
    QCOMPARE(reader.takeValue(QStringLiteral("s")), QStringLiteral("3"));
    QCOMPARE(reader.takeValue(QStringLiteral("s")), QStringLiteral("4"));
    QCOMPARE(reader.buffer, QStringLiteral("bcd"));
    QVERIFY(!reader.buffer.isEmpty());
}

void tst_TagReader::takeValue_randomWalks_agreeWithFreshReader()
{
    // Whole tags are mixed with fragments such as su and b, which can join into a tag at once or
    // only after a cut between them.
    const QStringList pieces { "<sub>", "</sub>", "</sub >", "<sub a>", "</sub", "<su", "b>", ">",
        "x", " ", "<n>", "</n>", "<sub>{k}", "<", "/" };
    const QStringList paths { "sub", "n", "sub\\n" };
    // A fixed seed gives the same texts and steps in each run, so a failure can be repeated.
    QRandomGenerator random(1612);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int i = random.bounded(40); i > 0; --i)
            text += pieces[random.bounded(int(pieces.size()))];
        TagReader reader;
        reader.buffer = text;
        for (int step = 0; step < 30; ++step) {
            // Two draws in three take sub at once and the rest pick from the list, so sub comes up
            // in about 7 of 9 steps: mostly one walk, with switches of path in between.
            const QString path = random.bounded(3) ? QStringLiteral("sub")
                                                   : paths[random.bounded(int(paths.size()))];
            // This also cuts the element from text, which is then the buffer the remembering
            // reader should hold after its own take.
            const QString expected = freshTake(text, path);
            QCOMPARE(reader.takeValue(path), expected);
            // The buffer is touched from outside in only about one step in eight; in between, the
            // reader runs on its own memory of the walk.
            if (random.bounded(8) == 0) {
                QCOMPARE(reader.buffer, text);
                const QString more = pieces[random.bounded(int(pieces.size()))];
                reader.buffer += more;
                text += more;
            }
        }
        QCOMPARE(reader.buffer, text);
    }
}

void tst_TagReader::takeValue_hostileWalks_finish()
{
    // Megabytes of elements closed with a blank, then after a long text
    // without any: a walk that searched or moved the whole text at each
    // step would not finish in the test's time.
    const QString element = QStringLiteral("<sub><name>V</name></sub >\n");
    QString text;
    // Each element has 27 characters and the loop stops once 4194304 are reached, so the text
    // holds 155345 whole elements and the division below leaves no rest.
    while (text.size() < (4 << 20))
        text += element;
    const int count = int(text.size() / element.size());
    for (const QString &prefix : { QString(), QString(4 << 20, QLatin1Char('x')) }) {
        TagReader reader;
        reader.buffer = prefix + text;
        int walked = 0;
        // The value of each element here is not empty, so an empty result can only mean that none
        // is left.
        while (!reader.takeValue(QStringLiteral("sub")).isEmpty())
            ++walked;
        QCOMPARE(walked, count);
        QCOMPARE(reader.buffer.size(), prefix.size() + count);
    }
}

QTEST_GUILESS_MAIN(tst_TagReader)
#include "tst_tagreader.moc"
