// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SubmitFixture.h"
#include "http/HttpMessage.h"
#include "submit/ReplyCache.h"
#include "support/ExternalServer.h"
#include "support/LoopbackServer.h"
#include "support/PingDirectory.h"
#include "support/RefusingPort.h"
#include "text/SingleByteCodec.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The characters here are the ones each encoding has to treat. In a ping body "&", "<" and ">"
// become entities while the quotes stay as typed; in an address all of them, and the blanks,
// become %XX.
const QString kName = QStringLiteral("Ann & <Bo> \"x\"");
const QString kFeed = QStringLiteral("http://example.com/feed.xml");
// Start of the log row that leads to a stored reply page. The tests append the full path of the
// page, and expect this row between the progress row and the failure row of a rejected entry.
const QString kLink = QStringLiteral("link: Double click here for more information -> ");

// A ping answer whose flerror flag is 0, which the run judges as accepted. One test turns the flag
// to 1 and leaves out any message, to get a failure that the directory does not explain.
const QByteArray kPingAccepted = "<?xml version=\"1.0\"?><methodResponse><params><param><value>"
                                 "<struct><member><name>flerror</name><value><boolean>0</boolean>"
                                 "</value></member></struct></value></param></params>"
                                 "</methodResponse>";

// Cuts at the first CRLF, so the result carries neither the line break nor any header and can be
// compared whole with text like "POST /one HTTP/1.0".
QByteArray requestLine(const QByteArray &request)
{
    return request.left(request.indexOf("\r\n"));
}

// Keeps the order in which the server recorded the requests, so one comparison checks their
// number, their order and their addresses. Requests to two servers cannot be ordered against each
// other this way.
QStringList requestLines(const LoopbackServer &server)
{
    QStringList lines;
    for (const QByteArray &request : server.requests())
        lines << QString::fromLatin1(requestLine(request));
    return lines;
}

// A group script with subs News, Tech and Sport, and one sub no entry names.
QByteArray groupScript(const QString &location)
{
    // The group's own location is a prefix to which the locations of the ticked subs are appended.
    // With "/rpc?to=" and News and Tech ticked, the one request goes to "/rpc?to=newstech"; Arts
    // has no entry in the tests that use this script, so "arts" must not appear.
    return scriptBytes(QStringLiteral("Group"), location,
        QStringLiteral("<sub><name>News</name><location>news</location></sub>\r\n"
                       "<sub><name>Tech</name><location>tech</location></sub>\r\n"
                       "<sub><name>Sport</name><location>sport</location></sub>\r\n"
                       "<sub><name>Arts</name><location>arts</location></sub>\r\n"));
}

} // namespace

// Runs whole submissions against servers on the local machine. A test writes directory scripts,
// adds entries that point at them, fills in the submission and starts the run; a recorder turns
// each signal into a line of text. The test then compares those lines, the outcomes per entry and
// the bytes the servers received. The order of the lines is part of what is checked, so a change
// in when the run emits a signal shows up here even if the requests stay the same.
class tst_submitrun : public QObject
{
    Q_OBJECT
private slots:
    void automaticRun_mixedDirectories_rowsInOrderAndNameReceivedAsTyped();
    void manualRun_formDirectories_fieldsArriveAndFailuresAreLinked();
    // Qt Test calls the function ending in _data first and then runs its namesake once for each
    // row added there. The two names must stay equal up to that suffix, or the test runs without
    // its rows.
    void groupScript_subEntriesAroundPlainOnes_oneCombinedRequestAndCoveredAnnounced_data();
    void groupScript_subEntriesAroundPlainOnes_oneCombinedRequestAndCoveredAnnounced();
    void restart_afterRunWithCoveredEntries_coveredEntriesSubmittedAgain();
    void missingScript_absentEmptyOrOutsideFile_failRowAndRunGoesOn();
    void run_nothingTicked_onlyFinishedFromEventLoop_data();
    void run_nothingTicked_onlyFinishedFromEventLoop();
    void silentDirectory_idleTimeout_unableToConnectAndRunGoesOn();
    void request_pingAndForms_exactBytesOnTheWire_data();
    void request_pingAndForms_exactBytesOnTheWire();
    void stop_midRun_noFurtherSignalsAndNextRunClean_data();
    void stop_midRun_noFurtherSignalsAndNextRunClean();
    void deleteRun_insideEachSignal_noCrashAndNothingAfter_data();
    void deleteRun_insideEachSignal_noCrashAndNothingAfter();
    void connections_slowAndFastDirectories_logAsOneAtATime_data();
    void connections_slowAndFastDirectories_logAsOneAtATime();
    void hubScript_replyStatus_judgedAndFormArrivesInsteadOfPing_data();
    void hubScript_replyStatus_judgedAndFormArrivesInsteadOfPing();
    void hubScript_groupWithPingsAround_oneFormForTickedSubsAndPingsUnchanged();
};

