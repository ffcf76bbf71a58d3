// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The directory lists, adding and removing scripts, driven through the window.
#include "WizardFixture.h"
#include "text/TextFile.h"
#include "ui/DirectoryListModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

// Text of a script file that holds one directory. The location is the same for each name, so the
// tests tell single scripts apart by name and file name. Line ends are CRLF, the same as in the
// files the window is expected to write.
QByteArray single(const QByteArray &name)
{
    return "<script>\r\n    <name>" + name + "</name>\r\n    <location>http://rpc.example.com/"
        + "</location>\r\n</script>\r\n";
}

// Text of a script file that holds several directories. The lists show a row for each sub entry
// and none for the outer name: "Group" with "Group One" and "Group Two" gives two rows, keyed by
// file name, a bar and the sub entry's name.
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
void writeCatalogue(const SeamRecorder &seams)
{
    // The expected lists follow the order of these file names, so a renamed file can move its row
    // and shift the row numbers passed to toggleRow(). "Bulk Logs" and "Weblog Ping" are the two
    // entries that go when the blog box is cleared.
    seams.writeScript("automatic_alpha.xml", single("Alpha Pings"));
    seams.writeScript("automatic_bulk.xml", single("Bulk Logs"));
    seams.writeScript("automatic_group.xml", group("Group", { "Group One", "Group Two" }));
    seams.writeScript("manual_form.xml", single("Form Index"));
    // Has "Blog" in its name but sits in a group, so page25 can show that the filter leaves it in
    // the list.
    seams.writeScript("manual_group.xml", group("Hub", { "Feed Blog Hub" }));
    seams.writeScript("manual_weblog.xml", single("Weblog Ping"));
}

// One list row as the tests compare it. The expected rows are brace-initialised by position, so
// the order of the members matters.
struct Entry
{
    QString text;
    // The file name alone for a single script, such as "manual_form.xml", or file name, bar and
    // sub entry for a group, such as "manual_group.xml|Feed Blog Hub".
    QString key;
    bool checked;
};

// Reads the rows from the model rather than from the view, so rows scrolled out of sight count
// too, in model order.
QList<Entry> entries(const QListView *list)
{
    QList<Entry> out;
    const QAbstractItemModel *model = list->model();
    for (int i = 0; i < model->rowCount(); ++i) {
        const QModelIndex at = model->index(i, 0);
        // A row without a check state gives 0, which is Qt::Unchecked, and a partly checked one
        // would also be read as not ticked.
        out.append({ at.data().toString(), at.data(DirectoryListModel::KeyRole).toString(),
            at.data(Qt::CheckStateRole).toInt() == Qt::Checked });
    }
    return out;
}

// Compares text, key and tick row by row, so order counts. On a mismatch QCOMPARE marks the test
// as failed and returns from this helper, not from the test that called it.
void compareEntries(const QListView *list, const QList<Entry> &expected)
{
    const QList<Entry> actual = entries(list);
    // Must come before the loop, which uses the index of one list for both.
    QCOMPARE(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        QCOMPARE(actual[i].text, expected[i].text);
        QCOMPARE(actual[i].key, expected[i].key);
        QCOMPARE(actual[i].checked, expected[i].checked);
    }
}

// Counts ticked rows of both kinds, group entries included.
int checkCount(const QListView *list)
{
    int count = 0;
    for (const Entry &e : entries(list))
        count += e.checked ? 1 : 0;
    return count;
}

// Toggles the check box of row the way a user does from the keyboard.
void toggleRow(QListView *list, int row)
{
    // Space acts on the current row, so the row is made current first. This flips the tick rather
    // than setting it: two calls on one row leave it as it was. The row number refers to the list
    // as it stands now, after any filtering.
    list->setCurrentIndex(list->model()->index(row, 0));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
}

// Opened without QIODevice::Text, so CRLF line ends reach the comparison unchanged. A file that
// can't be opened gives "<missing>", which shows in the failure message and can't be mistaken for
// an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Shorthand that fixes the widget type. The name must be plain Latin-1, as it is wrapped without
// conversion.
QListView *list(WizardWindow &w, const char *name)
{
    return control<QListView>(w, QLatin1String(name));
}

// Reads the state at this moment. After a change that reloads a list, call waitForLists() first.
bool nextEnabled(WizardWindow &w)
{
    return control<QPushButton>(w, QStringLiteral("nextButton"))->isEnabled();
}

