// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue/ScriptCatalogue.h"
#include "catalogue/ScriptFileCache.h"
#include "text/TagReader.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A catalogue folder of its own for one test.
class CatalogueFolder
{
public:
    QString path() const { return m_dir.path(); }
    // Builds a new catalogue at each call, so a setting such as keepScriptsAsListed() made on one
    // does not reach the next. A test that needs the same catalogue before and after a change must
    // hold on to one.
    ScriptCatalogue catalogue() const { return ScriptCatalogue(m_dir.path()); }
    void writeScript(const QString &name, const QByteArray &bytes) const
    {
        write(m_dir.filePath(name), bytes);
    }
    // Static and taking a full path, so that tests can also write into folders other than m_dir.
    // Opening with WriteOnly cuts an existing file to nothing and writes into it again, so it
    // stays the same file with the same inode; the tests on changed files count on that.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // A short write counts as a failure too. qFatal ends the whole program, since a QVERIFY in
        // a helper would return from the helper alone and let the test go on without its file.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write a script");
    }

private:
    // Deletes the folder with all its files when the object goes, so it must outlive the
    // catalogues that point into it.
    QTemporaryDir m_dir;
};

// Three bools in a row are easy to swap: the order is start unticked, hide blogs, for removal. The
// usual removal list is thus false, false, true.
ScriptListOptions listOptions(bool startUnchecked, bool hideBlogs, bool forRemoval)
{
    ScriptListOptions options;
    options.startUnchecked = startUnchecked;
    options.hideBlogDirectories = hideBlogs;
    options.forRemoval = forRemoval;
    return options;
}

// A script without subs, which is listed as one entry under its own name. The rest is fixed, so
// names of equal length give files of equal size.
QByteArray single(const QByteArray &name)
{
    return "<script>\r\n    <name>" + name
        + "</name>\r\n    <location>http://x/</location>\r\n"
          "</script>\r\n";
}

// An empty name in subs still gives a sub element with a location in it. That is a different case
// from a wholly empty sub element, which the tests write by hand.
QByteArray group(const QByteArray &name, const QList<QByteArray> &subs)
{
    QByteArray text = "<script><name>" + name + "</name><location>G</location>";
    for (const QByteArray &sub : subs)
        text += "<sub><name>" + sub + "</name><location>l</location></sub>";
    return text + "</script>";
}

QStringList texts(const QVector<ScriptEntry> &entries)
{
    QStringList list;
    for (const ScriptEntry &e : entries)
        list << e.text;
    return list;
}

// A key is the file name alone for a script without subs, and the file name, a pipe and the sub's
// name for an entry of a group.
QStringList keys(const QVector<ScriptEntry> &entries)
{
    QStringList list;
    for (const ScriptEntry &e : entries)
        list << e.key;
    return list;
}

} // namespace

// Works on real files in temporary folders, since much of what is tested depends on the file
// system: names, permissions, links, pipes and file times. A typical test writes scripts, lists
// them through entries() or list(), and passes the resulting keys or file names on to
// scriptText(), script() or removeScript(). Tests with a _data twin run once for each row of its
// table.
class tst_ScriptCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void entries_emptyFolder_returnsNothing();
    void entries_mixedCatalogue_listsKindInNameOrder();
    void entries_groupScript_oneEntryPerSub();
    void entries_options_setStartChecks_data();
    void entries_options_setStartChecks();
    void entries_hideBlogs_leavesOutSingleBlogScripts();
    void entries_badFiles_areNotListed();
    void entries_unsafeFileName_notListedAndEveryListedOneRemovable_data();
    void entries_unsafeFileName_notListedAndEveryListedOneRemovable();
    void entries_manySubs_listsAll();
    void list_folderNotListable_saysWhyAndListsNothing_data();
    void list_folderNotListable_saysWhyAndListsNothing();
    void list_unusableName_listedUncheckedByFileNameWithReason_data();
    void list_unusableName_listedUncheckedByFileNameWithReason();
    void scriptText_keys_readOnlyFilesInsideFolder_data();
    void scriptText_keys_readOnlyFilesInsideFolder();
    void script_rewrittenInPlaceRightAfterListing_readAsItIsNow();
    void script_changedAfterListing_readAsItIsNow_data();
    void script_changedAfterListing_readAsItIsNow();
    void isSettledFile_age_dependsOnTheTimesKept_data();
    void isSettledFile_age_dependsOnTheTimesKept();
    void script_keptAsListed_listedOnesAsReadOthersFromTheirFiles();
    void scriptFileNames_prefix_sortedIgnoringCase();
    void isBlogName_names_matchLettersInOrder_data();
    void isBlogName_names_matchLettersInOrder();
    void isSafeFileName_names_refusesPathsAndSeparators_data();
    void isSafeFileName_names_refusesPathsAndSeparators();
    void addScript_kind_onlyManualScriptsNameUtf8_data();
    void addScript_kind_onlyManualScriptsNameUtf8();
};

