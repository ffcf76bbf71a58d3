// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window and the history: every run recorded, and a run again over the
// directories that failed.
#include "PastResultCase.h"
#include "WizardFixture.h"
#include "history/HistoryStore.h"
#include "support/LoopbackServer.h"
#include "ui/DirectoryListModel.h"
#include "ui/PastResults.h"
#include "ui/PastSubmissionsModel.h"
#include "ui/ReplyPageView.h"

#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// The two-argument arg() fills both markers in one pass, so a "%2" inside the name would stay as
// it is. Nothing is escaped: a name or location holding "&" or "<" would give broken XML.
QByteArray scriptBytes(const QString &name, const QString &location)
{
    return QStringLiteral("<script>\r\n<name>%1</name>\r\n<location>%2</location>\r\n</script>\r\n")
        .arg(name, location)
        .toLatin1();
}

// XML-RPC answer whose flerror member is boolean 0. The tests pair it with a 200 header to get a
// directory that counts as accepted.
const QByteArray kAccepted
    = "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
      "<member><name>flerror</name><value><boolean>0</boolean></value></member>"
      "</struct></value></param></params></methodResponse>";

// Reads the file through a store of its own, opened afresh on each call, so it can be polled while
// the window is still writing. A store that doesn't open gives an empty list, which a polling
// caller sees as "not yet".
QList<RecordedRun> recordedRuns(const SeamRecorder &seams)
{
    HistoryStore store(seams.path() + QStringLiteral("/history.sqlite"));
    return store.open() ? store.runs() : QList<RecordedRun>();
}

// The name is cut from the script's file name: everything after the second underscore, up to the
// first dot. "automatic_b_busy.xml" gives "busy.xml" and then "busy"; "manual_a_=cmd.xml" gives
// "=cmd". With fewer than two underscores the name is empty.
RecordedResult result(const QString &script, RecordedResult::Outcome outcome, int status = 200,
    const QString &reason = {})
{
    RecordedResult r;
    r.name = script.section(QLatin1Char('_'), 2).section(QLatin1Char('.'), 0, 0);
    r.scriptFile = script;
    r.protocol = QStringLiteral("ping");
    r.outcome = outcome;
    r.httpStatus = status;
    r.reason = reason;
    return r;
}

// Writes runs into the program folder's history as an earlier session would have.
void recordRuns(const SeamRecorder &seams, QList<RecordedRun> runs)
{
    // The path must be the same as in recordedRuns(). The callers do this before they show the
    // wizard, so that the runs are already there when the window looks for them.
    HistoryStore store(seams.path() + QStringLiteral("/history.sqlite"));
    // QVERIFY returns from this helper only. The failure is reported, but the calling test carries
    // on with its next line.
    QVERIFY(store.open());
    // The list was taken by value, so the loop works on its own copy and the caller's runs are
    // untouched. They are stored in list order, which the callers keep oldest first.
    for (RecordedRun &run : runs)
        QVERIFY(store.record(run));
}

// The order of the results matters: the table and CSV checks expect a run's rows in the order
// given here.
RecordedRun run(const QDateTime &at, const QList<RecordedResult> &results,
    const QString &feed = QStringLiteral("https://notes.example/feed.xml"))
{
    RecordedRun r;
    r.startedAt = at;
    r.task = QStringLiteral("automatic");
    r.feedAddress = feed;
    r.source = QStringLiteral("window");
    r.results = results;
    return r;
}

} // namespace

