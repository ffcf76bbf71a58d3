// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The submission log on page 40: its rows, Save Log, Copy Log, and the
// result view a link row opens.
#include "LogRows.h"
#include "WizardFixture.h"
#include "submit/ReplyCache.h"
#include "support/LoopbackServer.h"
#include "text/SingleByteCodec.h"
#include "text/TextFile.h"
#include "ui/Dialogs.h"
#include "ui/ReplyPageView.h"
#include "ui/SubmissionLogModel.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>

namespace {

QListView *logList(WizardWindow &w)
{
    return control<QListView>(w, QStringLiteral("submissionLog"));
}

// The cast gives null if the list holds a model of another type; the tests use the result without
// asking.
SubmissionLogModel *logModel(WizardWindow &w)
{
    return qobject_cast<SubmissionLogModel *>(logList(w)->model());
}

// Null until a link row has been opened for the first time, which the double-click test relies on.
ReplyPageView *replyView(WizardWindow &w)
{
    return w.findChild<ReplyPageView *>(QStringLiteral("replyPageView"));
}

// Clicks the first link of the shown page where it is drawn, as a user does.
bool clickFirstLink(ReplyPageView *view)
{
    // A block's text is split into fragments wherever the format changes, so a link is a fragment
    // of its own and can be found by its format.
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isAnchor())
                continue;
            QTextCursor cursor(view->document());
            // Sets the cursor behind the link's first character. The caret is drawn at that
            // character's right edge, so the click goes 3 pixels to the left of it, onto the
            // character itself.
            cursor.setPosition(it.fragment().position() + 1);
            const QPoint at = view->cursorRect(cursor).center() - QPoint(3, 0);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            return true;
        }
    }
    // No link on the page. The caller has to check this, or a test expecting that nothing opens
    // would pass without a click.
    return false;
}

QPushButton *button(WizardWindow &w, const char *name)
{
    return control<QPushButton>(w, QLatin1String(name));
}

// Rows count from the top, where 0 is the newest. visualRect is given in the viewport's
// coordinates, so the clicks go to the viewport and not to the list around it.
void doubleClickRow(WizardWindow &w, int row)
{
    QListView *list = logList(w);
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Ends the whole test program if the file cannot be opened, since the checks that follow would
// mean nothing. The file is closed, and so written out, when the function returns.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

// Both values go in with one arg call, so a "%2" inside the name would not be taken for a
// placeholder.
QByteArray scriptBytes(const QString &name, const QString &location)
{
    return QStringLiteral("<script>\r\n<name>%1</name>\r\n<location>%2</location>\r\n</script>\r\n")
        .arg(name, location)
        .toLatin1();
}

// Where the run stores the reply page of a directory on 127.0.0.1.
QString storedPage(const SeamRecorder &seams)
{
    return seams.path() + QStringLiteral("/Cache/") + cacheFileName(QStringLiteral("127.0.0.1"))
        + QStringLiteral(".html");
}

// B refused the feed, so the run does not close as a success.
const QString kClosing = QStringLiteral("Process completed: 0 of 1 directory took your feed");

// A wizard on page 40 after a manual run to one directory "B" that turned
// the feed down with page, then a row no directory could send (characters
// beyond the single-byte code page) added on top.
//   0 Café € 中, 1 closing row, 2 blank, 3 outcome, 4 link, 5 "Submitting feed to B .."
std::unique_ptr<WizardWindow> loggedWizard(SeamRecorder &seams, LoopbackServer &directory,
    const QByteArray &page = "<p>Sorry</p>", const QByteArray &contentType = "text/html")
{
    // Status 500 is what makes the directory turn the feed down. The content type is passed on as
    // given, so a caller can add a charset to it.
    directory.setReply(
        { "HTTP/1.0 500 Internal Server Error\r\nContent-Type: " + contentType + "\r\n\r\n",
            page });
    // The directory's script has to be on disk before the window is made, so that the run finds
    // it.
    seams.writeScript(QStringLiteral("manual_b.xml"),
        scriptBytes(QStringLiteral("B"), directory.url(QStringLiteral("/form"))));
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::ManualReady);
    next(*w);
    // The closing line also arrives as a notice, which serves as the sign that the run is over. A
    // timeout only warns, because QVERIFY returns without a value and cannot be used in a function
    // that returns the window.
    if (!QTest::qWaitFor([&] { return seams.notices.contains(kClosing); }, 30000))
        qWarning("the run did not end");
    // Drops what the run itself announced, so that a test sees only the notices its own actions
    // cause.
    seams.notices.clear();
    // Goes in on top and moves the rows of the run down by one, which is why the tests open the
    // link at row 4.
    logModel(*w)->addRow(
        { SubmissionLogRow::Kind::Progress, QStringLiteral("Caf\u00e9 \u20ac \u4e2d"), QString() });
    return w;
}

