// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WizardFixture.h"

#include "ui/DirectoryListModel.h"
#include "ui/StepTable.h"
#include "ui/SubmissionLogModel.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace {
using P = WizardPage;

// Compared as a whole list with seams.questions, so a test that uses it proves both the wording
// and that the question was asked exactly once.
const QString kExitQuestion = QStringLiteral("This will close the wizard, are you sure?");
// The heading ends in a line break and every problem begins with one, so a blank line separates
// them. An empty e-mail box gives "...filled in:", a blank line, then "- E-Mail Address".
const QString kHeading = QStringLiteral("The following fields need to be filled in:\r\n");
// The notice that closes every submission run, an empty one included.
// How a run over the empty list the pages are reached with closes.
const QString kCompleted = QStringLiteral("Process completed: your feed was sent to no directory");
// The ampersand marks the keyboard mnemonic and is part of what QPushButton::text() returns, so it
// has to stay in the expected captions.
const QString kNextCaption = QStringLiteral("&Next >");
const QString kFinishCaption = QStringLiteral("&Finish");
// Back is disabled there, or Next is: the button is not clicked.
constexpr int kDisabled = -100;

// Takes a plain C string so that calls stay short. The lookup itself, and whatever it sets off, is
// that of control().
QPushButton *button(WizardWindow &w, const char *name)
{
    return control<QPushButton>(w, QLatin1String(name));
}

QListView *listView(WizardWindow &w, const char *name)
{
    return control<QListView>(w, QLatin1String(name));
}

// The cast gives null for a view that holds another kind of model, so pass only the directory
// lists. The submission log is cast to its own model class where it is needed.
DirectoryListModel *listModel(WizardWindow &w, const char *name)
{
    return qobject_cast<DirectoryListModel *>(listView(w, name)->model());
}

// Gives a readable text instead of dereferencing null when nothing has the focus. Qt reports a
// focus widget only for an active window, so tests that call this build theirs with activeWizard()
// and check activeWindow() first.
QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

// The name goes into the XML unescaped, so pass plain text without markup characters. The address
// is on loopback, so a script made here never points at a real directory.
QByteArray script(const char *name)
{
    return QByteArray("<script>\r\n    <name>") + name
        + "</name>\r\n    <location>http://127.0.0.1:1/rpc</location>\r\n</script>\r\n";
}

// The events a real double click delivers: press, release, double click, release.
void doubleClick(QAbstractItemView *list, QPoint at)
{
    // Item views take their mouse events on the viewport, not on the view itself. The position is
    // therefore in viewport coordinates, the same ones visualRect() returns.
    QWidget *viewport = list->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}
} // namespace

// Qt Test runs every private slot as a test, in the order declared. A slot ending in _data is not
// a test: it fills the table for its namesake, which then runs once per row. The class has no
// fields. Each test builds its own SeamRecorder and windows, so tests can run alone or in another
// order, and a new one should keep to that.
class tst_wizardwindow : public QObject
{
    Q_OBJECT
private slots:
    void start_default_taskMenuFirstOptionBackDisabled();
    void start_debugMode_pageNumberShownAndCancelNeverAsks_data();
    void start_debugMode_pageNumberShownAndCancelNeverAsks();

    void page_reached_buttonStatesAndTargets_data();
    void page_reached_buttonStatesAndTargets();

    void validation_fields_messageListsEveryProblem_data();
    void validation_fields_messageListsEveryProblem();
    void newScriptDetails_kindOfScript_labelsAndLinesFollowKind();

    void cancel_answeredNo_keepsPageAndFields();
    void cancel_answeredYes_endsProgram();
    void cancel_onTaskMenu_endsWithoutQuestion();
    void close_onLaterPage_asksAndStays();
    void enterKey_pressesNextOrFocusedButton();
    void enterKey_inDescription_pressesNextAndKeepsText();
    void enterKey_nextDisabled_doesNothing();
    void enterKey_inFeedBox_submitsAddressAsTyped_data();
    void enterKey_inFeedBox_submitsAddressAsTyped();
    void enterKey_downloadedAddressUnchanged_skipsDownload();
    void escapeKey_runsCancelOnlyWhileEnabled();

    void manualFeed_downloadedAddress_skipsDownloadUntilEdited();
    void pageEntry_progressPages_resetStatus();
    void catalogueUpdate_failed_backLeadsToUpkeepMenu();
    void endPageButtons_returnAndRepeat();
    void submitAnother_afterManualRun_captionAndPage();
    void helpText_click_selectsOptionOnSamePage();
    void lists_checkMarks_governNextAndDoubleClickToggles();
    void textBoxes_focus_selectWholeText();
    void page_entered_focusOnFirstField_data();
    void page_entered_focusOnFirstField();
};

// Checks the window exactly as it opens, before any button is pressed. The order matters in the
// second half, where looking up a control can itself bring further pages into being.
void tst_wizardwindow::start_default_taskMenuFirstOptionBackDisabled()
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    QCOMPARE(w->windowTitle(), QStringLiteral("Quillmere"));
    QCOMPARE(w->size(), QSize(494, 359));
    QCOMPARE(textOf(*w, QStringLiteral("titleLabel")), QStringLiteral("Quillmere"));
    QCOMPARE(w->currentPage(), P::TaskMenu);
    // The page the window reports and the page actually on show are read separately, so a change
    // of one without the other is noticed. The number is the WizardPage value, 0 for the task
    // menu.
    QCOMPARE(visiblePage(*w), 0);
    QVERIFY(control<QRadioButton>(*w, QStringLiteral("automaticTaskOption"))->isChecked());
    QVERIFY(!button(*w, "backButton")->isEnabled());
    QVERIFY(button(*w, "nextButton")->isEnabled());
    QVERIFY(button(*w, "cancelButton")->isEnabled());
    QVERIFY(button(*w, "nextButton")->isDefault());
    QCOMPARE(button(*w, "nextButton")->text(), kNextCaption);
    QVERIFY(!control<QLabel>(*w, QStringLiteral("pageNumberLabel"))->isVisible());
    QVERIFY(!button(*w, "resultBackButton")->isVisible());
    // pages are made when first needed: only the first one exists yet
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("logButtons")));
    // Plain findChild() is used here, and ahead of the control() call below. The name "logButtons"
    // is absent for findChild() yet found by control(), so control() makes the pages it needs.
    // Moving that call up would make these checks fail.
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("automaticFeedBox")));
    // the log's save and copy buttons wait for the end of a run
    QVERIFY(!control(*w, QStringLiteral("logButtons"))->isVisibleTo(w.get()));
    // the reply page view is made only when a reply page is asked for
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("replyPageView")));
    QVERIFY(!w->windowIcon().isNull());
    QVERIFY(!QIcon(QStringLiteral(":/images/feed.png")).isNull());
    // A QPixmap whose file cannot be loaded is null and measures 0 x 0. Comparing the size thus
    // also proves that each image is present in the resources.
    for (const char *image : { "done", "fail", "status", "url" })
        QCOMPARE(QPixmap(QStringLiteral(":/images/%1.png").arg(QLatin1String(image))).size(),
            QSize(16, 16));
    QCOMPARE(QPixmap(QStringLiteral(":/images/header.png")).size(), QSize(49, 51));
    QVERIFY(!control<QLabel>(*w, QStringLiteral("headerImage"))->pixmap().isNull());
}

