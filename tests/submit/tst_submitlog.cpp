/*
 * Drives the wizard's log list through its real widgets: rows are added, saved, copied and
 * double-clicked, and a stored page is shown over the wizard and closed again. Most tests start
 * from loggedWizard(), which lets a run over nothing finish and then adds four known rows, so row
 * numbers and the text in kLog depend on what that helper adds. A SeamRecorder has to exist before
 * the window, as it supplies the program folder and collects the notices the user would see. File
 * dialogs and the external browser are replaced by handlers.
 */
#include "SubmitFixture.h"
#include "net/Codec.h"
#include "submit/PreviewPage.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QWebEngineView>

namespace {

// The marker tells a file that could not be opened from one that is empty, so a comparison fails
// with a readable reason.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Rows count from the top, where the newest is. visualItemRect() answers in viewport coordinates,
// so the events go to the viewport and not to the list itself.
void doubleClickRow(frmWizard &w, int row)
{
    const QPoint at = w.ListView2->visualItemRect(w.ListView2->item(row)).center();
    QTest::mouseClick(w.ListView2->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.ListView2->viewport(), Qt::LeftButton, {}, at);
}

// A wizard on page 40 after a run over nothing, with a few rows of a run added.
std::unique_ptr<frmWizard> loggedWizard(SeamRecorder &seams, const QString &link)
{
    auto w = shownWizard();
    enterPage40(*w, QStringLiteral("manual"));
    // A function that returns a value cannot use QVERIFY, so a run that does not end is merely
    // reported here and the test's own checks have to fail.
    if (!QTest::qWaitFor([&] { return seams.notices.contains(kDone); }))
        qWarning("the run did not end");
    // Drops the run's closing notice, so that tests see just the notices caused by their own
    // clicks.
    seams.notices.clear();
    // New rows go on top, so from the top the list then reads: 0 the text past ASCII, 1 the
    // failure, 2 the link, 3 "Submitting feed to B ..", and below them the two rows of the empty
    // run.
    w->FeedStatus(QStringLiteral("Submitting feed to B .."), QStringLiteral("status"));
    w->FeedStatus(
        QStringLiteral("Double click here for more information"), QStringLiteral("url"), link);
    w->FeedStatus(QStringLiteral("Submitting feed to B: Unable to submit"), QStringLiteral("fail"));
    w->FeedStatus(QStringLiteral("Caf\u00e9 \u20ac \u4e2d"), QStringLiteral("status"));
    return w;
}

// The log reads oldest first, the reverse of the list, and leaves out the link row. The third line
// end is the empty row the run itself wrote before its closing row.
const QString kLog
    = QStringLiteral("Quillmere log file\r\n\r\n\r\nProcess completed successfully\r\n"
                     "Submitting feed to B ..\r\n"
                     "Submitting feed to B: Unable to submit\r\n"
                     "Caf\u00e9 \u20ac \u4e2d\r\n");

} // namespace

class tst_submitlog : public QObject
{
    Q_OBJECT
private slots:
    void feedStatus_rowKinds_newestSelectedAtTopWithColours();
    void genLog_emptyLog_headerOnly();
    void saveLog_chosenFile_writesLogWithoutLinkRowsReplacingOldFile();
    void saveLog_cancelled_writesNothing();
    void copyLog_clicked_clipboardHoldsLogAndUserIsTold();
    void doubleClick_rows_onlyLinkRowOpensView();
    void preview_openCloseOpen_buttonsAndStatesRestored();
    void preview_missingPage_opensAndBackCloses();
    void preview_linkClicked_goesToUsersBrowser();
};

void tst_submitlog::feedStatus_rowKinds_newestSelectedAtTopWithColours()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    auto w = shownWizard();
    w->FeedStatus("a", "status");
    w->FeedStatus("b", "url", "/x/y.html");
    w->FeedStatus("c", "fail");
    w->FeedStatus("d", "fail", "/x/z.html"); // a link wins over the failure colour
    // A row without text or kind still becomes an item, and being the newest it takes the top
    // place and the selection.
    w->FeedStatus("", "");
    // The fields are text, kind, colour and link. A link makes the row blue whatever its kind, so
    // "d" is blue although it is a failure like the red "c".
    const QList<LogRow> expected {
        { "", "", "", "" },
        { "d", "fail", "blue", "/x/z.html" },
        { "c", "fail", "red", "" },
        { "b", "url", "blue", "/x/y.html" },
        { "a", "status", "", "" },
    };
    QCOMPARE(logRows(*w), expected);
    // Comparing the entire selection shows that adding a row also deselects the one before it.
    QCOMPARE(w->ListView2->selectedItems(), QList<QListWidgetItem *> { w->ListView2->item(0) });
    QVERIFY(!(w->ListView2->item(1)->flags() & Qt::ItemIsEditable));
}