// The text of loggedWizard's rows runs from oldest to newest, the reverse of the list. The blank
// row becomes an empty line, and the link row between the first two lines is left out.
const QString kLog = QStringLiteral("Quillmere log file\r\n\r\n"
                                    "Submitting feed to B ..\r\n"
                                    "Submitting feed to B: Unable to submit\r\n"
                                    "\r\n"
                                    "Process completed: 0 of 1 directory took your feed\r\n"
                                    "Caf\u00e9 \u20ac \u4e2d\r\n");

} // namespace

// Most tests start from loggedWizard and count on its row numbers. The file dialog, the user's
// browser and write failures are replaced by handlers a test sets, so nothing opens outside the
// test program.
class tst_SubmissionLog : public QObject
{
    Q_OBJECT
private slots:
    void model_rowKinds_newestFirstWithIconsColoursAndLinks();
    void model_emptyLog_headerOnly();
    void run_rows_newestSelectedAtTop();
    void saveLog_chosenFile_writesLogWithoutLinkRowsReplacingOldFile();
    void saveLog_unwritableFile_userIsTold();
    void saveLog_diskFullMidway_oldFileKeptAndReasonTold();
    void saveLog_cancelled_writesNothing();
    void copyLog_clicked_clipboardHoldsLogAndUserIsTold();
    void doubleClick_rows_onlyLinkRowOpensView();
    void replyPage_cannotBeStored_rowSaysWhyAndOpensNothing();
    void replyView_openCloseOpen_buttonsAndStatesRestored();
    void replyView_missingPage_opensAndBackCloses();
    void replyView_linkClicked_goesToUsersBrowser_data();
    void replyView_linkClicked_goesToUsersBrowser();
    void replyView_hostilePage_runsNoScriptAndFetchesNothing();
    void replyView_openInBrowser_handsStoredPageToDesktop();
    void replyView_declaredCharset_pageShownInIt_data();
    void replyView_declaredCharset_pageShownInIt();
};

