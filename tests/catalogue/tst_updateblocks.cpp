// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/UpdateFile.h"
#include "text/SingleByteCodec.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// The header ends in CR LF CR LF, which holds no two LFs in a row. A block directly after it
// therefore still needs its own separator.
const QString header = QStringLiteral("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n");

// Builds one block of an update: two LFs, three hash signs, the name, a comma, the announced size,
// an LF and the text. The size is a string, so rows can pass one that is wrong, empty or not a
// number.
QString block(const QString &name, const QString &size, const QString &text)
{
    return QStringLiteral("\n\n###") + name + QLatin1Char(',') + size + QLatin1Char('\n') + text;
}

// The script is 80 characters long plus its name, so script("A") has 81. Names of equal length
// give scripts of equal length, which the tests of changed content depend on.
QString script(const QString &name)
{
    return QStringLiteral("<script>\r\n    <name>") + name
        + QStringLiteral("</name>\r\n    <location>http://x/RPC2</location>\r\n</script>\r\n");
}

// Announces the size in characters. That equals the number of bytes in the file as long as the
// text fits the single-byte code, where one character is one byte.
QString sized(const QString &name, const QString &text)
{
    return block(name, QString::number(text.size()), text);
}

// A missing file and an empty one both give an empty array, so tests that care about the
// difference list the folder or ask QFile::exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder holding the scripts folder, so a test can see that nothing lands
// beside it.
class ScriptsRoot
{
public:
    // The constructor makes the folder, and a test that needs something else in its place has to
    // remove it first.
    ScriptsRoot() { QDir(m_dir.path()).mkpath(QStringLiteral("scripts")); }
    QString path() const { return m_dir.path(); }
    QString scripts() const { return m_dir.path() + QStringLiteral("/scripts"); }
    void writeScript(const QString &name, const QByteArray &bytes) const
    {
        QFile file(scripts() + QLatin1Char('/') + name);
        // A short write counts as a failure too. The run ends here rather than let a test compare
        // against a local file that is not what it asked for.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a script");
    }

private:
    // Takes the whole tree with it when the object is destroyed, which needs write permission on
    // the scripts folder if there are files in it.
    QTemporaryDir m_dir;
};

} // namespace

// The tests rise from parsing a reply to applying it to a folder, then to the message for the
// outcome, and end with a round trip from a folder through buildUpdateBody and back.
class tst_UpdateBlocks : public QObject
{
    Q_OBJECT

private slots:
    void parseUpdateBlocks_reply_givesWellFormedBlocks_data();
    void parseUpdateBlocks_reply_givesWellFormedBlocks();
    void parseUpdateBlocks_malformedAmongGood_skipsOnlyMalformed();
    void parseUpdateBlocks_hugeReplies_finish();
    void updateScripts_newScripts_writesAndCountsThem();
    void updateScripts_localScript_writtenOnlyWhenBytesDiffer_data();
    void updateScripts_localScript_writtenOnlyWhenBytesDiffer();
    void updateScripts_replyEndingInsideABlock_writesNothing_data();
    void updateScripts_replyEndingInsideABlock_writesNothing();
    void updateScripts_shortBlockFollowedByMore_skippedAndNamed_data();
    void updateScripts_shortBlockFollowedByMore_skippedAndNamed();
    void updateScripts_unwritableScript_notCountedAndReported_data();
    void updateScripts_unwritableScript_notCountedAndReported();
    void updateScripts_unsafeName_writesNothingOutside();
    void updateScripts_blocksPastTheBound_areNotWritten();
    void updateScripts_notAScriptName_skippedAndNamed_data();
    void updateScripts_notAScriptName_skippedAndNamed();
    void updateMessage_skippedAndLeftOut_givesText_data();
    void updateMessage_skippedAndLeftOut_givesText();
    void updateMessage_count_givesText_data();
    void updateMessage_count_givesText();
    void updateMessage_outcome_givesText_data();
    void updateMessage_outcome_givesText();
    void buildUpdateBody_folder_roundTripsThroughUpdate();
};