void tst_ScriptCatalogue::entries_emptyFolder_returnsNothing()
{
    CatalogueFolder folder;
    QVERIFY(folder.catalogue().entries(ScriptKind::Automatic).isEmpty());
    // The folder is no longer empty, but a manual script must not turn up among the automatic
    // ones.
    folder.writeScript(QStringLiteral("manual_a.xml"), single("A"));
    QVERIFY(folder.catalogue().entries(ScriptKind::Automatic).isEmpty());
}

void tst_ScriptCatalogue::entries_mixedCatalogue_listsKindInNameOrder()
{
    CatalogueFolder folder;
    folder.writeScript(QStringLiteral("automatic_zeta.xml"), single("Zeta"));
    folder.writeScript(QStringLiteral("Automatic_X.XML"), single("Upper X"));
    // Listed although it has no underscore: the prefix is the bare word automatic.
    folder.writeScript(QStringLiteral("automaticextra.xml"), single("Extra"));
    folder.writeScript(QStringLiteral("automatic_alpha.xml"), single("Alpha"));
    folder.writeScript(QStringLiteral("manual_m.xml"), single("Manual"));
    // This file and the next are left out: the name must end in .xml and must start with the
    // prefix, not merely contain it. The capitals of Automatic_X.XML do no harm.
    folder.writeScript(QStringLiteral("automatic_b.txt"), single("Text file"));
    folder.writeScript(QStringLiteral("xautomatic_c.xml"), single("Wrong prefix"));
    QDir(folder.path()).mkpath(QStringLiteral("automatic_dir.xml"));

    // The folder holds no script, but is said rather than left out.
    const QVector<ScriptEntry> entries = folder.catalogue().entries(ScriptKind::Automatic);
    QCOMPARE(
        texts(entries), QStringList({ "Alpha", "automatic_dir.xml", "Upper X", "Zeta", "Extra" }));
    // The order is that of the file names without regard to case, not that of the shown texts. The
    // name automaticextra.xml comes last because the underscore (5f) sorts before a small e (65).
    QCOMPARE(keys(entries),
        QStringList({ "automatic_alpha.xml", "automatic_dir.xml", "Automatic_X.XML",
            "automatic_zeta.xml", "automaticextra.xml" }));
    QCOMPARE(texts(folder.catalogue().entries(ScriptKind::Manual)), QStringList({ "Manual" }));
}

void tst_ScriptCatalogue::entries_groupScript_oneEntryPerSub()
{
    CatalogueFolder folder;
    // The sub with the empty name is skipped and the second News is dropped, as it would give the
    // same key again: four subs, two entries.
    folder.writeScript(QStringLiteral("automatic_group.xml"),
        group("Sample Group", { "News", "", "Tech", "News" }));
    // An empty sub element ends the list, so One is found and Unseen is not.
    folder.writeScript(QStringLiteral("automatic_stop.xml"),
        "<script><name>Stop</name><sub><name>One</name></sub><sub></sub>"
        "<sub><name>Unseen</name></sub></script>");
    // Here the empty element comes first, so the script counts as having no subs: it is listed
    // under its own name, with a key without a pipe, and S is never reached.
    folder.writeScript(QStringLiteral("automatic_emptyfirst.xml"),
        "<script><name>Own Name</name><sub></sub><sub><name>S</name></sub>"
        "</script>");

    const QVector<ScriptEntry> entries = folder.catalogue().entries(ScriptKind::Automatic);
    QCOMPARE(texts(entries), QStringList({ "Own Name", "News", "Tech", "One" }));
    QCOMPARE(keys(entries),
        QStringList({ "automatic_emptyfirst.xml", "automatic_group.xml|News",
            "automatic_group.xml|Tech", "automatic_stop.xml|One" }));
}

void tst_ScriptCatalogue::entries_options_setStartChecks_data()
{
    QTest::addColumn<bool>("startUnchecked");
    QTest::addColumn<bool>("removeList");
    QTest::addColumn<bool>("singleChecked");
    QTest::addColumn<bool>("groupChecked");

    QTest::newRow("submission list") << false << false << true << true;
    // In a removal list a script of its own starts unticked while the entries of a group start
    // ticked.
    QTest::newRow("removal list") << false << true << false << true;
    // Starting unticked wins over everything else, in this list and in the one for removal.
    QTest::newRow("no check") << true << false << false << false;
    QTest::newRow("no check removal") << true << true << false << false;
}

