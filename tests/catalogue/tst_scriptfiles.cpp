// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/ScriptCatalogue.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Opens without QIODevice::Text, so CR LF pairs reach the comparisons untouched. A file that
// cannot be opened reads as empty, which still fails a comparison with expected bytes that are not
// empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder holding the catalogue folder "scripts", so a test can see that
// nothing lands beside it.
class CatalogueRoot
{
public:
    // The folder exists from the start, so a test that wants it missing has to remove it first, as
    // addScript_missingFolder_createsIt does.
    CatalogueRoot() { QDir(m_dir.path()).mkpath(QStringLiteral("scripts")); }
    QString path() const { return m_dir.path(); }
    QString scripts() const { return m_dir.path() + QStringLiteral("/scripts"); }
    // Each call builds a new ScriptCatalogue on the same folder, so a check made through a second
    // call looks at what the first one left behind.
    ScriptCatalogue catalogue() const { return ScriptCatalogue(scripts()); }
    void writeScript(const QString &name, const QByteArray &bytes) const
    {
        QFile file(scripts() + QLatin1Char('/') + name);
        // QFile::write can take fewer bytes than it was given, hence the comparison of counts.
        // qFatal ends the whole run, since a test without its fixture would prove nothing.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a script");
    }

private:
    // Deletes the folder with its contents when the CatalogueRoot goes out of scope, so paths
    // taken from it are good only while the object lives.
    QTemporaryDir m_dir;
};

// The data rows carry the kind as a bool, and the shipped catalogue test derives it from the file
// name. Whatever is not automatic counts as manual.
ScriptKind kindOf(bool automatic)
{
    return automatic ? ScriptKind::Automatic : ScriptKind::Manual;
}

} // namespace

// Qt Test runs the private slots in order. A slot ending in _data fills a table, and its namesake
// then runs once per row. Tests that write make their own CatalogueRoot, so no file is carried
// from one row to the next.
class tst_ScriptFiles : public QObject
{
    Q_OBJECT

private slots:
    void addScript_values_writesExactLayout_data();
    void addScript_values_writesExactLayout();
    void addScript_existingFile_isReplaced();
    void newScriptFileName_nameOutsideAscii_spelledInAscii_data();
    void newScriptFileName_nameOutsideAscii_spelledInAscii();
    void addScript_namesAlikeInAscii_getNumberedFiles();
    void addScript_unsafeName_storesNothing_data();
    void addScript_unsafeName_storesNothing();
    void addScript_writeFailsMidway_oldScriptKept_data();
    void addScript_writeFailsMidway_oldScriptKept();
    void addScript_missingFolder_createsIt();
    void shippedCatalogue_scripts_matchWrittenLayout();
    void removeScript_key_deletesOnlyInsideScripts_data();
    void removeScript_key_deletesOnlyInsideScripts();
    void removeScript_missingFile_returnsFalse();
};