void tst_UpdateBlocks::parseUpdateBlocks_reply_givesWellFormedBlocks_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("texts");

    // This text is 31 characters long, so the rows that announce 31 give the exact size. Where
    // such a row yields nothing, the size is not the reason.
    const QString s = QStringLiteral("<script><name>A</name></script>");
    const QStringList none;
    // Only one LF stands directly before the hash signs, since the header's last two line ends
    // have a CR between them, so no separator is found.
    QTest::newRow("no separator") << header + "###a.xml,5\n" + s << none << none;
    QTest::newRow("body starting with ### only") << header + "###a.xml,5\n" + s << none << none;
    // The one extra LF joins the last LF of the header to form the separator, so the first block
    // may borrow a line end from the header.
    QTest::newRow("body starting with LF ###")
        << header + "\n###a.xml,31\n" + s << QStringList { "a.xml" } << QStringList { s };
    // The second text never closes its script element, and the parser does not mind: an opening
    // tag is enough.
    QTest::newRow("two blocks") << header + sized("a.xml", s) + sized("b.xml", "<script>B")
                                << QStringList { "a.xml", "b.xml" }
                                << QStringList { s, "<script>B" };
    // What follows the second comma is ignored, and so is the text before the opening tag. The
    // size counts from that tag: counted from "junk ", 31 characters would lose the last five of
    // the script.
    QTest::newRow("size after comma, more fields")
        << header + block("a.xml", "31,extra", "junk " + s) << QStringList { "a.xml" }
        << QStringList { s };
    QTest::newRow("size with CR") << header + block("a.xml", "31\r", s) << QStringList { "a.xml" }
                                  << QStringList { s };
    // Eight characters are just the opening tag. Text beyond the announced size is cut off, and
    // the block still counts.
    QTest::newRow("size smaller cuts")
        << header + block("a.xml", "8", s) << QStringList { "a.xml" } << QStringList { "<script>" };
    // The parser keeps a block that is shorter than announced. Deciding what to do with it is left
    // to updateScripts.
    QTest::newRow("size larger keeps all")
        << header + block("a.xml", "500", s) << QStringList { "a.xml" } << QStringList { s };
    // This size does not fit 32 bits but is a valid 64-bit number, so it is accepted like other
    // sizes that are too large.
    QTest::newRow("huge size keeps all") << header + block("a.xml", "99999999999", s)
                                         << QStringList { "a.xml" } << QStringList { s };
    // The text ends before a second opening tag, so a block gives at most one script, whatever
    // size it announces.
    QTest::newRow("two <script>") << header + block("a.xml", "500", "<script>1<script>2")
                                  << QStringList { "a.xml" } << QStringList { "<script>1" };
    QTest::newRow("size 0") << header + block("a.xml", "0", s) << none << none;
    QTest::newRow("size -1") << header + block("a.xml", "-1", s) << none << none;
    QTest::newRow("size abc") << header + block("a.xml", "abc", s) << none << none;
    QTest::newRow("size empty") << header + block("a.xml", "", s) << none << none;
    // Too large even for 64 bits, so it does not convert to a number and the block is dropped like
    // one with letters for a size.
    QTest::newRow("size overflowing")
        << header + block("a.xml", "99999999999999999999999", s) << none << none;
    QTest::newRow("no comma") << header + "\n\n###a.xml\n" + s << none << none;
    QTest::newRow("no <script>") << header + block("a.xml", "5", "hello") << none << none;
    QTest::newRow("empty name") << header + block("", "31", s) << none << none;
    // Backslashes are refused on every platform, also where they would be ordinary characters in a
    // file name.
    QTest::newRow("backslash path") << header + block("..\\evil.xml", "31", s) << none << none;
    QTest::newRow("drive path") << header + block("C:\\x.xml", "31", s) << none << none;
    QTest::newRow("slash path") << header + block("../x.xml", "31", s) << none << none;
    QTest::newRow("dot dot") << header + block("..", "31", s) << none << none;
    QTest::newRow("dot") << header + block(".", "31", s) << none << none;
    QTest::newRow("nul in name") << header + block(QString("a") + QChar(0) + "b", "31", s) << none
                                 << none;
    QTest::newRow("empty reply") << QString() << none << none;
    // A separator with nothing after it must not make the parser read past the end of the reply.
    QTest::newRow("separator at end") << header + "\n\n###" << none << none;
}

void tst_UpdateBlocks::parseUpdateBlocks_reply_givesWellFormedBlocks()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, names);
    QFETCH(QStringList, texts);

    const QVector<UpdateBlock> blocks = parseUpdateBlocks(reply);
    // Collecting both fields into lists lets one comparison each cover the number, the order and
    // the content of the blocks.
    QStringList gotNames;
    QStringList gotTexts;
    for (const UpdateBlock &b : blocks) {
        gotNames << b.fileName;
        gotTexts << b.text;
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotTexts, texts);
}

void tst_UpdateBlocks::parseUpdateBlocks_malformedAmongGood_skipsOnlyMalformed()
{
    // The three bad blocks have a size that is no number, a name with a path, and a text without a
    // script. Each stands between good ones, so losing the place after a bad block would also lose
    // the good block that follows.
    const QString reply = header + sized("a.xml", script("A")) + block("bad.xml", "x", script("X"))
        + block("..\\evil.xml", "10", script("E")) + sized("b.xml", script("B"))
        + block("nos.xml", "4", "none") + sized("c.xml", script("C"));
    const QVector<UpdateBlock> blocks = parseUpdateBlocks(reply);
    QCOMPARE(blocks.size(), 3);
    QCOMPARE(blocks.at(1).fileName, QStringLiteral("b.xml"));
    QCOMPARE(blocks.at(1).text, script("B"));
    // The block keeps the announced size beside the text. Comparing the two is what tells a short
    // block from a whole one.
    QCOMPARE(blocks.at(1).size, qint64(script("B").size()));
}