void tst_ScriptCatalogue::entries_options_setStartChecks()
{
    QFETCH(bool, startUnchecked);
    QFETCH(bool, removeList);
    QFETCH(bool, singleChecked);
    QFETCH(bool, groupChecked);

    CatalogueFolder folder;
    folder.writeScript(QStringLiteral("automatic_a.xml"), single("Single"));
    folder.writeScript(QStringLiteral("automatic_b.xml"), group("Group", { "G1", "G2" }));
    const QVector<ScriptEntry> entries = folder.catalogue().entries(
        ScriptKind::Automatic, listOptions(startUnchecked, false, removeList));
    QCOMPARE(entries.size(), 3);
    // Entry 0 is the single script, entries 1 and 2 are the two subs of the group, following the
    // file names automatic_a and automatic_b.
    QCOMPARE(entries.at(0).checked, singleChecked);
    QCOMPARE(entries.at(1).checked, groupChecked);
    QCOMPARE(entries.at(2).checked, groupChecked);
}

void tst_ScriptCatalogue::entries_hideBlogs_leavesOutSingleBlogScripts()
{
    CatalogueFolder folder;
    folder.writeScript(QStringLiteral("automatic_1.xml"), single("Weblog Ping"));
    folder.writeScript(QStringLiteral("automatic_2.xml"), single("Bulk Logs"));
    folder.writeScript(QStringLiteral("automatic_3.xml"), single("Feed Index"));
    // Both the group's name and its sub's name would match as blogs, yet the entry stays: the
    // option hides scripts without subs only.
    folder.writeScript(QStringLiteral("automatic_4.xml"), group("Blogs", { "BLOG Group Entry" }));

    QCOMPARE(
        texts(folder.catalogue().entries(ScriptKind::Automatic, listOptions(false, true, false))),
        QStringList({ "Feed Index", "BLOG Group Entry" }));
    // With the default options nothing is hidden, which shows that the two names were missing
    // above because of the option.
    QCOMPARE(folder.catalogue().entries(ScriptKind::Automatic).size(), 4);
}

void tst_ScriptCatalogue::entries_badFiles_areNotListed()
{
    CatalogueFolder folder;
    folder.writeScript(QStringLiteral("automatic_empty.xml"), QByteArray());
    QByteArray binary;
    // A fixed pattern, so a failure can be repeated. 7919 leaves 239 when divided by 256, an odd
    // number, so the low byte runs through all 256 values before it repeats, 16 times over the
    // 4096 bytes.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 7919) & 0xff);
    folder.writeScript(QStringLiteral("automatic_binary.xml"), binary);
    folder.writeScript(QStringLiteral("automatic_noscript.xml"), "<name>No Script</name>");
    // The name stands after the closing tag and so is not the script's.
    folder.writeScript(
        QStringLiteral("automatic_emptyscript.xml"), "<script></script><name>E</name>");
    folder.writeScript(
        QStringLiteral("automatic_noname.xml"), "<script><location>x</location></script>");
    // The exception in this list: a name that is never closed is read up to the end of the file,
    // and the script is listed.
    folder.writeScript(QStringLiteral("automatic_unclosed.xml"), "<script><name>Unclosed");
    // Its content is fine, but the pipe separates file name and sub in a key, so such a file could
    // not be addressed.
    folder.writeScript(QStringLiteral("automatic_a|b.xml"), single("Pipe"));
    folder.writeScript(QStringLiteral("automatic_high.xml"), single("Caf\xe9 \x80"));

    const QVector<ScriptEntry> entries = folder.catalogue().entries(ScriptKind::Automatic);
    // Two of the eight files remain, in file name order: automatic_high.xml before
    // automatic_unclosed.xml. The byte 80 is shown as the euro sign.
    QCOMPARE(texts(entries), QStringList({ QString::fromUtf8("Caf\u00e9 \u20ac"), "Unclosed" }));
}

void tst_ScriptCatalogue::entries_unsafeFileName_notListedAndEveryListedOneRemovable_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("colon") << "automatic_a:b.xml";
    QTest::newRow("backslash") << "automatic_a\\b.xml";
    QTest::newRow("tab") << "automatic_a\tb.xml";
    QTest::newRow("line feed") << "automatic_a\nb.xml";
    // The literal is split because a hex escape takes all hex digits that follow: written in one
    // piece, the b would become part of the number.
    QTest::newRow("delete") << "automatic_a\x7f"
                               "b.xml";
    QTest::newRow("pipe") << "automatic_a|b.xml";
}

