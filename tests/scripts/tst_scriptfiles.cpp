/*
 * Checks the script files on disk: the exact bytes and names that SaveNewScript produces, and
 * which keys RemoveScriptFile accepts. The tests work in a temporary program folder of their own
 * and compare directory listings as well as contents, so a stray file is noticed too. The shipped
 * catalogue is read with BufferFile and clsXml and saved again, which ties reader, writer and file
 * naming together. That test needs QUILLMERE_SOURCE_DIR and is skipped without it.
 */
#include "scripts/ScriptCatalog.h"
#include "scripts/clsXml.h"
#include "scripts/modBufferFile.h"
#include "scripts/modRemoveScripts.h"
#include "scripts/modSaveNewScript.h"
#include "support/TempProgramFolder.h"

#include <QtTest>

namespace {

// A file that can't be opened reads as empty. That still fails the comparisons here, since the
// written layouts they expect are not empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_ScriptFiles : public QObject
{
    Q_OBJECT

private slots:
    void saveNewScript_values_writesExactLayout_data();
    void saveNewScript_values_writesExactLayout();
    void saveNewScript_existingFile_isReplaced();
    void saveNewScript_unsafeName_storesNothing_data();
    void saveNewScript_unsafeName_storesNothing();
    void saveNewScript_missingFolder_createsIt();
    void shippedCatalogue_scripts_matchWrittenLayout();
    void removeScriptFile_key_deletesOnlyInsideScripts_data();
    void removeScriptFile_key_deletesOnlyInsideScripts();
    void removeScriptFile_missingFile_returnsFalse();
};

void tst_ScriptFiles::saveNewScript_values_writesExactLayout_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("post");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");

    // The POST text is passed in but must not show up in the bytes, because an automatic script
    // has no post element. The file name is the kind, an underscore and the name in lower case
    // with spaces turned into underscores.
    QTest::newRow("automatic") << true << "Sample Directory"
                               << "http://rpc.example/RPC2"
                               << "ignored=1"
                               << "automatic_sample_directory.xml"
                               << QByteArray("<script>\r\n"
                                             "    <name>Sample Directory</name>\r\n"
                                             "    <location>http://rpc.example/RPC2</location>\r\n"
                                             "</script>\r\n");
    QTest::newRow("manual") << false << "Sample Index"
                            << "http://f.example/add"
                            << "url={url}&title={title}&email={email}"
                            << "manual_sample_index.xml"
                            << QByteArray(
                                   "<script>\r\n"
                                   "    <name>Sample Index</name>\r\n"
                                   "    <location>http://f.example/add</location>\r\n"
                                   "    <post>url={url}&title={title}&email={email}</post>\r\n"
                                   "</script>\r\n");
    // Markup goes into the file and the file name as typed, without escaping; only the letters in
    // the file name are lowered.
    QTest::newRow("upper case, markup kept") << true << "ABC Feeds <b>&amp;"
                                             << "P"
                                             << ""
                                             << "automatic_abc_feeds_<b>&amp;.xml"
                                             << QByteArray("<script>\r\n"
                                                           "    <name>ABC Feeds <b>&amp;</name>\r\n"
                                                           "    <location>P</location>\r\n"
                                                           "</script>\r\n");
    QTest::newRow("single-byte text") << true << QString::fromUtf8("Caf\u00e9 \u20ac") << "P"
                                      << "" << QString::fromUtf8("automatic_caf\u00e9_\u20ac.xml")
                                      << QByteArray("<script>\r\n"
                                                    "    <name>Caf\xe9 \x80</name>\r\n"
                                                    "    <location>P</location>\r\n"
                                                    "</script>\r\n");
}

void tst_ScriptFiles::saveNewScript_values_writesExactLayout()
{
    QFETCH(bool, automatic);
    QFETCH(QString, name);
    QFETCH(QString, location);
    QFETCH(QString, post);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);

    TempProgramFolder folder;
    QVERIFY(SaveNewScript(automatic, name, location, post));
    QCOMPARE(NewScriptFileName(automatic, name), fileName);
    QCOMPARE(readAll(folder.scripts() + QLatin1Char('/') + fileName), bytes);
    // The listing shows that saving leaves no second file behind, such as a temporary one.
    QCOMPARE(QDir(folder.scripts()).entryList(QDir::Files), QStringList({ fileName }));
}

void tst_ScriptFiles::saveNewScript_existingFile_isReplaced()
{
    TempProgramFolder folder;
    // The old content is far longer than the 69 bytes that replace it, so a save that failed to
    // truncate would leave a tail of x characters.
    folder.writeScript(QStringLiteral("automatic_a.xml"), QByteArray(1000, 'x'));
    QVERIFY(SaveNewScript(true, QStringLiteral("A"), QStringLiteral("P"), QString()));
    QCOMPARE(readAll(folder.scripts() + QStringLiteral("/automatic_a.xml")),
        QByteArray("<script>\r\n    <name>A</name>\r\n    <location>P</location>\r\n"
                   "</script>\r\n"));
}