void tst_wizardwindow::start_debugMode_pageNumberShownAndCancelNeverAsks_data()
{
    // Which command lines start debug mode is tst_commandline's business.
    QTest::addColumn<bool>("debug");
    QTest::newRow("debug") << true;
    QTest::newRow("normal") << false;
}

// Ending the program is only counted by the recorder, so the same window can be tried twice: first
// with Cancel, then with close(). In debug mode endCalls goes 1, 2 with no question. In normal
// mode the questions go 1, 2 and nothing ends.
void tst_wizardwindow::start_debugMode_pageNumberShownAndCancelNeverAsks()
{
    QFETCH(bool, debug);
    SeamRecorder seams;
    auto w = shownWizard(seams, debug);
    auto *label = control<QLabel>(*w, QStringLiteral("pageNumberLabel"));
    QCOMPARE(label->isVisible(), debug);
    // The label's text is kept up to date in both modes, and only its visibility depends on debug
    // mode. That is why the text checks are not tied to the row.
    QCOMPARE(label->text(), QStringLiteral("0"));
    reach(*w, seams, P::NewScriptKind);
    QCOMPARE(label->text(), QStringLiteral("60"));

    clickButton(*w, QStringLiteral("cancelButton"));
    QCOMPARE(seams.questions.size(), debug ? 0 : 1);
    QCOMPARE(seams.endCalls, debug ? 1 : 0);
    w->close();
    QCOMPARE(seams.questions.size(), debug ? 0 : 2);
    QCOMPARE(seams.endCalls, debug ? 2 : 0);
}

// One row per page: which buttons are enabled, the caption of Next, and where Back and Next lead.
// A new page needs a row here, and its neighbours need their targets adjusted.
void tst_wizardwindow::page_reached_buttonStatesAndTargets_data()
{
    QTest::addColumn<WizardPage>("page");
    QTest::addColumn<bool>("backEnabled");
    QTest::addColumn<bool>("nextEnabled");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("backTo");
    QTest::addColumn<int>("nextTo");

    // Targets are plain ints so that one column can hold a page number, the End marker or
    // kDisabled.
    const int end = int(P::End);
    struct Row
    {
        P page;
        bool back, next, cancel;
        bool finish;
        int backTo, nextTo;
    };
    // The targets are written out as numbers rather than taken from StepTable, so the expectation
    // stands on its own. Example: the AuthorDetails row, page 22, has Back leading to 20 and Next
    // to 23, so Back passes over the download page 21.
    const Row rows[] = {
        { P::TaskMenu, false, true, true, false, kDisabled, 10 },
        { P::AutomaticFeed, true, true, true, false, 0, 11 },
        { P::AutomaticDirectories, true, true, true, false, 10, 12 },
        { P::AutomaticReady, true, true, true, false, 11, 40 },
        { P::ManualFeed, true, true, true, false, 0, 21 },
        { P::FeedDownload, false, false, true, false, kDisabled, kDisabled },
        { P::AuthorDetails, true, true, true, false, 20, 23 },
        { P::FeedDetails, true, true, true, false, 22, 24 },
        { P::DescriptionDetails, true, true, true, false, 23, 25 },
        { P::ManualDirectories, true, true, true, false, 24, 26 },
        { P::ManualReady, true, true, true, false, 25, 40 },
        { P::CatalogueUpdate, false, false, true, false, kDisabled, kDisabled },
        { P::UpdateFinished, false, true, false, true, kDisabled, end },
        { P::SubmissionLog, false, false, true, false, kDisabled, kDisabled },
        { P::SubmissionFinished, false, true, false, true, kDisabled, end },
        { P::UpkeepMenu, true, true, true, false, 0, 60 },
        { P::NewScriptKind, true, true, true, false, 50, 61 },
        { P::NewScriptDetails, true, true, true, false, 60, 62 },
        { P::NewScriptSaved, false, true, false, true, kDisabled, end },
        { P::RemoveScripts, true, false, true, false, 50, kDisabled },
        { P::ScriptsRemoved, false, true, false, true, kDisabled, end },
        { P::PastSubmissions, true, true, false, true, 50, end },
    };
    // The finish flag is turned into the caption here. The order of the streamed values must match
    // the order of the addColumn() calls, since Qt Test pairs them by position.
    for (const Row &r : rows)
        QTest::addRow("page %d", int(r.page))
            << r.page << r.back << r.next << r.cancel << (r.finish ? kFinishCaption : kNextCaption)
            << r.backTo << r.nextTo;
}

// Back and Next are tried in two separate windows because pressing one leaves the page the other
// has to start from. Both blocks share one recorder, so the final checks on questions and notices
// cover the two of them together.
void tst_wizardwindow::page_reached_buttonStatesAndTargets()
{
    QFETCH(WizardPage, page);
    QFETCH(bool, backEnabled);
    QFETCH(bool, nextEnabled);
    QFETCH(bool, cancel);
    QFETCH(QString, caption);
    QFETCH(int, backTo);
    QFETCH(int, nextTo);

    SeamRecorder seams;
    {
        auto w = shownWizard(seams);
        reach(*w, seams, page);
        QCOMPARE(w->currentPage(), page);
        QCOMPARE(visiblePage(*w), int(page));
        QCOMPARE(button(*w, "backButton")->isEnabled(), backEnabled);
        QCOMPARE(button(*w, "nextButton")->isEnabled(), nextEnabled);
        QCOMPARE(button(*w, "cancelButton")->isEnabled(), cancel);
        QCOMPARE(button(*w, "nextButton")->text(), caption);
        // Pages behind a submission run are reached through that run, which leaves its closing
        // notice. Those are taken out first, and anything still in the list is a notice nobody
        // expected.
        seams.notices.removeAll(kCompleted);
        QVERIFY(seams.notices.isEmpty());

        if (backTo != kDisabled) {
            back(*w);
            QCOMPARE(int(w->currentPage()), backTo);
            QCOMPARE(visiblePage(*w), backTo);
            // Of all the targets Back can lead to, only the task menu, page 0, has Back disabled.
            // Next is enabled on every one of them, whatever its state was on the page just left.
            QCOMPARE(button(*w, "backButton")->isEnabled(), backTo != 0);
            QVERIFY(button(*w, "nextButton")->isEnabled());
        }
    }
    {
        auto w = shownWizard(seams);
        reach(*w, seams, page);
        // Fields are filled first because Next validates them. An empty required field would bring
        // up a notice and keep the page, and the target could not be checked.
        fillValid(*w, page);
        next(*w);
        if (nextTo == int(P::End)) {
            QCOMPARE(seams.endCalls, 1);
        } else {
            QCOMPARE(seams.endCalls, 0);
            // next() is called on the kDisabled rows as well. There the page must be the same
            // afterwards, so the expected value is the page itself.
            QCOMPARE(int(w->currentPage()), nextTo == kDisabled ? int(page) : nextTo);
            QCOMPARE(visiblePage(*w), int(w->currentPage()));
        }
        seams.notices.removeAll(kCompleted);
        QVERIFY(seams.notices.isEmpty());
        QVERIFY(seams.questions.isEmpty());
    }
}

