/*
 * Drives a real wizard window through its pages with simulated clicks and keys and checks page
 * numbers, button states, messages, focus and stored field values. A test first creates a
 * SeamRecorder, then one or more windows, then uses reach to click its way to a page, and finally
 * compares the window with what the recorder collected. That order matters: the recorder has to
 * answer message boxes before a window can raise one, and it has to outlive the windows. The
 * table-driven tests take their rows from the matching data slots, and a few tests set CurrentStep
 * and call LoadStep to jump straight to a page.
 */
#include "WizardFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace {
const QString kExitQuestion = QStringLiteral("This will close the wizard, are you sure?");
// Ends in a line break while each problem starts with one, so an empty line separates the heading
// from the list. An empty title on page 23 gives this text followed by "\r\n- Feed Title".
const QString kHeading = QStringLiteral("The following fields need to be filled in:\r\n");
// Stands in the target columns for a button that must be disabled. Page numbers start at 0, so -1
// cannot be mistaken for one.
constexpr int kDisabled = -1;
// Stands for a Next button that ends the program. It lies above the highest page number, 71, so it
// never equals a real target.
constexpr int kEnds = 1000;

// The events a real double click delivers: press, release, double click, release.
void doubleClick(QListWidget *list, QPoint at)
{
    // A list widget receives its mouse events on the viewport, not on the outer frame, and item
    // positions are measured from there too.
    QWidget *viewport = list->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}
} // namespace

// No state is shared between tests: each makes its own recorder and windows. The recorder is
// declared first, so it is destroyed last and its handlers and temporary folder are still in place
// while a window goes away.
class tst_frmwizard : public QObject
{
    Q_OBJECT
private slots:
    void start_noArguments_page0FirstOptionBackDisabled();
    // QtTest pairs slots by name: the one ending in _data fills the table, then the plain one runs
    // once for each row. Renaming one of them without the other breaks the pair.
    void start_commandLine_debugOnlyForExactSwitch_data();
    void start_commandLine_debugOnlyForExactSwitch();

    void page_reached_buttonStatesAndTargets_data();
    void page_reached_buttonStatesAndTargets();

    void validation_fields_messageListsEveryProblem_data();
    void validation_fields_messageListsEveryProblem();
    void page61_kindOfScript_labelsAndLinesFollowKind();

    void cancel_answeredNo_keepsPageAndFields();
    void cancel_answeredYes_endsProgram();
    void cancel_onPage0_endsWithoutQuestion();
    void close_onLaterPage_asksAndStays();
    void enterKey_pressesNextOrFocusedButton();
    void enterKey_inDescription_pressesNextAndKeepsText();
    void enterKey_nextDisabled_doesNothing();
    void enterKey_inFeedBox_submitsAddressAsTyped_data();
    void enterKey_inFeedBox_submitsAddressAsTyped();
    void enterKey_downloadedAddressUnchanged_skipsDownload();
    void escapeKey_runsCancelOnlyWhileEnabled();

    void combo2_downloadedAddress_skipsDownloadUntilEdited();
    void pageEntry_progressPages_resetStatus();
    void endPageButtons_returnAndRepeat();
    void submitAnother_afterManualRun_captionAndPage();
    void helpText_click_selectsOptionOnSamePage();
    void lists_checkMarks_governNextAndDoubleClickToggles();
    void textBoxes_focus_selectWholeText();
    void page_entered_focusOnFirstField_data();
    void page_entered_focusOnFirstField();
};

void tst_frmwizard::start_noArguments_page0FirstOptionBackDisabled()
{
    SeamRecorder seams;
    auto w = shownWizard();
    QCOMPARE(w->windowTitle(), QStringLiteral("Quillmere"));
    QCOMPARE(w->size(), QSize(494, 359));
    QCOMPARE(control<QLabel>(*w, "Label1")->text(), QStringLiteral("Quillmere"));
    QCOMPARE(w->CurrentStep, qint16(0));
    QCOMPARE(visiblePage(*w), 0);
    QVERIFY(control<QRadioButton>(*w, "Option1(0)")->isChecked());
    QVERIFY(!w->Command1[0]->isEnabled());
    QVERIFY(w->Command1[1]->isEnabled());
    QVERIFY(w->Command1[2]->isEnabled());
    QVERIFY(w->Command1[1]->isDefault());
    QVERIFY(!control<QLabel>(*w, "Label23")->isVisible());
    QVERIFY(!control<QPushButton>(*w, "Command3(3)")->isVisible());
    // Asks whether the picture would show within the window, so a picture hidden by itself is told
    // apart from one that only has a hidden window around it.
    QVERIFY(!control<QWidget>(*w, "Picture2")->isVisibleTo(w.get()));
    // "1" marks the address in Combo2 as not yet downloaded, which makes Next on page 20 go to
    // page 21. An empty tag makes it go straight to page 22.
    QCOMPARE(tagOf(w->Combo2), QStringLiteral("1"));
    QVERIFY(!w->windowIcon().isNull());
    QVERIFY(!QIcon(QStringLiteral(":/images/feed.png")).isNull());
    // An image that cannot be loaded gives a pixmap of size 0 by 0, so the size check also catches
    // a missing resource.
    for (const char *image : { "done", "fail", "status", "url" })
        QCOMPARE(QPixmap(QStringLiteral(":/images/%1.png").arg(QLatin1String(image))).size(),
            QSize(16, 16));
    QCOMPARE(QPixmap(QStringLiteral(":/images/header.png")).size(), QSize(49, 51));
}