// Searches below the given page and not the whole window, because the automatic and the manual
// page each have a box of this name. The result is null when the page has none, so callers check
// it before use.
QCheckBox *blogBox(WizardWindow &w, WizardPage on)
{
    return page(w, on)->findChild<QCheckBox *>(QStringLiteral("blogDirectoriesCheck"));
}

// The remove page reached through the menus; reach() would add a script of its own.
void toRemovePage(WizardWindow &w, SeamRecorder &seams)
{
    // Stops at the upkeep menu and takes the last step by hand, so the catalogue stays exactly as
    // the test wrote it and its row counts hold.
    reach(w, seams, WizardPage::UpkeepMenu);
    choose(w, "removeDirectoryOption");
    next(w);
}

} // namespace

// Each test makes its own SeamRecorder and window, and the class has no fields, so no state passes
// between tests here. A slot ending in _data fills the table for the test whose name it extends,
// and Qt Test runs that test once per row.
class tst_WizardCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void page11_catalogue_listsAutomaticWithBlogFilterAndNextFollowsTicks();
    void page25_catalogue_listsManualAndKeepsTicksOnReturn();
    void page70_catalogue_singleUncheckedGroupCheckedAndKindSwitch();
    void addScript_throughPages60To62_writesExactFile_data();
    void addScript_throughPages60To62_writesExactFile();
    void addScript_nameInAnotherScript_keptInUtf8AndListed();
    void addScript_protocolChoice_labelsCheckedAndWritten_data();
    void addScript_protocolChoice_labelsCheckedAndWritten();
    void addScript_cannotBeWritten_staysOnPage61AndTells_data();
    void addScript_cannotBeWritten_staysOnPage61AndTells();
    void removeScripts_twoTicked_deletesFilesAndCounts();
};

// Follows the automatic list through filtering, ticking and leaving. The rule it pins down is that
// this page starts afresh on each return, with the blog box checked and all rows ticked, whereas
// page25 expects the manual page to remember.
void tst_WizardCatalogue::page11_catalogue_listsAutomaticWithBlogFilterAndNextFollowsTicks()
{
    SeamRecorder seams;
    writeCatalogue(seams);
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::AutomaticDirectories);
    QCOMPARE(w->currentPage(), WizardPage::AutomaticDirectories);
    QListView *directories = list(*w, "automaticDirectoryList");
    const QList<Entry> all = {
        { "Alpha Pings", "automatic_alpha.xml", true },
        { "Bulk Logs", "automatic_bulk.xml", true },
        { "Group One", "automatic_group.xml|Group One", true },
        { "Group Two", "automatic_group.xml|Group Two", true },
    };
    compareEntries(directories, all);
    // The first row is current from the start, so a keyboard user has a row to act on.
    QCOMPARE(directories->currentIndex().row(), 0);
    QVERIFY(nextEnabled(*w));

    // Clearing the blog box reloads the list without the blog directory.
    QCheckBox *blogs = blogBox(*w, WizardPage::AutomaticDirectories);
    QVERIFY(blogs);
    // The click starts a reload, so the wait has to come before the rows are read, or the old ones
    // could still be there.
    blogs->click();
    waitForLists(*w);
    QVERIFY(!blogs->isChecked());
    // all[1], "Bulk Logs", is gone. Three rows remain, which is why the loop below runs over rows
    // 0 to 2.
    compareEntries(directories, { all[0], all[2], all[3] });

    // Next follows the ticks.
    for (int row = 0; row < 3; ++row)
        toggleRow(directories, row);
    QCOMPARE(checkCount(directories), 0);
    QVERIFY(!nextEnabled(*w));
    // In the filtered list row 2 is "Group Two": a ticked group entry is enough to enable Next on
    // this page.
    toggleRow(directories, 2);
    QVERIFY(nextEnabled(*w));

    // Toggling the blog box ticks every entry again, and Next follows.
    toggleRow(directories, 2);
    // The last tick is gone again, so the enabled Next seen after the reload can only come from
    // the reload's fresh ticks.
    QVERIFY(!nextEnabled(*w));
    blogs->click();
    waitForLists(*w);
    compareEntries(directories, all);
    QVERIFY(nextEnabled(*w));
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::AutomaticReady);

    // Coming back checks the blog box again, which lists every directory ticked.
    back(*w);
    QCOMPARE(w->currentPage(), WizardPage::AutomaticDirectories);
    QVERIFY(blogs->isChecked());
    compareEntries(directories, all);
    QVERIFY(nextEnabled(*w));

    // Leaving with the blog box cleared: coming back checks it and lists them all again.
    blogs->click();
    // Lets the reload finish, so that the page is left with the shorter list in place.
    waitForLists(*w);
    next(*w);
    back(*w);
    QVERIFY(blogs->isChecked());
    compareEntries(directories, all);
    QVERIFY(nextEnabled(*w));
}

