/*
 * Checks how a folder of script files becomes a checkable list and how ticked entries are deleted
 * again. Each test writes small XML files into its own temporary program folder, lets LoadScripts
 * fill a QListWidget and reads back the entries and ticks. RemoveScripts is given nothing but that
 * list, so the list has to be loaded and ticked before the call.
 */
#include "scripts/ListRoles.h"
#include "scripts/modLoadScripts.h"
#include "scripts/modRemoveScripts.h"
#include "support/TempProgramFolder.h"

#include <QListWidget>
#include <QtTest>

namespace {

QByteArray single(const QByteArray &name)
{
    return "<script><name>" + name + "</name><location>L</location></script>";
}

} // namespace

class tst_LoadScripts : public QObject
{
    Q_OBJECT

private slots:
    void loadScripts_catalogue_fillsCheckableEntriesAndSelectsFirst();
    void loadScripts_filledList_keptUnlessReload();
    void loadScripts_emptyFolder_leavesListEmpty();
    void removeScripts_checkedEntries_deletesAndCounts();
};

void tst_LoadScripts::loadScripts_catalogue_fillsCheckableEntriesAndSelectsFirst()
{
    TempProgramFolder folder;
    folder.writeScript("automatic_a.xml", single("Alpha"));
    // A group file yields an entry for its sub and none for its own name G. The sub's key joins
    // file name and sub name with a pipe.
    folder.writeScript(
        "automatic_g.xml", "<script><name>G</name><sub><name>G1</name></sub></script>");
    QListWidget list;
    // With true as the last argument single scripts start unticked while group entries start
    // ticked; with false, as in the next test, singles start ticked too.
    LoadScripts("automatic", &list, false, false, false, true);

    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(0)->text(), QStringLiteral("Alpha"));
    QCOMPARE(list.item(0)->data(ListRoles::KeyRole).toString(), QStringLiteral("automatic_a.xml"));
    QCOMPARE(list.item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(
        list.item(1)->data(ListRoles::KeyRole).toString(), QStringLiteral("automatic_g.xml|G1"));
    QCOMPARE(list.item(1)->checkState(), Qt::Checked);
    QVERIFY(list.item(0)->flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!(list.item(0)->flags() & Qt::ItemIsEditable));
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(CheckCount(&list), qint16(1));
}

void tst_LoadScripts::loadScripts_filledList_keptUnlessReload()
{
    TempProgramFolder folder;
    folder.writeScript("manual_a.xml", single("A"));
    folder.writeScript("manual_b.xml", single("B"));
    QListWidget list;
    LoadScripts("manual", &list, false, false, false, false);
    QCOMPARE(CheckCount(&list), qint16(2));
    // Unticking B and adding a third file tells the two outcomes apart: a kept list has 2 entries
    // with 1 tick, a reloaded one has 3 entries with 3 ticks.
    list.item(1)->setCheckState(Qt::Unchecked);
    folder.writeScript("manual_c.xml", single("C"));

    LoadScripts("manual", &list, false, false, false, false);
    QCOMPARE(list.count(), 2);
    QCOMPARE(CheckCount(&list), qint16(1));

    LoadScripts("manual", &list, false, false, true, false);
    QCOMPARE(list.count(), 3);
    QCOMPARE(CheckCount(&list), qint16(3));
}

void tst_LoadScripts::loadScripts_emptyFolder_leavesListEmpty()
{
    TempProgramFolder folder;
    QListWidget list;
    // The leftover entry shows that a reload clears the list even when the folder offers nothing
    // to put in it.
    list.addItem("old");
    LoadScripts("automatic", &list, false, false, true, false);
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.currentRow(), -1);
    QCOMPARE(CheckCount(&list), qint16(0));
}

void tst_LoadScripts::removeScripts_checkedEntries_deletesAndCounts()
{
    TempProgramFolder folder;
    folder.writeScript("automatic_a.xml", single("A"));
    folder.writeScript("automatic_b.xml", single("B"));
    folder.writeScript("automatic_c.xml", single("C"));
    folder.writeScript(
        "automatic_g.xml", "<script><name>G</name><sub><name>G1</name></sub></script>");
    QListWidget list;
    LoadScripts("automatic", &list, false, false, false, true);
    list.item(0)->setCheckState(Qt::Checked);
    list.item(1)->setCheckState(Qt::Checked);
    // A checked entry whose file is gone meanwhile is not counted.
    list.item(2)->setCheckState(Qt::Checked);
    QVERIFY(QFile::remove(folder.scripts() + "/automatic_c.xml"));

    // Four entries are ticked, because G1 was ticked on loading. Only A and B lead to a deleted
    // file, so the result is 2 and the group file stays.
    QCOMPARE(RemoveScripts(&list), qint16(2));
    QCOMPARE(QDir(folder.scripts()).entryList(QDir::Files), QStringList({ "automatic_g.xml" }));
}

QTEST_MAIN(tst_LoadScripts)
#include "tst_loadscripts.moc"