// Each row types values into one page and states the exact problem text. A field left empty is
// reported by its caption alone, and one that is filled but malformed gets "is invalid" after the
// caption. Problems follow the order of the checks, each starting with a line break.
void tst_wizardwindow::validation_fields_messageListsEveryProblem_data()
{
    QTest::addColumn<WizardPage>("page");
    // the page's checked fields, in the order of the checks
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("problems"); // empty: the page is left
    // Object name of the widget that has the focus after the notice. It is the same for every
    // failing row of a page: with only the feed address wrong on page 10, the focus still goes to
    // emailBox.
    QTest::addColumn<QString>("focused");

    // Each list is matched with a row's values by index, so a row needs as many values as its page
    // has names here.
    const QStringList automatic { "emailBox", "automaticFeedBox" };
    const QStringList manual { "manualFeedBox" };
    const QStringList author { "authorNameBox", "authorEmailBox" };
    const QStringList title { "feedTitleBox", "feedLocationBox" };
    const QStringList description { "descriptionBox", "keywordsBox" };
    const QStringList newScript { "directoryNameBox", "locationBox" };

    QTest::newRow("10 both empty") << P::AutomaticFeed << automatic << QStringList { "", "" }
                                   << "\r\n- E-Mail Address\r\n- Feed Location"
                                   << "emailBox";
    QTest::newRow("10 mail without at")
        << P::AutomaticFeed << automatic << QStringList { "me.example.com", "http://a.b/f" }
        << "\r\n- E-Mail Address is invalid"
        << "emailBox";
    // There is a dot in this address, but it stands before the at sign. Only a dot after the at
    // sign counts, so the address is refused.
    QTest::newRow("10 no dot after at")
        << P::AutomaticFeed << automatic << QStringList { "me.x@example", "http://a.b/f" }
        << "\r\n- E-Mail Address is invalid"
        << "emailBox";
    // The smallest text that is accepted: an at sign followed by a dot, with nothing required
    // around them. It pins down how little the check demands.
    QTest::newRow("10 @. passes") << P::AutomaticFeed << automatic
                                  << QStringList { "@.", "http://a.b/f" } << ""
                                  << "";
    QTest::newRow("10 secure scheme passes")
        << P::AutomaticFeed << automatic << QStringList { "a@b.c", "https://a.b/f" } << ""
        << "";
    QTest::newRow("10 capital scheme")
        << P::AutomaticFeed << automatic << QStringList { "a@b.c", "HTTP://a.b/f" }
        << "\r\n- Feed Location is invalid"
        << "emailBox";
    QTest::newRow("10 no scheme") << P::AutomaticFeed << automatic
                                  << QStringList { "a@b.c", "a.b/f" }
                                  << "\r\n- Feed Location is invalid"
                                  << "emailBox";
    // Spaces are not trimmed. A single blank counts as filled in, so it gets past the test for
    // empty and is then reported as invalid rather than as missing.
    QTest::newRow("10 blank fields")
        << P::AutomaticFeed << automatic << QStringList { " ", " " }
        << "\r\n- E-Mail Address is invalid\r\n- Feed Location is invalid"
        << "emailBox";
    QTest::newRow("20 empty") << P::ManualFeed << manual << QStringList { "" }
                              << "\r\n- Feed Location"
                              << "manualFeedBox";
    QTest::newRow("20 other scheme") << P::ManualFeed << manual << QStringList { "ftp://a.b/f" }
                                     << "\r\n- Feed Location is invalid"
                                     << "manualFeedBox";
    QTest::newRow("20 valid") << P::ManualFeed << manual << QStringList { "http://a.b/f" } << ""
                              << "";
    QTest::newRow("22 empty") << P::AuthorDetails << author << QStringList { "", "" }
                              << "\r\n- Author Name\r\n- E-Mail Address"
                              << "authorNameBox";
    // The name is only tested for being empty, so one blank is enough. It has no format check like
    // the one for the e-mail address.
    QTest::newRow("22 blank name passes")
        << P::AuthorDetails << author << QStringList { " ", "a@b.c" } << ""
        << "";
    QTest::newRow("22 bad mail") << P::AuthorDetails << author << QStringList { "Ann", "ann" }
                                 << "\r\n- E-Mail Address is invalid"
                                 << "authorNameBox";
    QTest::newRow("23 empty") << P::FeedDetails << title << QStringList { "", "" }
                              << "\r\n- Feed Title\r\n- Feed Location"
                              << "feedTitleBox";
    // On this page the location only has to be non-empty. The same text would be refused on pages
    // 10 and 20, where a scheme is required.
    QTest::newRow("23 address without scheme")
        << P::FeedDetails << title << QStringList { "Title", "example.com" } << ""
        << "";
    QTest::newRow("24 empty description") << P::DescriptionDetails << description
                                          << QStringList { "", "" } << "\r\n- Feed Description"
                                          << "descriptionBox";
    // Keywords are optional: leaving them empty adds no line to the message, while an empty
    // description does.
    QTest::newRow("24 empty keywords pass")
        << P::DescriptionDetails << description << QStringList { "About feeds", "" } << ""
        << "";
    // On this page the focus goes to the page widget itself and not to the first box, in line with
    // the row for NewScriptDetails in the focus test further down.
    QTest::newRow("61 rpc empty") << P::NewScriptDetails << newScript << QStringList { "", "" }
                                  << "\r\n- Directory Name\r\n- RPC Location"
                                  << "newScriptPage";
    QTest::newRow("61 rpc invalid")
        << P::NewScriptDetails << newScript << QStringList { "Dir", "ftp://a.b/rpc" }
        << "\r\n- RPC Location is invalid"
        << "newScriptPage";
    QTest::newRow("61 secure rpc valid")
        << P::NewScriptDetails << newScript << QStringList { "Dir", "https://a.b/rpc" } << ""
        << "";
    QTest::newRow("61 rpc blank") << P::NewScriptDetails << newScript << QStringList { "Dir", " " }
                                  << "\r\n- RPC Location is invalid"
                                  << "newScriptPage";
    QTest::newRow("61 valid") << P::NewScriptDetails << newScript
                              << QStringList { "Dir", "http://a.b/rpc" } << ""
                              << "";
}