// The counterpart of page11 for manual scripts: going back and forth keeps both the cleared blog
// box and the row the user unticked.
void tst_WizardCatalogue::page25_catalogue_listsManualAndKeepsTicksOnReturn()
{
    SeamRecorder seams;
    writeCatalogue(seams);
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::ManualDirectories);
    QCOMPARE(w->currentPage(), WizardPage::ManualDirectories);
    QListView *directories = list(*w, "manualDirectoryList");
    const Entry form { "Form Index", "manual_form.xml", true };
    const Entry hub { "Feed Blog Hub", "manual_group.xml|Feed Blog Hub", true };
    const Entry weblog { "Weblog Ping", "manual_weblog.xml", true };
    compareEntries(directories, { form, hub, weblog });

    // The blog filter leaves group entries alone.
    QCheckBox *blogs = blogBox(*w, WizardPage::ManualDirectories);
    QVERIFY(blogs);
    blogs->click();
    waitForLists(*w);
    // "Weblog Ping", a single script, goes, while "Feed Blog Hub" stays because it belongs to a
    // group.
    compareEntries(directories, { form, hub });

    // Unticks "Form Index", the one change that must survive leaving the page.
    toggleRow(directories, 0);
    back(*w);
    QCOMPARE(w->currentPage(), WizardPage::DescriptionDetails);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::ManualDirectories);
    QVERIFY(!blogs->isChecked());
    // The filter and the ticks are both remembered: "Weblog Ping" is still left out and "Form
    // Index" still unticked.
    compareEntries(directories, { { form.text, form.key, false }, hub });
    // "Feed Blog Hub" is the one row still ticked, and that is enough to go on.
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::ManualReady);
}

// Checks the starting ticks for both kinds of script and what a removal deletes. Single scripts
// start unticked, so nothing is deleted unless the user picks it.
void tst_WizardCatalogue::page70_catalogue_singleUncheckedGroupCheckedAndKindSwitch()
{
    SeamRecorder seams;
    writeCatalogue(seams);
    auto w = shownWizard(seams);
    toRemovePage(*w, seams);
    QCOMPARE(w->currentPage(), WizardPage::RemoveScripts);
    QListView *scripts = list(*w, "removeScriptList");
    compareEntries(scripts,
        {
            { "Alpha Pings", "automatic_alpha.xml", false },
            { "Bulk Logs", "automatic_bulk.xml", false },
            { "Group One", "automatic_group.xml|Group One", true },
            { "Group Two", "automatic_group.xml|Group Two", true },
        });
    // Group entries start ticked, yet Next waits for the user's own tick.
    QVERIFY(!nextEnabled(*w));

    // Switching the kind loads the other catalogue into the same list widget, so the rows may be
    // read only after the wait below.
    control<QRadioButton>(*w, QStringLiteral("manualScriptsOption"))->click();

    waitForLists(*w);
    compareEntries(scripts,
        {
            { "Form Index", "manual_form.xml", false },
            { "Feed Blog Hub", "manual_group.xml|Feed Blog Hub", true },
            { "Weblog Ping", "manual_weblog.xml", false },
        });
    // Checked again after the switch, since "Feed Blog Hub" arrives ticked and must not enable
    // Next by itself.
    QVERIFY(!nextEnabled(*w));
    toggleRow(scripts, 0);
    QVERIFY(nextEnabled(*w));
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::ScriptsRemoved);
    // Two rows are ticked here, "Form Index" and "Feed Blog Hub", but the count is 1 because group
    // entries aren't counted. The sentence has no singular form.
    QCOMPARE(textOf(*w, QStringLiteral("removedResultLabel")),
        QStringLiteral("1 directories successfully removed from listing."));
    QVERIFY(!QFile::exists(seams.scripts() + "/manual_form.xml"));
    // The group file stays although its entry was ticked.
    QVERIFY(QFile::exists(seams.scripts() + "/manual_group.xml"));
}