void tst_ScriptFiles::addScript_values_writesExactLayout_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("post");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");

    // An automatic script has no post element: the "ignored=1" passed in must not turn up in the
    // bytes.
    QTest::newRow("automatic") << true << "Sample Directory"
                               << "http://rpc.example/RPC2"
                               << "ignored=1"
                               << "automatic_sample_directory.xml"
                               << QByteArray("<script>\r\n"
                                             "    <name>Sample Directory</name>\r\n"
                                             "    <location>http://rpc.example/RPC2</location>\r\n"
                                             "</script>\r\n");
    // A manual script also gets its post and charset elements. The ampersands of the post text are
    // written as they are, not as entities.
    QTest::newRow("manual") << false << "Sample Index"
                            << "http://f.example/add"
                            << "url={url}&title={title}&email={email}"
                            << "manual_sample_index.xml"
                            << QByteArray(
                                   "<script>\r\n"
                                   "    <name>Sample Index</name>\r\n"
                                   "    <location>http://f.example/add</location>\r\n"
                                   "    <post>url={url}&title={title}&email={email}</post>\r\n"
                                   "    <charset>utf-8</charset>\r\n"
                                   "</script>\r\n");
    // The name goes into the element without escaping. In the file name it is lower-cased and its
    // spaces become underscores, while the markup characters stay.
    QTest::newRow("upper case, markup kept") << true << "ABC Feeds <b>&amp;"
                                             << "P"
                                             << ""
                                             << "automatic_abc_feeds_<b>&amp;.xml"
                                             << QByteArray("<script>\r\n"
                                                           "    <name>ABC Feeds <b>&amp;</name>\r\n"
                                                           "    <location>P</location>\r\n"
                                                           "</script>\r\n");
    // The e acute and the euro sign are written as the single bytes E9 and 80, so no encoding
    // element is needed. In the file name the accent is stripped, and the euro sign goes together
    // with the space before it.
    QTest::newRow("single-byte text") << true << QString::fromUtf8("Caf\u00e9 \u20ac") << "P"
                                      << "" << QString::fromUtf8("automatic_cafe.xml")
                                      << QByteArray("<script>\r\n"
                                                    "    <name>Caf\xe9 \x80</name>\r\n"
                                                    "    <location>P</location>\r\n"
                                                    "</script>\r\n");
    // The single-byte code cannot hold these characters, so the whole file turns to UTF-8 and says
    // so in an encoding element ahead of the name. The file name drops them and the space they
    // leave in front.
    QTest::newRow("other scripts: UTF-8, ASCII file name")
        << true << QStringLiteral("\u65e5\u672c Directory") << "http://xn--r8jz45g.jp/add"
        << ""
        << "automatic_directory.xml"
        << QByteArray("<script>\r\n"
                      "    <encoding>utf-8</encoding>\r\n"
                      "    <name>\xe6\x97\xa5\xe6\x9c\xac Directory</name>\r\n"
                      "    <location>http://xn--r8jz45g.jp/add</location>\r\n"
                      "</script>\r\n");
}

void tst_ScriptFiles::addScript_values_writesExactLayout()
{
    QFETCH(bool, automatic);
    QFETCH(QString, name);
    QFETCH(QString, location);
    QFETCH(QString, post);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);

    CatalogueRoot folder;
    // The script must be stored before its file name is checked: newScriptFileName is static and
    // works from the kind and name alone, so it knows nothing of the folder.
    QVERIFY(folder.catalogue().addScript(kindOf(automatic), name, location, post));
    QCOMPARE(ScriptCatalogue::newScriptFileName(kindOf(automatic), name), fileName);
    QCOMPARE(readAll(folder.scripts() + QLatin1Char('/') + fileName), bytes);
    // Listing the folder shows that the script is the one visible file there, so neither a second
    // copy nor a visible temporary file was left.
    QCOMPARE(QDir(folder.scripts()).entryList(QDir::Files), QStringList({ fileName }));
}

void tst_ScriptFiles::addScript_existingFile_isReplaced()
{
    CatalogueRoot folder;
    // The old file is far longer than the 69 bytes of the new script, so overwriting without
    // truncating would leave a tail of x behind. It also holds no name, and yet it is replaced,
    // not given a numbered neighbour.
    folder.writeScript(QStringLiteral("automatic_a.xml"), QByteArray(1000, 'x'));
    QVERIFY(folder.catalogue().addScript(
        ScriptKind::Automatic, QStringLiteral("A"), QStringLiteral("P"), QString()));
    QCOMPARE(readAll(folder.scripts() + QStringLiteral("/automatic_a.xml")),
        QByteArray("<script>\r\n    <name>A</name>\r\n    <location>P</location>\r\n"
                   "</script>\r\n"));
}

