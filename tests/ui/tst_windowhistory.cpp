// The window and the history: every run recorded, and a run again over the
// directories that failed.
#include "WizardFixture.h"
#include "history/HistoryStore.h"
#include "support/LoopbackServer.h"

#include <QPushButton>
#include <QtTest>

namespace {

QByteArray scriptBytes(const QString &name, const QString &location)
{
    return QStringLiteral("<script>\r\n<name>%1</name>\r\n<location>%2</location>\r\n</script>\r\n")
        .arg(name, location)
        .toLatin1();
}

const QByteArray kAccepted
    = "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
      "<member><name>flerror</name><value><boolean>0</boolean></value></member>"
      "</struct></value></param></params></methodResponse>";

QList<RecordedRun> recordedRuns(const SeamRecorder &seams)
{
    HistoryStore store(seams.path() + QStringLiteral("/history.sqlite"));
    return store.open() ? store.runs() : QList<RecordedRun>();
}

} // namespace

class tst_WindowHistory : public QObject
{
    Q_OBJECT

private slots:
    void run_someFailed_submitAgainSendsOnlyThoseAndBothRunsRecorded()
    {
        SeamRecorder seams;
        LoopbackServer accepting, busy;
        accepting.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kAccepted });
        busy.setReply({ "HTTP/1.0 503 Service Unavailable\r\n\r\n", "<p>busy</p>" });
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
        QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(oneOfTwo), 30000);
        auto *again = control<QPushButton>(*w, QStringLiteral("submitAgainButton"));
        QVERIFY(again->isVisible());
        saveShot(*w, QStringLiteral("page40-submit-again"));
        QCOMPARE(again->text(), QStringLiteral("Submit &again to the directories that failed"));

        seams.notices.clear();
        again->click();
        const QString noneOfOne
            = QStringLiteral("Process completed: 0 of 1 directory took your feed");
        QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(noneOfOne), 30000);
        QCOMPARE(accepting.requests().size(), 1);
        QCOMPARE(busy.requests().size(), 2);
        QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);

        // Both runs are in the history, newest first, with what each directory came to.
        QList<RecordedRun> runs;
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
        QVERIFY(control(*w, QStringLiteral("logButtons"))->isVisible());
        QVERIFY(!control<QPushButton>(*w, QStringLiteral("submitAgainButton"))->isVisible());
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
        QTRY_COMPARE_WITH_TIMEOUT(seams.notices.size(), 2, 30000);
        QVERIFY(seams.notices.contains(QStringLiteral("Process completed successfully")));
        const QString told = seams.notices.at(seams.notices.at(0).startsWith("Process") ? 1 : 0);
        QVERIFY2(told.startsWith(QStringLiteral("The history in ")), qPrintable(told));
        QVERIFY(told.endsWith(QStringLiteral(
            ".\n\nYour submissions go on, but they are not recorded in the history.")));
    }
};

QTEST_MAIN(tst_WindowHistory)
#include "tst_windowhistory.moc"
