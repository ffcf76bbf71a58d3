// The directory lists, adding and removing scripts, driven through the window.
#include "app/WizardFixture.h"
#include "scripts/ListRoles.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

// The location is the same for every script, since the tests in this window tell entries apart by
// name and file only.
QByteArray single(const QByteArray &name)
{
    return "<script>\r\n    <name>" + name + "</name>\r\n    <location>http://rpc.example.com/"
        + "</location>\r\n</script>\r\n";
}

// The group's own name never appears in the expected lists; only its subs do, each with a key of
// file name, pipe and sub name.
QByteArray group(const QByteArray &name, const QList<QByteArray> &subs)
{
    QByteArray text = "<script>\r\n    <name>" + name + "</name>\r\n";
    for (const QByteArray &sub : subs)
        text += "    <sub><name>" + sub
            + "</name><location>http://x.example.com/</location></sub>\r\n";
    return text + "</script>\r\n";
}

// Two automatic and two manual single scripts (one of each a blog directory)
// and one group script of each kind.
void writeCatalogue(const TempProgramFolder &folder)
{
    // The blog filter drops Bulk Logs and Weblog Ping. Feed Blog Hub is there to show that an
    // entry inside a group stays whatever its name, so renaming any of the three changes what the
    // tests prove.
    folder.writeScript("automatic_alpha.xml", single("Alpha Pings"));
    folder.writeScript("automatic_bulk.xml", single("Bulk Logs"));
    folder.writeScript("automatic_group.xml", group("Group", { "Group One", "Group Two" }));
    folder.writeScript("manual_form.xml", single("Form Index"));
    folder.writeScript("manual_group.xml", group("Hub", { "Feed Blog Hub" }));
    folder.writeScript("manual_weblog.xml", single("Weblog Ping"));
}

// A snapshot of one list row. The key is the plain file name for a single script and "file|sub"
// for a group entry.
struct Entry
{
    QString text;
    QString key;
    bool checked;
};

// Copies the rows in display order, so the comparisons also pin the sorting. Any check state other
// than Qt::Checked counts as not ticked.
QList<Entry> entries(const QListWidget *list)
{
    QList<Entry> out;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        out.append({ item->text(), item->data(ListRoles::KeyRole).toString(),
            item->checkState() == Qt::Checked });
    }
    return out;
}

// The size is compared first and a mismatch returns at once, so the loop can't index past the
// expected rows. The return leaves only this helper; the calling test goes on, marked as failed.
void compareEntries(const QListWidget *list, const QList<Entry> &expected)
{
    const QList<Entry> actual = entries(list);
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        QCOMPARE(actual[i].text, expected[i].text);
        QCOMPARE(actual[i].key, expected[i].key);
        QCOMPARE(actual[i].checked, expected[i].checked);
    }
}

// Toggles the check box of row the way a user does from the keyboard.
void toggleRow(QListWidget *list, int row)
{
    // The space key acts on the current row of the widget that has focus, so both are set before
    // the key is sent. The row stays current afterwards.
    list->setCurrentRow(row);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class tst_WizardCatalog : public QObject
{
    Q_OBJECT

private slots:
    void page11_catalogue_listsAutomaticWithBlogFilterAndNextFollowsTicks();
    void page25_catalogue_listsManualAndKeepsTicksOnReturn();
    void page70_catalogue_singleUncheckedGroupCheckedAndKindSwitch();
    void addScript_throughPages60To62_writesExactFile_data();
    void addScript_throughPages60To62_writesExactFile();
    void removeScripts_twoTicked_deletesFilesAndCounts();
};

// Page 11 starts over whenever its list is filled: both the blog box and a return to the page
// bring every listed entry back ticked, and Next is enabled exactly while something is ticked.
void tst_WizardCatalog::page11_catalogue_listsAutomaticWithBlogFilterAndNextFollowsTicks()
{
    SeamRecorder seams;
    const TempProgramFolder &folder = seams.folder;
    writeCatalogue(folder);
    auto w = shownWizard();
    reach(*w, 11);
    QCOMPARE(w->CurrentStep, qint16(11));
    QCOMPARE(w->SubmitMode, QStringLiteral("automatic"));
    const QList<Entry> all = {
        { "Alpha Pings", "automatic_alpha.xml", true },
        { "Bulk Logs", "automatic_bulk.xml", true },
        { "Group One", "automatic_group.xml|Group One", true },
        { "Group Two", "automatic_group.xml|Group Two", true },
    };
    compareEntries(w->ListView1, all);
    QCOMPARE(w->ListView1->currentRow(), 0);
    QVERIFY(w->Command1[1]->isEnabled());

    // Clearing the blog box reloads the list without the blog directory.
    auto *blogs = control<QCheckBox>(*w, "Check1");
    blogs->click();
    QVERIFY(!blogs->isChecked());
    // Three rows remain, so the row numbers used below refer to this shorter list: 0 is Alpha
    // Pings, 1 is Group One and 2 is Group Two.
    compareEntries(w->ListView1, { all[0], all[2], all[3] });

    // Next follows the ticks.
    for (int row = 0; row < 3; ++row)
        toggleRow(w->ListView1, row);
    QCOMPARE(w->CheckCount(w->ListView1), qint16(0));
    QVERIFY(!w->Command1[1]->isEnabled());
    // One tick is enough to open Next again.
    toggleRow(w->ListView1, 2);
    QVERIFY(w->Command1[1]->isEnabled());

    // Toggling the blog box ticks every entry again, and Next follows.
    toggleRow(w->ListView1, 2);
    QVERIFY(!w->Command1[1]->isEnabled());
    blogs->click();
    compareEntries(w->ListView1, all);
    QVERIFY(w->Command1[1]->isEnabled());
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(12));

    // Coming back checks the blog box again, which lists every directory ticked.
    clickButton(*w, "Command1(0)");
    QCOMPARE(w->CurrentStep, qint16(11));
    QVERIFY(blogs->isChecked());
    compareEntries(w->ListView1, all);
    QVERIFY(w->Command1[1]->isEnabled());
}