// Each row gives what is entered on the pages and the exact file expected. The file name is the
// kind, an underscore and the directory name in lower case with spaces as underscores: "ABC Feeds"
// becomes automatic_abc_feeds.xml.
void tst_WizardCatalogue::addScript_throughPages60To62_writesExactFile_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("post");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");

    // "left over" must not turn up in the bytes: an automatic script is written without a post
    // line.
    QTest::newRow("automatic ignores stale POST data")
        << true << "ABC Feeds"
        << "http://rpc.example.com/ping"
        << "left over"
        << "automatic_abc_feeds.xml"
        << QByteArray("<script>\r\n    <name>ABC Feeds</name>\r\n"
                      "    <location>http://rpc.example.com/ping</location>\r\n</script>\r\n");
    // The POST data is expected as typed, with a bare & and its placeholders unchanged, followed
    // by a charset line that the automatic row lacks.
    QTest::newRow("manual keeps its POST data")
        << false << "Sample Index"
        << "http://forms.example.com/add.php"
        << "url=%url%&title=%title%"
        << "manual_sample_index.xml"
        << QByteArray("<script>\r\n    <name>Sample Index</name>\r\n"
                      "    <location>http://forms.example.com/add.php</location>\r\n"
                      "    <post>url=%url%&title=%title%</post>\r\n"
                      "    <charset>utf-8</charset>\r\n</script>\r\n");
}

// Adds a script with real key strokes, compares the file byte for byte, then adds the same name
// again to show that the first file is replaced.
void tst_WizardCatalogue::addScript_throughPages60To62_writesExactFile()
{
    QFETCH(bool, automatic);
    QFETCH(QString, name);
    QFETCH(QString, location);
    QFETCH(QString, post);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);

    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::NewScriptKind);
    const QString option = automatic ? QStringLiteral("automaticScriptOption")
                                     : QStringLiteral("manualScriptOption");
    control<QRadioButton>(*w, option)->click();
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::NewScriptDetails);
    QCOMPARE(textOf(*w, QStringLiteral("newScriptHeading")),
        automatic ? QStringLiteral("Automatic Submission Script Setup")
                  : QStringLiteral("Manual Submission Script Setup"));
    auto *postBox = control<QLineEdit>(*w, QStringLiteral("postDataBox"));
    // The POST box shows for manual scripts only.
    QCOMPARE(postBox->isVisible(), !automatic);
    QTest::keyClicks(control<QLineEdit>(*w, QStringLiteral("directoryNameBox")), name);
    QTest::keyClicks(control<QLineEdit>(*w, QStringLiteral("locationBox")), location);
    postBox->setText(post); // hidden for an automatic script, may still hold text
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::NewScriptSaved);
    QVERIFY(seams.notices.isEmpty());
    // Compares the whole directory listing, so an extra file would fail the test as well as a
    // wrong name.
    QCOMPARE(QDir(seams.scripts()).entryList(QDir::Files), QStringList { fileName });
    QCOMPARE(fileBytes(seams.scripts() + QLatin1Char('/') + fileName), bytes);

    // The same name again replaces the file.
    clickButton(*w, QStringLiteral("addAnotherButton"));
    QCOMPARE(w->currentPage(), WizardPage::NewScriptKind);
    // Adding another starts over with the automatic kind, so the manual row has to choose its kind
    // a second time.
    QVERIFY(control<QRadioButton>(*w, QStringLiteral("automaticScriptOption"))->isChecked());
    if (!automatic)
        control<QRadioButton>(*w, QStringLiteral("manualScriptOption"))->click();
    next(*w);
    // The details page must come back empty, without the text of the script just saved.
    QCOMPARE(textOf(*w, QStringLiteral("directoryNameBox")), QString());
    QCOMPARE(textOf(*w, QStringLiteral("locationBox")), QString());
    setText(*w, QStringLiteral("directoryNameBox"), name);
    // The added "2" tells the second write from the first: ".../ping" becomes ".../ping2", which
    // is looked for in the file at the end.
    setText(*w, QStringLiteral("locationBox"), location + QStringLiteral("2"));
    setText(*w, QStringLiteral("postDataBox"), post);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::NewScriptSaved);
    // Still one file, so the second save replaced the first rather than adding a file beside it.
    QCOMPARE(QDir(seams.scripts()).entryList(QDir::Files), QStringList { fileName });
    QVERIFY(fileBytes(seams.scripts() + QLatin1Char('/') + fileName)
                .contains(location.toLatin1() + "2</location>"));
}