// Sends pings to nine entries, eight of them ticked, so that each kind of answer comes up in one
// run: accepted, rejected with a message, rejected without one, a fault, no connection, 404, 500
// and a page that is no ping answer. One failing directory must not keep the next from being
// asked.
void tst_submitrun::automaticRun_mixedDirectories_rowsInOrderAndNameReceivedAsTyped()
{
    RunHarness h;
    QTemporaryDir records;
    ExternalServer failing, accepting, faulting;
    QVERIFY(startPingDirectory(failing, records, QStringLiteral("fail")));
    QVERIFY(startPingDirectory(accepting, records, QStringLiteral("ok")));
    QVERIFY(startPingDirectory(faulting, records, QStringLiteral("fault")));
    LoopbackServer web;
    // The queue is handed out in the order the requests come in, so these four replies must stay
    // in the list order of the entries served by this server: Gone, Busy, Plain and Mute.
    web.queueReply(
        { "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n", "<h1>gone</h1>" });
    web.queueReply({ "HTTP/1.0 500 Internal Server Error\r\n\r\n", "<h1>oops</h1>" });
    // A page, not an XML-RPC answer: no directory is listening there.
    web.queueReply({ "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n", "<p>noted</p>" });
    // Failure flagged without a message.
    web.queueReply({ "HTTP/1.0 200 OK\r\n\r\n",
        QByteArray(kPingAccepted).replace("<boolean>0</boolean>", "<boolean>1</boolean>") });
    // Kept in a variable for the whole test, because the port has to go on refusing until the run
    // has reached the entry that uses it.
    const RefusingPort refusing;
    const quint16 refused = refusing.port();

    struct Dir
    {
        QString entry, file, location;
        // Ticked unless the table says otherwise; only "Skipped Dir" does.
        bool ticked = true;
    };
    // The position in this table is the index the run reports. "Skipped Dir" is number 4 and
    // shares its address with "Ok Dir", so a ping sent for it by mistake would show up as a second
    // call at that server.
    const Dir dirs[] = {
        { "Fail Dir*", "automatic_fail.xml", failing.baseUrl() + "/RPC2" },
        { "Ok Dir", "automatic_ok.xml", accepting.baseUrl() + "/RPC2" },
        { "Refused Dir", "automatic_refused.xml",
            QStringLiteral("http://127.0.0.1:%1/").arg(refused) },
        { "Fault Dir", "automatic_fault.xml", faulting.baseUrl() + "/" },
        { "Skipped Dir", "automatic_skipped.xml", accepting.baseUrl() + "/RPC2", false },
        { "Gone Dir", "automatic_gone.xml", web.url("/gone") },
        { "Busy Dir", "automatic_busy.xml", web.url("/busy") },
        { "Plain Dir", "automatic_plain.xml", web.url("/plain?u={url}&n={name}") },
        { "Mute Dir", "automatic_mute.xml", web.url("/mute") },
    };
    for (const Dir &d : dirs) {
        // The asterisk stays in the entry's name but not in the script's. The progress row is
        // expected as "Fail Dir", without it.
        h.writeScript(d.file, scriptBytes(QString(d.entry).remove('*'), d.location));
        h.addEntry(d.entry, d.file, d.ticked);
    }
    h.submission.kind = ScriptKind::Automatic;
    h.submission.name = kName;
    h.submission.feedUrl = kFeed;
    h.submission.email = QStringLiteral("ann@example.com");

    QVERIFY(h.runToEnd());
    // Indexes count unticked entries too, so "started 3" is followed by "started 5" and nothing at
    // all is logged for number 4. In each failed entry the progress row comes first, then the
    // reason, then "finished".
    const QStringList expected {
        "started 0",
        progress("Fail Dir"),
        failure("Ping failed"),
        "finished 0 failed",
        "started 1",
        progress("Ok Dir"),
        "finished 1 accepted",
        "started 2",
        progress("Refused Dir"),
        failure(outcomeText("Refused Dir", ": Unable to connect")),
        "finished 2 failed",
        "started 3",
        progress("Fault Dir"),
        failure("Feed rejected by fault"),
        "finished 3 failed",
        "started 5",
        progress("Gone Dir"),
        failure(outcomeText("Gone Dir", ": Invalid Directory")),
        "finished 5 failed",
        "started 6",
        progress("Busy Dir"),
        failure(outcomeText("Busy Dir", ": Unable to submit")),
        "finished 6 failed",
        "started 7",
        progress("Plain Dir"),
        failure(outcomeText("Plain Dir", ": Invalid Directory")),
        "finished 7 failed",
        "started 8",
        progress("Mute Dir"),
        failure("No response given"),
        "finished 8 failed",
        "done",
    };
    QCOMPARE(h.log.events, expected);
    QVERIFY(!h.run->isRunning());

    // Each outcome carries its status and exactly the failure rows written for it.
    const QList<std::tuple<int, int, QStringList>> outcomes {
        { 0, 200, { "Ping failed" } },
        { 1, 200, {} },
        { 2, 0, { outcomeText("Refused Dir", ": Unable to connect") } },
        { 3, 200, { "Feed rejected by fault" } },
        { 5, 404, { outcomeText("Gone Dir", ": Invalid Directory") } },
        { 6, 500, { outcomeText("Busy Dir", ": Unable to submit") } },
        { 7, 200, { outcomeText("Plain Dir", ": Invalid Directory") } },
        { 8, 200, { "No response given" } },
    };
    // Comparing the sizes first rules out an outcome for the unticked entry, which the loop below
    // would not notice, since it looks up only the indexes it expects.
    QCOMPARE(h.log.outcomes.size(), outcomes.size());
    for (const auto &[index, status, rows] : outcomes) {
        const SubmissionOutcome got = h.log.outcomeOf(index);
        // Status 0 means that no HTTP reply came, as for the refused port. Status 200 says nothing
        // about acceptance: entries 0, 3, 7 and 8 all have it and still failed because of what the
        // body said.
        QCOMPARE(got.httpStatus, status);
        QCOMPARE(englishTexts(got.rowTexts), rows);
        QCOMPARE(got.replyPage, QString());
    }

    // The directory parsed the name exactly as typed, "&", "<" and quotes included.
    for (const char *record : { "fail", "ok", "fault" }) {
        const QList<QJsonObject> calls = recordedPings(records.filePath(record));
        // One call each. For "ok" this also proves that the unticked entry with the same address
        // sent nothing.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).value("name").toString(), kName);
        QCOMPARE(calls.at(0).value("url").toString(), kFeed);
    }
    // Four entries and four requests, so a 404, a 500 or an unusable page is not answered with a
    // second try.
    QCOMPARE(web.requests().size(), 4);
    // Request 2 is the one for "Plain Dir". The placeholders in an automatic script's address are
    // filled with percent-encoded values, and even the dots are encoded: "example.com" arrives as
    // "example%2Ecom".
    QCOMPARE(requestLine(web.requests().at(2)),
        QByteArray("POST /plain?u=http%3A%2F%2Fexample%2Ecom%2Ffeed%2Exml"
                   "&n=Ann%20%26%20%3CBo%3E%20%22x%22 HTTP/1.0"));
    // The same name in the body of the same request is escaped for XML instead, so the two
    // encodings must not be applied on top of each other.
    QVERIFY(web.requests().at(2).contains("<value>Ann &amp; &lt;Bo&gt; \"x\"</value>"));
    QVERIFY(!QDir(h.options.cacheFolder).exists()); // pings store no reply pages
}