void tst_ScriptFiles::newScriptFileName_nameOutsideAscii_spelledInAscii_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    // In a plain ASCII name each space becomes one underscore, with no trimming or merging: two
    // leading spaces after "manual_" give three underscores in a row, and the trailing space gives
    // the last one.
    QTest::newRow("ASCII as before") << "  Two  Spaces "
                                     << "manual___two__spaces_.xml";
    // These letters decompose into a base letter and a combining mark. The mark is dropped and the
    // base letter lower-cased.
    QTest::newRow("accents") << QStringLiteral("\u00c9t\u00e9 \u00e0 Z\u00fcrich")
                             << "manual_ete_a_zurich.xml";
    // No converter spells these in ASCII the same everywhere: they go.
    QTest::newRow("letters that do not decompose dropped")
        << QStringLiteral("\u0141ukasz Stra\u00dfe \u00c6r\u00f8") << "manual_ukasz_strae_r.xml";
    // Two words vanish here, and the spaces around them leave no underscores, unlike the spaces of
    // a pure ASCII name.
    QTest::newRow("other scripts dropped")
        << QStringLiteral("\u65e5\u672c \u674e\u96f7 Directory") << "manual_directory.xml";
    // A name with nothing left falls back to "directory", which is also what the row above yields.
    // Different names can therefore ask for the same file, and addScript has to tell them apart.
    QTest::newRow("nothing left") << QStringLiteral("\u674e\u96f7") << "manual_directory.xml";
}

void tst_ScriptFiles::newScriptFileName_nameOutsideAscii_spelledInAscii()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QCOMPARE(ScriptCatalogue::newScriptFileName(ScriptKind::Manual, name), fileName);
}

// All three names come down to automatic_directory.xml. The file name alone cannot decide between
// replacing and numbering, so the outcome has to depend on the name stored in the file.
void tst_ScriptFiles::addScript_namesAlikeInAscii_getNumberedFiles()
{
    CatalogueRoot folder;
    ScriptCatalogue catalogue = folder.catalogue();
    const QString japanese = QStringLiteral("\u65e5\u672c Directory");
    const QString chinese = QStringLiteral("\u4e2d\u56fd Directory");
    QVERIFY(catalogue.addScript(ScriptKind::Automatic, japanese, QStringLiteral("http://j/"), {}));
    QVERIFY(catalogue.addScript(ScriptKind::Automatic, chinese, QStringLiteral("http://c/"), {}));
    // An ASCII name alike takes a number too rather than replace either.
    QVERIFY(catalogue.addScript(
        ScriptKind::Automatic, QStringLiteral("Directory"), QStringLiteral("http://a/"), {}));
    // Added again, a name replaces its own script.
    QVERIFY(catalogue.addScript(ScriptKind::Automatic, chinese, QStringLiteral("http://c2/"), {}));

    // The full stop sorts before the underscore, so the file without a number comes first. Three
    // files after four additions show that the repeated name took no fourth one.
    QCOMPARE(QDir(folder.scripts()).entryList(QDir::Files, QDir::Name),
        QStringList({ "automatic_directory.xml", "automatic_directory_2.xml",
            "automatic_directory_3.xml" }));
    // The entries are not in order of their text: by code point "Directory" would come first and
    // the Chinese name before the Japanese one. The expected order is that of the numbered files.
    const QVector<ScriptEntry> entries = catalogue.entries(ScriptKind::Automatic);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).text, japanese);
    QCOMPARE(entries.at(1).text, chinese);
    // The key of an entry leads back to its script. The new location shows that the fourth
    // addition rewrote the Chinese script and not one of its neighbours.
    QCOMPARE(catalogue.script(entries.at(1).key, ScriptKind::Automatic).location,
        QStringLiteral("http://c2/"));
    QCOMPARE(entries.at(2).text, QStringLiteral("Directory"));
}

void tst_ScriptFiles::addScript_unsafeName_storesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << "../../evil";
    QTest::newRow("backslash") << "..\\evil";
    QTest::newRow("colon") << "C: drive";
    // The pipe also separates the two parts of a group key such as "automatic_a.xml|Sub", used in
    // the removeScript rows below.
    QTest::newRow("pipe") << "a|b";
    // The NUL goes in as a QChar because converting a plain char literal to QString would stop at
    // it and leave just "a".
    QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
}