// Runs one row: types the values, presses Next once, then checks either that the page was left
// without a notice or that exactly one notice held the whole list of problems.
void tst_wizardwindow::validation_fields_messageListsEveryProblem()
{
    QFETCH(WizardPage, page);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, values);
    QFETCH(QString, problems);
    QFETCH(QString, focused);

    SeamRecorder seams;
    // The focus check at the end needs an active window, which is why this test does not settle
    // for shownWizard().
    auto w = activeWizard(seams);
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, seams, page);
    for (int i = 0; i < fields.size(); ++i)
        setText(*w, fields.at(i), values.at(i));
    next(*w);

    // No problems expected means that the page must have been left. The return keeps such rows
    // away from the checks below, which apply only to a refused page.
    if (problems.isEmpty()) {
        QVERIFY(seams.notices.isEmpty());
        QVERIFY(w->currentPage() != page);
        return;
    }
    // Comparing the whole list proves that all problems come in one notice and not one each. For
    // "10 both empty" the single entry is the heading, then "- E-Mail Address", then "- Feed
    // Location".
    QCOMPARE(seams.notices, QStringList { kHeading + problems });
    QCOMPARE(w->currentPage(), page);
    QCOMPARE(visiblePage(*w), int(page));
    QCOMPARE(focusName(), focused);
    // the fields keep what was typed
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(textOf(*w, fields.at(i)), values.at(i));
}

// One page serves both kinds of script, so captions, accessible names and the POST data lines have
// to change each time it is entered. The test goes in as manual first, then back and in again as
// automatic, which shows that the change works on a page already in use.
void tst_wizardwindow::newScriptDetails_kindOfScript_labelsAndLinesFollowKind()
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, P::NewScriptKind);
    choose(*w, "manualScriptOption");
    next(*w);
    QCOMPARE(w->currentPage(), P::NewScriptDetails);
    QCOMPARE(textOf(*w, QStringLiteral("newScriptHeading")),
        QStringLiteral("Manual Submission Script Setup"));
    QCOMPARE(textOf(*w, QStringLiteral("locationBoxLabel")), QStringLiteral("Form Location:"));
    QCOMPARE(textOf(*w, QStringLiteral("postDataBoxLabel")), QStringLiteral("POST Data:"));
    // The accessible name has to follow the visible label, or a screen reader would announce the
    // box under the other kind's caption.
    QCOMPARE(control(*w, QStringLiteral("locationBox"))->accessibleName(),
        QStringLiteral("Form Location"));
    QVERIFY(control(*w, QStringLiteral("postDataBoxLabel"))->isVisible());
    QVERIFY(control(*w, QStringLiteral("postDataBox"))->isVisible());

    next(*w);
    // takeLast() removes the notice as it is compared, so the next check reads the newest one and
    // not this one again. The caption in the message follows the chosen kind as well: Form
    // Location here, RPC Location for automatic scripts.
    QCOMPARE(seams.notices.takeLast(),
        kHeading + QStringLiteral("\r\n- Directory Name\r\n- Form Location"));
    setText(*w, QStringLiteral("directoryNameBox"), QStringLiteral("Dir"));
    setText(*w, QStringLiteral("locationBox"), QStringLiteral("ftp://a.b/form"));
    next(*w);
    QCOMPARE(seams.notices.takeLast(), kHeading + QStringLiteral("\r\n- Form Location is invalid"));

    back(*w);
    choose(*w, "automaticScriptOption");
    next(*w);
    QCOMPARE(textOf(*w, QStringLiteral("locationBoxLabel")), QStringLiteral("RPC Location:"));
    QCOMPARE(textOf(*w, QStringLiteral("newScriptHeading")),
        QStringLiteral("Automatic Submission Script Setup"));
    QCOMPARE(control(*w, QStringLiteral("locationBox"))->accessibleName(),
        QStringLiteral("RPC Location"));
    QVERIFY(!control(*w, QStringLiteral("postDataBoxLabel"))->isVisible());
    QVERIFY(!control(*w, QStringLiteral("postDataBox"))->isVisible());
    // Switching the kind changes captions and visibility only. What was typed while the page was
    // set up for a manual script is still there.
    QCOMPARE(textOf(*w, QStringLiteral("directoryNameBox")), QStringLiteral("Dir"));
}

// Typed text and page must both survive a refused Cancel. The address is put in before the click
// so that a reset of the page would show.
void tst_wizardwindow::cancel_answeredNo_keepsPageAndFields()
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, P::AutomaticFeed);
    setText(*w, QStringLiteral("emailBox"), QStringLiteral("typed@example.com"));
    seams.answer = MessageBox::Answer::No;
    clickButton(*w, QStringLiteral("cancelButton"));
    QCOMPARE(seams.questions, QStringList { kExitQuestion });
    QCOMPARE(seams.endCalls, 0);
    QCOMPARE(w->currentPage(), P::AutomaticFeed);
    QCOMPARE(visiblePage(*w), 10);
    QCOMPARE(textOf(*w, QStringLiteral("emailBox")), QStringLiteral("typed@example.com"));
    QVERIFY(w->isVisible());
}

void tst_wizardwindow::cancel_answeredYes_endsProgram()
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, P::SubmissionLog); // during a run Cancel still asks
    seams.answer = MessageBox::Answer::Yes;
    clickButton(*w, QStringLiteral("cancelButton"));
    QCOMPARE(seams.questions, QStringList { kExitQuestion });
    QCOMPARE(seams.endCalls, 1);
}

// The task menu is the one place checked here where leaving needs no confirmation. The end count
// goes from 1 to 2, so closing the window takes the ending path by itself, independently of the
// Cancel before it.
void tst_wizardwindow::cancel_onTaskMenu_endsWithoutQuestion()
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    clickButton(*w, QStringLiteral("cancelButton"));
    QVERIFY(seams.questions.isEmpty());
    QCOMPARE(seams.endCalls, 1);

    w->close();
    QVERIFY(seams.questions.isEmpty());
    QCOMPARE(seams.endCalls, 2);
}

// Shows that closing the window and the Cancel button are governed separately. The first close()
// runs with the recorder's default answer, which keeps the window. The second is answered Yes and
// ends the program.
void tst_wizardwindow::close_onLaterPage_asksAndStays()
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, P::NewScriptSaved); // Cancel is disabled here, closing the window still asks
    QVERIFY(!button(*w, "cancelButton")->isEnabled());
    w->close();
    QCOMPARE(seams.questions, QStringList { kExitQuestion });
    QCOMPARE(seams.endCalls, 0);
    QVERIFY(w->isVisible());
    QCOMPARE(w->currentPage(), P::NewScriptSaved);

    seams.answer = MessageBox::Answer::Yes;
    w->close();
    QCOMPARE(seams.endCalls, 1);
}