void tst_UpdateBlocks::parseUpdateBlocks_hugeReplies_finish()
{
    QString many = header;
    // That is twice the 5,000 scripts an update may hold. The parser returns them all, as the
    // bound belongs to updateScripts.
    for (int i = 0; i < 10000; ++i)
        many += sized(QStringLiteral("automatic_%1.xml").arg(i), script(QString::number(i)));
    QCOMPARE(parseUpdateBlocks(many).size(), 10000);

    // One 30 MB block and a reply of binary junk.
    const QString big = sized(QStringLiteral("big.xml"),
        QStringLiteral("<script>") + QString(30 * 1024 * 1024, QLatin1Char('x')));
    const QVector<UpdateBlock> one = parseUpdateBlocks(header + big);
    QCOMPARE(one.size(), 1);
    // The 8 is the length of the opening tag in front of the filler.
    QCOMPARE(one.first().text.size(), 30 * 1024 * 1024 + 8);

    QByteArray junk(4 * 1024 * 1024, Qt::Uninitialized);
    // A fixed seed makes the junk the same on every run, so a failure can be repeated. The
    // unsigned arithmetic wraps around by definition.
    quint32 state = 12345;
    for (char &c : junk) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    // Breaks up separators that chance may have put into the junk, so the blocks are meant to come
    // from the two separators added below.
    junk.replace("\n\n###", "\n\n##");
    const QString junkReply
        = SingleByteCodec::decode(junk + "\n\n###" + junk + "\n\n###x,3\n<script>");
    // Only the last block is well formed. It announces 3 characters, fewer than its opening tag
    // has, and is still counted.
    QCOMPARE(parseUpdateBlocks(junkReply).size(), 1);
}

void tst_UpdateBlocks::updateScripts_newScripts_writesAndCountsThem()
{
    ScriptsRoot folder;
    const QString reply = header + sized("automatic_a.xml", script("A"))
        + sized("automatic_b.xml", script("B")) + sized("manual_c.xml", script("C"));

    QCOMPARE(updateScripts(reply, folder.scripts()).writtenCount, 3);
    QCOMPARE(readAll(folder.scripts() + "/automatic_b.xml"), SingleByteCodec::encode(script("B")));
    // The same reply again finds the same bytes in place, so nothing is written and nothing
    // counted.
    QCOMPARE(updateScripts(reply, folder.scripts()).writtenCount, 0);

    // Edited local files are replaced, whatever their length.
    folder.writeScript("automatic_a.xml", "edited");
    QByteArray sameLength = SingleByteCodec::encode(script("C"));
    // Index 10 is the first space after the opening tag and its line end. The length stays the
    // same, so only a comparison of the content can notice the change.
    sameLength[10] = 'Z';
    folder.writeScript("manual_c.xml", sameLength);
    // Two and not three: automatic_b.xml was left alone and still matches its block.
    QCOMPARE(updateScripts(reply, folder.scripts()).writtenCount, 2);
    QCOMPARE(readAll(folder.scripts() + "/automatic_a.xml"), SingleByteCodec::encode(script("A")));
    QCOMPARE(readAll(folder.scripts() + "/manual_c.xml"), SingleByteCodec::encode(script("C")));

    // A file named twice gets its last block, once.
    const QString twice
        = header + sized("automatic_d.xml", script("D1")) + sized("automatic_d.xml", script("D2"));
    QCOMPARE(updateScripts(twice, folder.scripts()).writtenCount, 1);
    QCOMPARE(readAll(folder.scripts() + "/automatic_d.xml"), SingleByteCodec::encode(script("D2")));
    // Only the last block for a name is compared with the file. Were the first one compared as
    // well, it would differ from the stored D2 and be written on every update.
    QCOMPARE(updateScripts(twice, folder.scripts()).writtenCount, 0);

    QCOMPARE(updateScripts(header, folder.scripts()).writtenCount, 0);
    // An empty reply simply has no scripts to write.
    QCOMPARE(updateScripts(QString(), folder.scripts()).writtenCount, 0);
}

void tst_UpdateBlocks::updateScripts_localScript_writtenOnlyWhenBytesDiffer_data()
{
    QTest::addColumn<QByteArray>("local"); // null: no local file
    QTest::addColumn<QString>("size"); // the announced size
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("firstCount");

    const QString s = script(QStringLiteral("Caf\u00e9"));
    const QString n = QString::number(s.size());
    const QByteArray bytes = SingleByteCodec::encode(s);
    QByteArray sameLength = bytes;
    // Turns "Caf" into "Cof" in the local copy, so one byte differs while the length does not.
    sameLength[sameLength.indexOf("Caf") + 1] = 'o';
    QTest::newRow("new") << QByteArray() << n << s << 1;
    QTest::newRow("identical") << bytes << n << s << 0;
    QTest::newRow("changed, same length") << sameLength << n << s << 1;
    QTest::newRow("changed, other length") << QByteArray("<script>") << n << s << 1;
    // With "8" announced, only the opening tag is written. The second update must compare the file
    // with the cut text, or it would find a difference each time.
    QTest::newRow("announces less: the cut text") << QByteArray() << "8" << s << 1;
}