void tst_SubmissionLog::model_rowKinds_newestFirstWithIconsColoursAndLinks()
{
    using Kind = SubmissionLogRow::Kind;
    SubmissionLogModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // One row of each kind, so every icon and colour is covered. Only the link has a page to point
    // at.
    model.addRow({ Kind::Progress, "a", {} });
    model.addRow({ Kind::ReplyPageLink, "b", "/x/y.html" });
    model.addRow({ Kind::Failure, "c", {} });
    model.addRow({ Kind::Blank, "", {} });
    model.addRow({ Kind::Completed, "d", {} });
    // Each entry holds the text, the icon's name, the colour and the page linked to, with the last
    // row added first.
    const QList<LogRow> expected {
        { "d", "done", "", "" },
        { "", "", "", "" },
        { "c", "fail", "red", "" },
        { "b", "url", "blue", "/x/y.html" },
        { "a", "status", "", "" },
    };
    QCOMPARE(logRows(&model), expected);
    // Every row goes in on top.
    QCOMPARE(inserted.size(), 5);
    // The signal carries the parent, the first row and the last row; both row numbers being 0
    // means that a single row went in at the top.
    for (const QVariantList &signal : inserted) {
        QCOMPARE(signal.at(1).toInt(), 0);
        QCOMPARE(signal.at(2).toInt(), 0);
    }
    // The link was added second of five, so three later rows stand above it.
    QCOMPARE(model.index(3).data(SubmissionLogModel::KindRole).toInt(), int(Kind::ReplyPageLink));
    QCOMPARE(model.index(3).data(Qt::AccessibleTextRole).toString(), QStringLiteral("b"));
    for (int row = 0; row < model.rowCount(); ++row) {
        QVERIFY(!(model.flags(model.index(row)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(row)) & Qt::ItemIsSelectable);
    }
    // The link row only points at a page: the log text leaves it out.
    QCOMPARE(model.logText(), QStringLiteral("Quillmere log file\r\n\r\na\r\nc\r\n\r\nd\r\n"));
}

void tst_SubmissionLog::model_emptyLog_headerOnly()
{
    SubmissionLogModel model;
    QCOMPARE(model.logText(), QStringLiteral("Quillmere log file\r\n\r\n"));
    model.addRow({ SubmissionLogRow::Kind::Progress, "a", {} });
    // A cleared log must give the same text as one that never had a row, heading included.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.logText(), QStringLiteral("Quillmere log file\r\n\r\n"));
}

void tst_SubmissionLog::run_rows_newestSelectedAtTop()
{
    SeamRecorder seams;
    LoopbackServer directory;
    auto w = loggedWizard(seams, directory);
    const QString link = storedPage(seams);
    const QList<LogRow> expected {
        { "Caf\u00e9 \u20ac \u4e2d", "status", "", "" },
        { kClosing, "warning", "", "" },
        { "", "", "", "" },
        { "Submitting feed to B: Unable to submit", "fail", "red", "" },
        { "Double click here for more information", "url", "blue", link },
        { "Submitting feed to B ..", "status", "", "" },
    };
    QCOMPARE(logRows(logModel(*w)), expected);
    // The window shows each row of the run as it comes: the newest is the one selected.
    const QModelIndexList selected = logList(*w)->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    // loggedWizard put its extra row straight into the model after the run. The selection stays
    // with the closing row, which is now at row 1.
    QCOMPARE(selected.first().data().toString(), kClosing);
    QCOMPARE(logModel(*w)->logText(), kLog);
}

void tst_SubmissionLog::saveLog_chosenFile_writesLogWithoutLinkRowsReplacingOldFile()
{
    SeamRecorder seams;
    QTemporaryDir out;
    const QString target = out.filePath("run log.txt");
    // Longer than the new log, so any part of the old file left behind would show up after the
    // last line.
    writeFile(target, QByteArray(4096, 'x'));
    QStringList filters;
    // Answers in place of the dialog and notes the file types it was asked to offer.
    FileDialog::setTestHandler([&](const QString &filter) {
        filters << filter;
        return target;
    });

    LoopbackServer directory;
    auto w = loggedWizard(seams, directory);
    clickButton(*w, QStringLiteral("saveLogButton"));
    QCOMPARE(filters, QStringList { "Text Files (*.txt);;All Files (*)" });
    // Written one byte per character; what the code page lacks becomes "?".
    QCOMPARE(fileBytes(target), SingleByteCodec::encode(kLog));
    // Spells out the three cases: é and the euro sign have a byte of their own, and the Chinese
    // character has none.
    QVERIFY(fileBytes(target).endsWith("Caf\xe9 \x80 ?\r\n"));
    QVERIFY(seams.notices.isEmpty());
}

void tst_SubmissionLog::saveLog_unwritableFile_userIsTold()
{
    SeamRecorder seams;
    QTemporaryDir out;
    // The folder does not exist, so the file cannot be created there.
    const QString target = out.filePath("no such folder/run log.txt");
    FileDialog::setTestHandler([&](const QString &) { return target; });
    LoopbackServer directory;
    auto w = loggedWizard(seams, directory);
    clickButton(*w, QStringLiteral("saveLogButton"));
    QVERIFY(!QFile::exists(target));
    // The notice names the file and says why.
    const QString told = QStringLiteral("The log could not be saved to ") + target + ": ";
    QCOMPARE(seams.notices.size(), 1);
    QVERIFY2(seams.notices.at(0).startsWith(told), qPrintable(seams.notices.at(0)));
    // Text has to follow the colon; its wording is left open because it depends on the system.
    QVERIFY2(seams.notices.at(0).size() > told.size(), "no reason given");
}

void tst_SubmissionLog::saveLog_diskFullMidway_oldFileKeptAndReasonTold()
{
    SeamRecorder seams;
    QTemporaryDir out;
    const QString target = out.filePath("run log.txt");
    writeFile(target, "an older log\r\n");
    FileDialog::setTestHandler([&](const QString &) { return target; });
    LoopbackServer directory;
    auto w = loggedWizard(seams, directory);
    // Set only after loggedWizard, so the run writes its own files undisturbed, and it fails no
    // path but the log's.
    setWriteFailureHookForTesting([&](const QString &path) {
        return path == target ? QStringLiteral("No space left on device") : QString();
    });
    clickButton(*w, QStringLiteral("saveLogButton"));
    setWriteFailureHookForTesting({});
    // The failure must not have cut short or emptied the file that was there before.
    QCOMPARE(fileBytes(target), QByteArray("an older log\r\n"));
    QCOMPARE(seams.notices,
        QStringList { QStringLiteral("The log could not be saved to ") + target
            + QStringLiteral(": No space left on device") });
    // No half-written helper file may remain beside the old log either; hidden files are listed to
    // catch one.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "run log.txt" });

    // With room again the same button saves it.
    seams.notices.clear();
    clickButton(*w, QStringLiteral("saveLogButton"));
    QVERIFY(seams.notices.isEmpty());
    // Compared with the log as it is now, read from the model.
    QCOMPARE(fileBytes(target), SingleByteCodec::encode(logModel(*w)->logText()));
}

void tst_SubmissionLog::saveLog_cancelled_writesNothing()
{
    SeamRecorder seams;
    int asked = 0;
    // An empty path is the answer of a user who cancels. The count below proves that the dialog
    // was asked at all.
    FileDialog::setTestHandler([&](const QString &) {
        ++asked;
        return QString();
    });
    LoopbackServer directory;
    auto w = loggedWizard(seams, directory);
    // Taken after the run, which writes files of its own, so that only a file added by the click
    // would make a difference.
    const QStringList before = QDir(seams.path()).entryList(QDir::Files);
    clickButton(*w, QStringLiteral("saveLogButton"));
    QCOMPARE(asked, 1);
    QCOMPARE(QDir(seams.path()).entryList(QDir::Files), before);
    QVERIFY(seams.notices.isEmpty());
}

void tst_SubmissionLog::copyLog_clicked_clipboardHoldsLogAndUserIsTold()
{
    SeamRecorder seams;
    LoopbackServer directory;
    auto w = loggedWizard(seams, directory);
    // Put there first so that a click that copies nothing cannot pass on text left over from
    // elsewhere.
    QGuiApplication::clipboard()->setText("stale");
    clickButton(*w, QStringLiteral("copyLogButton"));
    QCOMPARE(QGuiApplication::clipboard()->text(), kLog); // characters kept as they are
    QCOMPARE(seams.notices, QStringList { "Log copied to clipboard" });
}

void tst_SubmissionLog::doubleClick_rows_onlyLinkRowOpensView()
{
    SeamRecorder seams;
    LoopbackServer directory;
    auto w = loggedWizard(seams, directory);
    doubleClickRow(*w, 1); // the closing row
    doubleClickRow(*w, 3); // the outcome row
    doubleClickRow(*w, 5); // the "Submitting feed to" row
    // Since the view is only made when first needed, none of the three double clicks may have
    // created it.
    QVERIFY(!replyView(*w));
    QVERIFY(button(*w, "nextButton")->isVisible());
    const QPoint placeBefore = w->pos();
    // Some widgets make Qt replace the native window when they are added to it, which the user
    // would see as a flicker or a jump. The handle and the position are kept to compare after the
    // view has opened.
    const QWindow *nativeBefore = w->windowHandle();
    QVERIFY(nativeBefore);
    doubleClickRow(*w, 4);
    QVERIFY(replyView(*w));
    QVERIFY(replyView(*w)->isVisible());
    QCOMPARE(replyView(*w)->pagePath(), storedPage(seams));
    QVERIFY(replyView(*w)->toPlainText().contains(QStringLiteral("Sorry")));
    // Showing the view neither recreates nor moves the window.
    QCOMPARE(w->pos(), placeBefore);
    QCOMPARE(w->windowHandle(), nativeBefore);
}

void tst_SubmissionLog::replyPage_cannotBeStored_rowSaysWhyAndOpensNothing()
{
    SeamRecorder seams;
    LoopbackServer directory;
    // Has to be in place before the run, because the reply page is stored while the run goes on.
    // Only files in the Cache folder fail; the rest of the run writes as usual.
    setWriteFailureHookForTesting([](const QString &path) {
        return path.contains(QStringLiteral("/Cache/")) ? QStringLiteral("No space left on device")
                                                        : QString();
    });
    auto w = loggedWizard(seams, directory);
    setWriteFailureHookForTesting({});
    QVERIFY(!QFile::exists(storedPage(seams)));
    const QString why = QStringLiteral("The reply page could not be saved to ") + storedPage(seams)
        + QStringLiteral(": No space left on device");
    // The failure takes the place of the link at row 4, so the log never offers a page that was
    // not stored. The outcome and the closing row are the same as in a run that stored it.
    const QList<LogRow> expected {
        { "Caf\u00e9 \u20ac \u4e2d", "status", "", "" },
        { kClosing, "warning", "", "" },
        { "", "", "", "" },
        { "Submitting feed to B: Unable to submit", "fail", "red", "" },
        { why, "fail", "red", "" },
        { "Submitting feed to B ..", "status", "", "" },
    };
    QCOMPARE(logRows(logModel(*w)), expected);
    // The row is part of what is saved, unlike a link.
    QVERIFY(logModel(*w)->logText().contains(why + QStringLiteral("\r\n")));
    doubleClickRow(*w, 4);
    // Either state will do: the view was never made, or it exists and is hidden.
    QVERIFY(!replyView(*w) || !replyView(*w)->isVisible());
}

void tst_SubmissionLog::replyView_openCloseOpen_buttonsAndStatesRestored()
{
    SeamRecorder seams;
    LoopbackServer directory;
    auto w = loggedWizard(
        seams, directory, "<html><head><title>Stored</title></head><body>Sorry</body></html>");
    // A state the window would not choose by itself here. If closing the view simply enabled the
    // buttons again, instead of restoring them, the check after it would fail.
    button(*w, "nextButton")->setEnabled(false); // a later run still going
    // The second round opens a view that was used and closed before, which must behave like the
    // first.
    for (int round = 0; round < 2; ++round) {
        doubleClickRow(*w, 4 + round); // each round adds a row on top
        ReplyPageView *view = replyView(*w);
        QVERIFY(view);
        QVERIFY(view->isVisible());
        // The view's place within its parent, from the top left corner.
        QCOMPARE(view->geometry(), QRect(0, 0, 497, 313));
        QCOMPARE(view->documentTitle(), QStringLiteral("Stored"));
        QCOMPARE(view->toPlainText().trimmed(), QStringLiteral("Sorry"));
        QVERIFY(button(*w, "resultBackButton")->isVisible());
        QCOMPARE(button(*w, "resultBackButton")->text(), QStringLiteral("&Back"));
        QVERIFY(button(*w, "openInBrowserButton")->isVisible());
        // The view has its own two buttons, and the wizard's three must give way to them while it
        // is open.
        for (const char *name : { "backButton", "nextButton", "cancelButton" })
            QVERIFY(!button(*w, name)->isVisible());

        // Rows written meanwhile are there when the view closes.
        logModel(*w)->addRow(
            { SubmissionLogRow::Kind::Progress, QStringLiteral("row %1").arg(round), QString() });
        clickButton(*w, QStringLiteral("resultBackButton"));
        QVERIFY(!view->isVisible());
        QVERIFY(!button(*w, "resultBackButton")->isVisible());
        QVERIFY(!button(*w, "openInBrowserButton")->isVisible());
        for (const char *name : { "backButton", "nextButton", "cancelButton" })
            QVERIFY(button(*w, name)->isVisible());
        // Page 40 has no way back, so Back is disabled; Next keeps the state set above, and Cancel
        // is still enabled. All three are visible again, so only their states can differ.
        QVERIFY(!button(*w, "backButton")->isEnabled());
        QVERIFY(!button(*w, "nextButton")->isEnabled());
        QVERIFY(button(*w, "cancelButton")->isEnabled());
        // The row added while the view covered the list is the newest, on top.
        QCOMPARE(logModel(*w)->index(0).data().toString(), QStringLiteral("row %1").arg(round));
        QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);
        QCOMPARE(visiblePage(*w), int(WizardPage::SubmissionLog));
    }
}