// Follows Enter through four places in one window: the window itself, a line edit, an editable
// combo box and a focused button. Each stage starts on the page the previous one left, so their
// order cannot be changed freely.
void tst_wizardwindow::enterKey_pressesNextOrFocusedButton()
{
    SeamRecorder seams;
    auto w = activeWizard(seams);
    QVERIFY(QApplication::activeWindow() == w.get());
    QTest::keyClick(w.get(), Qt::Key_Return);
    QCOMPARE(w->currentPage(), P::AutomaticFeed);

    // Enter in a text box still presses Next, which validates.
    auto *email = control<QLineEdit>(*w, QStringLiteral("emailBox"));
    email->setFocus();
    QTest::keyClick(email, Qt::Key_Return);
    // Both fields are still empty, so the notice is the proof that Next was pressed, and the
    // unchanged page the proof that it validated.
    QCOMPARE(seams.notices.size(), 1);
    QCOMPARE(w->currentPage(), P::AutomaticFeed);

    auto *feed = control<QComboBox>(*w, QStringLiteral("automaticFeedBox"));
    email->setText(QStringLiteral("a@b.c"));
    // setEditText() changes only the text being edited and adds no entry to the list, which the
    // count of 0 below relies on.
    feed->setEditText(QStringLiteral("http://a.b/f"));
    feed->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The automatic page reads the feed before it moves on, so the change does not happen within
    // the key press. The macro keeps checking while events are processed, for up to 20 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), P::AutomaticDirectories, 20000);
    QCOMPARE(feed->count(), 0); // Enter never adds the typed address to the list

    // A focused button takes Enter for itself.
    QPushButton *backButton = button(*w, "backButton");
    backButton->setFocus();
    QTest::keyClick(backButton, Qt::Key_Return);
    QCOMPARE(w->currentPage(), P::AutomaticFeed);
}

void tst_wizardwindow::enterKey_inDescription_pressesNextAndKeepsText()
{
    SeamRecorder seams;
    auto w = activeWizard(seams);
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, seams, P::DescriptionDetails);
    auto *description = control<QPlainTextEdit>(*w, QStringLiteral("descriptionBox"));
    description->setPlainText(QStringLiteral("Notes on pens"));
    description->setFocus();
    // setPlainText() leaves the cursor at the start of the text. Ctrl+End moves it to the end, so
    // that the line break from Ctrl+Enter comes after "pens" and not before "Notes".
    QTest::keyClick(description, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(description, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(description->toPlainText(), QStringLiteral("Notes on pens\n"));
    QCOMPARE(w->currentPage(), P::DescriptionDetails);
    // The text is set back to a single line so that the last comparison would reveal a line break
    // inserted by plain Enter.
    description->setPlainText(QStringLiteral("Notes on pens"));
    description->setFocus();
    QTest::keyClick(description, Qt::Key_Return);
    QCOMPARE(w->currentPage(), P::ManualDirectories);
    QCOMPARE(description->toPlainText(), QStringLiteral("Notes on pens"));
}

// Nothing is checked in the removal list on arrival, so Next is disabled. Enter sent to the window
// must then neither move on nor reach another button such as Cancel.
void tst_wizardwindow::enterKey_nextDisabled_doesNothing()
{
    SeamRecorder seams;
    auto w = activeWizard(seams);
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, seams, P::RemoveScripts);
    QVERIFY(!button(*w, "nextButton")->isEnabled());
    QTest::keyClick(w.get(), Qt::Key_Return);
    QCOMPARE(w->currentPage(), P::RemoveScripts);
    QCOMPARE(seams.endCalls, 0);
}

void tst_wizardwindow::enterKey_inFeedBox_submitsAddressAsTyped_data()
{
    QTest::addColumn<WizardPage>("page");
    QTest::addColumn<QString>("typed");
    // A stored address must neither complete a shorter typed one nor replace
    // one that differs only in letter case.
    for (P page : { P::AutomaticFeed, P::ManualFeed }) {
        // The typed text is the stored address without its ".rss" ending. Completion inside the
        // box would add that ending, and the wrong address would be submitted.
        QTest::addRow("page %d, prefix of a stored address", int(page))
            << page << QStringLiteral("http://127.0.0.1:1/feed");
        QTest::addRow("page %d, other letter case", int(page))
            << page << QStringLiteral("http://127.0.0.1:1/FEED.rss");
    }
}

void tst_wizardwindow::enterKey_inFeedBox_submitsAddressAsTyped()
{
    QFETCH(WizardPage, page);
    QFETCH(QString, typed);
    SeamRecorder seams;
    // Stored before the page is reached, because the box is expected to show this address on
    // arrival and the typing has to compete with it.
    seams.settings().addRecentFeed(QStringLiteral("http://127.0.0.1:1/feed.rss"));
    auto w = activeWizard(seams);
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, seams, page);
    auto *box = control<QComboBox>(*w,
        page == P::AutomaticFeed ? QStringLiteral("automaticFeedBox")
                                 : QStringLiteral("manualFeedBox"));
    QCOMPARE(box->currentText(), QStringLiteral("http://127.0.0.1:1/feed.rss"));
    // Only the automatic page also asks for an e-mail address. Without one, Next would bring up a
    // notice and the page would never change.
    if (page == P::AutomaticFeed)
        setText(*w, QStringLiteral("emailBox"), QStringLiteral("a@b.c"));
    box->setFocus();
    box->lineEdit()->clear();
    // Real key presses are needed, since setting the text from code does not set off a completer.
    QTest::keyClicks(box->lineEdit(), typed);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(box->currentText(), typed);
    // The automatic page reads the feed before it moves on.
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), StepTable::next(page), 20000);
}

// The number of requests the server has seen tells whether a download took place. Going back and
// pressing Enter leaves it at 1. Picking the same address from the list raises it to 2.
void tst_wizardwindow::enterKey_downloadedAddressUnchanged_skipsDownload()
{
    // Declared before the window and so destroyed after it: the window never outlives the server
    // it talks to.
    LoopbackServer server;
    serveFeed(server);
    const QString address = server.url(QStringLiteral("/feed.rss"));
    SeamRecorder seams;
    seams.settings().addRecentFeed(address);
    auto w = activeWizard(seams);
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, seams, P::ManualFeed);
    QCOMPARE(textOf(*w, QStringLiteral("manualFeedBox")), address);
    downloadFeed(*w, address);
    // A failed check inside a helper returns from the helper only. Without this test the function
    // would carry on from the wrong page and report misleading failures.
    if (QTest::currentTestFailed())
        return;
    back(*w);
    QCOMPARE(w->currentPage(), P::ManualFeed);
    QCOMPARE(focusName(), QStringLiteral("manualFeedBox"));
    // Enter is Next, not a choice from the list that marks the address as new.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(w->currentPage(), P::AuthorDetails);
    QCOMPARE(textOf(*w, QStringLiteral("manualFeedBox")), address);
    QCOMPARE(server.requests().size(), 1);

    // Picking an address from the list counts as a new address, even the same one.
    back(*w);
    auto *box = control<QComboBox>(*w, QStringLiteral("manualFeedBox"));
    QCOMPARE(box->count(), 1);
    box->showPopup();
    // The entry is made current in the popup and confirmed with Enter there, the way a user picks
    // it. Setting the index on the box from code would not count as a user's choice, as QComboBox
    // emits activated() only for those.
    box->view()->setCurrentIndex(box->model()->index(0, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    QCOMPARE(box->currentText(), address);
    next(*w);
    QCOMPARE(w->currentPage(), P::FeedDownload);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), P::AuthorDetails, 20000);
    QCOMPARE(server.requests().size(), 2);
}