void tst_ScriptCatalogue::entries_unsafeFileName_notListedAndEveryListedOneRemovable()
{
    QFETCH(QString, fileName);
    CatalogueFolder folder;
    folder.writeScript(fileName, single("Unsafe"));
    folder.writeScript(QStringLiteral("automatic_safe.xml"), single("Safe"));
    // Makes sure that the file system took the odd name. Otherwise the file would be missing from
    // the list for want of a file, and the test would pass without testing anything.
    QVERIFY(QFile::exists(folder.path() + QLatin1Char('/') + fileName));

    ScriptCatalogue catalogue = folder.catalogue();
    const QVector<ScriptEntry> entries
        = catalogue.entries(ScriptKind::Automatic, listOptions(false, false, true));
    QCOMPARE(texts(entries), QStringList { "Safe" });
    // What the removal page lists it can read and remove.
    for (const ScriptEntry &entry : entries) {
        QVERIFY(!catalogue.scriptText(entry.key).isEmpty());
        // Removing while looping is fine, as entries is a list of its own and not a view of the
        // folder.
        QVERIFY(catalogue.removeScript(entry.key));
    }
    QVERIFY(catalogue.entries(ScriptKind::Automatic).isEmpty());
    // The file that was not listed has not been touched by the removals either.
    QVERIFY(QFile::exists(folder.path() + QLatin1Char('/') + fileName));
}

void tst_ScriptCatalogue::entries_manySubs_listsAll()
{
    CatalogueFolder folder;
    QList<QByteArray> subs;
    // The names must all differ, because a repeated sub name is dropped and the count would fall
    // short of 10000.
    for (int i = 0; i < 10000; ++i)
        subs << "Variant " + QByteArray::number(i);
    folder.writeScript(QStringLiteral("manual_big.xml"), group("Big", subs));

    const QVector<ScriptEntry> entries = folder.catalogue().entries(ScriptKind::Manual);
    QCOMPARE(entries.size(), 10000);
    QCOMPARE(entries.first().key, QStringLiteral("manual_big.xml|Variant 0"));
    QCOMPARE(entries.last().text, QStringLiteral("Variant 9999"));
}

void tst_ScriptCatalogue::list_folderNotListable_saysWhyAndListsNothing_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("problem");
    // Not made yet: an empty catalogue, as the first run has.
    QTest::newRow("missing") << "missing" << QString();
    // The expected text comes from the system by its error number, so the test holds whatever
    // language the system's messages are in.
    QTest::newRow("a file in its place") << "file" << qt_error_string(ENOTDIR);
    QTest::newRow("closed to us") << "closed" << qt_error_string(EACCES);
}

void tst_ScriptCatalogue::list_folderNotListable_saysWhyAndListsNothing()
{
    QFETCH(QString, made);
    QFETCH(QString, problem);
    // Permissions do not stop root from reading a folder, so the row could not produce its error.
    if (made == QLatin1String("closed") && ::geteuid() == 0)
        QSKIP("root lists any folder, so none can be closed to it");
    QTemporaryDir root;
    // Nothing creates this path in the row named missing, so there the catalogue points at a
    // folder that does not exist.
    const QString scripts = root.filePath(QStringLiteral("scripts"));
    if (made == QLatin1String("file")) {
        QFile file(scripts);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(single("In A File"));
    } else if (made == QLatin1String("closed")) {
        QVERIFY(QDir(root.path()).mkdir(QStringLiteral("scripts")));
        // Must come before the permissions are taken away, or the file could not be written. It
        // also means that the empty list below is not due to an empty folder.
        CatalogueFolder::write(scripts + QStringLiteral("/automatic_a.xml"), single("A"));
        QVERIFY(QFile::setPermissions(scripts, QFileDevice::Permissions()));
    }
    // Gives the permissions back so that the temporary folder can be deleted. The guard is
    // declared after root and so runs before root is destroyed, also when a failing check returns
    // early. Where the folder was never made, the call has no effect.
    const auto reopen = qScopeGuard([&] {
        QFile::setPermissions(
            scripts, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });

    const ScriptCatalogue catalogue(scripts);
    const CatalogueList listed = catalogue.list(ScriptKind::Automatic);
    QCOMPARE(listed.folderProblem, problem);
    QVERIFY(listed.entries.isEmpty());
    // The reason can also be had without listing, and must be the same.
    QCOMPARE(catalogue.folderProblem(), problem);
    // The file standing in the folder's place has kept its size: asking for the list has not
    // replaced or emptied it.
    if (made == QLatin1String("file"))
        QCOMPARE(QFile(scripts).size(), qint64(single("In A File").size()));
}

void tst_ScriptCatalogue::list_unusableName_listedUncheckedByFileNameWithReason_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<QString>("reason");
    // The list for removing scripts offers what removeScript can delete.
    QTest::addColumn<bool>("removable");
    // The placeholder takes the system's own words for the error, which differ between the
    // dangling link and the closed file.
    const QString unreadable = QStringLiteral("cannot run: the file cannot be read (%1)");
    QTest::newRow("folder") << "folder"
                            << "cannot run: a folder, not a script file" << false;
    // Can be removed although it cannot be read: deleting a link or a file needs write permission
    // on the folder, not on the file. The same holds for the last row.
    QTest::newRow("dangling link") << "link" << unreadable.arg(qt_error_string(ENOENT)) << true;
    QTest::newRow("pipe") << "pipe"
                          << "cannot run: not a regular file" << false;
    QTest::newRow("no read permission")
        << "closed" << unreadable.arg(qt_error_string(EACCES)) << true;
}