void tst_frmwizard::start_commandLine_debugOnlyForExactSwitch_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<bool>("debug");
    QTest::newRow("switch") << "/debug" << true;
    QTest::newRow("capitals") << "/DEBUG" << false;
    QTest::newRow("further argument") << "/debug x" << false;
    QTest::newRow("dash") << "-debug" << false;
    QTest::newRow("none") << "" << false;
}

// The page number label is kept up to date in both modes; debug mode only decides whether it is
// visible. That is why its text is compared for every row.
void tst_frmwizard::start_commandLine_debugOnlyForExactSwitch()
{
    QFETCH(QString, commandLine);
    QFETCH(bool, debug);
    SeamRecorder seams;
    auto w = shownWizard(commandLine);
    auto *label = control<QLabel>(*w, "Label23");
    QCOMPARE(label->isVisible(), debug);
    QCOMPARE(label->text(), QStringLiteral("0"));
    // The route runs from page 0 through 50 to 60. A page other than 0 is needed because Cancel on
    // page 0 never asks, which would hide the difference between the modes.
    reach(*w, 60);
    QCOMPARE(label->text(), QStringLiteral("60"));

    clickButton(*w, "Command1(2)");
    QCOMPARE(seams.questions.size(), debug ? 0 : 1);
    QCOMPARE(seams.endCalls, debug ? 1 : 0);
    // The recorder only counts requests to end, so the window is still there and can be closed
    // after Cancel. The counts add up: two questions answered No without debug, two end requests
    // and no question with it.
    w->close();
    QCOMPARE(seams.questions.size(), debug ? 0 : 2);
    QCOMPARE(seams.endCalls, debug ? 2 : 0);
}

// One row for each page that reach can bring up: the enabled state of Back, Next and Cancel, the
// caption of Next, and the pages that Back and Next lead to.
void tst_frmwizard::page_reached_buttonStatesAndTargets_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("nextEnabled");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("backTo");
    QTest::addColumn<int>("nextTo");

    const QString n = QStringLiteral("&Next >");
    const QString f = QStringLiteral("&Finish");
    struct Row
    {
        int page;
        bool back, next, cancel;
        bool finish;
        int backTo, nextTo;
    };
    // Pages 21, 30 and 40 lock Back and Next while their work runs. Pages 31, 41, 62 and 71 are
    // end pages, where Cancel is off and Next reads Finish. Page 70 has Next disabled because no
    // entry in its list is checked yet.
    const Row rows[] = {
        { 0, false, true, true, false, kDisabled, 10 },
        { 10, true, true, true, false, 0, 11 },
        { 11, true, true, true, false, 10, 12 },
        { 12, true, true, true, false, 11, 40 },
        { 20, true, true, true, false, 0, 21 },
        { 21, false, false, true, false, kDisabled, kDisabled },
        { 22, true, true, true, false, 20, 23 },
        { 23, true, true, true, false, 22, 24 },
        { 24, true, true, true, false, 23, 25 },
        { 25, true, true, true, false, 24, 26 },
        { 26, true, true, true, false, 25, 40 },
        { 30, false, false, true, false, kDisabled, kDisabled },
        { 31, false, true, false, true, kDisabled, kEnds },
        { 40, false, false, true, false, kDisabled, kDisabled },
        { 41, false, true, false, true, kDisabled, kEnds },
        { 50, true, true, true, false, 0, 60 },
        { 60, true, true, true, false, 50, 61 },
        { 61, true, true, true, false, 60, 62 },
        { 62, false, true, false, true, kDisabled, kEnds },
        { 70, true, false, true, false, 50, kDisabled },
        { 71, false, true, false, true, kDisabled, kEnds },
    };
    for (const Row &r : rows)
        QTest::addRow("page %d", r.page)
            << r.page << r.back << r.next << r.cancel << (r.finish ? f : n) << r.backTo << r.nextTo;
}

// Uses two windows per row, because pressing Back leaves the page and Next has to be tried from
// the same starting point. Both share one recorder, so its counts cover the whole row.
void tst_frmwizard::page_reached_buttonStatesAndTargets()
{
    QFETCH(int, page);
    QFETCH(bool, back);
    QFETCH(bool, nextEnabled);
    QFETCH(bool, cancel);
    QFETCH(QString, caption);
    QFETCH(int, backTo);
    QFETCH(int, nextTo);

    SeamRecorder seams;
    {
        auto w = shownWizard();
        reach(*w, page);
        QCOMPARE(w->CurrentStep, qint16(page));
        QCOMPARE(visiblePage(*w), page);
        QCOMPARE(w->Command1[0]->isEnabled(), back);
        QCOMPARE(w->Command1[1]->isEnabled(), nextEnabled);
        QCOMPARE(w->Command1[2]->isEnabled(), cancel);
        QCOMPARE(w->Command1[1]->text(), caption);
        // Also proves that the values from fillValid passed every check on the way here.
        QVERIFY(seams.notices.isEmpty());

        if (backTo != kDisabled) {
            clickButton(*w, "Command1(0)");
            QCOMPARE(w->CurrentStep, qint16(backTo));
            QCOMPARE(visiblePage(*w), backTo);
            // Of the pages Back leads to, page 0 alone has nothing before it, so Back must be
            // disabled there and enabled elsewhere.
            QCOMPARE(w->Command1[0]->isEnabled(), backTo != 0);
            QCOMPARE(w->LastStep, qint16(backTo));
        }
    }
    {
        auto w = shownWizard();
        reach(*w, page);
        // Without valid fields a checking page would show a notice and stay. On pages that check
        // nothing this call does nothing.
        fillValid(*w, page);
        // A disabled button ignores the click, so the same line serves the rows whose Next must
        // have no effect.
        next(*w);
        if (nextTo == kEnds) {
            QCOMPARE(seams.endCalls, 1);
        } else {
            QCOMPARE(seams.endCalls, 0);
            // Row 10 expects page 11. Row 21 has its Next disabled, so the page must still be 21.
            QCOMPARE(w->CurrentStep, qint16(nextTo == kDisabled ? page : nextTo));
            QCOMPARE(visiblePage(*w), int(w->CurrentStep));
        }
        QVERIFY(seams.notices.isEmpty());
        QVERIFY(seams.questions.isEmpty());
    }
}