void tst_wizardwindow::escapeKey_runsCancelOnlyWhileEnabled()
{
    SeamRecorder seams;
    auto w = activeWizard(seams);
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, seams, P::AutomaticFeed);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QCOMPARE(seams.questions, QStringList { kExitQuestion });
    QCOMPARE(w->currentPage(), P::AutomaticFeed);
    QVERIFY(w->isVisible());

    // enterPage() goes straight to the menu without pressing buttons, so that reach() again sets
    // out from the page it started from the first time.
    w->enterPage(P::TaskMenu);
    reach(*w, seams, P::UpdateFinished);
    QVERIFY(!button(*w, "cancelButton")->isEnabled());
    QTest::keyClick(w.get(), Qt::Key_Escape);
    // The count is still the 1 from the first Escape, so with Cancel disabled the key neither asks
    // nor ends anything.
    QCOMPARE(seams.questions.size(), 1);
    QCOMPARE(seams.endCalls, 0);
    QVERIFY(w->isVisible());
}

// The page remembers that its address has been downloaded and passes over the download page while
// that holds. The test shows that an edit is what ends it, not a comparison of texts.
void tst_wizardwindow::manualFeed_downloadedAddress_skipsDownloadUntilEdited()
{
    LoopbackServer server;
    serveFeed(server);
    const QString address = server.url(QStringLiteral("/site.rss"));
    SeamRecorder seams;
    // A different address is stored on purpose. If going back filled the box from the recent list
    // again, this one would replace the address just typed and the comparison would fail.
    seams.settings().addRecentFeed(QStringLiteral("http://127.0.0.1:1/older.rss"));
    auto w = shownWizard(seams);
    reach(*w, seams, P::ManualFeed);
    downloadFeed(*w, address);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(textOf(*w, QStringLiteral("feedTitleBox")), QStringLiteral("Loop feed"));
    QCOMPARE(textOf(*w, QStringLiteral("feedLocationBox")), address);

    // Going back to correct the address keeps it: the recent list is offered
    // only when the page is entered from the menu.
    back(*w);
    QCOMPARE(w->currentPage(), P::ManualFeed);
    QCOMPARE(textOf(*w, QStringLiteral("manualFeedBox")), address);
    next(*w);
    QCOMPARE(w->currentPage(), P::AuthorDetails);
    QCOMPARE(server.requests().size(), 1);

    // Any edit counts, even one that ends in the same text.
    back(*w);
    auto *box = control<QComboBox>(*w, QStringLiteral("manualFeedBox"));
    box->setFocus();
    // End drops any selection and puts the cursor last, so X is appended and Backspace removes
    // just that X. With the whole text selected, X would replace the address.
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_X);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->currentText(), address);
    next(*w);
    QCOMPARE(w->currentPage(), P::FeedDownload);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), P::AuthorDetails, 20000);
    QCOMPARE(server.requests().size(), 2);
}

void tst_wizardwindow::pageEntry_progressPages_resetStatus()
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    auto *bar = control<QProgressBar>(*w, QStringLiteral("feedDownloadProgressBar"));
    const QString progress = QStringLiteral("feedDownloadProgressLabel");
    const QString status = QStringLiteral("feedDownloadStatusLabel");
    // Leftover values are planted first, since an untouched bar and label could pass the checks
    // without any reset taking place.
    bar->setValue(40);
    control<QLabel>(*w, progress)->setText(QStringLiteral("left over"));
    reach(*w, seams, P::FeedDownload);
    // Compared at once and without waiting: the texts are those set on entering the page, before
    // the connection has had time to fail.
    QCOMPARE(textOf(*w, status), QStringLiteral("Connecting to feed .."));
    QCOMPARE(textOf(*w, progress), QString());
    QCOMPARE(bar->value(), 0);

    // The closed port fails the download; Back leads to the address, and the
    // next try starts afresh.
    QTRY_VERIFY_WITH_TIMEOUT(button(*w, "backButton")->isEnabled(), 20000);
    QCOMPARE(textOf(*w, status), QStringLiteral("Error downloading feed"));
    QCOMPARE(textOf(*w, progress), QStringLiteral("An error occurred while downloading the feed"));
    QVERIFY(!button(*w, "nextButton")->isEnabled());
    back(*w);
    QCOMPARE(w->currentPage(), P::ManualFeed);
    next(*w);
    QCOMPARE(w->currentPage(), P::FeedDownload);
    QCOMPARE(textOf(*w, status), QStringLiteral("Connecting to feed .."));
    QCOMPARE(textOf(*w, progress), QString());
    QVERIFY(!button(*w, "backButton")->isEnabled());

    // A second window starts from the menu with an untouched update page, while the first one is
    // still in the middle of its second download attempt.
    auto w2 = shownWizard(seams);
    control<QLabel>(*w2, QStringLiteral("updateProgressLabel"))
        ->setText(QStringLiteral("left over"));
    control<QProgressBar>(*w2, QStringLiteral("updateProgressBar"))->setValue(40);
    reach(*w2, seams, P::CatalogueUpdate);
    QCOMPARE(textOf(*w2, QStringLiteral("updateStatusLabel")),
        QStringLiteral("Connecting to the 'Quillmere Update' server .."));
    QCOMPARE(textOf(*w2, QStringLiteral("updateProgressLabel")), QString());
    QCOMPARE(control<QProgressBar>(*w2, QStringLiteral("updateProgressBar"))->value(), 0);
}

// The failure is told in the two labels on the page, and no message box appears. Back, disabled
// during the download, is then the way out, and the menu it leads to has Next enabled again.
void tst_wizardwindow::catalogueUpdate_failed_backLeadsToUpkeepMenu()
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, P::CatalogueUpdate); // a closed loopback port
    QTRY_VERIFY_WITH_TIMEOUT(button(*w, "backButton")->isEnabled(), 20000);
    QCOMPARE(w->currentPage(), P::CatalogueUpdate);
    QVERIFY(!button(*w, "nextButton")->isEnabled());
    QCOMPARE(textOf(*w, QStringLiteral("updateStatusLabel")),
        QStringLiteral("An error occurred while downloading the latest update"));
    QCOMPARE(textOf(*w, QStringLiteral("updateProgressLabel")),
        QStringLiteral("Error downloading update"));
    back(*w);
    QCOMPARE(w->currentPage(), P::UpkeepMenu);
    QVERIFY(button(*w, "nextButton")->isEnabled());
    QVERIFY(seams.notices.isEmpty());
}