// Unlike page 11, page 25 keeps its state: after going back and forth the blog box is still
// cleared and a cleared tick stays cleared.
void tst_WizardCatalog::page25_catalogue_listsManualAndKeepsTicksOnReturn()
{
    SeamRecorder seams;
    const TempProgramFolder &folder = seams.folder;
    writeCatalogue(folder);
    auto w = shownWizard();
    reach(*w, 25);
    QCOMPARE(w->CurrentStep, qint16(25));
    QCOMPARE(w->SubmitMode, QStringLiteral("manual"));
    const Entry form { "Form Index", "manual_form.xml", true };
    const Entry hub { "Feed Blog Hub", "manual_group.xml|Feed Blog Hub", true };
    const Entry weblog { "Weblog Ping", "manual_weblog.xml", true };
    compareEntries(w->ListView3, { form, hub, weblog });

    // The blog filter leaves group entries alone.
    auto *blogs = control<QCheckBox>(*w, "Check2");
    blogs->click();
    compareEntries(w->ListView3, { form, hub });

    // Form Index loses its tick while the hub keeps one. The first shows that ticks survive the
    // return, the second lets Next lead on to page 26.
    toggleRow(w->ListView3, 0);
    clickButton(*w, "Command1(0)");
    QCOMPARE(w->CurrentStep, qint16(24));
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(25));
    QVERIFY(!blogs->isChecked());
    compareEntries(w->ListView3, { { form.text, form.key, false }, hub });
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(26));
}

void tst_WizardCatalog::page70_catalogue_singleUncheckedGroupCheckedAndKindSwitch()
{
    SeamRecorder seams;
    const TempProgramFolder &folder = seams.folder;
    writeCatalogue(folder);
    auto w = shownWizard();
    reach(*w, 70);
    QCOMPARE(w->CurrentStep, qint16(70));
    // On the removal page single scripts start unticked, so nothing is deleted without a choice,
    // while group entries come up ticked.
    compareEntries(w->ListView4,
        {
            { "Alpha Pings", "automatic_alpha.xml", false },
            { "Bulk Logs", "automatic_bulk.xml", false },
            { "Group One", "automatic_group.xml|Group One", true },
            { "Group Two", "automatic_group.xml|Group Two", true },
        });
    // Group entries start ticked, yet Next waits for the user's own tick.
    QVERIFY(!w->Command1[1]->isEnabled());

    // Choosing the other kind refills the same list, so row 0 is now Form Index, and Next is off
    // again although the hub is ticked.
    control<QRadioButton>(*w, "Option4(1)")->click();
    compareEntries(w->ListView4,
        {
            { "Form Index", "manual_form.xml", false },
            { "Feed Blog Hub", "manual_group.xml|Feed Blog Hub", true },
            { "Weblog Ping", "manual_weblog.xml", false },
        });
    QVERIFY(!w->Command1[1]->isEnabled());
    toggleRow(w->ListView4, 0);
    QVERIFY(w->Command1[1]->isEnabled());
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(71));
    // Two entries are ticked here, Form Index and the hub, but only the first stands for a file of
    // its own, so the count is 1 and the group file survives.
    QCOMPARE(control<QLabel>(*w, "Label40")->text(),
        QStringLiteral("1 directories successfully removed from listing."));
    QVERIFY(!QFile::exists(folder.scripts() + "/manual_form.xml"));
    QVERIFY(QFile::exists(folder.scripts() + "/manual_group.xml"));
}