// An empty problems text means the fields pass and the page is left; otherwise it is the exact
// list after the heading. The focused column names the widget that must hold the focus after a
// refused Next.
void tst_frmwizard::validation_fields_messageListsEveryProblem_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("values"); // the page's fields in the order of the checks
    QTest::addColumn<QString>("problems"); // empty: the page is left
    QTest::addColumn<QString>("focused");

    // An empty field is reported by its name alone; "is invalid" is added only when something was
    // entered. Both problems go into one message, in field order.
    QTest::newRow("10 both empty")
        << 10 << QStringList { "", "" } << "\r\n- E-Mail Address\r\n- Feed Location"
        << "Text1";
    QTest::newRow("10 mail without at") << 10 << QStringList { "me.example.com", "http://a.b/f" }
                                        << "\r\n- E-Mail Address is invalid"
                                        << "Text1";
    // The dot has to follow the at sign. Here the only dot comes before it, so the address is
    // refused.
    QTest::newRow("10 no dot after at")
        << 10 << QStringList { "me.x@example", "http://a.b/f" } << "\r\n- E-Mail Address is invalid"
        << "Text1";
    // The shortest address the check accepts: an at sign and a dot after it, with nothing required
    // around them.
    QTest::newRow("10 @. passes") << 10 << QStringList { "@.", "http://a.b/f" } << ""
                                  << "";
    // Only the Feed Location is wrong, yet the focus is expected on Text1: it goes to the page's
    // first field, not to the one with the problem.
    QTest::newRow("10 secure scheme")
        << 10 << QStringList { "a@b.c", "https://a.b/f" } << "\r\n- Feed Location is invalid"
        << "Text1";
    QTest::newRow("10 capital scheme")
        << 10 << QStringList { "a@b.c", "HTTP://a.b/f" } << "\r\n- Feed Location is invalid"
        << "Text1";
    QTest::newRow("10 no scheme") << 10 << QStringList { "a@b.c", "a.b/f" }
                                  << "\r\n- Feed Location is invalid"
                                  << "Text1";
    // Fields are not trimmed before the check. A single space counts as filled in, so it is
    // reported as invalid and not as missing.
    QTest::newRow("10 blank fields")
        << 10 << QStringList { " ", " " }
        << "\r\n- E-Mail Address is invalid\r\n- Feed Location is invalid"
        << "Text1";
    QTest::newRow("20 empty") << 20 << QStringList { "" } << "\r\n- Feed Location"
                              << "Combo2";
    QTest::newRow("20 other scheme")
        << 20 << QStringList { "ftp://a.b/f" } << "\r\n- Feed Location is invalid"
        << "Combo2";
    QTest::newRow("20 valid") << 20 << QStringList { "http://a.b/f" } << ""
                              << "";
    QTest::newRow("22 empty") << 22 << QStringList { "", "" }
                              << "\r\n- Author Name\r\n- E-Mail Address"
                              << "Text2(0)";
    // The author name is only checked for being empty, so one space is enough to pass.
    QTest::newRow("22 blank name passes") << 22 << QStringList { " ", "a@b.c" } << ""
                                          << "";
    QTest::newRow("22 bad mail") << 22 << QStringList { "Ann", "ann" }
                                 << "\r\n- E-Mail Address is invalid"
                                 << "Text2(0)";
    QTest::newRow("23 empty") << 23 << QStringList { "", "" }
                              << "\r\n- Feed Title\r\n- Feed Location"
                              << "Text2(3)";
    // Page 23 asks only that the location is not empty; the scheme rule of pages 10, 20 and 61
    // does not apply here.
    QTest::newRow("23 address without scheme") << 23 << QStringList { "Title", "example.com" } << ""
                                               << "";
    QTest::newRow("24 empty description") << 24 << QStringList { "" } << "\r\n- Feed Description"
                                          << "Text2(4)";
    // The row gives only the description. The test itself empties the keywords field, and Next
    // must still leave the page.
    QTest::newRow("24 empty keywords pass") << 24 << QStringList { "About feeds" } << ""
                                            << "";
    // On this page the focus is expected on the page frame and not on one of its text boxes.
    QTest::newRow("61 rpc empty") << 61 << QStringList { "", "" }
                                  << "\r\n- Directory Name\r\n- RPC Location"
                                  << "Frame(61)";
    QTest::newRow("61 rpc invalid")
        << 61 << QStringList { "Dir", "https://a.b/rpc" } << "\r\n- RPC Location is invalid"
        << "Frame(61)";
    QTest::newRow("61 rpc blank") << 61 << QStringList { "Dir", " " }
                                  << "\r\n- RPC Location is invalid"
                                  << "Frame(61)";
    QTest::newRow("61 valid") << 61 << QStringList { "Dir", "http://a.b/rpc" } << ""
                              << "";
}