void tst_UpdateBlocks::updateScripts_localScript_writtenOnlyWhenBytesDiffer()
{
    QFETCH(QByteArray, local);
    QFETCH(QString, size);
    QFETCH(QString, text);
    QFETCH(int, firstCount);

    ScriptsRoot folder;
    const QString path = folder.scripts() + QStringLiteral("/automatic_a.xml");
    // A null array stands for no local file. isNull is asked and not isEmpty, as an empty array
    // could equally mean a file without content.
    if (!local.isNull())
        folder.writeScript(QStringLiteral("automatic_a.xml"), local);
    const QString reply = header + block(QStringLiteral("automatic_a.xml"), size, text);
    // In most rows the size is that of the whole text, so left() changes nothing. For "8" it gives
    // the cut text.
    const QByteArray expected = SingleByteCodec::encode(text.left(size.toInt()));

    QCOMPARE(updateScripts(reply, folder.scripts()).writtenCount, firstCount);
    QCOMPARE(readAll(path), expected);
    // The same update again finds nothing to do.
    QCOMPARE(updateScripts(reply, folder.scripts()).writtenCount, 0);
    QCOMPARE(readAll(path), expected);
}

void tst_UpdateBlocks::updateScripts_replyEndingInsideABlock_writesNothing_data()
{
    QTest::addColumn<QString>("cutReply");
    const QString whole
        = header + sized("automatic_a.xml", script("A")) + sized("automatic_b.xml", script("B"));
    const QString b = script("B");
    const QString size = QString::number(b.size());
    // In all these rows the first script is complete and the reply ends somewhere in the second
    // block. The first must not be written either.
    QTest::newRow("inside the last script") << whole.chopped(10);
    // The text has 80 of the 81 characters announced, and the local file has 81. Comparing only
    // the announced size with the size of the file would take it for up to date.
    QTest::newRow("inside the last script, local file as long as announced") << whole.chopped(1);
    // Leaves the "8" of "81", a valid number in itself. What gives the cut away is that the reply
    // ends before the line does.
    QTest::newRow("inside the size") << whole.left(whole.lastIndexOf(size) + 1);
    QTest::newRow("after the size") << whole.left(whole.lastIndexOf(size) + size.size());
    QTest::newRow("after the header line") << whole.left(whole.lastIndexOf(size) + size.size() + 1);
    // With just "<scr" left there is no opening tag to find. At the end of a reply this means a
    // cut, whereas an earlier block without a tag is just dropped.
    QTest::newRow("inside the last script's opening tag") << whole.left(whole.lastIndexOf(b) + 4);
}

void tst_UpdateBlocks::updateScripts_replyEndingInsideABlock_writesNothing()
{
    QFETCH(QString, cutReply);
    const QString whole
        = header + sized("automatic_a.xml", script("A")) + sized("automatic_b.xml", script("B"));
    ScriptsRoot folder;
    // As long as script B but with other content, so a later write to it can be seen.
    const QByteArray local(script("B").size(), 'x');
    folder.writeScript("automatic_b.xml", local);

    const UpdateOutcome outcome = updateScripts(cutReply, folder.scripts());
    QVERIFY(outcome.cutOff);
    QVERIFY(!outcome.isComplete());
    // Script A arrived whole, and the count is still 0: the check for a cut reply has to come
    // before the first write.
    QCOMPARE(outcome.writtenCount, 0);
    QCOMPARE(updateMessage(outcome),
        QStringLiteral(
            "The update arrived incomplete, so no scripts were changed. Please try again."));
    // Names and content are both checked: no automatic_a.xml has appeared, and the local file is
    // as it was.
    QCOMPARE(QDir(folder.scripts()).entryList(QDir::Files), QStringList { "automatic_b.xml" });
    QCOMPARE(readAll(folder.scripts() + "/automatic_b.xml"), local);

    // The whole reply, when it comes, still finds both scripts to write.
    const UpdateOutcome next = updateScripts(whole, folder.scripts());
    QVERIFY(next.isComplete());
    QCOMPARE(next.writtenCount, 2);
    QCOMPARE(readAll(folder.scripts() + "/automatic_b.xml"), SingleByteCodec::encode(script("B")));
}