void tst_ScriptFiles::addScript_unsafeName_storesNothing()
{
    QFETCH(QString, name);
    CatalogueRoot folder;
    QString error;
    // The error text is an optional last argument that the other tests mostly leave out. A refused
    // name must fill it, since the return value only tells that nothing was stored.
    QVERIFY(!folder.catalogue().addScript(
        ScriptKind::Automatic, name, QStringLiteral("P"), QString(), &error));
    QVERIFY2(!error.isEmpty(), "the window could not say why");
    QVERIFY(QDir(folder.scripts()).isEmpty());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({ "scripts" }));
}

void tst_ScriptFiles::addScript_writeFailsMidway_oldScriptKept_data()
{
    QTest::addColumn<QByteArray>("old"); // empty: no script of that name before
    // The old script has a name but no location. That is enough for it to be listed, which the
    // last check of the test relies on.
    QTest::newRow("replacing") << QByteArray("<script>\r\n    <name>A</name>\r\n</script>\r\n");
    QTest::newRow("new") << QByteArray();
}

void tst_ScriptFiles::addScript_writeFailsMidway_oldScriptKept()
{
    QFETCH(QByteArray, old);
    CatalogueRoot folder;
    folder.writeScript(QStringLiteral("automatic_b.xml"), "<script>b</script>");
    if (!old.isEmpty())
        folder.writeScript(QStringLiteral("automatic_a.xml"), old);
    // The hook returns the error text to fail with, whatever the path, so every hooked write
    // fails. The fixture files are put in place beforehand, by plain QFile calls.
    setWriteFailureHookForTesting(
        [](const QString &) { return QStringLiteral("No space left on device"); });
    QString error;
    const bool added = folder.catalogue().addScript(
        ScriptKind::Automatic, QStringLiteral("A"), QStringLiteral("http://x/RPC2"), {}, &error);
    // Cleared before the first check, because a failing QVERIFY returns from the test at once and
    // would leave the hook set for the tests that follow.
    setWriteFailureHookForTesting({});
    QVERIFY(!added);
    QCOMPARE(error, QStringLiteral("No space left on device"));
    const QStringList expected = old.isEmpty()
        ? QStringList { "automatic_b.xml" }
        : QStringList { "automatic_a.xml", "automatic_b.xml" };
    // Hidden files are listed too, so a half-written temporary file would show up here even if its
    // name began with a dot.
    QCOMPARE(QDir(folder.scripts()).entryList(QDir::Files | QDir::Hidden), expected);
    if (!old.isEmpty())
        QCOMPARE(readAll(folder.scripts() + QStringLiteral("/automatic_a.xml")), old);
    // automatic_b.xml has no name element and is not listed, so the count depends on
    // automatic_a.xml alone: 1 when it was there before, otherwise 0.
    QCOMPARE(folder.catalogue().entries(ScriptKind::Automatic).size(), old.isEmpty() ? 0 : 1);
}

void tst_ScriptFiles::addScript_missingFolder_createsIt()
{
    CatalogueRoot folder;
    // Undoes what the CatalogueRoot constructor did, so addScript has to create the folder itself
    // before it can write.
    QVERIFY(QDir(folder.scripts()).removeRecursively());
    QVERIFY(folder.catalogue().addScript(
        ScriptKind::Manual, QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("p")));
    QVERIFY(QFile::exists(folder.scripts() + QStringLiteral("/manual_m.xml")));
}

