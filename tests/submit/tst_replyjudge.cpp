#include "submit/ReplyJudge.h"

#include <QtTest>

Q_DECLARE_METATYPE(ManualOutcome)

class tst_ReplyJudge : public QObject
{
    Q_OBJECT
private slots:
    void judgeAutomaticReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("received");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("fault");
        QTest::addColumn<bool>("writeRow");
        QTest::addColumn<QString>("text");

        QTest::newRow("flag set with text") << 200 << true << "1"
                                            << "Ping failed" << false << true << "Ping failed";
        QTest::newRow("flag set without text") << 200 << true << "1"
                                               << "" << false << true << "No response given";
        QTest::newRow("flag clear") << 200 << true << "0"
                                    << "Thanks" << false << false << "";
        QTest::newRow("no flag") << 200 << true << ""
                                 << "" << false << false << "";
        QTest::newRow("flag not exactly 1") << 200 << true << " 1"
                                            << "x" << false << false << "";
        QTest::newRow("fault") << 200 << true << ""
                               << "Unknown method" << true << true << "Unknown method";
        QTest::newRow("fault without text") << 200 << true << ""
                                            << "" << true << true << "No response given";
        QTest::newRow("not found")
            << 404 << true << ""
            << "" << false << true << "Submitting feed to Dir: Invalid Directory";
        QTest::newRow("client error beats flag")
            << 400 << true << "1"
            << "x" << false << true << "Submitting feed to Dir: Invalid Directory";
        QTest::newRow("server error")
            << 500 << true << ""
            << "" << false << true << "Submitting feed to Dir: Unable to submit";
        QTest::newRow("server error fault")
            << 503 << true << ""
            << "x" << true << true << "Submitting feed to Dir: Unable to submit";
        QTest::newRow("redirect") << 302 << true << ""
                                  << "" << false << true
                                  << "Submitting feed to Dir: Unable to submit";
        QTest::newRow("nothing received") << 0 << false << ""
                                          << "" << false << false << "";
        QTest::newRow("no status line with flag") << 0 << true << "1"
                                                  << "Bad" << false << true << "Bad";
        QTest::newRow("no status line plain") << 0 << true << ""
                                              << "" << false << false << "";
    }
    void judgeAutomaticReply()
    {
        QFETCH(int, status);
        QFETCH(bool, received);
        QFETCH(QString, flag);
        QFETCH(QString, message);
        QFETCH(bool, fault);
        QFETCH(bool, writeRow);
        QFETCH(QString, text);
        const AutomaticVerdict verdict
            = ::judgeAutomaticReply(status, received, flag, message, fault, QStringLiteral("Dir"));
        QCOMPARE(verdict.writeRow, writeRow);
        QCOMPARE(verdict.text, text);
    }

    void judgeManualReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("fail");
        QTest::addColumn<QString>("success");
        QTest::addColumn<ManualOutcome>("outcome");

        const QString ok = QStringLiteral("HTTP/1.0 200 OK\r\n\r\n");
        QTest::newRow("404") << 404 << ok + "Thank you"
                             << ""
                             << "" << ManualOutcome::InvalidDirectory;
        QTest::newRow("499 already") << 499 << ok + "already"
                                     << ""
                                     << "" << ManualOutcome::InvalidDirectory;
        QTest::newRow("thank you") << 200 << ok + "Thank you"
                                   << ""
                                   << "" << ManualOutcome::Accepted;
        QTest::newRow("already listed")
            << 200 << ok + "Sorry, this feed is already listed (error 12)"
            << ""
            << "" << ManualOutcome::AlreadyListed;
        QTest::newRow("capital Error not a failure word")
            << 200 << ok + "Sorry, this feed is already listed (Error 12)"
            << ""
            << "" << ManualOutcome::Accepted;
        QTest::newRow("ALREADY LISTED alone") << 200 << ok + "ALREADY LISTED"
                                              << ""
                                              << "" << ManualOutcome::Accepted;
        QTest::newRow("ALREADY with failure word") << 200 << ok + "invalid: ALREADY LISTED"
                                                   << ""
                                                   << "" << ManualOutcome::AlreadyListed;
        QTest::newRow("success overrides fail text")
            << 200 << ok + "your feed was added, it was not added twice"
            << "not added"
            << "was added" << ManualOutcome::Accepted;
        QTest::newRow("fail text only") << 200 << ok + "not added"
                                        << "not added"
                                        << "was added" << ManualOutcome::Rejected;
        QTest::newRow("success does not override failure words")
            << 200 << ok + "was added with error"
            << ""
            << "was added" << ManualOutcome::Rejected;
        QTest::newRow("fail text as wildcard pattern") << 200 << ok + "code 17 returned"
                                                       << "code ##"
                                                       << "" << ManualOutcome::Rejected;
        QTest::newRow("failure word") << 200 << ok + "submission failed"
                                      << ""
                                      << "" << ManualOutcome::Rejected;
        QTest::newRow("failure word in headers")
            << 200 << "HTTP/1.0 200 OK\r\nX-Note: no-error\r\n\r\nok"
            << ""
            << "" << ManualOutcome::Rejected;
        QTest::newRow("server error with thanks") << 500 << "HTTP/1.0 500 Internal\r\n\r\nThank you"
                                                  << ""
                                                  << "" << ManualOutcome::Rejected;
        QTest::newRow("server error already") << 503 << ok + "already listed"
                                              << ""
                                              << "" << ManualOutcome::Rejected;
        QTest::newRow("redirect judged by words") << 302 << "HTTP/1.0 302 Found\r\n\r\nmoved"
                                                  << ""
                                                  << "" << ManualOutcome::Accepted;
        QTest::newRow("empty reply") << 0 << ""
                                     << ""
                                     << "" << ManualOutcome::Accepted;
        QTest::newRow("empty reply with fail text") << 0 << ""
                                                    << "no"
                                                    << "" << ManualOutcome::Accepted;
    }
    void judgeManualReply()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, fail);
        QFETCH(QString, success);
        QFETCH(ManualOutcome, outcome);
        QCOMPARE(::judgeManualReply(status, reply, fail, success), outcome);
    }

    void manualOutcomeText_starsKeptOnlyWhenAlreadyListed()
    {
        QCOMPARE(::manualOutcomeText(ManualOutcome::Accepted, "Dir*"), QString());
        QCOMPARE(::manualOutcomeText(ManualOutcome::InvalidDirectory, "Dir*"),
            QStringLiteral("Submitting feed to Dir: Invalid Directory"));
        QCOMPARE(::manualOutcomeText(ManualOutcome::Rejected, "Dir*"),
            QStringLiteral("Submitting feed to Dir: Unable to submit"));
        QCOMPARE(::manualOutcomeText(ManualOutcome::AlreadyListed, "Dir*"),
            QStringLiteral("Submitting feed to Dir*: Feed already listed"));
        QCOMPARE(::manualOutcomeText(ManualOutcome::Rejected, ""),
            QStringLiteral("Submitting feed to : Unable to submit"));
        QCOMPARE(stripStars("*a**b*"), QStringLiteral("ab"));
    }
};

QTEST_GUILESS_MAIN(tst_ReplyJudge)
#include "tst_replyjudge.moc"