void tst_submitlog::genLog_emptyLog_headerOnly()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    auto w = shownWizard();
    // Page 40 is not entered here, so no run has added rows and the header stands alone.
    QCOMPARE(w->GenLog(), QStringLiteral("Quillmere log file\r\n\r\n"));
}

void tst_submitlog::saveLog_chosenFile_writesLogWithoutLinkRowsReplacingOldFile()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    QTemporaryDir out;
    const QString target = out.filePath("run log.txt");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Longer than the log, so if the save did not cut the old file short, leftover x bytes would
    // follow the text.
    old.write(QByteArray(4096, 'x'));
    old.close();
    QStringList filters;
    // Stands in for the file dialog: it notes the filter it was given and answers with the path as
    // if the user had chosen it.
    FileDialog::setTestHandler([&](const QString &filter) {
        filters << filter;
        return target;
    });

    auto w = loggedWizard(seams, out.filePath("page.html"));
    QCOMPARE(w->GenLog(), kLog);
    clickButton(*w, "Command2(0)");
    QCOMPARE(filters, QStringList { "Text Files (*.txt);;All Files (*)" });
    // Written one byte per character; what the code page lacks becomes "?".
    QCOMPARE(fileBytes(target), Codec::encode(kLog));
    // The check above uses the program's own codec, so the bytes are also spelled out here: é is
    // E9, € is 80, and the Chinese character has no code and becomes "?".
    QVERIFY(fileBytes(target).endsWith("Caf\xe9 \x80 ?\r\n"));
    QVERIFY(seams.notices.isEmpty());
}

void tst_submitlog::saveLog_cancelled_writesNothing()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    int asked = 0;
    // An empty path is how a cancelled dialog answers. The counter proves that the dialog was
    // asked at all, since a dead button would write nothing either.
    FileDialog::setTestHandler([&](const QString &) {
        ++asked;
        return QString();
    });
    auto w = loggedWizard(seams, "/nowhere.html");
    // Listed once the wizard is up, so files it may create while starting do not count as a
    // difference.
    const QStringList before = QDir(folder.path()).entryList(QDir::Files);
    clickButton(*w, "Command2(0)");
    QCOMPARE(asked, 1);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), before);
    QVERIFY(seams.notices.isEmpty());
}

void tst_submitlog::copyLog_clicked_clipboardHoldsLogAndUserIsTold()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    auto w = loggedWizard(seams, "/nowhere.html");
    // Known old text makes sure that a button which does nothing cannot pass on an earlier
    // clipboard.
    QGuiApplication::clipboard()->setText("stale");
    clickButton(*w, "Command2(1)");
    QCOMPARE(QGuiApplication::clipboard()->text(), kLog); // characters kept as they are
    QCOMPARE(seams.notices, QStringList { "Log copied to clipboard" });
}

void tst_submitlog::doubleClick_rows_onlyLinkRowOpensView()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    auto w = loggedWizard(seams, folder.path() + "/page.html");
    doubleClickRow(*w, 1); // the outcome row
    doubleClickRow(*w, 3); // the "Submitting feed to" row
    // The view is created on the first link opened, so a null pointer here shows that the two rows
    // without a link did not open it.
    QVERIFY(!w->WebBrowser1); // nothing started the browser engine
    doubleClickRow(*w, 2);
    QVERIFY(w->WebBrowser1);
    QVERIFY(w->WebBrowser1->isVisible());
    QCOMPARE(w->WebBrowser1->url(), QUrl::fromLocalFile(folder.path() + "/page.html"));
}

