// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The directory list model and the pages that show it: entries, check marks,
// covered entries, and the remove page deleting what is ticked.
#include "WizardFixture.h"
#include "ui/DirectoryListModel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>

#include <cerrno>

namespace {

// The name goes into the XML unescaped, so pass plain text without characters such as & or <.
// single("A") gives a script named A whose location is just L, which is enough here because no
// test in this file starts a submission run.
QByteArray single(const QByteArray &name)
{
    return "<script><name>" + name + "</name><location>L</location></script>";
}

// A script with one sub entry. It is listed under the sub's name, G1, and not under G, with a key
// that joins file and sub name: automatic_g.xml|G1 when saved as automatic_g.xml.
const QByteArray kGroup = "<script><name>G</name><sub><name>G1</name></sub></script>";

// The part of a list row the tests compare. The key sits beside the text because two rows may read
// alike and still stand for different scripts.
struct Entry
{
    QString text;
    QString key;
    bool checked;
    bool operator==(const Entry &o) const
    {
        return text == o.text && key == o.key && checked == o.checked;
    }
};

// QTest finds this by argument-dependent lookup, so it must stay in the same namespace as Entry. A
// failed comparison then prints a ticked row as [A | manual_a.xml | x]. QTest frees the returned
// buffer.
char *toString(const Entry &e)
{
    return QTest::toString(
        QStringLiteral("[%1 | %2 | %3]").arg(e.text, e.key, e.checked ? "x" : " "));
}

// Reads through the item roles alone, so the same helper serves a bare DirectoryListModel and
// whatever model a page's list view holds. Rows come out in model order, and the comparisons
// depend on that order.
QList<Entry> entriesOf(const QAbstractItemModel *model)
{
    QList<Entry> out;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex at = model->index(row, 0);
        // A row that offers no check state yields an invalid variant, whose toInt() is 0, and so
        // counts as unticked, just like Qt::Unchecked.
        out.append(
            { at.data(Qt::DisplayRole).toString(), at.data(DirectoryListModel::KeyRole).toString(),
                at.data(Qt::CheckStateRole).toInt() == Qt::Checked });
    }
    return out;
}

// Counts from the data a view would get, independently of the model's own checkedCount().
int checkedCount(const QAbstractItemModel *model)
{
    int count = 0;
    for (const Entry &e : entriesOf(model))
        count += e.checked ? 1 : 0;
    return count;
}

// The lookup goes through control(), which builds the pages when the list is not there yet. An
// unknown name gives a warning and a null pointer, which the callers use unchecked, so a renamed
// list must be renamed here too.
QListView *listOn(WizardWindow &w, const char *name)
{
    return control<QListView>(w, QLatin1String(name));
}

// Flips the check box of row the way a user does from the keyboard.
void toggleRow(QListView *list, int row)
{
    // Space acts on the current row, so the row has to become current before the key is sent. The
    // row stays current afterwards.
    list->setCurrentIndex(list->model()->index(row, 0));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
}

// The window has one Next button for its pages, so the answer is about whichever page is current,
// and only holds once that page's list is in.
bool nextEnabled(WizardWindow &w)
{
    return control<QPushButton>(w, QStringLiteral("nextButton"))->isEnabled();
}

// The remove page reached through the menus; reach() would add a script of its own.
void toRemovePage(WizardWindow &w, SeamRecorder &seams)
{
    reach(w, seams, WizardPage::UpkeepMenu);
    choose(w, "removeDirectoryOption");
    // next() also waits until the directory list has been read, so callers can look at the rows
    // straight away.
    next(w);
}

// Walks to the page that shows list, as a user would.
void toListPage(WizardWindow &w, SeamRecorder &seams, const QString &list)
{
    // Any name other than the remove and manual lists leads to the automatic page, so a further
    // list needs a branch of its own here.
    if (list == QLatin1String("removeScriptList"))
        toRemovePage(w, seams);
    else
        reach(w, seams,
            list == QLatin1String("manualDirectoryList") ? WizardPage::ManualDirectories
                                                         : WizardPage::AutomaticDirectories);
}

} // namespace