void tst_ScriptCatalogue::list_unusableName_listedUncheckedByFileNameWithReason()
{
    QFETCH(QString, made);
    QFETCH(QString, reason);
    QFETCH(bool, removable);
    if (made == QLatin1String("closed") && ::geteuid() == 0)
        QSKIP("root reads any file, so none can be closed to it");
    CatalogueFolder folder;
    // One good script sorts before the unusable name and one after it, so the checks show that the
    // bad one neither ends the list nor moves its neighbours.
    folder.writeScript(QStringLiteral("automatic_a.xml"), single("A"));
    folder.writeScript(QStringLiteral("automatic_z.xml"), single("Z"));
    const QString name = QStringLiteral("automatic_m.xml");
    const QString path = folder.path() + QLatin1Char('/') + name;
    if (made == QLatin1String("folder")) {
        QVERIFY(QDir(folder.path()).mkdir(name));
    } else if (made == QLatin1String("link")) {
        // The target gone.xml is never made, so the link leads nowhere.
        QVERIFY(QFile::link(folder.path() + QStringLiteral("/gone.xml"), path));
    } else if (made == QLatin1String("pipe")) {
        // Opening a pipe for reading normally waits until someone opens it for writing. Nobody
        // does here, so the catalogue has to see what it is without such an open, or the test
        // would hang. Mode 0600 leaves it readable, so permissions are not the cause.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        folder.writeScript(name, single("Closed"));
        // Taken away after writing: the owner may still write, but not read.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }

    ScriptCatalogue catalogue = folder.catalogue();
    const CatalogueList listed = catalogue.list(ScriptKind::Automatic);
    QCOMPARE(listed.folderProblem, QString());
    // There is no script name to show, so the file name stands in as text and as key, and the
    // entry keeps its place in the order.
    QCOMPARE(texts(listed.entries), QStringList({ "A", name, "Z" }));
    const ScriptEntry &unusable = listed.entries.at(1);
    QCOMPARE(unusable.key, name);
    QCOMPARE(unusable.cannotRunReason.english(), reason);
    QVERIFY(!unusable.checked);
    QVERIFY(listed.entries.at(0).checked && listed.entries.at(2).checked);
    // Nothing else changes what the other kind's list holds.
    QVERIFY(catalogue.entries(ScriptKind::Manual).isEmpty());

    const QVector<ScriptEntry> removal
        = catalogue.entries(ScriptKind::Automatic, listOptions(false, false, true));
    QCOMPARE(keys(removal), QStringList({ "automatic_a.xml", name, "automatic_z.xml" }));
    // In a removal list it no longer matters whether a script can run. The reason is left out
    // where removal works and stays where it does not, as for the folder and the pipe.
    QCOMPARE(removal.at(1).cannotRunReason.isEmpty(), removable);
    QVERIFY(!removal.at(1).checked);
    // The return value must agree with what the list promised for this entry.
    QCOMPARE(catalogue.removeScript(name), removable);
    // exists() follows links and is false for a dangling one even while the link is there, so
    // isSymLink() is asked as well. Otherwise a link left behind would look removed.
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removable);
}

void tst_ScriptCatalogue::scriptText_keys_readOnlyFilesInsideFolder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");

    // The file holds the single byte e9, and the text comes back with the character it stands for.
    QTest::newRow("single script") << "automatic_a.xml"
                                   << "<script><name>A \u00e9</name></script>";
    // The part before the pipe names the file, and the whole file is returned, not just the sub.
    QTest::newRow("group entry reads the group's file") << "automatic_g.xml|Sub"
                                                        << "<script><sub>G</sub></script>";
    QTest::newRow("missing file") << "automatic_gone.xml"
                                  << "";
    QTest::newRow("empty key") << ""
                               << "";
    // A file does exist at this place, made by the test, so the empty answer means that the key
    // was refused and not that nothing was found.
    QTest::newRow("parent folder") << "../outside.xml"
                                   << "";
    // The check has to apply to the file name after the sub has been split off, too.
    QTest::newRow("parent folder of a group key") << "../outside.xml|Sub"
                                                  << "";
    QTest::newRow("absolute path") << "/etc/hostname"
                                   << "";
}