void tst_frmwizard::validation_fields_messageListsEveryProblem()
{
    QFETCH(int, page);
    QFETCH(QStringList, values);
    QFETCH(QString, problems);
    QFETCH(QString, focused);

    SeamRecorder seams;
    auto w = activeWizard();
    // Qt reports a focus widget only for an active window, so the focus comparison below would be
    // meaningless without this.
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, page);
    switch (page) {
    case 10:
        w->Text1->setText(values.at(0));
        w->Combo1->setEditText(values.at(1));
        break;
    case 20:
        w->Combo2->setEditText(values.at(0));
        break;
    case 22:
        w->SetText2Text(0, values.at(0));
        w->SetText2Text(1, values.at(1));
        break;
    case 23:
        // The values follow the order of the checks, not the field indexes: the title is field 3
        // and the location field 2. Page 61 does the same with fields 2 and 0.
        w->SetText2Text(3, values.at(0));
        w->SetText2Text(2, values.at(1));
        break;
    case 24:
        w->SetText2Text(4, values.at(0));
        w->SetText2Text(5, QString());
        break;
    case 61:
        w->Text3[2]->setText(values.at(0));
        w->Text3[0]->setText(values.at(1));
        break;
    }
    const QStringList before = values;
    next(*w);

    if (problems.isEmpty()) {
        // For passing rows it is enough that the page was left; the exact target of each page is
        // covered by the button table.
        QVERIFY(seams.notices.isEmpty());
        QVERIFY(w->CurrentStep != page);
        return;
    }
    // Comparing the whole list shows that exactly one message box appeared, however many problems
    // it names.
    QCOMPARE(seams.notices, QStringList { kHeading + problems });
    QCOMPARE(w->CurrentStep, qint16(page));
    QCOMPARE(visiblePage(*w), page);
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    // A refused Next must leave what was typed untouched.
    if (page == 10)
        QCOMPARE(w->Text1->text(), before.at(0));
}

// Page 61 serves both kinds of script. The option chosen on page 60 decides the title, the field
// labels, the wording of the problems and whether the second line is shown.
void tst_frmwizard::page61_kindOfScript_labelsAndLinesFollowKind()
{
    SeamRecorder seams;
    auto w = shownWizard();
    reach(*w, 60);
    control<QRadioButton>(*w, "Option3(1)")->setChecked(true);
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(61));
    QCOMPARE(
        control<QLabel>(*w, "Label36")->text(), QStringLiteral("Manual Submission Script Setup"));
    QCOMPARE(control<QLabel>(*w, "Label33(0)")->text(), QStringLiteral("Form Location:"));
    QCOMPARE(control<QLabel>(*w, "Label33(1)")->text(), QStringLiteral("POST Data:"));
    QVERIFY(control<QLabel>(*w, "Label33(1)")->isVisible());
    QVERIFY(control<QLineEdit>(*w, "Text3(1)")->isVisible());

    // POST Data is empty here as well but is not named in the notice, so it is optional. Taking
    // the notice out of the list leaves only the next one for the check that follows.
    next(*w);
    QCOMPARE(seams.notices.takeLast(),
        kHeading + QStringLiteral("\r\n- Directory Name\r\n- Form Location"));
    w->Text3[2]->setText(QStringLiteral("Dir"));
    w->Text3[0]->setText(QStringLiteral("ftp://a.b/form"));
    next(*w);
    QCOMPARE(seams.notices.takeLast(), kHeading + QStringLiteral("\r\n- Form Location is invalid"));

    // Going back and choosing the other kind shows that the labels are set anew each time the page
    // is entered, while the directory name typed before is kept.
    clickButton(*w, "Command1(0)");
    control<QRadioButton>(*w, "Option3(0)")->setChecked(true);
    next(*w);
    QCOMPARE(control<QLabel>(*w, "Label33(0)")->text(), QStringLiteral("RPC Location:"));
    QCOMPARE(control<QLabel>(*w, "Label36")->text(),
        QStringLiteral("Automatic Submission Script Setup"));
    QVERIFY(!control<QLabel>(*w, "Label33(1)")->isVisible());
    QVERIFY(!control<QLineEdit>(*w, "Text3(1)")->isVisible());
    QCOMPARE(w->Text3[2]->text(), QStringLiteral("Dir"));
}

void tst_frmwizard::cancel_answeredNo_keepsPageAndFields()
{
    SeamRecorder seams;
    auto w = shownWizard();
    reach(*w, 10);
    w->Text1->setText(QStringLiteral("typed@example.com"));
    // No is already the recorder's default; setting it here shows what the test depends on.
    seams.answer = MessageBox::Answer::No;
    clickButton(*w, "Command1(2)");
    QCOMPARE(seams.questions, QStringList { kExitQuestion });
    QCOMPARE(seams.endCalls, 0);
    QCOMPARE(w->CurrentStep, qint16(10));
    QCOMPARE(visiblePage(*w), 10);
    QCOMPARE(w->Text1->text(), QStringLiteral("typed@example.com"));
    QVERIFY(w->isVisible());
}