void tst_UpdateBlocks::updateScripts_shortBlockFollowedByMore_skippedAndNamed_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<QString>("message");

    const QString a = sized("automatic_a.xml", script("A"));
    const QString c = sized("manual_c.xml", script("C"));
    // Announces 500 characters and brings 81. Because another block follows in every row, the end
    // of the reply cannot be the cause, so the block is skipped by itself and the update goes on.
    const QString shortB = block("automatic_b.xml", "500", script("B"));
    QTest::newRow("between whole ones")
        << header + a + shortB + c << QStringList { "automatic_a.xml", "manual_c.xml" }
        << QStringList { "automatic_b.xml" }
        << "2 new submission directories and search engines have been added. 1 script arrived "
           "shorter than announced and was skipped: automatic_b.xml.";
    // The second opening tag ends the text after 9 characters, which makes the block short
    // although more characters follow.
    QTest::newRow("a second <script> inside")
        << header + block("automatic_b.xml", "500", "<script>1<script>2") + c
        << QStringList { "manual_c.xml" } << QStringList { "automatic_b.xml" }
        << "1 new submission directories and search engines have been added. 1 script arrived "
           "shorter than announced and was skipped: automatic_b.xml.";
    // The second text has 9 characters for the 10 announced, so being one short is enough. The
    // last block has no script; it is dropped without being named and, being whole, does not make
    // the reply look cut.
    QTest::newRow("nothing else new")
        << header + shortB + block("automatic_d.xml", "10", "<script>D")
            + block("x.xml", "4", "none")
        << QStringList() << QStringList { "automatic_b.xml", "automatic_d.xml" }
        << "2 scripts arrived shorter than announced and were skipped: automatic_b.xml, "
           "automatic_d.xml.";
    // The last block has all 5 of its characters, so the reply is complete even though that block
    // gives no script.
    QTest::newRow("last block whole but without a script")
        << header + a + shortB + block("notes.xml", "5", "hello")
        << QStringList { "automatic_a.xml" } << QStringList { "automatic_b.xml" }
        << "1 new submission directories and search engines have been added. 1 script arrived "
           "shorter than announced and was skipped: automatic_b.xml.";
    QString many = header;
    QStringList manyNames;
    for (int i = 0; i < 12; ++i) {
        manyNames << QStringLiteral("automatic_%1.xml").arg(i);
        many += block(manyNames.constLast(), "500", script("S"));
    }
    // The message names the first ten and counts the other two, while shortFiles holds all twelve.
    // The whole script at the end keeps the reply from counting as cut off.
    QTest::newRow("many named, the rest counted")
        << many + a << QStringList { "automatic_a.xml" } << manyNames
        << "1 new submission directories and search engines have been added. 12 scripts arrived "
           "shorter than announced and were skipped: "
            + manyNames.mid(0, 10).join(", ") + ", and 2 more.";
}

void tst_UpdateBlocks::updateScripts_shortBlockFollowedByMore_skippedAndNamed()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, written);
    QFETCH(QStringList, skipped);
    QFETCH(QString, message);
    ScriptsRoot folder;
    const UpdateOutcome outcome = updateScripts(reply, folder.scripts());
    QVERIFY(!outcome.cutOff);
    QCOMPARE(outcome.writtenCount, int(written.size()));
    // The skipped names are expected in the order of the reply.
    QCOMPARE(outcome.shortFiles, skipped);
    QVERIFY(!outcome.isComplete());
    QCOMPARE(updateMessage(outcome), message);
    QStringList files = QDir(folder.scripts()).entryList(QDir::Files);
    // The folder listing comes sorted by name, so the expected names are sorted to match.
    written.sort();
    QCOMPARE(files, written);
}

void tst_UpdateBlocks::updateScripts_unwritableScript_notCountedAndReported_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<int>("written");
    QTest::addColumn<QStringList>("unsaved");
    // Here only the blocked script fails and the other is still written, unlike in the row where
    // the disk fills up.
    QTest::newRow("folder in the script's place")
        << "folder" << 1 << QStringList { "automatic_bad.xml" };
    QTest::newRow("read-only scripts folder")
        << "readOnly" << 0 << QStringList { "automatic_bad.xml", "automatic_ok.xml" };
    QTest::newRow("file in the scripts folder's place")
        << "file" << 0 << QStringList { "automatic_bad.xml", "automatic_ok.xml" };
    // All or nothing: a script that cannot be written keeps the others out.
    QTest::newRow("disk fills up")
        << "full" << 0 << QStringList { "automatic_bad.xml", "automatic_ok.xml" };
}