void tst_wizardwindow::endPageButtons_returnAndRepeat()
{
    // each window with its own program folder, so one's scripts stay out of another's lists
    {
        SeamRecorder seams;
        auto w = shownWizard(seams);
        reach(*w, seams, P::NewScriptSaved);
        auto *log = qobject_cast<SubmissionLogModel *>(listView(*w, "submissionLog")->model());
        // Gives the log something to lose. The count of 0 further down then proves that starting
        // over empties it, which an already empty log could not show.
        log->addRow({ SubmissionLogRow::Kind::Progress, QStringLiteral("old row"), QString() });
        // Picks the option that is not the default, so that the check after the click can tell a
        // reset to the automatic kind from a choice merely left alone.
        choose(*w, "manualScriptOption");
        clickButton(*w, QStringLiteral("addAnotherButton"));
        QCOMPARE(w->currentPage(), P::NewScriptKind);
        QVERIFY(control<QRadioButton>(*w, QStringLiteral("automaticScriptOption"))->isChecked());
        for (const char *box : { "directoryNameBox", "locationBox", "postDataBox" })
            QVERIFY(textOf(*w, QLatin1String(box)).isEmpty());
        QCOMPARE(button(*w, "nextButton")->text(), kNextCaption);
        QVERIFY(button(*w, "backButton")->isEnabled());
        QVERIFY(button(*w, "cancelButton")->isEnabled());
        QCOMPARE(log->rowCount(), 0);
        QCOMPARE(seams.endCalls, 0);
    }
    {
        SeamRecorder seams;
        auto w2 = shownWizard(seams);
        reach(*w2, seams, P::ScriptsRemoved);
        QCOMPARE(textOf(*w2, QStringLiteral("removedResultLabel")),
            QStringLiteral("1 directories successfully removed from listing."));
        QVERIFY(!QFile::exists(seams.scripts() + QStringLiteral("/automatic_example.xml")));
        // Written while the result page is showing. The list can hold this entry only if the
        // folder is read again when the removal page is entered.
        seams.writeScript(QStringLiteral("automatic_second.xml"), script("Second Directory"));
        choose(*w2, "manualScriptsOption");
        clickButton(*w2, QStringLiteral("removeAnotherButton"));
        QCOMPARE(w2->currentPage(), P::RemoveScripts);
        QVERIFY(control<QRadioButton>(*w2, QStringLiteral("automaticScriptsOption"))->isChecked());
        QVERIFY(!button(*w2, "nextButton")->isEnabled());
        QCOMPARE(button(*w2, "nextButton")->text(), kNextCaption);

        // the list is read again: the automatic scripts as they are now
        DirectoryListModel *list = listModel(*w2, "removeScriptList");
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->index(0).data().toString(), QStringLiteral("Second Directory"));
        // Checking the entry is what enables Next on this page. Without it the step to the result
        // page would not take place.
        list->setData(list->index(0), Qt::Checked, Qt::CheckStateRole);
        next(*w2);
        QCOMPARE(w2->currentPage(), P::ScriptsRemoved);
        clickButton(*w2, QStringLiteral("removedMainMenuButton"));
        QCOMPARE(w2->currentPage(), P::TaskMenu);
        QVERIFY(!button(*w2, "backButton")->isEnabled());
        QCOMPARE(seams.endCalls, 0);
    }
    SeamRecorder seams;
    auto w3 = shownWizard(seams);
    reach(*w3, seams, P::UpdateFinished);
    clickButton(*w3, QStringLiteral("updateMainMenuButton"));
    QCOMPARE(w3->currentPage(), P::TaskMenu);
    QVERIFY(button(*w3, "cancelButton")->isEnabled());
    QVERIFY(button(*w3, "nextButton")->isEnabled());
    QCOMPARE(button(*w3, "nextButton")->text(), kNextCaption);
    QCOMPARE(seams.endCalls, 0);
}

// The page and the caption of the repeat button depend on the kind of run just finished. The first
// window goes through a manual run, the second through automatic ones, and each must return to the
// first page of its own kind.
void tst_wizardwindow::submitAnother_afterManualRun_captionAndPage()
{
    LoopbackServer server;
    serveFeed(server);
    const QString address = server.url(QStringLiteral("/site.rss"));
    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, P::ManualFeed);
    downloadFeed(*w, address);
    if (QTest::currentTestFailed())
        return;
    // The page variable is only a key for fillValid(), so the list has to follow the order in
    // which Next visits the pages, 22, 23 and 24.
    for (P page : { P::AuthorDetails, P::FeedDetails, P::DescriptionDetails }) {
        fillValid(*w, page);
        next(*w);
    }
    QCOMPARE(w->currentPage(), P::ManualDirectories);
    next(*w);
    QCOMPARE(w->currentPage(), P::ManualReady);
    next(*w);
    QCOMPARE(w->currentPage(), P::SubmissionLog);
    // the empty run ends by itself
    QTRY_VERIFY_WITH_TIMEOUT(button(*w, "nextButton")->isEnabled(), 20000);
    next(*w);
    QCOMPARE(w->currentPage(), P::SubmissionFinished);
    QCOMPARE(textOf(*w, QStringLiteral("submitAnotherButton")),
        QStringLiteral("&Submit another feed manually"));
    clickButton(*w, QStringLiteral("submitAnotherButton"));
    QCOMPARE(w->currentPage(), P::ManualFeed);
    QCOMPARE(textOf(*w, QStringLiteral("manualFeedBox")), address);
    next(*w);
    QCOMPARE(w->currentPage(), P::AuthorDetails); // still the downloaded address
    // Still one request after the whole run and the restart, so the memory of the downloaded
    // address outlasts a submission.
    QCOMPARE(server.requests().size(), 1);

    auto w2 = shownWizard(seams);
    reach(*w2, seams, P::SubmissionFinished);
    QCOMPARE(textOf(*w2, QStringLiteral("submitAnotherButton")),
        QStringLiteral("&Submit another feed automatically"));
    clickButton(*w2, QStringLiteral("submittedMainMenuButton"));
    QCOMPARE(w2->currentPage(), P::TaskMenu);
    reach(*w2, seams, P::SubmissionFinished);
    clickButton(*w2, QStringLiteral("submitAnotherButton"));
    QCOMPARE(w2->currentPage(), P::AutomaticFeed);
}

// After each click Next is pressed as well. The page it leads to shows that the option is really
// in force and does not just look selected.
void tst_wizardwindow::helpText_click_selectsOptionOnSamePage()
{
    SeamRecorder seams;
    auto w = activeWizard(seams);
    QVERIFY(QApplication::activeWindow() == w.get());
    QTest::mouseClick(control<QLabel>(*w, QStringLiteral("upkeepTaskOptionHelp")), Qt::LeftButton);
    QVERIFY(control<QRadioButton>(*w, QStringLiteral("upkeepTaskOption"))->isChecked());
    QCOMPARE(focusName(), QStringLiteral("upkeepTaskOption"));
    QCOMPARE(w->currentPage(), P::TaskMenu);
    next(*w);
    QCOMPARE(w->currentPage(), P::UpkeepMenu);
    QTest::mouseClick(
        control<QLabel>(*w, QStringLiteral("removeDirectoryOptionHelp")), Qt::LeftButton);
    QVERIFY(control<QRadioButton>(*w, QStringLiteral("removeDirectoryOption"))->isChecked());
    QCOMPARE(focusName(), QStringLiteral("removeDirectoryOption"));
    QCOMPARE(w->currentPage(), P::UpkeepMenu);
    next(*w);
    QCOMPARE(w->currentPage(), P::RemoveScripts);
}