void tst_frmwizard::cancel_answeredYes_endsProgram()
{
    SeamRecorder seams;
    auto w = shownWizard();
    reach(*w, 40); // during a run Cancel still asks
    seams.answer = MessageBox::Answer::Yes;
    clickButton(*w, "Command1(2)");
    QCOMPARE(seams.questions, QStringList { kExitQuestion });
    // The end request is only counted, so the test process goes on and can check that there was
    // exactly one.
    QCOMPARE(seams.endCalls, 1);
}

void tst_frmwizard::cancel_onPage0_endsWithoutQuestion()
{
    SeamRecorder seams;
    auto w = shownWizard();
    clickButton(*w, "Command1(2)");
    QVERIFY(seams.questions.isEmpty());
    QCOMPARE(seams.endCalls, 1);

    // Closing the window follows the same rule as Cancel: no question on page 0. The count rises
    // to 2 because the window outlived the first request.
    w->close();
    QVERIFY(seams.questions.isEmpty());
    QCOMPARE(seams.endCalls, 2);
}

void tst_frmwizard::close_onLaterPage_asksAndStays()
{
    SeamRecorder seams;
    auto w = shownWizard();
    reach(*w, 62); // Cancel is disabled here, closing the window still asks
    w->close();
    QCOMPARE(seams.questions, QStringList { kExitQuestion });
    QCOMPARE(seams.endCalls, 0);
    // Answering No has to reject the close itself, otherwise the window would vanish although the
    // program goes on.
    QVERIFY(w->isVisible());
    QCOMPARE(w->CurrentStep, qint16(62));

    // The recorder reads its answer when a question comes up, so changing it here affects the next
    // close.
    seams.answer = MessageBox::Answer::Yes;
    w->close();
    QCOMPARE(seams.endCalls, 1);
}

void tst_frmwizard::enterKey_pressesNextOrFocusedButton()
{
    SeamRecorder seams;
    auto w = activeWizard();
    QVERIFY(QApplication::activeWindow() == w.get());
    // The key goes to the window itself, so it reaches the default button, Next, and page 0 moves
    // on to page 10.
    QTest::keyClick(w.get(), Qt::Key_Return);
    QCOMPARE(w->CurrentStep, qint16(10));

    // Enter in a text box still presses Next, which validates.
    w->Text1->setFocus();
    QTest::keyClick(w->Text1, Qt::Key_Return);
    // A single notice with the page unchanged proves that Enter ran Next and that Next refused the
    // fields.
    QCOMPARE(seams.notices.size(), 1);
    QCOMPARE(w->CurrentStep, qint16(10));

    w->Text1->setText(QStringLiteral("a@b.c"));
    w->Combo1->setEditText(QStringLiteral("http://a.b/f"));
    w->Combo1->setFocus();
    // The key is sent to whichever widget holds the focus, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(w->CurrentStep, qint16(11));
    QCOMPARE(w->Combo1->count(), 0); // Enter never adds the typed address to the list

    // A focused button takes Enter for itself.
    w->Command1[0]->setFocus();
    QTest::keyClick(w->Command1[0], Qt::Key_Return);
    // Page 10 shows that Back was pressed; had Enter gone to Next, page 12 would be open.
    QCOMPARE(w->CurrentStep, qint16(10));
}

// In the description Ctrl+Enter inserts a line break and plain Enter presses Next, so plain Enter
// must not leave a line break in the text.
void tst_frmwizard::enterKey_inDescription_pressesNextAndKeepsText()
{
    SeamRecorder seams;
    auto w = activeWizard();
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, 24);
    w->SetText2Text(4, QStringLiteral("Notes on pens"));
    w->Text2[4]->setFocus();
    // Moves the cursor to the end first, so the new line break lands after the last word, where
    // the comparison expects it.
    QTest::keyClick(w->Text2[4], Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w->Text2[4], Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(w->Text2Text(4), QStringLiteral("Notes on pens\n"));
    QCOMPARE(w->CurrentStep, qint16(24));
    // Takes the line break out again, so one inserted by the plain Enter below would show up in
    // the last comparison.
    w->SetText2Text(4, QStringLiteral("Notes on pens"));
    w->Text2[4]->setFocus();
    QTest::keyClick(w->Text2[4], Qt::Key_Return);
    QCOMPARE(w->CurrentStep, qint16(25));
    QCOMPARE(w->Text2Text(4), QStringLiteral("Notes on pens"));
}

void tst_frmwizard::enterKey_nextDisabled_doesNothing()
{
    SeamRecorder seams;
    auto w = activeWizard();
    QVERIFY(QApplication::activeWindow() == w.get());
    // Page 70 is used because its Next is disabled until a list entry is checked.
    reach(*w, 70);
    QVERIFY(!w->Command1[1]->isEnabled());
    QTest::keyClick(w.get(), Qt::Key_Return);
    QCOMPARE(w->CurrentStep, qint16(70));
    // With Next disabled, Enter must not fall through to Cancel either.
    QCOMPARE(seams.endCalls, 0);
}