void tst_SubmissionLog::replyView_missingPage_opensAndBackCloses()
{
    SeamRecorder seams;
    LoopbackServer directory;
    auto w = loggedWizard(seams, directory);
    // The log row stays when its page is deleted, so the link can still be double-clicked.
    QVERIFY(QFile::remove(storedPage(seams)));
    doubleClickRow(*w, 4);
    ReplyPageView *view = replyView(*w);
    QVERIFY(view);
    QVERIFY(view->isVisible());
    // The view opens with an explanation instead of staying shut, and Back has to work from there
    // as usual.
    QVERIFY(view->toPlainText().contains(QStringLiteral("could not be read")));
    clickButton(*w, QStringLiteral("resultBackButton"));
    QVERIFY(!view->isVisible());
    QVERIFY(button(*w, "nextButton")->isVisible());
}

void tst_SubmissionLog::replyView_linkClicked_goesToUsersBrowser_data()
{
    QTest::addColumn<QByteArray>("link");
    // What the user's browser should be handed; an empty list means that the click leads nowhere.
    QTest::addColumn<QList<QUrl>>("opened");
    QTest::newRow("web address") << QByteArray("http://example.org/more")
                                 << QList<QUrl> { QUrl("http://example.org/more") };
    QTest::newRow("secure address") << QByteArray("https://example.org/more")
                                    << QList<QUrl> { QUrl("https://example.org/more") };
    QTest::newRow("mail address") << QByteArray("mailto:help@example.org")
                                  << QList<QUrl> { QUrl("mailto:help@example.org") };
    // Left relative, it would name a file beside the stored page.
    QTest::newRow("relative link") << QByteArray("other.html") << QList<QUrl>();
    // A page from a directory must not be able to open files on the user's own disk.
    QTest::newRow("local file") << QByteArray("file:///etc/passwd") << QList<QUrl>();
}