// Next on this page follows the number of checked entries. The test changes that number from code,
// by double click and from the keyboard, and looks at the button after each change.
void tst_wizardwindow::lists_checkMarks_governNextAndDoubleClickToggles()
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, P::RemoveScripts);
    QListView *view = listView(*w, "removeScriptList");
    DirectoryListModel *model = listModel(*w, "removeScriptList");
    QPushButton *nextButton = button(*w, "nextButton");

    // no manual scripts: double-clicking the empty list does nothing
    choose(*w, "manualScriptsOption");
    QCOMPARE(model->rowCount(), 0);
    doubleClick(view, QPoint(5, 5));
    QVERIFY(!nextButton->isEnabled());

    // The files are added while the page is open and turn up when the kind is chosen, since that
    // reads the folder. The list then has 3 rows: these two and the one script that was there
    // before.
    seams.writeScript(QStringLiteral("automatic_one.xml"), script("One"));
    seams.writeScript(QStringLiteral("automatic_two.xml"), script("Two"));
    choose(*w, "automaticScriptsOption");
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->checkedCount(), 0);
    QVERIFY(!nextButton->isEnabled());
    QVERIFY(!(model->flags(model->index(0)) & Qt::ItemIsEditable));
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Plain model indexes hold good only until the list is read again, so neither is used after
    // the kind is changed at the end.
    const QModelIndex first = model->index(0);
    const QModelIndex second = model->index(1);
    model->setData(second, Qt::Checked, Qt::CheckStateRole);
    QVERIFY(nextButton->isEnabled());
    QCOMPARE(model->checkedCount(), 1);
    model->setData(second, Qt::Unchecked, Qt::CheckStateRole);
    QVERIFY(!nextButton->isEnabled());

    // Double click on the entry's text toggles it like its check box.
    view->setCurrentIndex(first);
    const QRect rect = view->visualRect(first);
    // Aims 30 pixels right of the middle of the row, away from the check box at its left end. A
    // click on the box itself would be handled by the view and prove nothing about the text.
    doubleClick(view, rect.center() + QPoint(30, 0));
    QCOMPARE(first.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(nextButton->isEnabled());
    // The same gesture again has to undo the first, so one double click counts as one toggle
    // although it delivers two presses and two releases.
    doubleClick(view, rect.center() + QPoint(30, 0));
    QCOMPARE(first.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!nextButton->isEnabled());

    // Colouring an entry (as a run does) leaves Next alone.
    model->setCovered(0);
    // Colouring changes the entry without changing its check mark. Next has to depend on the marks
    // and not on the mere fact that something in the model changed.
    QVERIFY(!nextButton->isEnabled());

    // Space on the current entry toggles it from the keyboard.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(first.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(nextButton->isEnabled());

    // Choosing the other kind reads that list afresh, with nothing checked.
    choose(*w, "manualScriptsOption");
    // Next was enabled just before, by the entry checked with Space, so this shows that the old
    // marks no longer count once the other list is loaded.
    QVERIFY(!nextButton->isEnabled());
}

void tst_wizardwindow::textBoxes_focus_selectWholeText()
{
    SeamRecorder seams;
    auto w = activeWizard(seams);
    QVERIFY(QApplication::activeWindow() == w.get());
    // The text has to be in the box before the page is entered, since it is gaining the focus that
    // selects it.
    setText(*w, QStringLiteral("emailBox"), QStringLiteral("old@example.com"));
    reach(*w, seams, P::AutomaticFeed);
    auto *email = control<QLineEdit>(*w, QStringLiteral("emailBox"));
    QCOMPARE(QApplication::focusWidget(), email);
    QCOMPARE(email->selectedText(), QStringLiteral("old@example.com"));

    const QString text = QStringLiteral("line one\nline two");
    auto *description = control<QPlainTextEdit>(*w, QStringLiteral("descriptionBox"));
    description->setPlainText(text);
    // Jumps to the page directly, so none of the pages in between has to be filled in and
    // validated.
    w->enterPage(P::DescriptionDetails);
    QCOMPARE(QApplication::focusWidget(), description);
    // Only the lengths are compared, because QTextCursor gives a line break in a selection as a
    // paragraph separator character and not as "\n". The text itself is checked in the next line.
    QCOMPARE(description->textCursor().selectedText().size(), text.size());
    QCOMPARE(description->toPlainText(), text);

    // the boxes of a new script too
    w->enterPage(P::NewScriptDetails);
    auto *name = control<QLineEdit>(*w, QStringLiteral("directoryNameBox"));
    name->setText(QStringLiteral("Some Directory"));
    // Entering this page puts the focus on the page widget, so the box does not have it yet.
    // Giving it the focus now is a real change, which is what selects the text.
    name->setFocus();
    QCOMPARE(name->selectedText(), QStringLiteral("Some Directory"));
}

// Pages that open with a field or list to work in name that control. The others name the page
// widget, which then holds the focus itself. For the task menu the name is the option the test
// selects, not the one selected at start.
void tst_wizardwindow::page_entered_focusOnFirstField_data()
{
    QTest::addColumn<WizardPage>("page");
    QTest::addColumn<QString>("focused");
    const struct
    {
        P page;
        const char *focused;
    } rows[] = { { P::TaskMenu, "manualTaskOption" }, { P::AutomaticFeed, "emailBox" },
        { P::AutomaticDirectories, "automaticDirectoryList" },
        { P::AutomaticReady, "automaticReadyPage" }, { P::ManualFeed, "manualFeedBox" },
        { P::AuthorDetails, "authorNameBox" }, { P::FeedDetails, "feedTitleBox" },
        { P::DescriptionDetails, "descriptionBox" },
        { P::ManualDirectories, "manualDirectoryList" }, { P::UpkeepMenu, "upkeepMenuPage" },
        { P::NewScriptKind, "newScriptKindPage" }, { P::NewScriptDetails, "newScriptPage" },
        { P::RemoveScripts, "removalPage" }, { P::ScriptsRemoved, "removalResultPage" } };
    for (const auto &row : rows)
        QTest::addRow("page %d", int(row.page)) << row.page << QString::fromLatin1(row.focused);
}

void tst_wizardwindow::page_entered_focusOnFirstField()
{
    QFETCH(WizardPage, page);
    QFETCH(QString, focused);
    SeamRecorder seams;
    auto w = activeWizard(seams);
    QVERIFY(QApplication::activeWindow() == w.get());
    reach(*w, seams, page);
    if (page == P::TaskMenu) {
        // the selected option, whichever it is, when the menu is entered again
        choose(*w, "manualTaskOption");
        button(*w, "backButton")->setFocus();
        // Enters the menu a second time with the manual option chosen. At start the automatic
        // option is selected, so a focus fixed to the first option would fail here.
        w->enterPage(P::TaskMenu);
    }
    QCOMPARE(focusName(), focused);
}

// Provides main() with a QApplication and runs the class. The moc output is included after it
// because the class is declared in a .cpp file, and its meta-object code needs to see that
// declaration.
QTEST_MAIN(tst_wizardwindow)
#include "tst_wizardwindow.moc"