void tst_ScriptFiles::shippedCatalogue_scripts_matchWrittenLayout()
{
    // The shipped scripts are found through the environment. Without the variable the test is
    // skipped, not failed, so it can still run away from the source tree.
    const QString source = qEnvironmentVariable("QUILLMERE_SOURCE_DIR");
    if (source.isEmpty())
        QSKIP("QUILLMERE_SOURCE_DIR is not set");
    const QDir catalogue(source + QStringLiteral("/catalogue"));
    const QStringList files = catalogue.entryList(QDir::Files);
    // Guards against a wrong path: an empty list would let the loop below pass without having
    // checked anything.
    QVERIFY(!files.isEmpty());

    CatalogueRoot folder;
    for (const QString &fileName : files) {
        // The raw bytes are kept for the final comparison, while the script is parsed from the
        // text that readTextFile returns. Reading and writing together must give back the same
        // bytes.
        const QByteArray bytes = readAll(catalogue.filePath(fileName));
        const ScriptKind kind = kindOf(fileName.startsWith(QStringLiteral("automatic")));
        const DirectoryScript script
            = DirectoryScript::read(readTextFile(catalogue.filePath(fileName)), kind);
        QVERIFY2(!script.name.isEmpty(), qPrintable(fileName));
        QVERIFY2(script.cannotRunReason().isEmpty(), qPrintable(fileName));
        QVERIFY(folder.catalogue().addScript(script));
        // A shipped file must carry the very name that its script would be given when added, or
        // adding that script again would leave a second file beside it.
        QCOMPARE(ScriptCatalogue::newScriptFileName(kind, script.name), fileName);
        QCOMPARE(readAll(folder.scripts() + QLatin1Char('/') + fileName), bytes);
    }
    // Some shipped directories are blogs, so the blog box changes the list.
    ScriptListOptions hideBlogs;
    hideBlogs.hideBlogDirectories = true;
    // The folder has gathered all the scripts added in the loop, so both counts are taken over the
    // whole shipped set. Strict comparisons on both sides show that the option hides some
    // directories but not all.
    const qsizetype all = folder.catalogue().entries(ScriptKind::Automatic).size();
    const qsizetype noBlogs = folder.catalogue().entries(ScriptKind::Automatic, hideBlogs).size();
    QVERIFY(noBlogs > 0);
    QVERIFY(noBlogs < all);
}

void tst_ScriptFiles::removeScript_key_deletesOnlyInsideScripts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("removed");

    QTest::newRow("file") << "automatic_a.xml" << true;
    // The part before the pipe names a file that exists, so cutting the key at the pipe would
    // delete it.
    QTest::newRow("group key") << "automatic_a.xml|Sub" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("parent") << "../outside.xml" << false;
    QTest::newRow("parent backslash") << "..\\outside.xml" << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("dot") << "." << false;
    // A folder with a script's name stands in the scripts folder for this row. removeScript must
    // refuse it as it is not a file.
    QTest::newRow("folder") << "automatic_dir.xml" << false;
}

void tst_ScriptFiles::removeScript_key_deletesOnlyInsideScripts()
{
    QFETCH(QString, key);
    QFETCH(bool, removed);

    CatalogueRoot folder;
    folder.writeScript(QStringLiteral("automatic_a.xml"), "<script/>");
    // A file beside the scripts folder is the target of the two parent rows. It must exist, or
    // their checks could not tell a refusal from a missing file.
    QFile outside(folder.path() + QStringLiteral("/outside.xml"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.close();
    QVERIFY(QDir(folder.scripts()).mkpath(QStringLiteral("automatic_dir.xml")));

    QCOMPARE(folder.catalogue().removeScript(key), removed);
    // Only the "file" row removes anything. In the others automatic_a.xml must survive, so its
    // existence is the opposite of the expected result.
    QCOMPARE(QFile::exists(folder.scripts() + QStringLiteral("/automatic_a.xml")), !removed);
    QVERIFY(outside.exists());
    QVERIFY(QDir(folder.scripts()).exists(QStringLiteral("automatic_dir.xml")));
    QVERIFY(QDir(folder.path()).exists(QStringLiteral("scripts")));
}

void tst_ScriptFiles::removeScript_missingFile_returnsFalse()
{
    CatalogueRoot folder;
    // The name is well formed and the folder exists, so the false result comes from the missing
    // file alone.
    QVERIFY(!folder.catalogue().removeScript(QStringLiteral("automatic_gone.xml")));
}

// Supplies a main() without a GUI application, so no display is needed. The moc include below it
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_ScriptFiles)
#include "tst_scriptfiles.moc"