void tst_frmwizard::enterKey_inFeedBox_submitsAddressAsTyped_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("typed");
    // A stored address must neither complete a shorter typed one nor replace
    // one that differs only in letter case.
    for (int page : { 10, 20 }) {
        // The stored address is the typed one plus ".rss", so completion inside the box would
        // lengthen what was typed.
        QTest::addRow("page %d, prefix of a stored address", page)
            << page << QStringLiteral("http://127.0.0.1:1/feed");
        // This differs from the stored address only in "FEED" against "feed", so a match that
        // ignores case would swap in the stored spelling.
        QTest::addRow("page %d, other letter case", page)
            << page << QStringLiteral("http://127.0.0.1:1/FEED.rss");
    }
}

void tst_frmwizard::enterKey_inFeedBox_submitsAddressAsTyped()
{
    QFETCH(int, page);
    QFETCH(QString, typed);
    SeamRecorder seams;
    // Stored once the recorder has set up its temporary folder but before the window exists, so
    // the box already offers the address when the page is reached.
    AddRecent(QStringLiteral("Feeds"), QStringLiteral("http://127.0.0.1:1/feed.rss"));
    auto w = activeWizard();
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, page);
    QComboBox *box = page == 10 ? w->Combo1 : w->Combo2;
    QCOMPARE(box->currentText(), QStringLiteral("http://127.0.0.1:1/feed.rss"));
    // Page 10 also checks the mail address; without one, Enter would bring a notice and the page
    // would stay.
    if (page == 10)
        w->Text1->setText(QStringLiteral("a@b.c"));
    box->setFocus();
    box->lineEdit()->clear();
    // Sends one key at a time, because completion reacts to typing and not to text set in one go.
    QTest::keyClicks(box->lineEdit(), typed);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(box->currentText(), typed);
    // Page 10 leads to 11. Page 20 leads to 21, since the newly typed address has not been
    // downloaded.
    QCOMPARE(w->CurrentStep, qint16(page + 1));
}

void tst_frmwizard::enterKey_downloadedAddressUnchanged_skipsDownload()
{
    SeamRecorder seams;
    AddRecent(QStringLiteral("Feeds"), QStringLiteral("http://127.0.0.1:1/feed.rss"));
    auto w = activeWizard();
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, 20);
    setTag(w->Combo2, QString()); // the address in the box was downloaded
    QCOMPARE(QApplication::focusWidget(), w->Combo2);
    // Enter is Next, not a choice from the list that marks the address as new.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Page 22 proves that the tag was still empty. Had Enter marked the address as new, page 21
    // would have opened.
    QCOMPARE(w->CurrentStep, qint16(22));
    QCOMPARE(w->Combo2->currentText(), QStringLiteral("http://127.0.0.1:1/feed.rss"));
}

void tst_frmwizard::escapeKey_runsCancelOnlyWhileEnabled()
{
    SeamRecorder seams;
    auto w = activeWizard();
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, 10);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QCOMPARE(seams.questions, QStringList { kExitQuestion });
    QCOMPARE(w->CurrentStep, qint16(10));
    QVERIFY(w->isVisible());

    // reach starts from the options on page 0, so the wizard is put back there first. LoadStep has
    // to follow, because setting the number alone does not show the page.
    w->CurrentStep = 0;
    w->LoadStep();
    reach(*w, 31);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    // Still the one question from page 10: on page 31 Cancel is disabled, and Escape must then do
    // nothing.
    QCOMPARE(seams.questions.size(), 1);
    QCOMPARE(seams.endCalls, 0);
}

void tst_frmwizard::combo2_downloadedAddress_skipsDownloadUntilEdited()
{
    SeamRecorder seams;
    auto w = shownWizard();
    reach(*w, 22);
    clickButton(*w, "Command1(0)");
    QCOMPARE(w->CurrentStep, qint16(20));
    // Going back does not mark the address as new, so Next skips the download page a second time.
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(22));

    clickButton(*w, "Command1(0)");
    w->Combo2->setFocus();
    // End moves the cursor behind the address and drops any selection; otherwise the X could
    // replace the whole text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QCOMPARE(w->Combo2->currentText(), QStringLiteral("http://127.0.0.1:1/site.rss"));
    // The text is the same as before, but it was edited on the way. Editing alone sets the tag
    // back to "1", so the next step is the download page 21.
    QCOMPARE(tagOf(w->Combo2), QStringLiteral("1"));
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(21));
}

void tst_frmwizard::pageEntry_progressPages_resetStatus()
{
    SeamRecorder seams;
    auto w = shownWizard();
    // Plants a leftover tag and a progress of 40, as an earlier run might leave them. Entering
    // page 21 has to clear both.
    setTag(w->ProgressBar1, QStringLiteral("left over"));
    w->ProgressBar1->setValue(40);
    reach(*w, 21);
    QCOMPARE(control<QLabel>(*w, "Label18(0)")->text(), QStringLiteral("Connecting to feed .."));
    QCOMPARE(control<QLabel>(*w, "Label18(1)")->text(), QString());
    QCOMPARE(w->ProgressBar1->value(), 0);
    QCOMPARE(tagOf(w->ProgressBar1), QString());

    // A new window is needed because page 21 keeps Back and Next disabled.
    auto w2 = shownWizard();
    reach(*w2, 30);
    QCOMPARE(control<QLabel>(*w2, "Label18(3)")->text(),
        QStringLiteral("Connecting to the 'Quillmere Update' server .."));
    QCOMPARE(control<QLabel>(*w2, "Label18(2)")->text(), QString());
    // A failed update re-enables Back, which leads to the upkeep menu.
    w2->Command1[0]->setEnabled(true);
    clickButton(*w2, "Command1(0)");
    QCOMPARE(w2->CurrentStep, qint16(50));
}