// Each private slot is a test with a SeamRecorder of its own, so no history or script carries over
// from one to the next. pastResult_sentences_data() is no test itself: Qt Test calls it for the
// rows of pastResult_sentences().
class tst_WindowHistory : public QObject
{
    Q_OBJECT

private slots:
    void run_someFailed_submitAgainSendsOnlyThoseAndBothRunsRecorded()
    {
        // The recorder and the servers are declared before the wizard, so they are destroyed after
        // it and the window never outlives what it talks to.
        SeamRecorder seams;
        LoopbackServer accepting, busy;
        accepting.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kAccepted });
        busy.setReply({ "HTTP/1.0 503 Service Unavailable\r\n\r\n", "<p>busy</p>" });
        // The letter in the file name fixes the order: "a" comes before "b", and the checks on the
        // recorded results below rely on that.
        seams.writeScript(QStringLiteral("automatic_a_ok.xml"),
            scriptBytes(QStringLiteral("Ok"), accepting.url(QStringLiteral("/rpc"))));
        seams.writeScript(QStringLiteral("automatic_b_busy.xml"),
            scriptBytes(QStringLiteral("Busy"), busy.url(QStringLiteral("/rpc"))));

        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::AutomaticDirectories);
        next(*w);
        next(*w);
        const QString oneOfTwo
            = QStringLiteral("Process completed: 1 of 2 directories took your feed");
        // The run goes on in the event loop, so its closing notice is waited for, not expected at
        // once.
        QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(oneOfTwo), 30000);
        auto *again = control<QPushButton>(*w, QStringLiteral("submitAgainButton"));
        QVERIFY(again->isVisible());
        saveShot(*w, QStringLiteral("page40-submit-again"));
        // The "&" marks the keyboard mnemonic and is part of what text() returns.
        QCOMPARE(again->text(), QStringLiteral("Submit &again to the directories that failed"));

        // With the first run's notices gone, only the second run can satisfy the wait below.
        seams.notices.clear();
        again->click();
        // The total is now 1, the failed directory alone, and the wording turns to the singular
        // "directory".
        const QString noneOfOne
            = QStringLiteral("Process completed: 0 of 1 directory took your feed");
        QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(noneOfOne), 30000);
        // The counts cover both runs: the accepting server still has its single request, while the
        // busy one was asked twice. A rerun over the whole list would have made the first count 2.
        QCOMPARE(accepting.requests().size(), 1);
        QCOMPARE(busy.requests().size(), 2);
        QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);

        // Both runs are in the history, newest first, with what each directory came to.
        QList<RecordedRun> runs;
        // Each poll reads the history again, and the assignment leaves the last list read in runs
        // for the checks that follow.
        QTRY_VERIFY_WITH_TIMEOUT((runs = recordedRuns(seams)).size() == 2, 10000);
        QCOMPARE(runs.at(0).results.size(), 1);
        const RecordedResult &retried = runs.at(0).results.at(0);
        QCOMPARE(retried.scriptFile, QStringLiteral("automatic_b_busy.xml"));
        QCOMPARE(retried.outcome, RecordedResult::Outcome::Failed);
        QCOMPARE(retried.reason, QStringLiteral("http-status"));
        QCOMPARE(retried.httpStatus, 503);
        QCOMPARE(runs.at(0).source, QStringLiteral("window"));
        QCOMPARE(runs.at(0).task, QStringLiteral("automatic"));
        QCOMPARE(runs.at(1).results.size(), 2);
        QCOMPARE(runs.at(1).results.at(0).outcome, RecordedResult::Outcome::Accepted);
        // This is the name written in the script, "Ok", not the "ok" of its file name.
        QCOMPARE(runs.at(1).results.at(0).name, QStringLiteral("Ok"));
    }

    void run_allTook_noSubmitAgain()
    {
        SeamRecorder seams;
        LoopbackServer accepting;
        accepting.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kAccepted });
        seams.writeScript(QStringLiteral("automatic_a_ok.xml"),
            scriptBytes(QStringLiteral("Ok"), accepting.url(QStringLiteral("/rpc"))));
        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::AutomaticDirectories);
        next(*w);
        next(*w);
        QTRY_VERIFY_WITH_TIMEOUT(
            seams.notices.contains(QStringLiteral("Process completed successfully")), 30000);
        // A child of a hidden parent is not visible either. Checking the button row first shows
        // that the next line fails to find the button visible for its own sake.
        QVERIFY(control(*w, QStringLiteral("logButtons"))->isVisible());
        QVERIFY(!control<QPushButton>(*w, QStringLiteral("submitAgainButton"))->isVisible());
    }

    void pastResult_sentences_data()
    {
        using O = RecordedResult::Outcome;
        // The outcome travels as an int and is compared as one in the test. The values in each row
        // must follow the order of the columns declared here.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<int>("inARow");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("unticked");
        QTest::newRow("accepted today") << int(O::Accepted) << 0 << 0 << ""
                                        << "Accepted today" << false;
        QTest::newRow("covered yesterday") << int(O::Covered) << 1 << 0 << ""
                                           << "Accepted yesterday" << false;
        QTest::newRow("accepted days ago") << int(O::Accepted) << 3 << 0 << ""
                                           << "Accepted 3 days ago" << false;
        QTest::newRow("failed once") << int(O::Failed) << 2 << 1 << "refused"
                                     << "Failed 2 days ago: Unable to connect" << false;
        // A failure with a count of 0 still reads as a failure, but as a single one, without "the
        // last N runs".
        QTest::newRow("failed offline, counted for none")
            << int(O::Failed) << 0 << 0 << "name-not-found"
            << "Failed today: Unable to connect" << false;
        QTest::newRow("failed twice")
            << int(O::Failed) << 1 << 2 << "http-status"
            << "Failed the last 2 runs since 2 December: Unable to submit" << false;
        // Four failures in a row untick the directory, while the two of the row above do not. The
        // list test below covers three.
        QTest::newRow("failed four")
            << int(O::Failed) << 1 << 4 << "connect-timeout"
            << "Failed the last 4 runs since 2 December: Unable to connect. Not ticked: tick it to "
               "try it again."
            << true;
    }

    void pastResult_sentences()
    {
        QFETCH(int, outcome);
        QFETCH(int, daysAgo);
        QFETCH(int, inARow);
        QFETCH(QString, reason);
        QFETCH(QString, toolTip);
        QFETCH(bool, unticked);
        const PastResult shown
            = pastResultOnSeventeenthOfDecember(outcome, daysAgo, inARow, reason);
        QCOMPARE(shown.toolTip, toolTip);
        QCOMPARE(shown.leaveUnticked, unticked);
        // Depends on the outcome alone, so it also holds for the offline row, whose count is 0.
        QCOMPARE(shown.failed, outcome == int(RecordedResult::Outcome::Failed));
    }

    void lists_lastResultsShownAndFailingDirectoryUnticked()
    {
        SeamRecorder seams;
        for (const char *name : { "automatic_a_good.xml", "automatic_b_gone.xml",
                 "automatic_c_flaky.xml", "automatic_d_new.xml" })
            seams.writeScript(QString::fromLatin1(name),
                scriptBytes(QStringLiteral("Dir"), QStringLiteral("http://127.0.0.1:1/")));
        using O = RecordedResult::Outcome;
        // Local time, unlike the UTC used for the CSV test: the tooltip checked below names the
        // day as 2 December.
        const QDateTime day(QDate(2026, 12, 2), QTime(9, 0));
        // Builds a run in which "good" accepts and "gone" fails, n days after the first. Only the
        // outcome of "flaky" varies; when it fails, it gets status 0 and a reason, as no HTTP
        // answer came.
        const auto answered = [&](int n, O flaky) {
            return run(day.addDays(n),
                { result("automatic_a_good.xml", O::Accepted),
                    result("automatic_b_gone.xml", O::Failed, 0, "refused"),
                    result("automatic_c_flaky.xml", flaky, flaky == O::Failed ? 0 : 200,
                        flaky == O::Failed ? "refused" : "") });
        };
        // Offline: nobody answered, so it says nothing of "gone".
        const RecordedRun offline = run(day.addDays(3),
            { result("automatic_a_good.xml", O::Failed, 0, "name-not-found"),
                result("automatic_b_gone.xml", O::Failed, 0, "name-not-found") });
        // "gone" fails on days 0, 1, 3 and 4, but day 3 is the offline run, so its count is 3.
        // "flaky" fails twice and then accepts on day 4, which ends its streak.
        recordRuns(seams,
            { answered(0, O::Failed), answered(1, O::Failed), offline, answered(4, O::Accepted) });

        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::AutomaticDirectories);
        auto *list = control<QListView>(*w, QStringLiteral("automaticDirectoryList"));
        const QAbstractItemModel *model = list->model();
        // The past results may reach the list after the page is shown, so the label is polled
        // before anything else is checked.
        QTRY_VERIFY_WITH_TIMEOUT(model->index(1, 0).data().toString().contains("failed"), 10000);
        // "gone" failed three answered runs in a row: listed unticked, saying why.
        QCOMPARE(
            model->index(1, 0).data().toString(), QStringLiteral("Dir (failed its last 3 runs)"));
        // The recorded name is "gone" but the row reads "Dir", the script's own name, so the two
        // are matched by something other than the name.
        QCOMPARE(model->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(model->index(1, 0)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .startsWith(QStringLiteral(
                        "Failed the last 3 runs since 2 December: Unable to connect")));
        // "good" answered last; "flaky" took the last answered run; "new" was never sent.
        QVERIFY(model->index(0, 0).data(Qt::ToolTipRole).toString().startsWith("Accepted"));
        QCOMPARE(model->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(model->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // An invalid QVariant means no tooltip at all, which differs from an empty string.
        QCOMPARE(model->index(3, 0).data(Qt::ToolTipRole), QVariant());
        QCOMPARE(model->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        saveShot(*w, QStringLiteral("page11-past-results"));
    }

    void pastSubmissions_tableFilterCsvAndAnOldReplyPage()
    {
        SeamRecorder seams;
        using O = RecordedResult::Outcome;
        // UTC, because the CSV below is compared byte by byte and must not change with the
        // machine's time zone.
        const QDateTime day(QDate(2026, 12, 2), QTime(9, 0), Qt::UTC);
        RecordedResult first = result("manual_b_busy.xml", O::Failed, 503, "http-status");
        first.replyPage = "<p>First answer</p>";
        // Same script, outcome and status as the first; only the reply page tells them apart,
        // which the last check of this test depends on.
        RecordedResult second = first;
        second.replyPage = "<p>Second answer</p>";
        RecordedRun older = run(day, { result("manual_a_=cmd.xml", O::Accepted), first });
        older.task = QStringLiteral("manual");
        RecordedRun newer
            = run(day.addDays(1), { second }, QStringLiteral("https://other.example/rss"));
        newer.task = QStringLiteral("manual");
        recordRuns(seams, { older, newer });

        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::PastSubmissions);
        auto *table = control<QTableView>(*w, QStringLiteral("historyTable"));
        // One row for each result, not for each run: two from the older run and one from the
        // newer.
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 3, 10000);
        QCOMPARE(table->model()->index(0, PastSubmissionsModel::Feed).data().toString(),
            QStringLiteral("https://other.example/rss"));
        // Row 0 belongs to the newest run, so row 1 is the first result of the older one.
        QCOMPARE(table->model()->index(1, PastSubmissionsModel::Directory).data().toString(),
            QStringLiteral("=cmd"));
        saveShot(*w, QStringLiteral("page90"));

        auto *feeds = control<QComboBox>(*w, QStringLiteral("historyFeedBox"));
        // The two feeds account for two entries; one more stands beside them.
        QCOMPARE(feeds->count(), 3);
        feeds->setCurrentIndex(feeds->findData(QStringLiteral("https://notes.example/feed.xml")));
        QCOMPARE(table->model()->rowCount(), 2);

        QTemporaryDir out;
        // Must be set before the click, which asks for the file name.
        seams.saveFileAnswer = out.filePath(QStringLiteral("history.csv"));
        clickButton(*w, QStringLiteral("saveHistoryButton"));
        QFile csv(seams.saveFileAnswer);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // Only the two rows left by the feed filter are written. "=cmd" gets a leading apostrophe
        // so that a spreadsheet doesn't run it as a formula; "manual_a_=cmd.xml" doesn't begin
        // with "=" and stays plain. An accepted result leaves its reason empty, hence the two
        // commas.
        QCOMPARE(csv.readAll(),
            QByteArray("Started (UTC),Task,Feed,Directory,Script,Protocol,Outcome,Reason,HTTP "
                       "status,Seconds\r\n"
                       "2026-12-02T09:00:00Z,manual,https://notes.example/feed.xml,'=cmd,"
                       "manual_a_=cmd.xml,ping,accepted,,200,0.000\r\n"
                       "2026-12-02T09:00:00Z,manual,https://notes.example/feed.xml,busy,"
                       "manual_b_busy.xml,ping,failed,http-status,503,0.000\r\n"));

        // The older run's row opens the page it kept, not the newer one.
        const QModelIndex busy = table->model()->index(1, PastSubmissionsModel::Directory);
        // visualRect() is in viewport coordinates, so the clicks go to the viewport and not to the
        // table.
        const QPoint at = table->visualRect(busy).center();
        // The plain click comes first because an item view takes a double click only on the index
        // that was pressed before it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        ReplyPageView *view = nullptr;
        // The view may not exist yet, so each poll looks it up again, and the && keeps a null
        // pointer from being used.
        QTRY_VERIFY_WITH_TIMEOUT(
            (view = w->findChild<ReplyPageView *>(QStringLiteral("replyPageView")))
                && view->isVisible(),
            10000);
        QVERIFY(view->toPlainText().contains(QStringLiteral("First answer")));
    }

    void history_cannotBeWritten_toldOnceAndRunCompletes()
    {
        SeamRecorder seams;
        // A folder where the file should be: no history can be kept there.
        QVERIFY(QDir(seams.path()).mkpath(QStringLiteral("history.sqlite")));
        LoopbackServer accepting;
        accepting.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kAccepted });
        seams.writeScript(QStringLiteral("automatic_a_ok.xml"),
            scriptBytes(QStringLiteral("Ok"), accepting.url(QStringLiteral("/rpc"))));
        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::AutomaticDirectories);
        next(*w);
        next(*w);
        // Exactly two notices: the run's result and one about the history. A second warning would
        // make it three.
        QTRY_COMPARE_WITH_TIMEOUT(seams.notices.size(), 2, 30000);
        QVERIFY(seams.notices.contains(QStringLiteral("Process completed successfully")));
        // The two may come in either order. If the first starts with "Process", the other one, at
        // index 1, is about the history; otherwise it is the first.
        const QString told = seams.notices.at(seams.notices.at(0).startsWith("Process") ? 1 : 0);
        // The text between this opening and the ending checked below is left open; on failure the
        // whole notice is printed.
        QVERIFY2(told.startsWith(QStringLiteral("The history in ")), qPrintable(told));
        QVERIFY(told.endsWith(QStringLiteral(
            ".\n\nYour submissions go on, but they are not recorded in the history.")));
    }
};

// The class with Q_OBJECT lives in this .cpp, so the moc output has to be included here for it to
// link.
QTEST_MAIN(tst_WindowHistory)
#include "tst_windowhistory.moc"