void tst_WizardCatalog::addScript_throughPages60To62_writesExactFile_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("post");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");

    // The POST text is entered although the kind is automatic; the expected bytes have no post
    // element, so the text must be dropped on saving.
    QTest::newRow("automatic ignores stale POST data")
        << true << "ABC Feeds"
        << "http://rpc.example.com/ping"
        << "left over"
        << "automatic_abc_feeds.xml"
        << QByteArray("<script>\r\n    <name>ABC Feeds</name>\r\n"
                      "    <location>http://rpc.example.com/ping</location>\r\n</script>\r\n");
    QTest::newRow("manual keeps its POST data")
        << false << "Sample Index"
        << "http://forms.example.com/add.php"
        << "url=%url%&title=%title%"
        << "manual_sample_index.xml"
        << QByteArray("<script>\r\n    <name>Sample Index</name>\r\n"
                      "    <location>http://forms.example.com/add.php</location>\r\n"
                      "    <post>url=%url%&title=%title%</post>\r\n</script>\r\n");
}

// Goes through the add pages twice with the same name: the first pass checks the exact bytes, the
// second that the file is replaced and not joined by another. The fields are Text3[2] for the
// name, Text3[0] for the location and Text3[1] for the POST data.
void tst_WizardCatalog::addScript_throughPages60To62_writesExactFile()
{
    QFETCH(bool, automatic);
    QFETCH(QString, name);
    QFETCH(QString, location);
    QFETCH(QString, post);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);

    SeamRecorder seams;
    const TempProgramFolder &folder = seams.folder;
    auto w = shownWizard();
    reach(*w, 60);
    control<QRadioButton>(*w, automatic ? "Option3(0)" : "Option3(1)")->click();
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(61));
    // Name and location are typed key by key, so they pass through the same input handling as a
    // user's text.
    QTest::keyClicks(control<QLineEdit>(*w, "Text3(2)"), name);
    QTest::keyClicks(control<QLineEdit>(*w, "Text3(0)"), location);
    w->Text3[1]->setText(post); // hidden for an automatic script, may still hold text
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(62));
    // A refused entry would raise a notice, so an empty list shows that the save went through
    // without one.
    QVERIFY(seams.notices.isEmpty());
    QCOMPARE(QDir(folder.scripts()).entryList(QDir::Files), QStringList { fileName });
    QCOMPARE(fileBytes(folder.scripts() + QLatin1Char('/') + fileName), bytes);

    // The same name again replaces the file.
    clickButton(*w, "Command3(5)");
    QCOMPARE(w->CurrentStep, qint16(60));
    // For an automatic script nothing is clicked, so page 60 has to come back with that kind
    // selected.
    if (!automatic)
        control<QRadioButton>(*w, "Option3(1)")->click();
    next(*w);
    // setText replaces whatever the fields still hold from the first pass, where typing would add
    // to it.
    w->Text3[2]->setText(name);
    // The extra "2" tells the new file from the old one: ".../ping" becomes ".../ping2" while name
    // and file name stay the same.
    w->Text3[0]->setText(location + QStringLiteral("2"));
    w->Text3[1]->setText(post);
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(62));
    QCOMPARE(QDir(folder.scripts()).entryList(QDir::Files), QStringList { fileName });
    QVERIFY(fileBytes(folder.scripts() + QLatin1Char('/') + fileName)
                .contains(location.toLatin1() + "2</location>"));
}

// The rows are A, B, C and G1, with only G1 ticked at the start. Ticking rows 0 and 2 selects A
// and C, so B in between shows that an unticked neighbour survives.
void tst_WizardCatalog::removeScripts_twoTicked_deletesFilesAndCounts()
{
    SeamRecorder seams;
    const TempProgramFolder &folder = seams.folder;
    folder.writeScript("automatic_a.xml", single("A"));
    folder.writeScript("automatic_b.xml", single("B"));
    folder.writeScript("automatic_c.xml", single("C"));
    folder.writeScript("automatic_group.xml", group("Group", { "G1" }));
    auto w = shownWizard();
    reach(*w, 70);
    QCOMPARE(w->ListView4->count(), 4);
    toggleRow(w->ListView4, 0);
    toggleRow(w->ListView4, 2);
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(71));
    // The ticked group entry names no file and removes nothing.
    QCOMPARE(control<QLabel>(*w, "Label40")->text(),
        QStringLiteral("2 directories successfully removed from listing."));
    QCOMPARE(QDir(folder.scripts()).entryList(QDir::Files),
        (QStringList { "automatic_b.xml", "automatic_group.xml" }));

    // Removing another lists what is left, freshly, with Next waiting for a tick.
    clickButton(*w, "Command3(6)");
    QCOMPARE(w->CurrentStep, qint16(70));
    // B comes back unticked and G1 ticked, just as on a first visit, so nothing of the earlier
    // choice is carried into the next removal.
    compareEntries(w->ListView4,
        {
            { "B", "automatic_b.xml", false },
            { "G1", "automatic_group.xml|G1", true },
        });
    QVERIFY(!w->Command1[1]->isEnabled());
}

QTEST_MAIN(tst_WizardCatalog)
#include "tst_wizardcatalog.moc"