// Qt Test runs the private slots in the order declared here, calling a slot with the _data suffix
// for the rows of its namesake. Each test sets up its own model or window and folder, so none
// relies on what an earlier one left behind.
class tst_DirectoryLists : public QObject
{
    Q_OBJECT

private slots:
    void model_catalogueEntries_checkableNotEditableWithKeysAndIcon();
    void model_checkMarks_setDataToggleAndSignalOnlyOnChange();
    void model_covered_paintedRedWithoutTouchingCheckMarks();
    void model_newEntries_dropCoveredMarksAndOutOfRangeIsIgnored();
    void page70_catalogue_singleUncheckedGroupCheckedFirstSelected();
    void page25_filledList_keptOnReturnUnlessBlogFilterReloads();
    void page70_otherKindWithoutScripts_leavesListEmpty();
    void page70_doubleClick_flipsSelectedEntryAndNextFollows();
    void page71_checkedEntries_deletesAndCounts();
    void accessibleToggle_onEntry_ticksAsSpaceDoes();
    void listing_readOffInterfaceThread_nextWaitsForTheList();
    void catalogueFolderIsAFile_noteSaysWhyOnEveryList_data();
    void catalogueFolderIsAFile_noteSaysWhyOnEveryList();
    void unusableScript_listedWithReasonUntickedAndCannotBeTicked();
};