void tst_SubmissionLog::replyView_linkClicked_goesToUsersBrowser()
{
    QFETCH(QByteArray, link);
    QFETCH(QList<QUrl>, opened);
    SeamRecorder seams;
    QList<QUrl> handed;
    UserBrowser::setTestHandler([&](const QUrl &url) { handed << url; });
    LoopbackServer directory;
    auto w = loggedWizard(seams, directory);
    const QString page = storedPage(seams);
    // Replaces the page the run stored. That works because the view reads the file only when the
    // row is opened. The link asks for a new window, which must make no difference.
    writeFile(page,
        "<html><body><p>See <a target=_blank href=\"" + link + "\">more</a></p></body></html>");
    doubleClickRow(*w, 4);
    ReplyPageView *view = replyView(*w);
    QVERIFY(view);
    QVERIFY(clickFirstLink(view));
    // The handler refers to the local list, so it is taken away before that list is gone.
    UserBrowser::setTestHandler({});
    QCOMPARE(handed, opened);
    // The stored page stays where it was.
    QCOMPARE(view->pagePath(), page);
    QVERIFY(view->toPlainText().contains(QStringLiteral("See more")));
}

void tst_SubmissionLog::replyView_hostilePage_runsNoScriptAndFetchesNothing()
{
    SeamRecorder seams;
    // The tracker is a second server that no script names, so any connection to it can only come
    // from showing the page.
    LoopbackServer directory, tracker;
    auto w = loggedWizard(seams, directory);
    const QString page = storedPage(seams);
    // A local file the page names by a relative and by an absolute address.
    writeFile(QFileInfo(page).absolutePath() + QStringLiteral("/local.png"),
        fileBytes(QStringLiteral(":/images/header.png")));
    const QByteArray remote = tracker.url(QStringLiteral("/pixel")).toLatin1();
    // Names the tracker in a stylesheet, a background, an image and a frame. One script would
    // replace the whole body and the other only the paragraph, so "changed" appears if either
    // runs.
    writeFile(page,
        "<html><head><link rel=stylesheet href=\"" + remote
            + "/style.css\"><script>document.body.innerHTML = 'changed';</script></head>"
              "<body style=\"background: url("
            + remote
            + "/bg.png)\"><p id=text>original</p>"
              "<img src=\""
            + remote + "/a.png\"><img src=\"local.png\"><img src=\"file://"
            + QFileInfo(page).absolutePath().toLatin1() + "/local.png\"><iframe src=\"" + remote
            + "/frame\"></iframe>"
              "<script>document.getElementById('text').textContent = 'changed';</script>"
              "</body></html>");
    doubleClickRow(*w, 4);
    ReplyPageView *view = replyView(*w);
    QVERIFY(view);
    QVERIFY(view->isVisible());
    const QString shown = view->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("original")), qPrintable(shown));
    QVERIFY2(!shown.contains(QStringLiteral("changed")), qPrintable(shown));
    // Painting asks for every image the page names.
    w->grab();
    QCoreApplication::processEvents();
    QTest::qWait(200); // gives a stray connection the time to arrive; none may
    QCOMPARE(tracker.connectionCount(), 0);
    // Counts the images looked at, so that the loop cannot pass by finding none.
    int images = 0;
    for (const QTextFormat &format : view->document()->allFormats()) {
        if (!format.isImageFormat())
            continue;
        ++images;
        // The document keeps its pictures under the address written in the page, so the format's
        // name is the key to ask for what was really shown.
        const QUrl name(format.toImageFormat().name());
        // The stand-in dot, never the local picture or one from the network.
        const QVariant shown = view->document()->resource(QTextDocument::ImageResource, name);
        QVERIFY2(shown.value<QImage>().size() == QSize(1, 1), qPrintable(name.toString()));
    }
    // The tracker's image, the local one by its relative address, and the same one by its full
    // address. Their names differ, so each has a format of its own.
    QCOMPARE(images, 3);
}