// Submits to real PHP pages, so the form is decoded by an independent implementation and not by
// code that could share a mistake with the encoder. The second half checks the stored reply pages:
// which entries get one, how they are numbered and what is changed in them.
void tst_submitrun::manualRun_formDirectories_fieldsArriveAndFailuresAreLinked()
{
    RunHarness h;
    QTemporaryDir site;
    // The pages are served from a copy in a temporary folder, since posted.json is read back from
    // that folder below and must not end up among the fixtures.
    for (const QString &page : QDir(fixturePath("php")).entryList({ "*.php" }))
        QVERIFY(QFile::copy(fixturePath("php/") + page, site.filePath(page)));
    ExternalServer php;
    QVERIFY(php.startPhp(site.path()));
    // The request names the host without its port, and so do the stored page and its links.
    const QString host = QStringLiteral("127.0.0.1");
    const RefusingPort refusing;
    const quint16 refused = refusing.port();

    // Uses each field a manual script may fill, plus {name}, which belongs to pings. In a manual
    // form {name} has to arrive as those six characters.
    const QString form = QStringLiteral("<post>author={author}&email={email}&title={title}"
                                        "&url={url}&description={description}"
                                        "&keywords={keywords}&other={name}</post>\r\n");
    struct Dir
    {
        QString entry, file, location, more;
    };
    const Dir dirs[] = {
        { "Form Dir", "manual_form.xml", php.baseUrl() + "/form.php?who={author}&n={name}", form },
        { "Dup Dir*", "manual_dup.xml", php.baseUrl() + "/already.php", {} },
        { "Gone Dir", "manual_gone.xml", php.baseUrl() + "/missing.php", {} },
        { "Busy Dir", "manual_busy.xml", php.baseUrl() + "/busy.php", {} },
        { "Refused Dir", "manual_refused.xml", QStringLiteral("http://127.0.0.1:%1/").arg(refused),
            {} },
        { "Links Dir", "manual_links.xml", php.baseUrl() + "/links.php", {} },
    };
    for (const Dir &d : dirs) {
        h.writeScript(d.file, scriptBytes(d.entry, d.location, d.more));
        h.addEntry(d.entry, d.file);
    }
    Submission &s = h.submission;
    s.kind = ScriptKind::Manual;
    s.name = QStringLiteral("Ann & <Bo>");
    s.email = QStringLiteral("ann+x@example.com");
    // The blank, "&" and "=" would break up the form if they went out raw: "&y=2" would arrive as
    // a field of its own and cut the address short.
    s.feedUrl = QStringLiteral("http://example.com/a b.xml?x=1&y=2");
    s.title = QStringLiteral("A&B \"quoted\" 100%");
    s.description = QStringLiteral("Line one\nLine two");
    s.keywords = QStringLiteral("rss, feeds; news");

    QVERIFY(h.runToEnd());

    // Every field of the form arrived, decoded to what was typed.
    QFile posted(site.filePath("posted.json"));
    QVERIFY(posted.open(QIODevice::ReadOnly));
    // If the file held no valid JSON, the object would be empty and the comparisons below would
    // fail on empty strings, so no separate check for a parse error is needed.
    const QJsonObject got = QJsonDocument::fromJson(posted.readAll()).object();
    QCOMPARE(got.value("method").toString(), QStringLiteral("POST"));
    const QJsonObject fields = got.value("post").toObject();
    QCOMPARE(fields.value("author").toString(), s.name);
    QCOMPARE(fields.value("email").toString(), s.email);
    QCOMPARE(fields.value("url").toString(), s.feedUrl);
    QCOMPARE(fields.value("title").toString(), s.title);
    QCOMPARE(fields.value("description").toString(), s.description);
    QCOMPARE(fields.value("keywords").toString(), s.keywords);
    QCOMPARE(fields.value("other").toString(), QStringLiteral("{name}"));
    // The placeholders in the address go through the same filling as those in the form: {author}
    // arrives decoded to the typed name, and {name} stays literal here as well.
    QCOMPARE(got.value("get").toObject().value("who").toString(), s.name);
    QCOMPARE(got.value("get").toObject().value("n").toString(), QStringLiteral("{name}"));

    // Each rejection keeps its own page, though all four directories share a host.
    const QString page1 = h.options.cacheFolder + "/" + cacheFileName(host) + ".html";
    const QString page2 = h.options.cacheFolder + "/" + cacheFileName(host) + "-2.html";
    const QString page3 = h.options.cacheFolder + "/" + cacheFileName(host) + "-3.html";
    const QString page4 = h.options.cacheFolder + "/" + cacheFileName(host) + "-4.html";
    // The link row stands before the failure row and appears only where a page was stored.
    // "Refused Dir" failed too but had nothing to store, so its progress row is followed directly
    // by the failure.
    const QStringList expected {
        "started 0",
        progress("Form Dir"),
        "finished 0 accepted",
        "started 1",
        progress("Dup Dir"),
        kLink + page1,
        failure(outcomeText("Dup Dir*", ": Feed already listed")),
        "finished 1 failed",
        "started 2",
        progress("Gone Dir"),
        kLink + page2,
        failure(outcomeText("Gone Dir", ": Invalid Directory")),
        "finished 2 failed",
        "started 3",
        progress("Busy Dir"),
        kLink + page3,
        failure(outcomeText("Busy Dir", ": Unable to submit")),
        "finished 3 failed",
        "started 4",
        progress("Refused Dir"),
        failure(outcomeText("Refused Dir", ": Unable to connect")),
        "finished 4 failed",
        "started 5",
        progress("Links Dir"),
        kLink + page4,
        failure(outcomeText("Links Dir", ": Unable to submit")),
        "finished 5 failed",
        "done",
    };
    QCOMPARE(h.log.events, expected);

    // "Dup Dir" and "Links Dir" answered with status 200, so their rejection was read from the
    // page itself. The page path is empty both for the accepted entry and for the one without a
    // connection.
    const QList<std::tuple<int, int, QStringList, QString>> outcomes {
        { 0, 200, {}, {} },
        { 1, 200, { outcomeText("Dup Dir*", ": Feed already listed") }, page1 },
        { 2, 404, { outcomeText("Gone Dir", ": Invalid Directory") }, page2 },
        { 3, 500, { outcomeText("Busy Dir", ": Unable to submit") }, page3 },
        { 4, 0, { outcomeText("Refused Dir", ": Unable to connect") }, {} },
        { 5, 200, { outcomeText("Links Dir", ": Unable to submit") }, page4 },
    };
    QCOMPARE(h.log.outcomes.size(), outcomes.size());
    for (const auto &[index, status, rows, page] : outcomes) {
        const SubmissionOutcome outcome = h.log.outcomeOf(index);
        QCOMPARE(outcome.httpStatus, status);
        QCOMPARE(englishTexts(outcome.rowTexts), rows);
        QCOMPARE(outcome.replyPage, page);
    }

    // Every page is the reply it was written for, its links made absolute.
    QVERIFY(readTextFile(page1).contains("already listed"));
    QVERIFY(readTextFile(page3).contains("Busy"));
    QFile page(page4);
    QVERIFY(page.open(QIODevice::ReadOnly));
    // The stored page is read as single-byte text, so any byte in it can be decoded, whatever
    // charset the page had.
    const QString stored = SingleByteCodec::decode(page.readAll());
    QVERIFY(stored.contains("<h1>Submission failed</h1>"));
    // Relative links would point into the cache folder once the page is opened from disk, so the
    // host is put in front of them. This covers href and src alike.
    QVERIFY(stored.contains("href=\"http://" + host + "/about.html\""));
    QVERIFY(stored.contains("href=\"http://" + host + "/style.css\""));
    QVERIFY(stored.contains("src=\"http://" + host + "/img/logo.gif\""));
    // A link that already names its own host keeps that address and does not get the directory's
    // host put before it.
    QVERIFY(stored.contains("<a target=_blank href=\"http://example.org/x\">"));
    // Only the body belongs in the file; a status line in it would be shown as text at the top of
    // the page.
    QVERIFY(!stored.contains("HTTP/1."));
    // The unnumbered page comes last because "-" sorts before "." in a comparison by name. The
    // exact list also shows that the run left no other file behind.
    QCOMPARE(QDir(h.options.cacheFolder).entryList(QDir::Files, QDir::Name),
        QStringList({ host + "-2.html", host + "-3.html", host + "-4.html", host + ".html" }));
}

void tst_submitrun::
    groupScript_subEntriesAroundPlainOnes_oneCombinedRequestAndCoveredAnnounced_data()
{
    // Milliseconds of the pause taken at a covered entry; -1 asks for a random length. The events
    // must be the same for all three, since the pause may change the timing but not the order.
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("no pause") << 0;
    QTest::newRow("short pause") << 30;
    QTest::newRow("random pause") << -1;
}

void tst_submitrun::groupScript_subEntriesAroundPlainOnes_oneCombinedRequestAndCoveredAnnounced()
{
    QFETCH(int, pauseMs);
    RunHarness h;
    h.options.coveredPauseMs = pauseMs;
    LoopbackServer web;
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kPingAccepted });

    h.writeScript("automatic_group.xml", groupScript(web.url("/rpc?to=")));
    h.writeScript("automatic_one.xml", scriptBytes("One", web.url("/one")));
    h.writeScript("automatic_two.xml", scriptBytes("Two", web.url("/two")));
    // The group's second entry sits between two plain ones, so a walk that
    // counted only unmarked entries would skip "One" and announce "Tech" twice.
    h.addEntry("News", "automatic_group.xml|News");
    h.addEntry("One", "automatic_one.xml");
    h.addEntry("Tech*", "automatic_group.xml|Tech");
    // Has an entry but no tick, so "sport" must be missing from the combined address and index 3
    // from the log.
    h.addEntry("Sport", "automatic_group.xml|Sport", false);
    h.addEntry("Two", "automatic_two.xml");
    h.submission.name = kName;
    h.submission.feedUrl = kFeed;

    QVERIFY(h.runToEnd());
    // The unticked sub and the sub without an entry ride along with nothing.
    QCOMPARE(requestLines(web),
        QStringList(
            { "POST /rpc?to=newstech HTTP/1.0", "POST /one HTTP/1.0", "POST /two HTTP/1.0" }));
    // Both ticked subs are announced as covered right after the first of them starts, before its
    // progress row. When the walk reaches index 2, "Tech" still gets its start, progress and
    // finish, but it ends as "covered" and sends no request.
    const QStringList expected {
        "started 0",
        "covered 0",
        "covered 2",
        progress("News"),
        "finished 0 accepted",
        "started 1",
        progress("One"),
        "finished 1 accepted",
        "started 2",
        progress("Tech"),
        "finished 2 covered",
        "started 4",
        progress("Two"),
        "finished 4 accepted",
        "done",
    };
    QCOMPARE(h.log.events, expected);
    // The entry that carried the request counts as covered as well, not just the one that rode
    // along. The plain entries and the unticked sub do not.
    QVERIFY(h.run->isCovered(0));
    QVERIFY(!h.run->isCovered(1));
    QVERIFY(h.run->isCovered(2));
    QVERIFY(!h.run->isCovered(3));
    QVERIFY(!h.run->isCovered(4));
    const SubmissionOutcome covered = h.log.outcomeOf(2);
    // A covered entry has no reply of its own, so its outcome has neither the status nor the rows
    // of the request that included it.
    QCOMPARE(covered.httpStatus, 0);
    QCOMPARE(englishTexts(covered.rowTexts), QStringList());
}