// Each name holds a character that must make the save fail. Slash, backslash and colon have a
// meaning in paths, and the pipe separates file and entry in the keys of group scripts.
void tst_ScriptFiles::saveNewScript_unsafeName_storesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << "../../evil";
    QTest::newRow("backslash") << "..\\evil";
    QTest::newRow("colon") << "C: drive";
    QTest::newRow("pipe") << "a|b";
    // The string is put together from a QChar because a C string literal would end at the NUL and
    // the row would test plain "a".
    QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
}

void tst_ScriptFiles::saveNewScript_unsafeName_storesNothing()
{
    QFETCH(QString, name);
    TempProgramFolder folder;
    QVERIFY(!SaveNewScript(true, name, QStringLiteral("P"), QString()));
    QVERIFY(QDir(folder.scripts()).isEmpty());
    // The parent is listed as well, so a file written one level above the scripts folder fails the
    // test too.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({ "scripts" }));
}

void tst_ScriptFiles::saveNewScript_missingFolder_createsIt()
{
    TempProgramFolder folder;
    // The fixture starts with a scripts folder, so it has to be removed before the save can show
    // that it creates one.
    QVERIFY(QDir(folder.scripts()).removeRecursively());
    QVERIFY(SaveNewScript(false, QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("p")));
    QVERIFY(QFile::exists(folder.scripts() + QStringLiteral("/manual_m.xml")));
}

// A round trip over the shipped files: each is parsed, saved from its parsed values and compared
// with the original. A new catalogue file therefore has to follow the writer's layout, line ends
// and naming exactly.
void tst_ScriptFiles::shippedCatalogue_scripts_matchWrittenLayout()
{
    const QString source = qEnvironmentVariable("QUILLMERE_SOURCE_DIR");
    if (source.isEmpty())
        QSKIP("QUILLMERE_SOURCE_DIR is not set");
    const QDir catalogue(source + QStringLiteral("/catalogue"));
    const QStringList files = catalogue.entryList(QDir::Files);
    // Without this check a wrong path or an empty folder would let the loop pass without comparing
    // anything.
    QVERIFY(!files.isEmpty());

    TempProgramFolder folder;
    for (const QString &fileName : files) {
        const QByteArray bytes = readAll(catalogue.filePath(fileName));
        clsXml reader;
        reader.buffer = BufferFile(catalogue.filePath(fileName));
        // The kind is taken from the file name. A wrong prefix shows up below, as the rebuilt name
        // and the presence of a post element depend on it.
        const bool automatic = fileName.startsWith(QStringLiteral("automatic"));
        const QString name = reader.GetParameter(QStringLiteral("name"));
        QVERIFY2(!name.isEmpty(), qPrintable(fileName));
        QVERIFY(SaveNewScript(automatic, name, reader.GetParameter(QStringLiteral("location")),
            reader.GetParameter(QStringLiteral("post"))));
        QCOMPARE(NewScriptFileName(automatic, name), fileName);
        QCOMPARE(readAll(folder.scripts() + QLatin1Char('/') + fileName), bytes);
    }
    // Some shipped directories are blogs, so the blog box changes the list.
    const qsizetype all = ListScripts(QStringLiteral("automatic"), false, false, false).size();
    const qsizetype noBlogs = ListScripts(QStringLiteral("automatic"), false, true, false).size();
    QVERIFY(noBlogs > 0);
    QVERIFY(noBlogs < all);
}

void tst_ScriptFiles::removeScriptFile_key_deletesOnlyInsideScripts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("removed");

    QTest::newRow("file") << "automatic_a.xml" << true;
    // The file part exists, but a key with a pipe names an entry inside it, so the file must stay.
    QTest::newRow("group key") << "automatic_a.xml|Sub" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("parent") << "../outside.xml" << false;
    QTest::newRow("parent backslash") << "..\\outside.xml" << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("dot") << "." << false;
    // A directory that carries the name of a script must not be deleted.
    QTest::newRow("folder") << "automatic_dir.xml" << false;
}

void tst_ScriptFiles::removeScriptFile_key_deletesOnlyInsideScripts()
{
    QFETCH(QString, key);
    QFETCH(bool, removed);

    TempProgramFolder folder;
    folder.writeScript(QStringLiteral("automatic_a.xml"), "<script/>");
    // This file lies exactly where "../outside.xml" points from the scripts folder, so following
    // that key would delete it.
    QFile outside(folder.path() + QStringLiteral("/outside.xml"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.close();
    QVERIFY(QDir(folder.scripts()).mkpath(QStringLiteral("automatic_dir.xml")));

    QCOMPARE(RemoveScriptFile(key), removed);
    // Holds for all rows: only the "file" row removes this script, and a refused key has to leave
    // it in place.
    QCOMPARE(QFile::exists(folder.scripts() + QStringLiteral("/automatic_a.xml")), !removed);
    QVERIFY(outside.exists());
    QVERIFY(QDir(folder.scripts()).exists(QStringLiteral("automatic_dir.xml")));
    QVERIFY(QDir(folder.path()).exists(QStringLiteral("scripts")));
}

// A well-formed key alone is not enough; true is reported only for a file that was really deleted.
void tst_ScriptFiles::removeScriptFile_missingFile_returnsFalse()
{
    TempProgramFolder folder;
    QVERIFY(!RemoveScriptFile(QStringLiteral("automatic_gone.xml")));
}

// No widgets are used, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(tst_ScriptFiles)
#include "tst_scriptfiles.moc"