void tst_UpdateBlocks::updateScripts_unwritableScript_notCountedAndReported()
{
    QFETCH(QString, blocker);
    QFETCH(int, written);
    QFETCH(QStringList, unsaved);

    ScriptsRoot folder;
    const QString scripts = folder.scripts();
    const QString bad = scripts + QStringLiteral("/automatic_bad.xml");
    if (blocker == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(bad));
    } else if (blocker == QLatin1String("readOnly")) {
        // Root can write to a folder without write permission, so the row could not produce its
        // error.
        if (::geteuid() == 0)
            QSKIP("folder permissions do not bind root");
        // Read and search permission remain, so the folder can still be listed. Only creating
        // files in it fails.
        QVERIFY(QFile::setPermissions(scripts, QFile::ReadOwner | QFile::ExeOwner));
    } else if (blocker == QLatin1String("file")) {
        QVERIFY(QDir(scripts).removeRecursively());
        // A plain file now has the name of the scripts folder, so no folder can be created there
        // and no script saved.
        QFile file(scripts);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        // Wherever the script is written on its way into the folder.
        setWriteFailureHookForTesting([](const QString &path) {
            return QFileInfo(path).fileName() == QLatin1String("automatic_bad.xml")
                ? QStringLiteral("No space left on device")
                : QString();
        });
    }
    // Clears the way; run again at the end should a check fail on the way.
    const auto clearWay = [&] {
        setWriteFailureHookForTesting({});
        // Without write permission on the folder, the temporary folder could not be emptied at the
        // end of the test.
        QFile::setPermissions(scripts, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    // A failing check returns from the test early. The guard then still clears the hook for the
    // later tests, and as it is declared after the folder it runs before the folder is deleted.
    const auto clearAtEnd = qScopeGuard(clearWay);

    const QString reply = header + sized(QStringLiteral("automatic_bad.xml"), script("Bad"))
        + sized(QStringLiteral("automatic_ok.xml"), script("Ok"));
    const UpdateOutcome outcome = updateScripts(reply, scripts);
    QCOMPARE(outcome.writtenCount, written);
    QCOMPARE(outcome.unsavedFiles, unsaved);
    QCOMPARE(outcome.folder, scripts);
    QVERIFY(!outcome.firstError.isEmpty());
    if (blocker == QLatin1String("full"))
        QCOMPARE(outcome.firstError, QStringLiteral("No space left on device"));
    QVERIFY(!outcome.isComplete());
    // The wording of the system's error differs between rows, so the expected sentence is built
    // from the reported error, which was checked above not to be empty.
    const QString notSaved = QString::number(unsaved.size())
        + (unsaved.size() == 1 ? " script" : " scripts") + " could not be saved in " + scripts
        + ": " + outcome.firstError + ".";
    // With something written, the usual count comes first and the failure follows. With nothing
    // written, the failure stands alone and there is no word of being up to date.
    QCOMPARE(
        updateMessage(outcome), written > 0 ? updateMessage(written) + " " + notSaved : notSaved);
    QVERIFY(!QFileInfo(bad).isFile());

    // Once the way is clear the missing scripts are written and counted then.
    clearWay();
    // The guard's function restores only the hook and the permissions, so whatever stands in the
    // way of the script or the folder is removed here.
    if (blocker == QLatin1String("folder"))
        QVERIFY(QDir(bad).removeRecursively());
    if (blocker == QLatin1String("file"))
        QVERIFY(QFile::remove(scripts));
    const UpdateOutcome again = updateScripts(reply, scripts);
    // In the folder row automatic_ok.xml is already in place and is not counted again, so the
    // count is 1. In the other rows both scripts are still to be written.
    QCOMPARE(again.writtenCount, int(unsaved.size()));
    QVERIFY(again.isComplete());
    QCOMPARE(readAll(bad), SingleByteCodec::encode(script("Bad")));
}

void tst_UpdateBlocks::updateScripts_unsafeName_writesNothingOutside()
{
    ScriptsRoot folder;
    // The parser already refuses these names, as its own rows show. This test covers the way from
    // the reply to the disk.
    const QString reply = header + sized("../outside.xml", script("O"))
        + sized("..\\outside.xml", script("O")) + sized("..", script("O"));
    QCOMPARE(updateScripts(reply, folder.scripts()).writtenCount, 0);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({ "scripts" }));
    QVERIFY(QDir(folder.scripts()).isEmpty());
}

void tst_UpdateBlocks::updateScripts_blocksPastTheBound_areNotWritten()
{
    // The first kMaxUpdateBlocks scripts are already in place (same length,
    // so nothing is written for them); a new script after them stays out,
    // while one among them is written and counted.
    ScriptsRoot folder;
    QString reply = header;
    for (int i = 0; i < kMaxUpdateBlocks; ++i) {
        const QString name = QStringLiteral("automatic_%1.xml").arg(i);
        const QString text = script(QString::number(i));
        reply += sized(name, text);
        // Script 0 is left out on purpose: it is the one that the update has to write, which gives
        // the count of 1.
        if (i > 0)
            folder.writeScript(name, SingleByteCodec::encode(text));
    }
    reply += sized(QStringLiteral("automatic_past.xml"), script(QStringLiteral("P")));

    // The parser reports the block past the bound too, so updateScripts can count what it leaves
    // out.
    QCOMPARE(parseUpdateBlocks(reply).size(), kMaxUpdateBlocks + 1);
    const UpdateOutcome outcome = updateScripts(reply, folder.scripts());
    QCOMPARE(outcome.writtenCount, 1);
    QCOMPARE(outcome.leftOutCount, 1);
    QVERIFY(!outcome.isComplete());
    // The expected text spells out 5,000 while the loop uses kMaxUpdateBlocks, so changing the
    // constant means looking at this text as well.
    QCOMPARE(updateMessage(outcome),
        QStringLiteral("1 new submission directories and search engines have been added. "
                       "1 script was left out: an update holds at most 5,000 scripts."));
    QVERIFY(QFile::exists(folder.scripts() + QStringLiteral("/automatic_0.xml")));
    QVERIFY(!QFile::exists(folder.scripts() + QStringLiteral("/automatic_past.xml")));
    QCOMPARE(QDir(folder.scripts()).entryList(QDir::Files).size(), kMaxUpdateBlocks);
}