// Starts the same run object three times. The marks for covered entries belong to one run, and
// each start has to clear them, or a later run would skip directories it should ask.
void tst_submitrun::restart_afterRunWithCoveredEntries_coveredEntriesSubmittedAgain()
{
    RunHarness h;
    LoopbackServer web;
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kPingAccepted });
    h.writeScript("automatic_group.xml", groupScript(web.url("/rpc?to=")));
    h.addEntry("News", "automatic_group.xml|News");
    h.addEntry("Tech", "automatic_group.xml|Tech");
    // Used for the first two runs alike, because a repeated run has to be indistinguishable from a
    // fresh one.
    const QStringList expected {
        "started 0",
        "covered 0",
        "covered 1",
        progress("News"),
        "finished 0 accepted",
        "started 1",
        progress("Tech"),
        "finished 1 covered",
        "done",
    };

    QVERIFY(h.runToEnd());
    QCOMPARE(h.log.events, expected);
    QVERIFY(h.run->isCovered(1));

    // Marks of the last run would turn both entries into announcements without a request.
    h.log = {};
    QVERIFY(h.runToEnd());
    QCOMPARE(h.log.events, expected);
    QCOMPARE(requestLines(web),
        QStringList({ "POST /rpc?to=newstech HTTP/1.0", "POST /rpc?to=newstech HTTP/1.0" }));

    // Only "Tech" ticked: its own request, nothing announced from the runs before.
    h.entries[0].checked = false;
    h.log = {};
    h.start();
    // Checked before the event loop has turned, which shows that start itself drops the old marks
    // and does not leave that to the first entry.
    QVERIFY(!h.run->isCovered(0));
    QVERIFY(!h.run->isCovered(1));
    QTRY_VERIFY_WITH_TIMEOUT(h.log.done(), 30000);
    // A group of which a single sub is ticked still announces that sub as covered; then the
    // ordinary rows follow.
    QCOMPARE(h.log.events,
        QStringList({ "started 1", "covered 1", progress("Tech"), "finished 1 accepted", "done" }));
    QCOMPARE(requestLines(web).last(), QStringLiteral("POST /rpc?to=tech HTTP/1.0"));
}

// Five kinds of unusable script come before a good one: absent, empty, outside the folder, made of
// subs alone, and a long row of absent ones. Each must cost one failure row and no request, and
// the run must still reach the last entry.
void tst_submitrun::missingScript_absentEmptyOrOutsideFile_failRowAndRunGoesOn()
{
    RunHarness h;
    LoopbackServer web;
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "<p>ok</p>" });

    // The file exists with no bytes in it, so opening it works and the failure has to come from
    // its content.
    h.writeScript("manual_empty.xml", {});
    h.writeScript("manual_good.xml", scriptBytes("Good", web.url("/good")));
    // Nothing but subs: once they are taken out, no directory is left.
    h.writeScript("manual_subs.xml",
        "<sub><name>Only</name><location>" + web.url("/subs").toLatin1() + "</location></sub>");
    // A key may not reach a script beside the catalogue folder.
    QFile outside(h.path("manual_outside.xml"));
    // The file is written with a valid script and a working address. If the key
    // "../manual_outside.xml" were followed, the entry would be accepted and "/outside" would show
    // up among the requests.
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write(scriptBytes("Outside", web.url("/outside")));
    outside.close();

    h.addEntry("Absent*", "manual_absent.xml");
    h.addEntry("Empty", "manual_empty.xml");
    h.addEntry("Outside", "../manual_outside.xml");
    h.addEntry("Subs", "manual_subs.xml");
    // Thousands of unreadable scripts in a row must not deepen the stack.
    for (int i = 0; i < 3000; ++i)
        h.addEntry(QStringLiteral("Lost %1").arg(i), QStringLiteral("manual_lost%1.xml").arg(i));
    h.addEntry("Good", "manual_good.xml");
    h.submission.kind = ScriptKind::Manual;

    QVERIFY(h.runToEnd());
    // The server would accept anything it is asked, so this single line proves that neither
    // "/outside" nor "/subs" was requested. With no <post> in the script, a manual submission goes
    // out as GET.
    QCOMPARE(requestLines(web), QStringList { "GET /good HTTP/1.0" });
    const QStringList &events = h.log.events;
    // There are 4 + 3000 unreadable entries with three events each, then three events for "Good"
    // and the final "done": 9012 + 3 + 1 = 9016.
    QCOMPARE(events.size(), 3004 * 3 + 3 + 1);
    // The three events of an unreadable entry. There is no progress row among them, since the
    // entry fails before there is a directory to contact.
    const auto unreadable = [](int index, const QString &name) {
        return QStringList { QStringLiteral("started %1").arg(index),
            failure(outcomeText(name, ": Unable to read script")),
            QStringLiteral("finished %1 failed").arg(index) };
    };
    QCOMPARE(events.mid(0, 3), unreadable(0, "Absent"));
    QCOMPARE(events.mid(3, 3), unreadable(1, "Empty"));
    QCOMPARE(events.mid(6, 3), unreadable(2, "Outside"));
    QCOMPARE(events.mid(9, 3), unreadable(3, "Subs"));
    // The loop's entries start at index 4, so "Lost 2999" has index 4 + 2999 = 3003 and its events
    // begin at 3003 * 3.
    QCOMPARE(events.mid(3003 * 3, 3), unreadable(3003, "Lost 2999"));
    QCOMPARE(events.mid(3004 * 3),
        QStringList({ "started 3004", progress("Good"), "finished 3004 accepted", "done" }));
    QCOMPARE(englishTexts(h.log.outcomeOf(0).rowTexts),
        QStringList { outcomeText("Absent", ": Unable to read script") });
    QVERIFY(!h.run->isCovered(3));
}

void tst_submitrun::run_nothingTicked_onlyFinishedFromEventLoop_data()
{
    QTest::addColumn<bool>("withEntry");
    QTest::newRow("unticked entry") << true;
    QTest::newRow("empty list") << false;
}

// With nothing to do, the run still has to report its end, and to do so later from the event loop.
// A caller that connects to the signals after start would otherwise wait for an end that has
// already passed.
void tst_submitrun::run_nothingTicked_onlyFinishedFromEventLoop()
{
    QFETCH(bool, withEntry);
    RunHarness h;
    // The script named here is never written. No failure row may appear for it, because an
    // unticked entry is passed over without its script being missed.
    if (withEntry)
        h.addEntry("Unticked", "automatic_x.xml", false);
    h.start();
    // The caller may still connect and show the run after start returns.
    QVERIFY(h.log.events.isEmpty());
    // The run counts as running until "done" has been sent, even though it has no entry to work
    // on.
    QVERIFY(h.run->isRunning());
    QTRY_VERIFY(h.log.done());
    QCOMPARE(h.log.events, QStringList { "done" });
    QVERIFY(!h.run->isRunning());
}