void tst_submitlog::preview_openCloseOpen_buttonsAndStatesRestored()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    const QString page = folder.path() + "/Cache.html";
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>Stored</title></head><body>Sorry</body></html>");
    file.close();
    auto w = loggedWizard(seams, page);
    // Gives the buttons different states, so closing the view must bring back what was there
    // before. Simply enabling them again would fail the checks at the end of the round.
    w->Command1[1]->setEnabled(false); // a later run still going
    for (int round = 0; round < 2; ++round) {
        // The link is row 2 at first. The first round adds "row 0" on top, which moves the link to
        // row 3 for the second.
        doubleClickRow(*w, 2 + round); // each round adds a row on top
        QVERIFY(w->WebBrowser1->isVisible());
        QCOMPARE(w->WebBrowser1->geometry(), QRect(0, 0, 497, 313));
        QVERIFY(w->Command3[3]->isVisible());
        QCOMPARE(w->Command3[3]->text(), QStringLiteral("&Back"));
        for (QPushButton *button : w->Command1)
            QVERIFY(!button->isVisible());
        // Waiting for the title proves that the stored page was loaded; the long limit allows for
        // the browser engine starting up.
        QTRY_COMPARE_WITH_TIMEOUT(w->WebBrowser1->title(), QStringLiteral("Stored"), 30000);

        // Rows written meanwhile are there when the view closes.
        w->FeedStatus(QStringLiteral("row %1").arg(round), "status");
        clickButton(*w, "Command3(3)");
        QVERIFY(!w->WebBrowser1->isVisible());
        QVERIFY(!w->Command3[3]->isVisible());
        for (QPushButton *button : w->Command1)
            QVERIFY(button->isVisible());
        // Visible again is not enough: the first two buttons must still be disabled and the third
        // enabled, as before the view opened.
        QVERIFY(!w->Command1[0]->isEnabled());
        QVERIFY(!w->Command1[1]->isEnabled());
        QVERIFY(w->Command1[2]->isEnabled());
        QCOMPARE(w->ListView2->item(0)->text(), QStringLiteral("row %1").arg(round));
        // The view lies over page 40 and is not a step of its own, so going back must not move the
        // wizard.
        QCOMPARE(w->CurrentStep, qint16(40));
    }
}

void tst_submitlog::preview_missingPage_opensAndBackCloses()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    auto w = loggedWizard(seams, folder.path() + "/Cache/gone.html");
    doubleClickRow(*w, 2);
    QVERIFY(w->WebBrowser1->isVisible());
    QSignalSpy loaded(w->WebBrowser1, &QWebEngineView::loadFinished);
    // loadFinished is also emitted for a load that failed, so the wait can end for a page that
    // does not exist. Whether the load succeeded is not checked.
    QVERIFY(loaded.wait(30000) || loaded.size() > 0);
    clickButton(*w, "Command3(3)");
    QVERIFY(!w->WebBrowser1->isVisible());
    QVERIFY(w->Command1[1]->isVisible());
}

void tst_submitlog::preview_linkClicked_goesToUsersBrowser()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    QList<QUrl> opened;
    // Collects the addresses in a list, so that no real browser is started by the test.
    PreviewPage::setOpenExternallyHandler([&](const QUrl &url) { opened << url; });
    const QString page = folder.path() + "/links.html";
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The link is a black block of 400 by 250 at the page's corner, so the point (100, 100) lies
    // well inside it, and its colour shows when it has been painted.
    file.write("<html><head><title>Links</title></head><body style='margin:0'>"
               "<a target=_blank href=\"http://example.org/more\" style='display:block;"
               "width:400px;height:250px;background:#000'>more</a></body></html>");
    file.close();
    auto w = loggedWizard(seams, page);
    doubleClickRow(*w, 2);
    QTRY_COMPARE_WITH_TIMEOUT(w->WebBrowser1->title(), QStringLiteral("Links"), 30000);
    // The title can arrive before the page is drawn. Black has a grey value of 0 and a blank white
    // view 255, so a value below 80 means the link is on screen and can be clicked.
    QTRY_VERIFY_WITH_TIMEOUT(
        qGray(w->grab(QRect(100, 100, 1, 1)).toImage().pixel(0, 0)) < 80, 15000);

    // The web view passes input on to an inner widget, its focus proxy; a click sent to the view
    // itself would not reach the page.
    QWidget *surface = w->WebBrowser1->focusProxy();
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(100, 100));
    QTRY_COMPARE_WITH_TIMEOUT(opened, QList<QUrl> { QUrl("http://example.org/more") }, 15000);
    // The stored page stays where it was.
    QCOMPARE(w->WebBrowser1->url(), QUrl::fromLocalFile(page));
    // The handler refers to the local list, so it has to be removed before that list goes out of
    // scope.
    PreviewPage::setOpenExternallyHandler({});
}

// Widgets, the clipboard and the web view need a full application object, unlike the runs tested
// without windows.
QTEST_MAIN(tst_submitlog)
#include "tst_submitlog.moc"