void tst_DirectoryLists::model_catalogueEntries_checkableNotEditableWithKeysAndIcon()
{
    SeamRecorder seams;
    seams.writeScript("automatic_a.xml", single("Alpha"));
    seams.writeScript("automatic_g.xml", kGroup);
    DirectoryListModel model;
    ScriptListOptions removal;
    // Removal changes the starting ticks: a single script starts unticked and a group's sub entry
    // ticked, whereas the pages that choose where to send start single scripts ticked.
    removal.forRemoval = true;
    model.setEntries(ScriptCatalogue(seams.scripts()).entries(ScriptKind::Automatic, removal));

    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(entriesOf(&model),
        (QList<Entry> {
            { "Alpha", "automatic_a.xml", false }, { "G1", "automatic_g.xml|G1", true } }));
    const QModelIndex first = model.index(0);
    QVERIFY(model.flags(first) & Qt::ItemIsUserCheckable);
    QVERIFY(model.flags(first) & Qt::ItemIsEnabled);
    QVERIFY(!(model.flags(first) & Qt::ItemIsEditable));
    // The invalid index stands for the list's root, which must not offer itself as something to
    // select or tick.
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(model.checkedCount(), 1);
    QCOMPARE(first.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Alpha"));
    const QIcon icon = first.data(Qt::DecorationRole).value<QIcon>();
    QVERIFY(!icon.isNull());
    // QIcon has no equality operator, so both icons are drawn at the same size and their pixels
    // compared.
    QCOMPARE(icon.pixmap(16, 16).toImage(),
        QIcon(QStringLiteral(":/images/feed.png")).pixmap(16, 16).toImage());
    // No foreground at all, rather than black, lets the view paint an uncovered entry in its own
    // text colour.
    QVERIFY(!first.data(Qt::ForegroundRole).isValid());
    QCOMPARE(first.data(DirectoryListModel::CoveredRole).toBool(), false);
    // The model has two rows, so row 5 is past the end and must give no data.
    QVERIFY(!model.index(5).data().isValid());
}

void tst_DirectoryLists::model_checkMarks_setDataToggleAndSignalOnlyOnChange()
{
    DirectoryListModel model;
    model.setEntries({ { "A", "manual_a.xml", true }, { "B", "manual_b.xml", true } });
    // The spy starts after the entries are set, so the counts below cover changes to check marks
    // only.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    QVERIFY(model.setData(model.index(1), Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(model.checkedCount(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(1));
    // The third signal argument lists the changed roles. Naming just the check state lets a
    // listener tell a new tick from a change of colour.
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int> { Qt::CheckStateRole });

    // Setting the mark it already has changes nothing and tells nobody.
    QVERIFY(model.setData(model.index(1), Qt::Unchecked, Qt::CheckStateRole));
    model.setChecked(0, true);
    QCOMPARE(changed.size(), 1);

    // Only the check mark can be edited; an entry's text is the directory's name.
    QVERIFY(!model.setData(model.index(0), QStringLiteral("Renamed"), Qt::EditRole));
    // Without a valid index there is no entry to tick, and the call has to report that by
    // returning false.
    QVERIFY(!model.setData(QModelIndex(), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("A"));

    // A goes from ticked to unticked and B back to ticked. Row 7 does not exist, so that call must
    // do nothing.
    model.toggleChecked(0);
    model.toggleChecked(1);
    model.toggleChecked(7);
    QCOMPARE(entriesOf(&model),
        (QList<Entry> { { "A", "manual_a.xml", false }, { "B", "manual_b.xml", true } }));
    QCOMPARE(model.entries().at(1).checked, true);
    // One signal from the first setData and one for each of the two toggles on real rows make 3;
    // the repeated marks, the refused edits and row 7 add none.
    QCOMPARE(changed.size(), 3);
}

void tst_DirectoryLists::model_covered_paintedRedWithoutTouchingCheckMarks()
{
    DirectoryListModel model;
    model.setEntries({ { "A", "a.xml", true }, { "B", "b.xml", true }, { "C", "c.xml", false } });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.setCovered(0);
    model.setCovered(2);
    model.setCovered(0); // once is enough
    // Three calls but two signals, since row 0 was already covered the second time.
    QCOMPARE(changed.size(), 2);
    for (const QVariantList &signal : changed)
        QVERIFY(!signal.at(2).value<QList<int>>().contains(Qt::CheckStateRole));
    QCOMPARE(model.index(0).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(model.index(2).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QVERIFY(!model.index(1).data(Qt::ForegroundRole).isValid());
    QCOMPARE(model.index(0).data(DirectoryListModel::CoveredRole).toBool(), true);
    QCOMPARE(model.index(1).data(DirectoryListModel::CoveredRole).toBool(), false);
    // A and B are still ticked although A is now covered: the colour and the check mark are kept
    // apart.
    QCOMPARE(model.checkedCount(), 2);

    changed.clear();
    model.clearCovered();
    // Only the two covered rows, A and C, are announced; B had nothing to clear.
    QCOMPARE(changed.size(), 2);
    for (int row = 0; row < 3; ++row) {
        QVERIFY(!model.index(row).data(Qt::ForegroundRole).isValid());
        QCOMPARE(model.index(row).data(DirectoryListModel::CoveredRole).toBool(), false);
    }
    // With nothing covered any more, a second clearing stays silent and the count remains 2.
    model.clearCovered();
    QCOMPARE(changed.size(), 2);
}

void tst_DirectoryLists::model_newEntries_dropCoveredMarksAndOutOfRangeIsIgnored()
{
    DirectoryListModel model;
    model.setEntries({ { "A", "a.xml", true } });
    model.setCovered(0);
    // With a single row, -1 and 1 lie just outside either end of the list. These calls and
    // setChecked(3) below must be ignored rather than reach past the entries.
    model.setCovered(-1);
    model.setCovered(1);
    model.setChecked(3, false);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setEntries({ { "A", "a.xml", true }, { "B", "b.xml", false } });
    QCOMPARE(reset.size(), 1);
    // The new list again holds A under the same key, yet its covered mark is gone: marks belong to
    // one filling of the list and are not carried over by key.
    QCOMPARE(model.index(0).data(DirectoryListModel::CoveredRole).toBool(), false);
    model.setEntries({});
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.checkedCount(), 0);
}

void tst_DirectoryLists::page70_catalogue_singleUncheckedGroupCheckedFirstSelected()
{
    SeamRecorder seams;
    seams.writeScript("automatic_a.xml", single("Alpha"));
    seams.writeScript("automatic_g.xml", kGroup);
    // The window is declared after the recorder and so is destroyed first, while the message
    // handlers and the temporary folder it uses still exist.
    auto w = shownWizard(seams);
    toRemovePage(*w, seams);
    QCOMPARE(w->currentPage(), WizardPage::RemoveScripts);
    QListView *list = listOn(*w, "removeScriptList");
    QCOMPARE(entriesOf(list->model()),
        (QList<Entry> {
            { "Alpha", "automatic_a.xml", false }, { "G1", "automatic_g.xml|G1", true } }));
    // The first row is current as soon as the list is in, so a keyboard user can press Space at
    // once.
    QCOMPARE(list->currentIndex().row(), 0);
    QCOMPARE(checkedCount(list->model()), 1);
    // The ticked group entry is not the user's own tick: Next waits for one.
    QVERIFY(!nextEnabled(*w));
}

void tst_DirectoryLists::page25_filledList_keptOnReturnUnlessBlogFilterReloads()
{
    SeamRecorder seams;
    seams.writeScript("manual_a.xml", single("A"));
    seams.writeScript("manual_b.xml", single("B"));
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::ManualDirectories);
    QCOMPARE(w->currentPage(), WizardPage::ManualDirectories);
    QListView *list = listOn(*w, "manualDirectoryList");
    QCOMPARE(checkedCount(list->model()), 2);
    // Unticks B, giving the list a state that a fresh reading of the folder would not reproduce.
    toggleRow(list, 1);
    // Written while the list is already filled, so whether C shows up later tells if the folder
    // was read again.
    seams.writeScript("manual_c.xml", single("C"));

    // Back and Next again: the list as the user left it, the new script not yet there.
    back(*w);
    QCOMPARE(w->currentPage(), WizardPage::DescriptionDetails);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::ManualDirectories);
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(checkedCount(list->model()), 1);

    // The blog filter reloads from the folder, every entry ticked.
    auto *blogs = page(*w, WizardPage::ManualDirectories)
                      ->findChild<QCheckBox *>(QStringLiteral("blogDirectoriesCheck"));
    QVERIFY(blogs);
    // The box starts ticked, so two clicks bring it back to where it was. Each click starts a
    // reading, and the wait between them lets the first finish before the second begins.
    blogs->click();
    waitForLists(*w);
    blogs->click();
    waitForLists(*w);
    QVERIFY(blogs->isChecked());
    // B is ticked again although it was unticked by hand, and C has appeared: a reload replaces
    // the user's marks instead of merging them.
    QCOMPARE(entriesOf(list->model()),
        (QList<Entry> { { "A", "manual_a.xml", true }, { "B", "manual_b.xml", true },
            { "C", "manual_c.xml", true } }));
    QCOMPARE(list->currentIndex().row(), 0);
    QVERIFY(nextEnabled(*w));
}