// A name outside Latin script has to survive in three places: reduced in the file name, as UTF-8
// in the file, and unchanged in the list.
void tst_WizardCatalogue::addScript_nameInAnotherScript_keptInUtf8AndListed()
{
    const QString name = QStringLiteral("\u65e5\u672c Directory");
    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::NewScriptDetails);
    setText(*w, QStringLiteral("directoryNameBox"), name);
    // The host is typed in Japanese and expected in the file in its ASCII form, beginning with
    // "xn--".
    setText(*w, QStringLiteral("locationBox"), QStringLiteral("http://\u4f8b\u3048.jp/add"));
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::NewScriptSaved);
    QVERIFY(seams.notices.isEmpty());
    // The two Japanese characters and the space after them leave no trace in the file name; only
    // "directory" remains.
    QCOMPARE(QDir(seams.scripts()).entryList(QDir::Files),
        QStringList { QStringLiteral("automatic_directory.xml") });
    // The encoding line comes before the name it applies to; the plain ASCII scripts in the other
    // tests have none. In the expected bytes, the space after \xac ends that escape: a hex digit
    // straight after it, such as the D of Directory, would be read as part of it.
    QCOMPARE(fileBytes(seams.scripts() + QStringLiteral("/automatic_directory.xml")),
        QByteArray("<script>\r\n    <encoding>utf-8</encoding>\r\n"
                   "    <name>\xe6\x97\xa5\xe6\x9c\xac Directory</name>\r\n"
                   "    <location>http://xn--r8jz45g.jp/add</location>\r\n</script>\r\n"));

    // The automatic list shows it under its own name, ticked.
    clickButton(*w, QStringLiteral("addedMainMenuButton"));
    // Reads the saved script back through the list, so writing and loading are checked together.
    reach(*w, seams, WizardPage::AutomaticDirectories);
    compareEntries(list(*w, "automaticDirectoryList"),
        { { name, QStringLiteral("automatic_directory.xml"), true } });
}

// One row per protocol, plus one whose address is refused. An empty problem means the page accepts
// the location and bytes are compared; otherwise nothing is written and bytes stays empty.
void tst_WizardCatalogue::addScript_protocolChoice_labelsCheckedAndWritten_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("locationLabel");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("problem"); // the check's line for location, empty when it passes
    QTest::addColumn<QString>("failText");
    QTest::addColumn<QByteArray>("bytes");

    // The opening that all accepted rows share. The + binds tighter than <<, so head and the rest
    // of the file go into the table as one value.
    const QByteArray head = "<script>\r\n    <name>New Dir</name>\r\n";
    // A plain ping is written without a protocol line; the other protocols each name theirs.
    QTest::newRow("ping") << int(Protocol::Ping) << "RPC Location:"
                          << "http://rpc.example.com/" << QString() << QString()
                          << head
            + "    <location>http://rpc.example.com/</location>\r\n"
              "</script>\r\n";
    QTest::newRow("extended ping") << int(Protocol::ExtendedPing) << "RPC Location:"
                                   << "http://rpc.example.com/" << QString() << QString()
                                   << head
            + "    <location>http://rpc.example.com/</location>\r\n"
              "    <protocol>extended-ping</protocol>\r\n"
              "</script>\r\n";
    QTest::newRow("indexnow") << int(Protocol::IndexNow) << "Engine Location:"
                              << "https://engine.example.com/indexnow" << QString() << QString()
                              << head
            + "    <location>https://engine.example.com/indexnow</location>\r\n"
              "    <protocol>indexnow</protocol>\r\n"
              "</script>\r\n";
    // The post line is expected although the test types no POST data: choosing this protocol
    // supplies it.
    QTest::newRow("websub hub") << int(Protocol::WebSub) << "Hub Location:"
                                << "https://hub.example.com/" << QString() << QString()
                                << head
            + "    <location>https://hub.example.com/</location>\r\n"
              "    <protocol>websub</protocol>\r\n"
              "    <post>hub.mode=publish&hub.url={url}</post>\r\n"
              "</script>\r\n";
    // The one row with a fail text. Its quotation marks are expected in the file as typed, not as
    // entities.
    QTest::newRow("notification address")
        << int(Protocol::Get) << "Notification Address:"
        << "https://n.example.com/pubnotify?url={url}" << QString() << "\"status\":\"false\""
        << head
            + "    <location>https://n.example.com/pubnotify?url={url}</location>\r\n"
              "    <protocol>get</protocol>\r\n"
              "    <fail>\"status\":\"false\"</fail>\r\n"
              "</script>\r\n";
    // The same protocol with {url} left out of the address, which is what the check on the details
    // page objects to.
    QTest::newRow("notification address without {url}")
        << int(Protocol::Get) << "Notification Address:"
        << "https://n.example.com/pubnotify"
        << "- Notification Address must hold {url}" << QString() << QByteArray();
}