void tst_submitrun::silentDirectory_idleTimeout_unableToConnectAndRunGoesOn()
{
    RunHarness h;
    // Short enough to expire well within the 30 seconds the test waits below, so the end of the
    // exchange comes from this limit.
    h.options.timeouts.idleMs = 1000;
    LoopbackServer silent, web;
    // Takes the connection and the request but sends nothing back, so the idle limit is the only
    // thing that can end the exchange.
    silent.setReply({}, LoopbackServer::Mode::Silent);
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "<p>ok</p>" });
    h.writeScript("manual_silent.xml", scriptBytes("Silent*", silent.url("/form")));
    h.writeScript("manual_next.xml", scriptBytes("Next", web.url("/next")));
    h.addEntry("Silent", "manual_silent.xml");
    h.addEntry("Next", "manual_next.xml");
    h.submission.kind = ScriptKind::Manual;

    QVERIFY(h.runToEnd(30000));
    QCOMPARE(silent.requests().size(), 1);
    QCOMPARE(web.requests().size(), 1);
    // A timeout is worded like a refused connection, "Unable to connect", although the connection
    // stood and the request arrived. The entry after it is then served as usual.
    const QStringList expected {
        "started 0",
        progress("Silent"),
        failure(outcomeText("Silent", ": Unable to connect")),
        "finished 0 failed",
        "started 1",
        progress("Next"),
        "finished 1 accepted",
        "done",
    };
    QCOMPARE(h.log.events, expected);
}

// Each row gives a script and the complete request it must produce, byte for byte. The other tests
// look at parts of a request; this one fixes the order of the header lines, their spelling and the
// line breaks.
void tst_submitrun::request_pingAndForms_exactBytesOnTheWire_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("location"); // path on the loopback server
    QTest::addColumn<QString>("more"); // further script lines
    QTest::addColumn<QByteArray>("expected");

    // Values are encoded before they go in, so the "{name}" the feed address
    // brings and the "{email}" in the title stay as they are.
    const QByteArray name = "Ann%20%26%20%3CBo%3E%20%27O";
    // The feed address itself contains "{name}". It must arrive as "%7Bname%7D": if the values
    // went in before they were encoded, a later pass would take it for a placeholder.
    const QByteArray url = "http%3A%2F%2Fexample%2Ecom%2Ffeed%2Exml%3Fn%3D%7Bname%7D";

    // Indentation and CRLF count, because the comparison covers the whole body and its length goes
    // into Content-Length. The apostrophe stays as it is in XML, while the address has %27 for it.
    const QByteArray ping = "<?xml version=\"1.0\"?>\r\n"
                            "<methodCall>\r\n"
                            "   <methodName>weblogUpdates.ping</methodName>\r\n"
                            "      <params>\r\n"
                            "         <param>\r\n"
                            "            <value>Ann &amp; &lt;Bo&gt; 'O</value>\r\n"
                            "         </param>\r\n"
                            "      <param>\r\n"
                            "         <value>http://example.com/feed.xml?n={name}</value>\r\n"
                            "      </param>\r\n"
                            "   </params>\r\n"
                            "</methodCall>\r\n";
    // "<port>" stands for the server's port, known only once it listens.
    const QByteArray hostLines
        = "Host: 127.0.0.1:<port>\r\nUser-Agent: " + HttpMessage::userAgent().toLatin1() + "\r\n";
    // A ping fills {url} and {name} in the address and nothing else, so "{email}" goes out
    // unchanged, braces included.
    QByteArray expected = "POST /rpc?u=" + url + "&n=" + name + "&e={email} HTTP/1.0\r\n";
    expected += hostLines;
    expected += "Content-Length: " + QByteArray::number(ping.size()) + "\r\n";
    expected += "Content-Type: text/xml\r\n";
    expected += "connection: close\r\n\r\n";
    expected += ping;
    QTest::newRow("ping") << true << "/rpc?u={url}&n={name}&e={email}" << QString() << expected;

    // The line break in the description becomes %0D%0A, and "+" becomes %2B, since a raw "+" in a
    // form would be read as a blank. A manual form leaves {name} alone.
    const QByteArray form
        = "url=" + url + "&e=a%2Bb%40x%2Eorg&d=Line%20one%0D%0ALine%20two&k=rss%2C%20news&n={name}";
    // Without a <charset> line the values are single-byte text, so the accented letter is the one
    // byte %E9. The "{email}" typed into the title is encoded like any other text.
    expected = "POST /add?a=" + name + "&t=Caf%E9%20%7Bemail%7D HTTP/1.0\r\n";
    expected += hostLines;
    expected += "Content-Length: " + QByteArray::number(form.size()) + "\r\n";
    expected += "Content-Type: application/x-www-form-urlencoded\r\n";
    expected += "connection: close\r\n\r\n";
    expected += form;
    QTest::newRow("form post")
        << false << "/add?a={author}&t={title}"
        << "<post>url={url}&e={email}&d={description}&k={keywords}&n={name}</post>\r\n"
        << expected;

    // Only values past ASCII change when a script asks for UTF-8.
    const QByteArray utf8Form = "url=" + url + "&e=a%2Bb%40x%2Eorg&t=Caf%C3%A9%20%7Bemail%7D";
    // The charset applies to the address as well as to the body: the same letter is now %C3%A9 in
    // both.
    expected = "POST /add?a=" + name + "&t=Caf%C3%A9%20%7Bemail%7D HTTP/1.0\r\n";
    expected += hostLines;
    expected += "Content-Length: " + QByteArray::number(utf8Form.size()) + "\r\n";
    expected += "Content-Type: application/x-www-form-urlencoded\r\n";
    expected += "connection: close\r\n\r\n";
    expected += utf8Form;
    QTest::newRow("form post, utf-8")
        << false << "/add?a={author}&t={title}"
        << "<post>url={url}&e={email}&t={title}</post>\r\n<charset>utf-8</charset>\r\n"
        << expected;
    // Takes the same expected bytes as the row before it, so "UTF8" without a hyphen and with
    // blanks around it has to mean the same as "utf-8".
    QTest::newRow("form post, UTF8 with blanks")
        << false << "/add?a={author}&t={title}"
        << "<post>url={url}&e={email}&t={title}</post>\r\n<charset> UTF8 </charset>\r\n"
        << expected;
    QByteArray singleByteForm = utf8Form;
    // Replacing %C3%A9 by %E9 makes the body three characters shorter, so the whole request is
    // built anew with its own Content-Length.
    singleByteForm.replace("Caf%C3%A9", "Caf%E9");
    expected = "POST /add?a=" + name + "&t=Caf%E9%20%7Bemail%7D HTTP/1.0\r\n";
    expected += hostLines;
    expected += "Content-Length: " + QByteArray::number(singleByteForm.size()) + "\r\n";
    expected += "Content-Type: application/x-www-form-urlencoded\r\n";
    expected += "connection: close\r\n\r\n";
    expected += singleByteForm;
    QTest::newRow("form post, other charset is single-byte")
        << false << "/add?a={author}&t={title}"
        << "<post>url={url}&e={email}&t={title}</post>\r\n<charset>iso-8859-1</charset>\r\n"
        << expected;

    // A hub gets a form, with the Content-Type a directory's form gets, and
    // only {url} and {name} filled.
    const QByteArray hubForm = "hub.mode=publish&hub.url=" + url + "&n=" + name + "&e={email}";
    expected = "POST /hub?n=" + name + " HTTP/1.0\r\n";
    expected += hostLines;
    expected += "Content-Length: " + QByteArray::number(hubForm.size()) + "\r\n";
    expected += "Content-Type: application/x-www-form-urlencoded\r\n";
    expected += "connection: close\r\n\r\n";
    expected += hubForm;
    QTest::newRow("hub form")
        << true << "/hub?n={name}"
        << "<post>hub.mode=publish&hub.url={url}&n={name}&e={email}</post>\r\n"
        << expected;

    // Without a <post> line the request is a GET, and then Content-Length and Content-Type are
    // left out along with the body.
    expected = "GET /find?u=" + url + "&k=rss%2C%20news&a=" + name + " HTTP/1.0\r\n";
    expected += hostLines;
    expected += "connection: close\r\n\r\n";
    QTest::newRow("form without post")
        << false << "/find?u={url}&k={keywords}&a={author}" << QString() << expected;
}