void tst_UpdateBlocks::updateScripts_notAScriptName_skippedAndNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isScript");
    // A script name starts with automatic or manual and ends in .xml. These names are safe as
    // paths, so the parser lets them through and updateScripts has to sort them out.
    QTest::newRow("settings file") << "settings.dat" << false;
    QTest::newRow("option-like") << "-rf" << false;
    QTest::newRow("other extension") << "automatic_x.txt" << false;
    QTest::newRow("kind not at the start") << "my_automatic_x.xml" << false;
    // The extension is no longer at the end, so looking for ".xml" anywhere in the name would
    // accept it.
    QTest::newRow("a temporary file's name") << "automatic_x.xml.AbCdEf" << false;
    QTest::newRow("hidden") << ".update-staging" << false;
    QTest::newRow("kind without underscore") << "automaticextra.xml" << true;
    // Case does not matter, neither for the kind nor for the extension.
    QTest::newRow("upper case") << "MANUAL_X.XML" << true;
}

void tst_UpdateBlocks::updateScripts_notAScriptName_skippedAndNamed()
{
    QFETCH(QString, name);
    QFETCH(bool, isScript);
    ScriptsRoot folder;
    // The name comes twice. A name that is refused must be reported once, and one that is accepted
    // must be counted once.
    const QString reply = header + sized("automatic_good.xml", script("Good"))
        + sized(name, script("Other")) + sized(name, script("Other again"));

    const UpdateOutcome outcome = updateScripts(reply, folder.scripts());
    QStringList expected { QStringLiteral("automatic_good.xml") };
    if (isScript) {
        expected << name;
        QCOMPARE(outcome.writtenCount, 2);
        QVERIFY(outcome.isComplete());
    } else {
        QCOMPARE(outcome.writtenCount, 1);
        QCOMPARE(outcome.notScriptNames, QStringList { name });
        QVERIFY(!outcome.isComplete());
        QCOMPARE(updateMessage(outcome),
            "1 new submission directories and search engines have been added. "
            "1 file was skipped, its name is not a script name: "
                + name + ".");
    }
    // Folders and hidden files are listed too, so a staging folder left behind would be noticed.
    QStringList files
        = QDir(folder.scripts()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // sort() puts upper case before lower case, which the folder listing need not do. Both lists
    // go through it so that MANUAL_X.XML lands in the same place.
    expected.sort();
    files.sort();
    QCOMPARE(files, expected);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { "scripts" });
}

void tst_UpdateBlocks::updateMessage_skippedAndLeftOut_givesText_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<QStringList>("notScripts");
    QTest::addColumn<int>("leftOut");
    QTest::addColumn<QString>("text");
    QStringList many;
    // Twelve names are two more than the message spells out, so the list ends in "and 2 more".
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("n%1").arg(i);
    // With nothing written, the sentence about new directories is missing altogether, and the
    // number decides between "script was" and "scripts were".
    QTest::newRow("only left out")
        << 0 << QStringList() << 120
        << "120 scripts were left out: an update holds at most 5,000 scripts.";
    QTest::newRow("written and left out")
        << 3 << QStringList() << 1
        << "3 new submission directories and search engines have been added. "
           "1 script was left out: an update holds at most 5,000 scripts.";
    QTest::newRow("two not scripts")
        << 0 << QStringList { "settings.dat", "-rf" } << 0
        << "2 files were skipped, their names are not script names: settings.dat, -rf.";
    QTest::newRow("many not scripts") << 0 << many << 0
                                      << "12 files were skipped, their names are not script names: "
                                         "n0, n1, n2, n3, n4, n5, n6, n7, n8, n9, and 2 more.";
    // A name of 200 characters is cut to 60. Of the four full stops, three mark the cut and the
    // last ends the sentence.
    QTest::newRow("a long name is cut") << 0 << QStringList { QString(200, QLatin1Char('x')) } << 0
                                        << "1 file was skipped, its name is not a script name: "
            + QString(60, QLatin1Char('x')) + "....";
}

void tst_UpdateBlocks::updateMessage_skippedAndLeftOut_givesText()
{
    QFETCH(int, written);
    QFETCH(QStringList, notScripts);
    QFETCH(int, leftOut);
    QFETCH(QString, text);
    // The outcome is filled in by hand and no update is run, so the wording is tested apart from
    // the folder. Fields not set here keep their defaults.
    UpdateOutcome outcome;
    outcome.writtenCount = written;
    outcome.notScriptNames = notScripts;
    outcome.leftOutCount = leftOut;
    QVERIFY(!outcome.isComplete());
    QCOMPARE(updateMessage(outcome), text);
}

void tst_UpdateBlocks::updateMessage_count_givesText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "You have the latest updates.";
    // The wording stays plural for a count of 1; only the number changes.
    QTest::newRow("one") << 1 << "1 new submission directories and search engines have been added.";
    QTest::newRow("three") << 3
                           << "3 new submission directories and search engines have been added.";
}

void tst_UpdateBlocks::updateMessage_count_givesText()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    // This overload takes just a count. The one for an outcome has to give the same text when all
    // went well, as the next test shows.
    QCOMPARE(updateMessage(count), text);
}