// Tries the extra buttons on three end pages, each in its own window. Whichever page they lead to,
// the buttons that the end page had changed must be usable again and no end request may be made.
void tst_frmwizard::endPageButtons_returnAndRepeat()
{
    SeamRecorder seams;
    auto w = shownWizard();
    reach(*w, 62);
    // Fills in remains of earlier work: a list row, a running index and the second kind of script.
    // Starting over has to reset all three.
    w->ListView2->addItem(QStringLiteral("old row"));
    w->SubmitIndex = 5;
    control<QRadioButton>(*w, "Option3(1)")->setChecked(true);
    clickButton(*w, "Command3(5)");
    QCOMPARE(w->CurrentStep, qint16(60));
    QVERIFY(control<QRadioButton>(*w, "Option3(0)")->isChecked());
    for (QLineEdit *box : w->Text3)
        QVERIFY(box->text().isEmpty());
    QCOMPARE(w->Command1[1]->text(), QStringLiteral("&Next >"));
    QVERIFY(w->Command1[0]->isEnabled());
    QVERIFY(w->Command1[2]->isEnabled());
    QCOMPARE(w->ListView2->count(), 0);
    QCOMPARE(w->SubmitIndex, qint16(0));

    auto w2 = shownWizard();
    reach(*w2, 71);
    // Cuts off everything up to the first space, so only the fixed wording is compared and not the
    // word before it.
    QCOMPARE(control<QLabel>(*w2, "Label40")->text().section(QLatin1Char(' '), 1),
        QStringLiteral("directories successfully removed from listing."));
    control<QRadioButton>(*w2, "Option4(1)")->setChecked(true);
    clickButton(*w2, "Command3(6)");
    QCOMPARE(w2->CurrentStep, qint16(70));
    QVERIFY(control<QRadioButton>(*w2, "Option4(0)")->isChecked());
    // Next is enabled on the end page but must be disabled again on page 70 until an entry is
    // checked.
    QVERIFY(!w2->Command1[1]->isEnabled());
    QCOMPARE(w2->Command1[1]->text(), QStringLiteral("&Next >"));

    // Passing the list as parent adds the entry to it and gives the list ownership. Its check mark
    // enables Next, which brings back the end page for the other button.
    auto *item = new QListWidgetItem(QStringLiteral("x"), w2->ListView4);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    next(*w2);
    QCOMPARE(w2->CurrentStep, qint16(71));
    clickButton(*w2, "Command3(7)");
    QCOMPARE(w2->CurrentStep, qint16(0));
    QVERIFY(!w2->Command1[0]->isEnabled());

    auto w3 = shownWizard();
    reach(*w3, 31);
    clickButton(*w3, "Command3(2)");
    QCOMPARE(w3->CurrentStep, qint16(0));
    QVERIFY(w3->Command1[2]->isEnabled());
    QCOMPARE(w3->Command1[1]->text(), QStringLiteral("&Next >"));
    QCOMPARE(seams.endCalls, 0);
}

// The repeat button follows the mode of the run that just ended: its caption names the mode, and
// after a manual run it returns to page 20, where that path starts.
void tst_frmwizard::submitAnother_afterManualRun_captionAndPage()
{
    SeamRecorder seams;
    auto w = shownWizard();
    reach(*w, 26);
    QCOMPARE(w->SubmitMode, QStringLiteral("manual"));
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(40));
    // Stands for the end of the run, which would enable Next itself.
    w->Command1[1]->setEnabled(true);
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(41));
    auto *again = control<QPushButton>(*w, "Command3(0)");
    QCOMPARE(again->text(), QStringLiteral("&Submit another feed manually"));
    clickButton(*w, "Command3(0)");
    QCOMPARE(w->CurrentStep, qint16(20));
    QCOMPARE(w->Combo2->currentText(), QStringLiteral("http://127.0.0.1:1/site.rss"));
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(22)); // still the downloaded address

    // The automatic path is checked in a second window, where the other button leads to page 0 and
    // the mode stays as it was.
    auto w2 = shownWizard();
    reach(*w2, 41);
    QCOMPARE(control<QPushButton>(*w2, "Command3(0)")->text(),
        QStringLiteral("&Submit another feed automatically"));
    clickButton(*w2, "Command3(1)");
    QCOMPARE(w2->CurrentStep, qint16(0));
    QCOMPARE(w2->SubmitMode, QStringLiteral("automatic"));
}

void tst_frmwizard::helpText_click_selectsOptionOnSamePage()
{
    SeamRecorder seams;
    auto w = shownWizard();
    QTest::mouseClick(control<QLabel>(*w, "Label3(2)"), Qt::LeftButton);
    QVERIFY(control<QRadioButton>(*w, "Option1(2)")->isChecked());
    QCOMPARE(w->CurrentStep, qint16(0));
    // Page 50 shows that clicking the help text really made the choice: Next follows the third
    // option, not the one selected at the start.
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(50));
    QTest::mouseClick(control<QLabel>(*w, "Label32(1)"), Qt::LeftButton);
    QVERIFY(control<QRadioButton>(*w, "Option2(1)")->isChecked());
    QCOMPARE(w->CurrentStep, qint16(50));
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(70));
}