// Chooses a protocol, checks that the page's labels and boxes follow it, then expects either the
// exact file or a refusal.
void tst_WizardCatalogue::addScript_protocolChoice_labelsCheckedAndWritten()
{
    QFETCH(int, protocol);
    QFETCH(QString, locationLabel);
    QFETCH(QString, location);
    QFETCH(QString, problem);
    QFETCH(QString, failText);
    QFETCH(QByteArray, bytes);

    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::NewScriptDetails);
    auto *protocolBox = control<QComboBox>(*w, QStringLiteral("protocolBox"));
    QVERIFY(protocolBox->isVisible());
    QCOMPARE(protocolBox->count(), 5);
    // Selects by the protocol value stored with the option, not by position, so the order of the
    // options is free to change.
    protocolBox->setCurrentIndex(protocolBox->findData(protocol));
    QCOMPARE(textOf(*w, QStringLiteral("locationBoxLabel")), locationLabel);
    auto *failBox = control<QLineEdit>(*w, QStringLiteral("failTextBox"));
    // The fail text box belongs to the Get protocol alone and is hidden for the other four.
    QCOMPARE(failBox->isVisible(), protocol == int(Protocol::Get));
    setText(*w, QStringLiteral("directoryNameBox"), QStringLiteral("New Dir"));
    setText(*w, QStringLiteral("locationBox"), location);
    failBox->setText(failText);
    next(*w);
    // Refused input: the page stays, exactly one notice holds the expected line, and no file
    // appears. The return skips the checks for a saved script.
    if (!problem.isEmpty()) {
        QCOMPARE(w->currentPage(), WizardPage::NewScriptDetails);
        QCOMPARE(seams.notices.size(), 1);
        QVERIFY2(seams.notices.at(0).contains(problem), qPrintable(seams.notices.at(0)));
        QCOMPARE(QDir(seams.scripts()).entryList(QDir::Files), QStringList());
        return;
    }
    QCOMPARE(w->currentPage(), WizardPage::NewScriptSaved);
    // "New Dir" becomes new_dir, and the prefix is automatic because this test never chooses the
    // manual kind.
    QCOMPARE(fileBytes(seams.scripts() + QStringLiteral("/automatic_new_dir.xml")), bytes);
}

// Page 62 says the script was added, so a script that could not be written
// keeps the user on page 61 with what they typed, told which file and why.
void tst_WizardCatalogue::addScript_cannotBeWritten_staysOnPage61AndTells_data()
{
    // Two ways to fail: the write itself, through the hook when diskFull is set, and a name that
    // can't be part of a file name. In both, fileName is the path the notice must show.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("diskFull");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("reason");
    QTest::newRow("disk full") << "Example Directory" << true << "automatic_example_directory.xml"
                               << "No space left on device";
    // The slash is kept in the name shown to the user, so the notice reads
    // "automatic_pings/hub.xml".
    QTest::newRow("name not a file name") << "Pings/Hub" << false << "automatic_pings/hub.xml"
                                          << "The directory name cannot be used in a file name";
}