void tst_submitrun::request_pingAndForms_exactBytesOnTheWire()
{
    QFETCH(bool, automatic);
    QFETCH(QString, location);
    QFETCH(QString, more);
    QFETCH(QByteArray, expected);

    RunHarness h;
    LoopbackServer web;
    // An automatic entry needs a ping answer to be accepted, while a manual one is content with an
    // ordinary page. The reply has to suit the row, because the events below expect "accepted"
    // each time.
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n", automatic ? kPingAccepted : "<p>thanks</p>" });
    const QString file = automatic ? "automatic_d.xml" : "manual_d.xml";
    h.writeScript(file, scriptBytes("D", web.url(location), more));
    h.addEntry("D", file);
    Submission &s = h.submission;
    s.kind = automatic ? ScriptKind::Automatic : ScriptKind::Manual;
    s.name = QStringLiteral("Ann & <Bo> 'O");
    // This value and the title below contain placeholder names on purpose, to show that inserted
    // text is not searched for placeholders again.
    s.feedUrl = QStringLiteral("http://example.com/feed.xml?n={name}");
    s.email = QStringLiteral("a+b@x.org");
    s.title = QStringLiteral("Caf\u00e9 {email}");
    s.description = QStringLiteral("Line one\r\nLine two");
    s.keywords = QStringLiteral("rss, news");

    QVERIFY(h.runToEnd(30000));
    QCOMPARE(web.requests().size(), 1);
    // The port is filled in here, since the data function runs before there is a server. The
    // replacement changes the fetched copy, not the table of rows.
    QCOMPARE(web.requests().at(0), expected.replace("<port>", QByteArray::number(web.port())));
    QCOMPARE(
        h.log.events, QStringList({ "started 0", progress("D"), "finished 0 accepted", "done" }));
}

void tst_submitrun::stop_midRun_noFurtherSignalsAndNextRunClean_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("exchange in flight") << "exchange";
    QTest::newRow("covered pause") << "pause";
    QTest::newRow("inside a row handler") << "handler";
}

// Stops a run at three different points and checks that no event follows, not even "done". The
// same object then has to carry out a new run as if nothing had happened before.
void tst_submitrun::stop_midRun_noFurtherSignalsAndNextRunClean()
{
    QFETCH(QString, when);
    RunHarness h;
    LoopbackServer silent, web;
    silent.setReply({}, LoopbackServer::Mode::Silent);
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kPingAccepted });
    h.writeScript("automatic_slow.xml", scriptBytes("Slow", silent.url("/slow")));
    h.writeScript("automatic_group.xml", groupScript(web.url("/rpc?to=")));
    h.writeScript("automatic_next.xml", scriptBytes("Next", web.url("/next")));
    // Ticked only where an exchange is to hang. In the other two cases the run begins at index 1
    // and the silent server is never asked.
    h.addEntry("Slow", "automatic_slow.xml", when == "exchange");
    h.addEntry("News", "automatic_group.xml|News");
    h.addEntry("Tech", "automatic_group.xml|Tech");
    h.options.coveredPauseMs = 600000; // the run never gets past the pause by itself

    QStringList expected;
    QMetaObject::Connection stopper;
    if (when == "exchange") {
        h.start();
        // The request must have arrived before the stop, otherwise the case would test a run that
        // has not sent anything yet.
        QTRY_COMPARE_WITH_TIMEOUT(silent.requests().size(), 1, 30000);
        h.run->stop();
        // Stopping drops the connection too.
        QTRY_COMPARE_WITH_TIMEOUT(silent.closedCount(), 1, 30000);
        expected = QStringList { "started 0", progress("Slow") };
    } else if (when == "pause") {
        h.start();
        // The pause lies between "started" and the progress row of a covered entry. Once "started
        // 2" is logged the run is waiting, and the ten minutes set above keep it there until the
        // stop.
        QTRY_VERIFY_WITH_TIMEOUT(h.log.events.contains("started 2"), 30000);
        h.run->stop();
        expected = QStringList { "started 1", "covered 1", "covered 2", progress("News"),
            "finished 1 accepted", "started 2" };
    } else {
        SubmissionRun *run = h.run;
        // Stops the run from within its own signal, so the run is still in the middle of its own
        // code when stop returns and must not go on to send the request.
        stopper = QObject::connect(
            run, &SubmissionRun::rowAdded, run, [run](const SubmissionLogRow &row) {
                if (row.kind == SubmissionLogRow::Kind::Progress)
                    run->stop();
            });
        h.start();
        QTRY_VERIFY_WITH_TIMEOUT(!h.log.events.isEmpty(), 30000);
        expected = QStringList { "started 1", "covered 1", "covered 2", progress("News") };
    }
    QVERIFY(!h.run->isRunning());
    QCOMPARE(h.log.events, expected);

    // A new run on the same object sees nothing of the stopped one.
    QObject::disconnect(stopper);
    h.log = {};
    // One entry with a different script takes the place of three, so an index or a covered mark
    // left over from the stopped run would show in the events.
    h.entries = { { "Next", "automatic_next.xml", true } };
    QVERIFY(h.runToEnd(30000));
    QCOMPARE(h.log.events,
        QStringList({ "started 0", progress("Next"), "finished 0 accepted", "done" }));
    QCOMPARE(requestLines(web).last(), QStringLiteral("POST /next HTTP/1.0"));
    // The progress row comes before the request is sent, so a stop at that row means that the
    // group was never asked and the one request seen is the new run's.
    if (when == "handler")
        QCOMPARE(web.requests().size(), 1); // the stopped run never sent its request
}

void tst_submitrun::deleteRun_insideEachSignal_noCrashAndNothingAfter_data()
{
    // The run is deleted in the signal that logs the event at this position, counted from 0; -1
    // lets the run go to its end.
    QTest::addColumn<int>("at"); // position in the run's events
    QTest::addColumn<QStringList>("events");

    const QStringList events {
        "started 0",
        "covered 0",
        "covered 1",
        progress("News"),
        "finished 0 accepted",
        "started 1",
        progress("Tech"),
        "finished 1 covered",
        "started 2",
        progress("Gone"),
        kLink + "{cache}",
        failure(outcomeText("Gone", ": Invalid Directory")),
        "finished 2 failed",
        "started 3",
        progress("Refused"),
        failure(outcomeText("Refused", ": Unable to connect")),
        "finished 3 failed",
        "started 4",
        progress("Form"),
        kLink + "{cache2}",
        failure(outcomeText("Form", ": Unable to submit")),
        "finished 4 failed",
        "done",
    };
    // Checks the list itself. The rows below compare only the beginning of it, so a wrong line
    // near the end would be harder to place without this one.
    QTest::newRow("whole run") << -1 << events;
    // One row per event, up to the deletion inside "done". The number in the tag keeps the tags
    // apart and matches the position in the list.
    for (int i = 0; i < events.size(); ++i)
        QTest::addRow("at %d: %s", i, qPrintable(events.at(i))) << i << events;
}