void tst_ScriptCatalogue::scriptText_keys_readOnlyFilesInsideFolder()
{
    QFETCH(QString, key);
    QFETCH(QString, text);

    QTemporaryDir root;
    // The catalogue folder is one level below root, which leaves room for a file outside it that
    // the temporary folder still cleans up.
    QVERIFY(QDir(root.path()).mkdir("scripts"));
    QFile outside(root.filePath("outside.xml"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("<script>outside</script>");
    outside.close();
    // The file is closed when the lambda returns, so the bytes are on disk before scriptText reads
    // them.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(root.filePath("scripts/" + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("automatic_a.xml", "<script><name>A \xe9</name></script>");
    write("automatic_g.xml", "<script><sub>G</sub></script>");

    QCOMPARE(ScriptCatalogue(root.filePath("scripts")).scriptText(key), text);
}

void tst_ScriptCatalogue::script_rewrittenInPlaceRightAfterListing_readAsItIsNow()
{
    // Same size, same inode, and quite likely the same times as the listing
    // saw: only the file's youth tells the run to read it again.
    CatalogueFolder folder;
    const QString name = QStringLiteral("automatic_a.xml");
    folder.writeScript(name, single("Before"));
    const ScriptCatalogue catalogue = folder.catalogue();
    QCOMPARE(texts(catalogue.entries(ScriptKind::Automatic)), QStringList { "Before" });
    // Later! has six characters like Before, so the size stays the same, and writeScript writes
    // into the existing file. The clock is the real one here, unlike in the next test, so the file
    // is still too young to be relied on.
    folder.writeScript(name, single("Later!"));
    QCOMPARE(catalogue.script(name, ScriptKind::Automatic).name, QStringLiteral("Later!"));
}

void tst_ScriptCatalogue::script_changedAfterListing_readAsItIsNow_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected");
    // The control row: nothing has changed, so the listed name must come back.
    QTest::newRow("left as it was") << "none"
                                    << "Before";
    QTest::newRow("replaced, same size") << "replace"
                                         << "Later!";
    QTest::newRow("rewritten, other size") << "resize"
                                           << "Much later";
    QTest::newRow("times put back after a rewrite") << "backdate"
                                                    << "Later!";
    // A script whose file is gone, or is empty as in the next row, comes back with an empty name;
    // it is not answered from what the listing saw.
    QTest::newRow("removed") << "remove"
                             << "";
    QTest::newRow("emptied") << "empty"
                             << "";
}

void tst_ScriptCatalogue::script_changedAfterListing_readAsItIsNow()
{
    QFETCH(QString, change);
    QFETCH(QString, expected);
    // Every file old enough to be kept as read, as a catalogue is that was
    // not written a moment ago.
    setScriptFileClockForTesting([] { return QDateTime::currentSecsSinceEpoch() + 3600; });
    // The clock is set through a free function and so outlasts this test. Unless it is put back,
    // later tests would see files as an hour older than they are. The guard does this on early
    // returns too.
    const auto restore = qScopeGuard([] { setScriptFileClockForTesting({}); });

    CatalogueFolder folder;
    const QString name = QStringLiteral("automatic_a.xml");
    const QString path = folder.path() + QLatin1Char('/') + name;
    folder.writeScript(name, single("Before"));
    const ScriptCatalogue catalogue = folder.catalogue();
    QCOMPARE(texts(catalogue.entries(ScriptKind::Automatic)), QStringList { "Before" });
    struct stat listed;
    // Remembers the times as they were at the listing, for the row that puts them back.
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &listed), 0);

    if (change == QLatin1String("replace")) {
        // Renaming a second file over the first changes the inode while the size stays the same,
        // as both names have six characters.
        CatalogueFolder::write(path + QStringLiteral(".new"), single("Later!"));
        QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                    QFile::encodeName(path).constData())
            == 0);
    } else if (change == QLatin1String("resize")) {
        folder.writeScript(name, single("Much later"));
    } else if (change == QLatin1String("backdate")) {
        folder.writeScript(name, single("Later!"));
        // utimensat can set the access and modification times but not the change time, which the
        // system moves on by itself. Size, inode and modification time are then as listed, so the
        // change time is what gives the rewrite away.
        const timespec times[2] = { listed.st_atim, listed.st_mtim };
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    } else if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(path));
    } else if (change == QLatin1String("empty")) {
        folder.writeScript(name, QByteArray());
    }
    QCOMPARE(catalogue.script(name, ScriptKind::Automatic).name, expected);
    // Asked twice on purpose: the second answer has to be right even if it comes from what the
    // first call read.
    QCOMPARE(catalogue.script(name, ScriptKind::Automatic).name, expected);
}