void tst_DirectoryLists::page70_otherKindWithoutScripts_leavesListEmpty()
{
    SeamRecorder seams;
    seams.writeScript("automatic_a.xml", single("A"));
    auto w = shownWizard(seams);
    toRemovePage(*w, seams);
    QListView *list = listOn(*w, "removeScriptList");
    QCOMPARE(list->model()->rowCount(), 1);
    // The tick enables Next first, so that finding it disabled at the end shows the change of kind
    // switched it off.
    toggleRow(list, 0);
    QVERIFY(nextEnabled(*w));

    control<QRadioButton>(*w, QStringLiteral("manualScriptsOption"))->click();

    waitForLists(*w);
    QCOMPARE(list->model()->rowCount(), 0);
    // The row that was current belonged to the old entries; an empty list must not keep pointing
    // at it.
    QVERIFY(!list->currentIndex().isValid());
    QCOMPARE(checkedCount(list->model()), 0);
    QVERIFY(!nextEnabled(*w));
}

void tst_DirectoryLists::page70_doubleClick_flipsSelectedEntryAndNextFollows()
{
    SeamRecorder seams;
    seams.writeScript("automatic_a.xml", single("A"));
    seams.writeScript("automatic_b.xml", single("B"));
    auto w = shownWizard(seams);
    toRemovePage(*w, seams);
    QListView *list = listOn(*w, "removeScriptList");
    // The events go to the viewport because that is where an item view takes mouse input, and
    // visualRect() gives viewport coordinates. The single click first makes the row current, as a
    // real double click would.
    const auto doubleClick = [list](int row) {
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    // Row 0 is current when the page opens, so using row 1 shows that the entry under the mouse is
    // flipped and not the one selected before.
    doubleClick(1);
    QCOMPARE(entriesOf(list->model()),
        (QList<Entry> { { "A", "automatic_a.xml", false }, { "B", "automatic_b.xml", true } }));
    QVERIFY(nextEnabled(*w));
    doubleClick(1);
    QCOMPARE(checkedCount(list->model()), 0);
    QVERIFY(!nextEnabled(*w));
}

void tst_DirectoryLists::page71_checkedEntries_deletesAndCounts()
{
    SeamRecorder seams;
    seams.writeScript("automatic_a.xml", single("A"));
    seams.writeScript("automatic_b.xml", single("B"));
    seams.writeScript("automatic_c.xml", single("C"));
    seams.writeScript("automatic_g.xml", kGroup);
    auto w = shownWizard(seams);
    toRemovePage(*w, seams);
    QListView *list = listOn(*w, "removeScriptList");
    // Three single scripts plus the group's one sub entry, G1.
    QCOMPARE(list->model()->rowCount(), 4);
    toggleRow(list, 0);
    toggleRow(list, 1);
    // A checked entry whose file is gone meanwhile is not counted.
    toggleRow(list, 2);
    // The list was read before this, so C is still shown and ticked when Next is pressed.
    QVERIFY(QFile::remove(seams.scripts() + QStringLiteral("/automatic_c.xml")));

    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::ScriptsRemoved);
    // A and B make 2. C was already gone, and G1, ticked from the start without the user's doing,
    // is not counted either.
    QCOMPARE(textOf(*w, QStringLiteral("removedResultLabel")),
        QStringLiteral("2 directories successfully removed from listing."));
    // The group's file must survive although its entry is ticked in the list.
    QCOMPARE(QDir(seams.scripts()).entryList(QDir::Files), QStringList({ "automatic_g.xml" }));
}

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included here. The
// slots defined further down still belong to the test, because the class above already declares
// them.
QTEST_MAIN(tst_DirectoryLists)
#include "tst_directorylists.moc"