// A receiver may delete the run in any of its signals. After each emit the run therefore has to
// notice that it is gone before it touches its own members again, and nothing may be logged after
// that point.
void tst_submitrun::deleteRun_insideEachSignal_noCrashAndNothingAfter()
{
    QFETCH(int, at);
    QFETCH(QStringList, events);

    RunHarness h;
    LoopbackServer web, form;
    // The queued reply is used up first and goes to the group's request; after that the server
    // falls back to its set reply, so "/gone" gets the 404.
    web.queueReply({ "HTTP/1.0 200 OK\r\n\r\n", "<p>thanks</p>" });
    web.setReply({ "HTTP/1.0 404 Not Found\r\n\r\n", "<h1>gone</h1>" });
    form.setReply({ "HTTP/1.0 500 Internal Server Error\r\n\r\n", "<h1>busy</h1>" });
    const RefusingPort refusing;
    const quint16 refused = refusing.port();
    // Covered entries, a connection failure and rejected forms: every signal
    // path, the ones inside the client's signals included, comes up.
    h.writeScript("manual_group.xml", groupScript(web.url("/add?to=")));
    h.writeScript("manual_gone.xml", scriptBytes("Gone", web.url("/gone")));
    h.writeScript("manual_refused.xml",
        scriptBytes("Refused", QStringLiteral("http://127.0.0.1:%1/").arg(refused)));
    h.writeScript("manual_form.xml", scriptBytes("Form", form.url("/form")));
    h.addEntry("News", "manual_group.xml|News");
    h.addEntry("Tech", "manual_group.xml|Tech");
    h.addEntry("Gone", "manual_gone.xml");
    h.addEntry("Refused", "manual_refused.xml");
    h.addEntry("Form", "manual_form.xml");
    h.submission.kind = ScriptKind::Manual;
    // The cache folder is known only once the harness exists, so the data function leaves marks
    // for it. "{cache}" does not match inside "{cache2}" because of the closing brace, so the
    // order of the two replacements does not matter.
    events.replaceInStrings("{cache}", h.options.cacheFolder + "/127.0.0.1.html");
    events.replaceInStrings("{cache2}", h.options.cacheFolder + "/127.0.0.1-2.html");

    // Turns null by itself when the run is destroyed, which makes it the one thing about the run
    // that can still be asked afterwards.
    QPointer<SubmissionRun> run = h.run;
    // Connected after the recorder, so the event is logged before the run goes.
    const auto deleteAt = [&h, at] {
        // The log already holds the current event, so at position 3 its size is 4. With -1 the
        // size would have to be 0, which cannot be the case inside a signal.
        if (h.log.events.size() == at + 1)
            delete h.run.data();
    };
    // The run is also the context object of these connections, so they vanish with it and the
    // handler is not called again by a run that is gone.
    QObject::connect(run, &SubmissionRun::entryStarted, run, deleteAt);
    QObject::connect(run, &SubmissionRun::entryCovered, run, deleteAt);
    QObject::connect(run, &SubmissionRun::rowAdded, run, deleteAt);
    QObject::connect(run, &SubmissionRun::entryFinished, run, deleteAt);
    QObject::connect(run, &SubmissionRun::finished, run, deleteAt);

    h.start();
    if (at < 0) {
        QTRY_VERIFY_WITH_TIMEOUT(h.log.done(), 30000);
        QCOMPARE(h.log.events, events);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(run.isNull(), 30000);
    // Let whatever the deleted run left behind (client, timers, deferred
    // deletes) unwind; a second run going through its whole exchange gives
    // the event loop many turns to do so.
    {
        // Declared before the run, so it is destroyed after it and the recorder can write into it
        // for as long as the run exists.
        RunLog after;
        SubmissionRun second;
        recordRun(&second, &after);
        second.start(
            h.submission, { { "Form", "manual_form.xml", true } }, h.catalogue(), h.options);
        QTRY_VERIFY_WITH_TIMEOUT(after.done(), 30000);
    }
    // Objects given up with deleteLater may still be waiting when no event loop returns to their
    // level. Sending these events now makes a bad deletion fail in this row and not in a later
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The events must end with the one in which the run was deleted. Anything after it would come
    // from a run that no longer exists.
    QCOMPARE(h.log.events, events.mid(0, at + 1));
}

void tst_submitrun::connections_slowAndFastDirectories_logAsOneAtATime_data()
{
    QTest::addColumn<int>("connections");
    QTest::newRow("one at a time") << 1;
    QTest::newRow("three") << 3;
    QTest::newRow("eight") << 8;
}

// Several exchanges at once change when directories are asked, never what
// the log says: entries in list order, each one's rows together, a group
// sent once with its covered entries announced.
void tst_submitrun::connections_slowAndFastDirectories_logAsOneAtATime()
{
    QFETCH(int, connections);
    RunHarness h;
    // The upper limit for exchanges at the same time. With 1 each directory has to wait for the
    // one before it; with 8 there is room for all the requests of this list at once.
    h.options.connections = connections;
    h.options.coveredPauseMs = 0;
    LoopbackServer slow, fast, group, gone;
    // The slow directory answers only after a pause between header and body.
    slow.setChunkDelay(300);
    slow.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kPingAccepted });
    fast.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kPingAccepted });
    group.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kPingAccepted });
    gone.setReply({ "HTTP/1.0 404 Not Found\r\n\r\n", "<h1>gone</h1>" });
    h.writeScript("automatic_slow.xml", scriptBytes("Slow", slow.url("/rpc")));
    h.writeScript("automatic_fast.xml", scriptBytes("Fast", fast.url("/rpc")));
    h.writeScript("automatic_group.xml", groupScript(group.url("/rpc?to=")));
    h.writeScript("automatic_gone.xml", scriptBytes("Gone", gone.url("/rpc")));
    h.addEntry("Slow", "automatic_slow.xml");
    h.addEntry("News", "automatic_group.xml|News");
    h.addEntry("Fast", "automatic_fast.xml");
    h.addEntry("Tech", "automatic_group.xml|Tech");
    h.addEntry("Gone", "automatic_gone.xml");
    h.submission.kind = ScriptKind::Automatic;
    h.submission.feedUrl = kFeed;
    // Whether the fast directory was asked while the slow one was still busy.
    bool fastAskedEarly = false;
    // Looks at the log at the moment the request arrives: as long as "finished 0 accepted" is
    // missing, the slow directory is still being served.
    connect(&fast, &LoopbackServer::requestReceived, this,
        [&] { fastAskedEarly = !h.log.events.contains("finished 0 accepted"); });

    QVERIFY(h.runToEnd(30000));
    // The same list for every number of connections. Even if "Fast" has answered long before
    // "Slow", its rows are held back until entries 0 and 1 have been logged completely.
    const QStringList expected {
        "started 0",
        progress("Slow"),
        "finished 0 accepted",
        "started 1",
        "covered 1",
        "covered 3",
        progress("News"),
        "finished 1 accepted",
        "started 2",
        progress("Fast"),
        "finished 2 accepted",
        "started 3",
        progress("Tech"),
        "finished 3 covered",
        "started 4",
        progress("Gone"),
        failure(outcomeText("Gone", ": Invalid Directory")),
        "finished 4 failed",
        "done",
    };
    QCOMPARE(h.log.events, expected);
    // "News" and "Tech" may both be within reach at the same time when several connections are
    // allowed, and they still must not send the group's request twice.
    QCOMPARE(group.requests().size(), 1);
    QCOMPARE(requestLine(group.requests().at(0)), QByteArray("POST /rpc?to=newstech HTTP/1.0"));
    for (LoopbackServer *peer : { &slow, &fast, &gone })
        QCOMPARE(peer->requests().size(), 1);
    // Holds in both directions: with one connection the fast directory must not be asked early,
    // and with more it must be, or the setting would have no effect.
    QCOMPARE(fastAskedEarly, connections > 1);
}