void tst_ScriptCatalogue::isSettledFile_age_dependsOnTheTimesKept_data()
{
    // Times in ms: the file's modification and change, and now.
    QTest::addColumn<qint64>("modifiedMs");
    QTest::addColumn<qint64>("changedMs");
    QTest::addColumn<qint64>("nowMs");
    QTest::addColumn<bool>("settled");
    constexpr qint64 t = 1'800'000'000'000; // a whole second
    // The 7 ms past the full second mark a file system that keeps fine times. The age is 57 - 7 =
    // 50 ms, too young; the next row has 157 - 7 = 150 ms, which is enough.
    QTest::newRow("fine times, 50 ms old") << t + 7 << t + 7 << t + 57 << false;
    QTest::newRow("fine times, 150 ms old") << t + 7 << t + 7 << t + 157 << true;
    // Modified five seconds ago but changed 50 ms ago: the later of the two times counts, so a
    // file whose modification time was set back is not taken as old.
    QTest::newRow("fine times, changed since modified") << t - 5000 + 7 << t + 7 << t + 57 << false;
    // Times on a full second are treated as coming from a file system that keeps nothing finer, so
    // a longer wait applies: two seconds are too few, four are enough.
    QTest::newRow("whole seconds, 2 s old") << t << t << t + 2000 << false;
    QTest::newRow("whole seconds, 4 s old") << t << t << t + 4000 << true;
    // Now is ten seconds before the file's times. An age below zero tells nothing, so the file
    // does not count as settled.
    QTest::newRow("from the future (another clock)") << t + 7 << t + 7 << t - 10'000 << false;
}

// A catalogue just written or updated is kept once its files cannot be
// changed unseen: soon on a file system that keeps fine times.
void tst_ScriptCatalogue::isSettledFile_age_dependsOnTheTimesKept()
{
    QFETCH(qint64, modifiedMs);
    QFETCH(qint64, changedMs);
    QFETCH(qint64, nowMs);
    QFETCH(bool, settled);
    // Splits milliseconds into seconds and nanoseconds: t + 57 gives 1,800,000,000 s and
    // 57,000,000 ns, while t alone leaves 0 ns, which is what makes it a whole-second time.
    const auto at = [](qint64 ms) {
        return timespec { time_t(ms / 1000), long(ms % 1000) * 1'000'000 };
    };
    QCOMPARE(isSettledFile(at(modifiedMs), at(changedMs), at(nowMs)), settled);
}

// The command line lists and runs in one go: its run takes what the listing
// read, whatever the files do meanwhile, and a copy (the run's) shares it.
void tst_ScriptCatalogue::script_keptAsListed_listedOnesAsReadOthersFromTheirFiles()
{
    CatalogueFolder folder;
    const QString rewritten = QStringLiteral("automatic_a.xml");
    const QString removed = QStringLiteral("automatic_b.xml");
    folder.writeScript(rewritten, single("Before A"));
    folder.writeScript(removed, single("Before B"));
    ScriptCatalogue catalogue = folder.catalogue();
    // Has to come before the listing, since what is kept is what entries() reads from here on.
    catalogue.keepScriptsAsListed();
    QCOMPARE(
        texts(catalogue.entries(ScriptKind::Automatic)), QStringList({ "Before A", "Before B" }));

    // All three changes fall between the listing and the reading: one file rewritten to another
    // size, one removed, one added.
    folder.writeScript(rewritten, single("Much later A"));
    QVERIFY(QFile::remove(folder.path() + QLatin1Char('/') + removed));
    folder.writeScript(QStringLiteral("automatic_c.xml"), single("Added C"));
    // Copied after the files have changed, so the old names below can only come from what the
    // original kept.
    const ScriptCatalogue copy = catalogue;
    QCOMPARE(copy.script(rewritten, ScriptKind::Automatic).name, QStringLiteral("Before A"));
    // The file no longer exists, yet the script can still be had in full from the listing.
    QCOMPARE(copy.script(removed, ScriptKind::Automatic).name, QStringLiteral("Before B"));
    // Never listed: read from its file, as without keeping.
    QCOMPARE(copy.script(QStringLiteral("automatic_c.xml"), ScriptKind::Automatic).name,
        QStringLiteral("Added C"));
    // Listed as one kind, asked as the other: read as that kind from the file.
    QCOMPARE(copy.script(rewritten, ScriptKind::Manual).name, QStringLiteral("Much later A"));
    // A catalogue that keeps nothing reads the files as they are now.
    QCOMPARE(folder.catalogue().script(rewritten, ScriptKind::Automatic).name,
        QStringLiteral("Much later A"));
}