// A screen-reader user ticks a directory through the entry's accessible
// "Toggle" action; it must do what Space does, Next following the ticks.
void tst_DirectoryLists::accessibleToggle_onEntry_ticksAsSpaceDoes()
{
    SeamRecorder seams;
    seams.writeScript("automatic_a.xml", single("A"));
    seams.writeScript("automatic_b.xml", single("B"));
    auto w = shownWizard(seams);
    toRemovePage(*w, seams);
    QListView *list = listOn(*w, "removeScriptList");
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(list);
    QVERIFY(view);
    // Looks the entry up afresh on every call instead of keeping a pointer, and steps over
    // children the view returns as null.
    const auto entryNamed = [view](const QString &name) -> QAccessibleInterface * {
        for (int i = 0; i < view->childCount(); ++i) {
            QAccessibleInterface *child = view->child(i);
            if (child && child->text(QAccessible::Name) == name)
                return child;
        }
        return nullptr;
    };
    // QVERIFY leaves by a plain return, so this lambda must return nothing. A failed check ends
    // only the lambda; the test function goes on, already marked as failed.
    const auto toggle = [&](const QString &name) {
        QAccessibleInterface *entry = entryNamed(name);
        QVERIFY(entry);
        QAccessibleActionInterface *actions = entry->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        actions->doAction(QAccessibleActionInterface::toggleAction());
    };

    toggle("B");
    QCOMPARE(entriesOf(list->model()),
        (QList<Entry> { { "A", "automatic_a.xml", false }, { "B", "automatic_b.xml", true } }));
    // The tick must also be reported back through the accessible state, or a screen reader would
    // announce the old one.
    QVERIFY(entryNamed("B")->state().checked);
    QVERIFY(nextEnabled(*w));
    toggle("B");
    QCOMPARE(checkedCount(list->model()), 0);
    QVERIFY(!entryNamed("B")->state().checked);
    QVERIFY(!nextEnabled(*w));
}

// The list is read off the interface thread: until it is in, the page shows
// no entries and Next cannot be pressed; leaving the page meanwhile leaves
// the next page's Next alone.
void tst_DirectoryLists::listing_readOffInterfaceThread_nextWaitsForTheList()
{
    SeamRecorder seams;
    seams.writeScript("automatic_a.xml", single("A"));
    seams.writeScript("automatic_b.xml", single("B"));
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::AutomaticFeed);
    fillValid(*w, WizardPage::AutomaticFeed);
    QPushButton *nextButton = control<QPushButton>(*w, QStringLiteral("nextButton"));
    // Looking up the list now builds its page if needed, leaving nothing to build between entering
    // the page and the checks.
    QListView *list = listOn(*w, "automaticDirectoryList");

    // Entered as Next enters it once the feed is read; no event is handled
    // before the checks below.
    w->enterPage(WizardPage::AutomaticDirectories);
    QCOMPARE(w->currentPage(), WizardPage::AutomaticDirectories);
    QVERIFY(w->isListingDirectories());
    QVERIFY(!nextButton->isEnabled());
    QCOMPARE(list->model()->rowCount(), 0);
    // QTRY_VERIFY runs the event loop while it waits, which is what lets the finished list reach
    // the window.
    QTRY_VERIFY(!w->isListingDirectories());
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->currentIndex().row(), 0);
    QVERIFY(nextButton->isEnabled());

    // Back while a reload is read: page 10 keeps its own Next.
    auto *blogs = page(*w, WizardPage::AutomaticDirectories)
                      ->findChild<QCheckBox *>(QStringLiteral("blogDirectoriesCheck"));
    // Clicked directly, because clickButton() and back() would wait for the list and the moment
    // under test would have passed.
    blogs->click();
    QVERIFY(w->isListingDirectories());
    control<QPushButton>(*w, QStringLiteral("backButton"))->click();
    QCOMPARE(w->currentPage(), WizardPage::AutomaticFeed);
    QVERIFY(nextButton->isEnabled());
    QTRY_VERIFY(!w->isListingDirectories());
    // Checked a second time because the late result has now come in, and it must not touch the
    // button of a page it does not belong to.
    QVERIFY(nextButton->isEnabled());
}

