// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "submit/ReplyJudge.h"

#include <QtTest>

// Checks how a directory's reply, reduced to a status number and a body, becomes a verdict, and
// how that verdict is worded for the user. The three judges for automatic, hub and manual
// submissions are driven by tables: Qt Test runs the slot ending in _data first, then calls its
// namesake once for each row. The expected values pin the order in which status, completeness and
// content are consulted, so a row often combines two conflicting signals to show which one wins.
// The last slot calls the wording helpers directly, without a table.
Q_DECLARE_METATYPE(ManualOutcome)

class tst_ReplyJudge : public QObject
{
    Q_OBJECT
private slots:
    void judgeAutomaticReply_data()
    {
        // Values streamed into a row must follow the order and types of these columns, and the
        // QFETCH names in the test slot must match them. A plain literal is stored as a QString,
        // so it fits the text columns.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("writeRow");
        QTest::addColumn<QString>("text");

        // Supplies both the opening and the closing methodResponse tag, so bodies built on it are
        // complete unless a row cuts them afterwards.
        const auto response = [](const QString &inner) {
            return QStringLiteral("<?xml version=\"1.0\"?><methodResponse>") + inner
                + QStringLiteral("</methodResponse>");
        };
        const auto flagged = [&](const QString &flag, const QString &message) {
            return response(QStringLiteral("<params><param><value><struct><member><name>flerror"
                                           "</name><value><boolean>")
                + flag
                + QStringLiteral("</boolean></value></member><member><name>message</name>"
                                 "<value><string>")
                + message
                + QStringLiteral("</string></value></member></struct></value></param>"
                                 "</params>"));
        };
        const auto fault = [&](const QString &message) {
            return response(QStringLiteral("<fault><value><struct><member><name>faultString"
                                           "</name><value><string>")
                + message + QStringLiteral("</string></value></member></struct></value></fault>"));
        };
        // These two sentences are the judge's own wording for a bad status or an unusable body.
        // Text taken from the directory's answer, such as "Ping failed", is expected bare, without
        // the "Submitting feed to" prefix.
        const QString invalid = QStringLiteral("Submitting feed to Dir: Invalid Directory");
        const QString unable = QStringLiteral("Submitting feed to Dir: Unable to submit");

        QTest::newRow("flag set with text")
            << 200 << flagged("1", "Ping failed") << true << "Ping failed";
        QTest::newRow("flag set without text")
            << 200 << flagged("1", "") << true << "No response given";
        QTest::newRow("flag clear") << 200 << flagged("0", "Thanks") << false << "";
        QTest::newRow("response without flag") << 200 << response("<params/>") << false << "";
        // The flag is compared without trimming: " 1" with its leading space does not count as
        // set, so no row is written and the message "x" is ignored.
        QTest::newRow("flag not exactly 1") << 200 << flagged(" 1", "x") << false << "";
        QTest::newRow("fault") << 200 << fault("Unknown method") << true << "Unknown method";
        QTest::newRow("fault without text") << 200 << fault("") << true << "No response given";
        QTest::newRow("other 2xx") << 202 << flagged("0", "ok") << false << "";
        QTest::newRow("not found") << 404 << QString() << true << invalid;
        // The 4xx status is decided before the body is read. Were the flag looked at first, the
        // text would be "x".
        QTest::newRow("client error beats flag") << 400 << flagged("1", "x") << true << invalid;
        QTest::newRow("server error") << 500 << QString() << true << unable;
        QTest::newRow("server error fault") << 503 << fault("x") << true << unable;
        QTest::newRow("redirect") << 302 << QString() << true << unable;
        // The body alone would pass as a success, but 100 lies outside 200 to 299, so the content
        // is not consulted.
        QTest::newRow("informational only") << 100 << flagged("0", "ok") << true << unable;
        // Status 0 stands for a reply with no usable status line. Even a complete body with a set
        // flag must not supply the text then.
        QTest::newRow("nothing received or no status line")
            << 0 << flagged("1", "Bad") << true << unable;
        QTest::newRow("parking page")
            << 200 << "<html><body>This domain is for sale</body></html>" << true << invalid;
        QTest::newRow("empty 200") << 200 << QString() << true << invalid;
        // An opening methodResponse tag is not enough. Without its end the answer could have gone
        // on to report a failure, so it must not pass as a response without a flag.
        QTest::newRow("answer cut off after params")
            << 200 << "<?xml version=\"1.0\"?><methodResponse><params>" << true << invalid;
        // The first 112 characters end just after the flag's digit: 37 for the XML declaration and
        // methodResponse tag, 74 more up to and including the boolean tag, then the "0". A clear
        // flag is thus readable, yet the unfinished answer still fails. Changing the markup in the
        // helpers moves this cut.
        QTest::newRow("answer cut off inside the flag")
            << 200 << flagged("0", "Thanks").left(112) << true << invalid;
        // Dropping five characters leaves the body ending in "</methodResp". The fault text is
        // whole, but completeness is checked first, so "Unknown method" is not reported.
        QTest::newRow("fault cut off")
            << 200 << fault("Unknown method").chopped(5) << true << invalid;
    }
    void judgeAutomaticReply()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(bool, writeRow);
        QFETCH(QString, text);
        // The leading :: is required: inside the class the plain name finds this slot, which takes
        // no arguments, and hides the free function under test.
        const AutomaticVerdict verdict = ::judgeAutomaticReply(status, body, QStringLiteral("Dir"));
        // A failing QCOMPARE leaves the slot at once, so the text is compared only when the
        // decision to write a row was right.
        QCOMPARE(verdict.writeRow, writeRow);
        QCOMPARE(verdict.text.english(), text);
    }

    void judgeHubReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("writeRow");
        QTest::addColumn<QString>("text");
        const QString invalid = QStringLiteral("Submitting feed to Dir: Invalid Directory");
        const QString unable = QStringLiteral("Submitting feed to Dir: Unable to submit");
        QTest::newRow("200") << 200 << false << "";
        QTest::newRow("202 accepted for later") << 202 << false << "";
        QTest::newRow("204 no content") << 204 << false << "";
        // 299 and 400, like 499 and 500 below, sit at the edges of the status classes and catch a
        // comparison that is off by one.
        QTest::newRow("299") << 299 << false << "";
        QTest::newRow("400") << 400 << true << invalid;
        QTest::newRow("404") << 404 << true << invalid;
        QTest::newRow("499") << 499 << true << invalid;
        QTest::newRow("500") << 500 << true << unable;
        QTest::newRow("503") << 503 << true << unable;
        QTest::newRow("redirect") << 302 << true << unable;
        QTest::newRow("informational only") << 100 << true << unable;
        QTest::newRow("nothing received or no status line") << 0 << true << unable;
        // "Unable to submit" is the fallback for whatever is neither 2xx nor 4xx, not a result
        // reserved for 500 to 599.
        QTest::newRow("beyond 5xx") << 600 << true << unable;
    }
    // A hub's body says nothing: only the status counts.
    void judgeHubReply()
    {
        QFETCH(int, status);
        QFETCH(bool, writeRow);
        QFETCH(QString, text);
        const AutomaticVerdict verdict = ::judgeHubReply(status, QStringLiteral("Dir"));
        QCOMPARE(verdict.writeRow, writeRow);
        QCOMPARE(verdict.text.english(), text);
    }

    void judgeManualReply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("fail");
        QTest::addColumn<QString>("success");
        // An enum column needs ManualOutcome registered as a metatype, because row values are
        // stored and fetched by type.
        QTest::addColumn<ManualOutcome>("outcome");

        QTest::newRow("404") << 404 << "Thank you"
                             << ""
                             << "" << ManualOutcome::InvalidDirectory;
        // The client error wins over the word "already", which is therefore no shortcut to
        // AlreadyListed.
        QTest::newRow("499 already") << 499 << "already"
                                     << ""
                                     << "" << ManualOutcome::InvalidDirectory;
        QTest::newRow("thank you") << 200 << "Thank you"
                                   << ""
                                   << "" << ManualOutcome::Accepted;
        QTest::newRow("already listed") << 200 << "Sorry, this feed is already listed (error 12)"
                                        << ""
                                        << "" << ManualOutcome::AlreadyListed;
        // Failure words are matched by case: "Error" does not count where "error" in the row above
        // does. With no failure word found, "already" is not considered and the page passes as
        // accepted.
        QTest::newRow("capital Error not a failure word")
            << 200 << "Sorry, this feed is already listed (Error 12)"
            << ""
            << "" << ManualOutcome::Accepted;
        QTest::newRow("ALREADY LISTED alone") << 200 << "ALREADY LISTED"
                                              << ""
                                              << "" << ManualOutcome::Accepted;
        // "invalid" opens the failure branch, and there "already" is matched whatever its case.
        // The same capitals without a failure word are accepted in the row above.
        QTest::newRow("ALREADY with failure word") << 200 << "invalid: ALREADY LISTED"
                                                   << ""
                                                   << "" << ManualOutcome::AlreadyListed;
        // Both script texts occur in this body. The success text cancels a match of the fail text,
        // but not a built-in failure word, as "was added with error" shows below.
        QTest::newRow("success overrides fail text")
            << 200 << "your feed was added, it was not added twice"
            << "not added"
            << "was added" << ManualOutcome::Accepted;
        QTest::newRow("fail text only") << 200 << "not added"
                                        << "not added"
                                        << "was added" << ManualOutcome::Rejected;
        QTest::newRow("success does not override failure words")
            << 200 << "was added with error"
            << ""
            << "was added" << ManualOutcome::Rejected;
        // The script's fail text is a pattern, not a literal: the two # signs match the digits of
        // 17. It may match anywhere in the page, since " returned" follows.
        QTest::newRow("fail text as wildcard pattern") << 200 << "code 17 returned"
                                                       << "code ##"
                                                       << "" << ManualOutcome::Rejected;
        QTest::newRow("failure word") << 200 << "submission failed"
                                      << ""
                                      << "" << ManualOutcome::Rejected;

        QTest::newRow("server error with thanks") << 500 << "Thank you"
                                                  << ""
                                                  << "" << ManualOutcome::Rejected;
        // A 5xx status is settled before the words, so "already listed" yields Rejected here and
        // not AlreadyListed.
        QTest::newRow("server error already") << 503 << "already listed"
                                              << ""
                                              << "" << ManualOutcome::Rejected;
        // Unlike the automatic and hub judges, which fail a 302, the manual judge goes on to the
        // words, and "moved" is no failure word.
        QTest::newRow("redirect judged by words") << 302 << "moved"
                                                  << ""
                                                  << "" << ManualOutcome::Accepted;
        QTest::newRow("nothing received") << 0 << ""
                                          << ""
                                          << "" << ManualOutcome::NoReply;
        // NoReply depends on the status being 0, not on the body being empty: friendly text
        // without a status line is still no reply.
        QTest::newRow("no status line, thanks") << 0 << "Thank you"
                                                << ""
                                                << "" << ManualOutcome::NoReply;
        QTest::newRow("empty page") << 200 << ""
                                    << ""
                                    << "" << ManualOutcome::Accepted;
    }
    void judgeManualReply()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, fail);
        QFETCH(QString, success);
        QFETCH(ManualOutcome, outcome);
        QCOMPARE(::judgeManualReply(status, body, fail, success), outcome);
    }

    void manualOutcomeText_starsKeptOnlyWhenAlreadyListed()
    {
        // QString treats null and empty as equal, so this comparison accepts either form of "no
        // text".
        QCOMPARE(::manualOutcomeText(ManualOutcome::Accepted, "Dir*").english(), QString());
        QCOMPARE(::manualOutcomeText(ManualOutcome::InvalidDirectory, "Dir*").english(),
            QStringLiteral("Submitting feed to Dir: Invalid Directory"));
        QCOMPARE(::manualOutcomeText(ManualOutcome::Rejected, "Dir*").english(),
            QStringLiteral("Submitting feed to Dir: Unable to submit"));
        // Here the star in the directory name must survive, while the other outcomes that name the
        // directory drop it. Stripping the name before the outcome is known would break this case.
        QCOMPARE(::manualOutcomeText(ManualOutcome::AlreadyListed, "Dir*").english(),
            QStringLiteral("Submitting feed to Dir*: Feed already listed"));
        QCOMPARE(::manualOutcomeText(ManualOutcome::NoReply, "Dir*").english(),
            QStringLiteral("Submitting feed to Dir: Unable to submit"));
        QCOMPARE(::manualOutcomeText(ManualOutcome::Rejected, "").english(),
            QStringLiteral("Submitting feed to : Unable to submit"));
        // Stars are removed at the start, in the middle and at the end, including adjacent ones,
        // so trimming the ends alone would not do.
        QCOMPARE(stripStars("*a**b*"), QStringLiteral("ab"));
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_ReplyJudge)
#include "tst_replyjudge.moc"