void tst_UpdateBlocks::updateMessage_outcome_givesText_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<QStringList>("unsaved");
    QTest::addColumn<QString>("text");
    const QStringList none;
    QTest::newRow("up to date") << 0 << none << "You have the latest updates.";
    QTest::newRow("all written")
        << 3 << none << "3 new submission directories and search engines have been added.";
    QTest::newRow("one of three not saved")
        << 2 << QStringList { "manual_x.xml" }
        << "2 new submission directories and search engines have been added. "
           "1 script could not be saved in /home/u/scripts: Permission denied.";
    QTest::newRow("none saved")
        << 0 << QStringList { "a.xml", "b.xml" }
        << "2 scripts could not be saved in /home/u/scripts: Permission denied.";
}

void tst_UpdateBlocks::updateMessage_outcome_givesText()
{
    QFETCH(int, written);
    QFETCH(QStringList, unsaved);
    QFETCH(QString, text);
    UpdateOutcome outcome;
    outcome.writtenCount = written;
    outcome.unsavedFiles = unsaved;
    // Set in every row, even when nothing failed, so the first two rows also show that the folder
    // is named only along with a failure.
    outcome.folder = QStringLiteral("/home/u/scripts");
    if (!unsaved.isEmpty())
        outcome.firstError = QStringLiteral("Permission denied");
    QCOMPARE(updateMessage(outcome), text);
}

void tst_UpdateBlocks::buildUpdateBody_folder_roundTripsThroughUpdate()
{
    QTemporaryDir source;
    // A failing QVERIFY returns only from this lambda. The failure is recorded, but the test
    // itself goes on.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(source.path() + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("automatic_b.xml", SingleByteCodec::encode(script("B")));
    // The mixed case of the name must survive the round trip, and the text without line breaks
    // must come back as it is.
    write("Automatic_A.XML", "<script><name>A</name><location>L</location></script>");
    // Plain LF line ends and bytes above 127 must come back unchanged, so text decoded from the
    // single-byte code has to encode to the same bytes again.
    write("manual_m.xml", "<script>\n<name>M \xe9\x80</name>\n<post>a=1</post>\n</script>\n");
    // The bytes before the opening tag are dropped, while the two LFs at the end stay. They touch
    // the next separator, so the announced size has to mark where the text ends.
    write("automatic_lead.xml", "\xef\xbb\xbf\r\n<script><name>Lead</name></script>\n\n");
    write("automatic_noscript.xml", "<name>No</name>");
    // The parser would stop at the second opening tag and find the block short, so such a file
    // cannot be sent.
    write("automatic_two.xml", "<script><name><script></name></script>");
    // The text holds the separator itself, which would split the block in two.
    write("automatic_sep.xml", "<script><name>S</name>\n\n###</script>");
    write("automatic_empty.xml", "");
    // The name ends at the first comma of the block's first line, so a comma in the name would
    // push the rest of it into the size.
    write("automatic_x,y.xml", "<script><name>Comma</name></script>");
    write("readme.txt", "<script>not a script</script>");

    QStringList skipped;
    const QByteArray body = buildUpdateBody(source.path(), &skipped);
    // The first block comes with its full separator, so the body can be read even without a header
    // in front.
    QVERIFY(body.startsWith("\n\n###Automatic_A.XML,"));
    skipped.sort();
    // readme.txt is not among them: a file without a script name is passed over, and only scripts
    // that cannot be sent are reported.
    QCOMPARE(skipped,
        QStringList({ "automatic_empty.xml", "automatic_noscript.xml", "automatic_sep.xml",
            "automatic_two.xml", "automatic_x,y.xml" }));

    ScriptsRoot target;
    const QString served = SingleByteCodec::decode("HTTP/1.1 200 OK\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Four of the nine script files can be sent: the three compared below and automatic_lead.xml.
    QCOMPARE(updateScripts(served, target.scripts()).writtenCount, 4);
    for (const QString &name : { "automatic_b.xml", "Automatic_A.XML", "manual_m.xml" }) {
        QFile original(source.path() + QLatin1Char('/') + name);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(readAll(target.scripts() + QLatin1Char('/') + name), original.readAll());
    }
    // Checked apart from the others because its copy differs from the source: the byte order mark
    // and the first line end are gone.
    QCOMPARE(readAll(target.scripts() + "/automatic_lead.xml"),
        QByteArray("<script><name>Lead</name></script>\n\n"));
    // The files now hold what the blocks carry, also for the one that lost its first bytes, so a
    // second update has nothing to write.
    QCOMPARE(updateScripts(served, target.scripts()).writtenCount, 0);
    // The body alone, without the reply header, reads the same.
    QCOMPARE(parseUpdateBlocks(SingleByteCodec::decode(body)).size(), 4);
}

// Runs the tests under a QCoreApplication, which is enough as they work on files and text alone.
QTEST_GUILESS_MAIN(tst_UpdateBlocks)
#include "tst_updateblocks.moc"