void tst_WizardCatalogue::addScript_cannotBeWritten_staysOnPage61AndTells()
{
    QFETCH(QString, name);
    QFETCH(bool, diskFull);
    QFETCH(QString, fileName);
    QFETCH(QString, reason);
    SeamRecorder seams;
    // A script that is already there, so the test can show that the failed save neither removes it
    // nor adds to it.
    seams.writeScript("automatic_alpha.xml", single("Alpha Pings"));
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::NewScriptDetails);
    setText(*w, QStringLiteral("directoryNameBox"), name);
    setText(*w, QStringLiteral("locationBox"), QStringLiteral("http://127.0.0.1:1/rpc"));
    if (diskFull)
        setWriteFailureHookForTesting(
            [](const QString &) { return QStringLiteral("No space left on device"); });
    next(*w);
    // Cleared straight after the one click that should fail and before the first check. A failing
    // QCOMPARE leaves the function at once, and the hook, which is tied to no window, would then
    // stay set for later tests.
    setWriteFailureHookForTesting({});

    QCOMPARE(w->currentPage(), WizardPage::NewScriptDetails);
    // Compares the whole list, so this is the only notice, with the full path and the reason in
    // it.
    QCOMPARE(seams.notices,
        QStringList { QStringLiteral("The script could not be saved to ") + seams.scripts()
            + QLatin1Char('/') + fileName + QStringLiteral(": ") + reason
            + QStringLiteral(".\n\nIt has not been added to the list of directories and search "
                             "engines.") });
    // Hidden files and directories are listed too, so a leftover temporary file or a new
    // "automatic_pings" directory would fail the test.
    QCOMPARE(
        QDir(seams.scripts()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { "automatic_alpha.xml" });
    QCOMPARE(textOf(*w, QStringLiteral("directoryNameBox")), name);
    // The button must be ready for another try, with its usual text.
    QVERIFY(control<QPushButton>(*w, QStringLiteral("nextButton"))->isEnabled());
    QCOMPARE(textOf(*w, QStringLiteral("nextButton")), QStringLiteral("&Next >"));

    // Once it can be written, Next adds it and page 62 says so.
    if (!diskFull)
        setText(*w, QStringLiteral("directoryNameBox"), QStringLiteral("Example Directory"));
    // Drops the first notice, so the empty list checked below speaks for the second try alone.
    seams.notices.clear();
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::NewScriptSaved);
    QVERIFY(seams.notices.isEmpty());
    // Both rows end with the same file: the disk full row kept its name, and the other was renamed
    // to match.
    QVERIFY(QFile::exists(seams.scripts() + QStringLiteral("/automatic_example_directory.xml")));
}

// Removes two of three single scripts while a group entry is ticked as well, then returns to the
// page to see the list rebuilt.
void tst_WizardCatalogue::removeScripts_twoTicked_deletesFilesAndCounts()
{
    SeamRecorder seams;
    seams.writeScript("automatic_a.xml", single("A"));
    seams.writeScript("automatic_b.xml", single("B"));
    seams.writeScript("automatic_c.xml", single("C"));
    seams.writeScript("automatic_group.xml", group("Group", { "G1" }));
    auto w = shownWizard(seams);
    toRemovePage(*w, seams);
    QListView *scripts = list(*w, "removeScriptList");
    QCOMPARE(scripts->model()->rowCount(), 4);
    // The rows are A, B, C and G1, so this ticks A and C. G1 starts ticked, which makes three
    // ticks but only two files to delete.
    toggleRow(scripts, 0);
    toggleRow(scripts, 2);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::ScriptsRemoved);
    // The ticked group entry names no file and removes nothing.
    QCOMPARE(textOf(*w, QStringLiteral("removedResultLabel")),
        QStringLiteral("2 directories successfully removed from listing."));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(QDir(seams.scripts()).entryList(QDir::Files),
        (QStringList { "automatic_b.xml", "automatic_group.xml" }));

    // Removing another lists what is left, freshly, with Next waiting for a tick.
    clickButton(*w, QStringLiteral("removeAnotherButton"));
    QCOMPARE(w->currentPage(), WizardPage::RemoveScripts);
    QVERIFY(control<QRadioButton>(*w, QStringLiteral("automaticScriptsOption"))->isChecked());
    // The list pointer fetched before the removal is still used here: the page shows its new rows
    // in the same widget.
    compareEntries(scripts,
        {
            { "B", "automatic_b.xml", false },
            { "G1", "automatic_group.xml|G1", true },
        });
    // G1 is ticked again, and as on the first visit that alone doesn't enable Next.
    QVERIFY(!nextEnabled(*w));
}

// Supplies main() with an application object, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_WizardCatalogue)
#include "tst_wizardcatalogue.moc"