void tst_ScriptCatalogue::scriptFileNames_prefix_sortedIgnoringCase()
{
    CatalogueFolder folder;
    // Manual_A.XML and manual_a.xml have to exist side by side, which takes a file system that
    // tells capitals from small letters.
    for (const char *name : { "manual_b.xml", "Manual_A.XML", "manual_a.xml", "manual.xml",
             "manual_c.txt", "automatic_m.xml", "xmanual_d.xml" })
        folder.writeScript(QString::fromLatin1(name), single("x"));
    // The name manual.xml comes first because a dot (2e) sorts before an underscore (5f). The two
    // names that differ in case alone still have a fixed order, with the capital one first.
    QCOMPARE(ScriptCatalogue::scriptFileNames(folder.path(), scriptKindPrefix(ScriptKind::Manual)),
        QStringList({ "manual.xml", "Manual_A.XML", "manual_a.xml", "manual_b.xml" }));
    QCOMPARE(scriptKindPrefix(ScriptKind::Automatic), QStringLiteral("automatic"));
    // A missing folder gives an empty list, the same as a folder without scripts.
    QCOMPARE(ScriptCatalogue::scriptFileNames(folder.path() + "/missing", QStringLiteral("manual")),
        QStringList());
}

void tst_ScriptCatalogue::isBlogName_names_matchLettersInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("blog");

    // The letters b, l, o and g must appear in this order, whatever stands between them.
    QTest::newRow("weblog") << "Weblog Ping" << true;
    // B and l come from the first word, o and g from the second, so an ordinary name can match as
    // well.
    QTest::newRow("spread letters") << "Bulk Logs" << true;
    QTest::newRow("upper case") << "BLOG" << true;
    QTest::newRow("feed index") << "Feed Index" << false;
    // All four letters are there, but nothing follows the b, so the order fails.
    QTest::newRow("wrong order") << "glob" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_ScriptCatalogue::isBlogName_names_matchLettersInOrder()
{
    QFETCH(QString, name);
    QFETCH(bool, blog);
    QCOMPARE(isBlogName(name), blog);
}

void tst_ScriptCatalogue::isSafeFileName_names_refusesPathsAndSeparators_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");

    QTest::newRow("plain") << "automatic_a.xml" << true;
    // Two dots within a name are harmless; the names refused for their dots are those made of one
    // or two dots and nothing else.
    QTest::newRow("spaces and dots") << "a b..xml" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "../evil.xml" << false;
    QTest::newRow("backslash") << "..\\evil.xml" << false;
    QTest::newRow("colon") << "C:\\x.xml" << false;
    // A pipe would make the file name look like the key of a group entry.
    QTest::newRow("pipe") << "a.xml|b" << false;
    // Put together from pieces, because a plain C string would end at the nul and the row would
    // test just the letter a.
    QTest::newRow("nul") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << false;
    QTest::newRow("line feed") << "a\nb" << false;
}

void tst_ScriptCatalogue::isSafeFileName_names_refusesPathsAndSeparators()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(ScriptCatalogue::isSafeFileName(name), safe);
}

void tst_ScriptCatalogue::addScript_kind_onlyManualScriptsNameUtf8_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("post"); // what the script holds
    QTest::addColumn<QString>("charset");
    // A ping script holds no form, so it has no character set to name.
    QTest::newRow("automatic") << true << QString() << QString();
    QTest::newRow("manual") << false << "url={url}&t={title}"
                            << "utf-8";
}

// What the catalogue writes, read back as a run reads it.
void tst_ScriptCatalogue::addScript_kind_onlyManualScriptsNameUtf8()
{
    QFETCH(bool, automatic);
    QFETCH(QString, post);
    QFETCH(QString, charset);
    const ScriptKind kind = automatic ? ScriptKind::Automatic : ScriptKind::Manual;
    CatalogueFolder folder;
    ScriptCatalogue catalogue = folder.catalogue();
    // The form is handed over for both kinds. An automatic script must drop it, which is why that
    // row expects both post and charset to be empty.
    QVERIFY(catalogue.addScript(
        kind, QStringLiteral("New Dir"), QStringLiteral("http://x/add"), "url={url}&t={title}"));

    const QVector<ScriptEntry> entries = catalogue.entries(kind);
    QCOMPARE(texts(entries), QStringList({ "New Dir" }));
    TagReader script;
    // Reads the stored text by way of the key from the list, so a wrong file name or key would
    // show here too.
    script.buffer = catalogue.scriptText(entries.at(0).key);
    QCOMPARE(script.value(QStringLiteral("location")), QStringLiteral("http://x/add"));
    QCOMPARE(script.value(QStringLiteral("post")), post);
    QCOMPARE(script.value(QStringLiteral("charset")), charset);
}

// Runs without a display, as the tests need files but no windows.
QTEST_GUILESS_MAIN(tst_ScriptCatalogue)
#include "tst_scriptcatalogue.moc"