// An automatic script with a <post> line of its own is a hub: it gets the form and is judged by
// the status of its reply alone. The rows go through both outcomes and the replies that are
// neither success nor error.
void tst_submitrun::hubScript_replyStatus_judgedAndFormArrivesInsteadOfPing_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("row"); // the failure row, empty when accepted

    QTest::newRow("204 no content")
        << QByteArray("HTTP/1.0 204 No Content\r\n\r\n") << 204 << QString();
    // A hub's page is no XML-RPC answer, and needs to be none.
    QTest::newRow("202 with a page")
        << QByteArray("HTTP/1.0 202 Accepted\r\nContent-Length: 14\r\n\r\n<p>queued</p>\n") << 202
        << QString();
    QTest::newRow("400") << QByteArray("HTTP/1.0 400 Bad Request\r\n\r\nhub.url missing") << 400
                         << outcomeText("Hub", ": Invalid Directory");
    QTest::newRow("500") << QByteArray("HTTP/1.0 500 Internal Server Error\r\n\r\n") << 500
                         << outcomeText("Hub", ": Unable to submit");
    // The redirect is not followed. It counts as a failure, and the single request expected below
    // shows that "/elsewhere" was not asked.
    QTest::newRow("redirect") << QByteArray("HTTP/1.0 302 Found\r\nLocation: /elsewhere\r\n\r\n")
                              << 302 << outcomeText("Hub", ": Unable to submit");
    // The connection stood but closed without a reply, so the status is 0 as for a refused port,
    // yet the row says "Unable to submit" and not "Unable to connect".
    QTest::newRow("closed without a byte")
        << QByteArray() << 0 << outcomeText("Hub", ": Unable to submit");
}

void tst_submitrun::hubScript_replyStatus_judgedAndFormArrivesInsteadOfPing()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(QString, row);

    RunHarness h;
    LoopbackServer hub;
    hub.setReply({ reply });
    h.writeScript("automatic_hub.xml",
        scriptBytes("Hub*", hub.url("/publish"),
            "<post>hub.mode=publish&hub.url={url}&hub.topic={name}</post>\r\n"
            "<charset>utf-8</charset>\r\n"));
    h.addEntry("Hub*", "automatic_hub.xml");
    h.submission.kind = ScriptKind::Automatic;
    // The second letter does not exist in Latin-1, so it arrives as %CE%A9 only if the script's
    // charset is obeyed for hubs too.
    h.submission.name = QStringLiteral("Caf\u00e9 \u03a9");
    h.submission.feedUrl = QStringLiteral("https://example.com/feed.xml?a=1&b=2");

    QVERIFY(h.runToEnd(30000));
    QCOMPARE(hub.requests().size(), 1);
    const QByteArray request = hub.requests().at(0);
    const qsizetype headerEnd = request.indexOf("\r\n\r\n");
    QVERIFY(headerEnd > 0);
    // Keeps the CRLF of the last header line, so the search for a line with a break on either side
    // also finds it in the last place.
    const QByteArray head = request.left(headerEnd + 2);
    QVERIFY2(head.startsWith("POST /publish HTTP/1.0\r\n"), head.constData());
    QVERIFY2(
        head.contains("\r\nContent-Type: application/x-www-form-urlencoded\r\n"), head.constData());
    // The form starts after the four characters of the blank line, and comparing all the rest
    // makes sure that no ping follows it.
    QCOMPARE(request.mid(headerEnd + 4),
        QByteArray("hub.mode=publish&hub.url=https%3A%2F%2Fexample%2Ecom%2Ffeed%2Exml%3Fa%3D1"
                   "%26b%3D2&hub.topic=Caf%C3%A9%20%CE%A9"));

    QCOMPARE(h.log.events, oneEntryEvents("Hub", row));
    const SubmissionOutcome outcome = h.log.outcomeOf(0);
    QCOMPARE(outcome.httpStatus, status);
    QCOMPARE(englishTexts(outcome.rowTexts), row.isEmpty() ? QStringList() : QStringList { row });
    // Holds for the rejected rows too. The reply with status 400 brings text, but a hub's page is
    // not stored and no link row is expected.
    QCOMPARE(outcome.replyPage, QString());
}

// Puts a hub group between ordinary pings to show that the two ways of sending do not affect each
// other. The group joins its subs as a ping group does, and the pings around it keep their XML
// body.
void tst_submitrun::hubScript_groupWithPingsAround_oneFormForTickedSubsAndPingsUnchanged()
{
    RunHarness h;
    LoopbackServer hub, web;
    hub.setReply({ "HTTP/1.0 204 No Content\r\n\r\n" });
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kPingAccepted });
    // A <post> inside a sub is the sub's, not the group's: the group stays a hub
    // only through its own.
    h.writeScript("automatic_group.xml",
        scriptBytes("Group", hub.url("/hub?to="),
            "<post>hub.mode=publish&hub.url={url}</post>\r\n"
            "<sub><name>News</name><location>news</location></sub>\r\n"
            "<sub><name>Tech</name><location>tech</location></sub>\r\n"));
    h.writeScript("automatic_one.xml", scriptBytes("One", web.url("/one")));
    // The sub brings a <post>, but the script has none outside its subs, so this directory gets a
    // ping. The sub's location is empty and adds nothing to "/two".
    h.writeScript("automatic_two.xml",
        scriptBytes("Two", web.url("/two"),
            "<sub><name>Two</name><location></location><post>x={url}</post></sub>\r\n"));
    h.addEntry("News", "automatic_group.xml|News");
    h.addEntry("One", "automatic_one.xml");
    h.addEntry("Tech", "automatic_group.xml|Tech");
    h.addEntry("Two", "automatic_two.xml|Two");
    h.submission.name = kName;
    h.submission.feedUrl = kFeed;

    QVERIFY(h.runToEnd());
    QCOMPARE(requestLines(hub), QStringList({ "POST /hub?to=newstech HTTP/1.0" }));
    const QByteArray form = hub.requests().at(0);
    // The form follows the blank line directly and ends the request, so {url} is filled once for
    // the whole group and not once per sub.
    QVERIFY(
        form.endsWith("\r\n\r\nhub.mode=publish&hub.url=http%3A%2F%2Fexample%2Ecom%2Ffeed%2Exml"));
    QCOMPARE(requestLines(web), QStringList({ "POST /one HTTP/1.0", "POST /two HTTP/1.0" }));
    for (const QByteArray &ping : web.requests())
        QVERIFY2(ping.contains("\r\nContent-Type: text/xml\r\n")
                && ping.mid(ping.indexOf("\r\n\r\n") + 4).startsWith("<?xml"),
            ping.constData());
    // "Two" is addressed through a sub, so it is announced as "covered 3" although no other entry
    // shares its request; "One", a plain entry, has no such line.
    const QStringList expected {
        "started 0",
        "covered 0",
        "covered 2",
        progress("News"),
        "finished 0 accepted",
        "started 1",
        progress("One"),
        "finished 1 accepted",
        "started 2",
        progress("Tech"),
        "finished 2 covered",
        "started 3",
        "covered 3",
        progress("Two"),
        "finished 3 accepted",
        "done",
    };
    QCOMPARE(h.log.events, expected);
}

// Provides a main function with a QCoreApplication, which gives the event loop that sockets and
// timers need without asking for a display.
QTEST_GUILESS_MAIN(tst_submitrun)
#include "tst_submitrun.moc"