void tst_frmwizard::lists_checkMarks_governNextAndDoubleClickToggles()
{
    SeamRecorder seams;
    auto w = shownWizard();
    reach(*w, 70);
    QListWidget *list = w->ListView4;
    QCOMPARE(w->CheckCount(list), qint16(0));
    // The point lies inside the list, but there is no entry under it, so the handler has to cope
    // with finding none.
    doubleClick(list, QPoint(5, 5));
    QVERIFY(!w->Command1[1]->isEnabled()); // empty list: nothing happens

    QList<QListWidgetItem *> items;
    for (const char *name : { "One", "Two" }) {
        auto *item = new QListWidgetItem(QString::fromLatin1(name), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        items << item;
    }
    QVERIFY(!w->Command1[1]->isEnabled());
    // One of the two is enough: entries that cannot be edited, or a list without edit triggers.
    // Otherwise a double click would open a text editor instead of toggling the entry.
    QVERIFY(!(items[0]->flags() & Qt::ItemIsEditable)
        || list->editTriggers() == QAbstractItemView::NoEditTriggers);

    items[1]->setCheckState(Qt::Checked);
    QVERIFY(w->Command1[1]->isEnabled());
    QCOMPARE(w->CheckCount(list), qint16(1));
    // Next follows the number of checked entries in both directions: 1 enables it, and falling
    // back to 0 disables it.
    items[1]->setCheckState(Qt::Unchecked);
    QVERIFY(!w->Command1[1]->isEnabled());

    // Double click on the entry's text toggles it like its check box.
    list->setCurrentItem(items[0]);
    const QRect rect = list->visualItemRect(items[0]);
    // Aims 30 pixels right of the middle to stay clear of the check box at the left edge, which
    // would toggle the entry on its own.
    doubleClick(list, rect.center() + QPoint(30, 0));
    QCOMPARE(items[0]->checkState(), Qt::Checked);
    QVERIFY(w->Command1[1]->isEnabled());
    // A second double click has to undo the first, so each one counts as exactly one toggle.
    doubleClick(list, rect.center() + QPoint(30, 0));
    QCOMPARE(items[0]->checkState(), Qt::Unchecked);
    QVERIFY(!w->Command1[1]->isEnabled());

    // Colouring an entry (as a run does) leaves Next alone.
    items[0]->setForeground(Qt::red);
    QVERIFY(!w->Command1[1]->isEnabled());

    // Space on the current entry toggles it from the keyboard.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(items[0]->checkState(), Qt::Checked);
    QVERIFY(w->Command1[1]->isEnabled());
}

void tst_frmwizard::textBoxes_focus_selectWholeText()
{
    SeamRecorder seams;
    auto w = activeWizard();
    QVERIFY(QApplication::activeWindow() == w.get());
    // The text is set before the page is entered, so the selection seen below comes from entering
    // the page and not from typing.
    w->Text1->setText(QStringLiteral("old@example.com"));
    reach(*w, 10);
    QCOMPARE(QApplication::focusWidget(), w->Text1);
    QCOMPARE(w->Text1->selectedText(), QStringLiteral("old@example.com"));

    w->SetText2Text(4, QStringLiteral("line one\nline two"));
    // Jumps straight to page 24 without passing the checks of the pages before it. The number has
    // to be set before LoadStep, which shows the page and sets the focus.
    w->CurrentStep = 24;
    w->LoadStep();
    auto *description = static_cast<QPlainTextEdit *>(w->Text2[4]);
    QCOMPARE(QApplication::focusWidget(), description);
    // Compares lengths only, 17 characters, because QTextCursor returns a paragraph separator
    // instead of a line feed between the two lines.
    QCOMPARE(description->textCursor().selectedText().size(),
        QStringLiteral("line one\nline two").size());
    QCOMPARE(w->Text2Text(4), QStringLiteral("line one\nline two"));
}

// A name such as "Frame(50)" means that the page frame itself takes the focus; the other names are
// the controls expected to hold it.
void tst_frmwizard::page_entered_focusOnFirstField_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focused");
    const struct
    {
        int page;
        const char *focused;
    } rows[] = { { 0, "Option1(1)" }, { 10, "Text1" }, { 11, "ListView1" }, { 12, "Frame(12)" },
        { 20, "Combo2" }, { 22, "Text2(0)" }, { 23, "Text2(3)" }, { 24, "Text2(4)" },
        { 25, "ListView3" }, { 50, "Frame(50)" }, { 60, "Frame(60)" }, { 61, "Frame(61)" },
        { 70, "Frame(70)" }, { 71, "Frame(71)" } };
    for (const auto &row : rows)
        QTest::addRow("page %d", row.page) << row.page << QString::fromLatin1(row.focused);
}

void tst_frmwizard::page_entered_focusOnFirstField()
{
    QFETCH(int, page);
    QFETCH(QString, focused);
    SeamRecorder seams;
    auto w = activeWizard();
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, page);
    if (page == 0) {
        // the selected option, whichever it is, when page 0 is entered again
        control<QRadioButton>(*w, "Option1(1)")->setChecked(true);
        w->Command1[0]->setFocus();
        // Enters page 0 again with the second option selected. The focus has to follow the
        // selection, so the row expects "Option1(1)" and not the first option.
        w->LoadStep();
    }
    // Stops the test here if nothing has the focus, since the next line uses the pointer.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

// Creates the full QApplication that widgets need, unlike a test main without a user interface.
QTEST_MAIN(tst_frmwizard)
#include "tst_frmwizard.moc"