void tst_SubmissionLog::replyView_openInBrowser_handsStoredPageToDesktop()
{
    SeamRecorder seams;
    QList<QUrl> handed;
    UserBrowser::setTestHandler([&](const QUrl &url) { handed << url; });
    LoopbackServer directory;
    auto w = loggedWizard(seams, directory);
    doubleClickRow(*w, 4);
    QCOMPARE(button(*w, "openInBrowserButton")->text(), QStringLiteral("Open in B&rowser"));
    clickButton(*w, QStringLiteral("openInBrowserButton"));
    UserBrowser::setTestHandler({});
    // The browser gets the stored file itself, not the directory's web address, and the view stays
    // open behind it.
    QCOMPARE(handed, QList<QUrl> { QUrl::fromLocalFile(storedPage(seams)) });
    QVERIFY(replyView(*w)->isVisible());
}

void tst_SubmissionLog::replyView_declaredCharset_pageShownInIt_data()
{
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("stored"); // empty: the page as received

    // The same word in Shift_JIS bytes and as text. Read in a single-byte encoding, these bytes
    // would give other characters.
    const QByteArray shiftJis = "\x93\xfa\x96\x7b\x82\xcc\x83\x74\x83\x42\x81\x5b\x83\x68";
    const QString japanese = QStringLiteral("\u65e5\u672c\u306e\u30d5\u30a3\u30fc\u30c9");
    // The charset is known only from the reply's header, which a stored file does not keep. It is
    // therefore written into the page as a meta tag, so that a browser opening the file reads it
    // correctly too.
    QTest::newRow("UTF-8 named by the reply")
        << QByteArray("text/html; charset=utf-8") << QByteArray("<p>Caf\xc3\xa9</p>")
        << QStringLiteral("Caf\u00e9") << QByteArray("<meta charset=\"UTF-8\"><p>Caf\xc3\xa9</p>");
    // The page already says what it is written in, so it is stored unchanged.
    QTest::newRow("Shift_JIS named by the page")
        << QByteArray("text/html")
        << "<html><head><meta charset=\"Shift_JIS\"></head><body><p>" + shiftJis
            + "</p></body></html>"
        << japanese << QByteArray();
    // The older form of the declaration, in capitals and without quotes around one value, has to
    // be recognised as well.
    QTest::newRow("Shift_JIS by http-equiv")
        << QByteArray("text/html")
        << "<head><META HTTP-EQUIV=Content-Type CONTENT='text/html; "
           "charset=shift_jis'></head><BODY>"
            + shiftJis
        << japanese << QByteArray();
    // The reply says Shift_JIS and the page windows-1252; the reply wins. The added tag comes
    // before the page's own, so it is met first, but after the doctype, which has to stay at the
    // start.
    QTest::newRow("the reply's word before the page's, after the doctype")
        << QByteArray("text/html;charset=\"Shift_JIS\"")
        << "<!DOCTYPE html>\n<meta charset=windows-1252><p>" + shiftJis + "</p>" << japanese
        << "<!DOCTYPE html><meta charset=\"Shift_JIS\">\n<meta charset=windows-1252><p>" + shiftJis
            + "</p>";
    // 0x80 must come out as the euro sign, which it is in Windows-1252 but not in ISO-8859-1.
    QTest::newRow("nothing named: single-byte as before")
        << QByteArray("text/html") << QByteArray("<p>Caf\xe9 \x80</p>")
        << QStringLiteral("Caf\u00e9 \u20ac") << QByteArray();
    // 0xe9 followed by "<" cannot be UTF-8, so the header's word is dropped: the page is read as
    // single-byte text and stored without a tag.
    QTest::newRow("UTF-8 named over bytes that are not")
        << QByteArray("text/html; charset=UTF-8") << QByteArray("<p>Caf\xe9</p>")
        << QStringLiteral("Caf\u00e9") << QByteArray();
    // The name holds a quote and a tag. Since the stored page has to equal the one received,
    // nothing of the name may end up in it as markup.
    QTest::newRow("a name no converter knows")
        << QByteArray("text/html; charset=x-\"><b>") << QByteArray("<p>Caf\xe9</p>")
        << QStringLiteral("Caf\u00e9") << QByteArray();
}

void tst_SubmissionLog::replyView_declaredCharset_pageShownInIt()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, page);
    QFETCH(QString, shown);
    QFETCH(QByteArray, stored);
    SeamRecorder seams;
    LoopbackServer directory;
    auto w = loggedWizard(seams, directory, page, contentType);
    // Checked before the view is opened, so it covers what the run itself stored. An empty column
    // stands for the page exactly as the directory sent it.
    QCOMPARE(fileBytes(storedPage(seams)), stored.isEmpty() ? page : stored);
    doubleClickRow(*w, 4);
    ReplyPageView *view = replyView(*w);
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->toPlainText().trimmed(), shown);
}

QTEST_MAIN(tst_SubmissionLog)
#include "tst_submissionlog.moc"