void tst_DirectoryLists::catalogueFolderIsAFile_noteSaysWhyOnEveryList_data()
{
    // The column's name and type must match the QFETCH in the test. Each row holds a list's object
    // name, from which toListPage() picks the route.
    QTest::addColumn<QString>("list");
    QTest::newRow("automatic") << "automaticDirectoryList";
    QTest::newRow("manual") << "manualDirectoryList";
    QTest::newRow("remove") << "removeScriptList";
}

void tst_DirectoryLists::catalogueFolderIsAFile_noteSaysWhyOnEveryList()
{
    QFETCH(QString, list);
    SeamRecorder seams;
    // The recorder has already created the scripts folder, so it has to go before a file can take
    // its name.
    QVERIFY(QDir(seams.scripts()).removeRecursively());
    QFile file(seams.scripts());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The content is a proper script, so an empty list below cannot be put down to there being
    // nothing usable in the file.
    file.write(single("In A File"));
    file.close();

    auto w = shownWizard(seams);
    toListPage(*w, seams, list);
    QCOMPARE(listOn(*w, list.toLatin1().constData())->model()->rowCount(), 0);
    // Each list's note is named after it, for example removeScriptListNote for removeScriptList.
    auto *note = control<QLabel>(*w, list + QStringLiteral("Note"));
    QVERIFY(note->isVisible());
    // The reason is taken from the system's own text for ENOTDIR, so the test does not depend on
    // how a platform words it.
    const QString said = QStringLiteral("The catalogue folder cannot be read (%1: %2).")
                             .arg(seams.scripts(), qt_error_string(ENOTDIR));
    // Only the beginning is compared, which leaves the note free to say more after the reason.
    QVERIFY2(note->text().startsWith(said), qPrintable(note->text()));
    // Nothing is ticked, so nothing can be sent.
    QVERIFY(!nextEnabled(*w));
    // The file standing in the folder's place must come through with its size unchanged: visiting
    // the page may not overwrite it.
    QCOMPARE(QFileInfo(seams.scripts()).size(), qint64(single("In A File").size()));
}

void tst_DirectoryLists::unusableScript_listedWithReasonUntickedAndCannotBeTicked()
{
    SeamRecorder seams;
    seams.writeScript("automatic_a.xml", single("A"));
    // A folder whose name fits the pattern of an automatic script, so the catalogue comes across
    // it but cannot run it.
    QVERIFY(QDir(seams.scripts()).mkdir(QStringLiteral("automatic_box.xml")));
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::AutomaticDirectories);
    QListView *list = listOn(*w, "automaticDirectoryList");
    // The unusable entry stays in the list with the reason after its name, while its key remains
    // the bare name. A, a single script on a page for sending, starts ticked.
    QCOMPARE(entriesOf(list->model()),
        (QList<Entry> { { "A", "automatic_a.xml", true },
            { "automatic_box.xml (cannot run: a folder, not a script file)", "automatic_box.xml",
                false } }));
    const QModelIndex box = list->model()->index(1, 0);
    QVERIFY(!(box.flags() & Qt::ItemIsUserCheckable));
    QCOMPARE(box.data(Qt::ToolTipRole).toString(),
        QStringLiteral("cannot run: a folder, not a script file"));
    // That message is for a catalogue folder that cannot be read at all; one bad entry inside a
    // readable folder must not raise it.
    QVERIFY(!control<QLabel>(*w, QStringLiteral("automaticDirectoryListNote"))
                 ->text()
                 .startsWith(QStringLiteral("The catalogue folder")));

    // Neither Space nor a double click ticks it.
    toggleRow(list, 1);
    const QPoint at = list->visualRect(box).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(box.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // With A unticked nothing is left to send.
    toggleRow(list, 0);
    // The folder's entry does not count as a choice, so unticking A takes the count from 1 to 0
    // and Next goes off.
    QCOMPARE(checkedCount(list->model()), 0);
    QVERIFY(!nextEnabled(*w));
}
