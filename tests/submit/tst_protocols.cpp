#include "SubmitFixture.h"
#include "support/LoopbackServer.h"

namespace {

const QString kFeed = QStringLiteral("https://example.com/feed.xml?a=1&b=2");
const QString kName = QStringLiteral("Caf\u00e9 \u03a9");
// kFeed and kName as a notification address carries them: every byte but
// letters and digits percent-encoded, as UTF-8.
const QByteArray kFeedEncoded = "https%3A%2F%2Fexample%2Ecom%2Ffeed%2Exml%3Fa%3D1%26b%3D2";
const QByteArray kNameEncoded = "Caf%C3%A9%20%CE%A9";

QByteArray bodyOf(const QByteArray &request)
{
    const qsizetype end = request.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : request.mid(end + 4);
}

} // namespace

class tst_protocols : public QObject
{
    Q_OBJECT
private slots:
    void request_namedProtocol_exactRequestSent_data();
    void request_namedProtocol_exactRequestSent();
    void notificationAddress_reply_judged_data();
    void notificationAddress_reply_judged();
    void unknownProtocol_tickedAnyway_failRowAndNothingSent();
};

void tst_protocols::request_namedProtocol_exactRequestSent_data()
{
    QTest::addColumn<QString>("path"); // the location's path on the stand-in
    QTest::addColumn<QString>("elements");
    QTest::addColumn<QByteArray>("requestLine");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("get fills url and name")
        << "/hub/pubnotify?url={url}&n={name}"
        << "<protocol>get</protocol>\r\n"
        << "GET /hub/pubnotify?url=" + kFeedEncoded + "&n=" + kNameEncoded + " HTTP/1.0"
        << QByteArray();
    // The feed address cannot add a parameter or leave the path, whatever it holds.
    QTest::newRow("get ignores the charset")
        << "/n/{url}"
        << "<protocol>get</protocol>\r\n<charset>windows-1252</charset>\r\n"
        << "GET /n/" + kFeedEncoded + " HTTP/1.0" << QByteArray();
    QTest::newRow("websub named, no form: the publish form")
        << "/hub"
        << "<protocol>websub</protocol>\r\n"
        << QByteArray("POST /hub HTTP/1.0") << "hub.mode=publish&hub.url=" + kFeedEncoded;
    QTest::newRow("websub named, own form")
        << "/hub"
        << "<protocol>WebSub</protocol>\r\n<post>hub.mode=publish&hub.topic={url}</post>\r\n"
        << QByteArray("POST /hub HTTP/1.0") << "hub.mode=publish&hub.topic=" + kFeedEncoded;
}

void tst_protocols::request_namedProtocol_exactRequestSent()
{
    QFETCH(QString, path);
    QFETCH(QString, elements);
    QFETCH(QByteArray, requestLine);
    QFETCH(QByteArray, body);

    RunHarness h;
    LoopbackServer directory;
    directory.setReply({ "HTTP/1.0 204 No Content\r\n\r\n" });
    h.writeScript("automatic_d.xml", scriptBytes("D", directory.url(path), elements));
    h.addEntry("D", "automatic_d.xml");
    h.submission.name = kName;
    h.submission.feedUrl = kFeed;
    QVERIFY(h.runToEnd(30000));
    QCOMPARE(directory.requests().size(), 1);
    const QByteArray request = directory.requests().at(0);
    QCOMPARE(request.left(request.indexOf("\r\n")), requestLine);
    QCOMPARE(bodyOf(request), body);
    QCOMPARE(
        h.log.events, QStringList({ "started 0", progress("D"), "finished 0 accepted", "done" }));
}

void tst_protocols::notificationAddress_reply_judged_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("row"); // the failure row, empty when accepted

    const QByteArray json = "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n";
    QTest::newRow("status true") << json
            + "{\"status\":\"true\",\"description\":\"Feed marked "
              "for immediate update.\"}"
                                 << 200 << QString();
    QTest::newRow("status false") << json
            + "{\"status\":\"false\",\"description\":\"Feed not found.\"}"
                                  << 200 << outcomeText("Index", ": Unable to submit");
    QTest::newRow("second failure text") << json + "{\"error\":\"rate limited\"}" << 200
                                         << outcomeText("Index", ": Unable to submit");
    // "false" alone is no failure text of this script.
    QTest::newRow("other words") << json + "{\"status\":\"true\",\"note\":\"false alarm\"}" << 200
                                 << QString();
    QTest::newRow("404") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\n") << 404
                         << outcomeText("Index", ": Invalid Directory");
    QTest::newRow("500") << QByteArray("HTTP/1.0 500 Internal Server Error\r\n\r\n") << 500
                         << outcomeText("Index", ": Unable to submit");
    QTest::newRow("redirect") << QByteArray("HTTP/1.0 301 Moved\r\nLocation: /x\r\n\r\n") << 301
                              << outcomeText("Index", ": Unable to submit");
    QTest::newRow("closed without a byte")
        << QByteArray() << 0 << outcomeText("Index", ": Unable to submit");
}

void tst_protocols::notificationAddress_reply_judged()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(QString, row);

    RunHarness h;
    LoopbackServer index;
    index.setReply({ reply });
    h.writeScript("automatic_index.xml",
        scriptBytes("Index*", index.url("/api/1.0/hub/pubnotify?url={url}"),
            "<protocol>get</protocol>\r\n<fail>\"status\":\"false\"</fail>\r\n"
            "<fail>\"error\"</fail>\r\n"));
    h.addEntry("Index*", "automatic_index.xml");
    h.submission.name = kName;
    h.submission.feedUrl = kFeed;
    QVERIFY(h.runToEnd(30000));

    QCOMPARE(index.requests().size(), 1);
    QVERIFY(index.requests().at(0).startsWith(
        "GET /api/1.0/hub/pubnotify?url=" + kFeedEncoded + " HTTP/1.0\r\n"));
    QCOMPARE(h.log.events, oneEntryEvents("Index", row));
    const SubmissionOutcome outcome = h.log.outcomeOf(0);
    QCOMPARE(outcome.httpStatus, status);
    QCOMPARE(outcome.replyPage, QString()); // only forms keep reply pages
}

void tst_protocols::unknownProtocol_tickedAnyway_failRowAndNothingSent()
{
    RunHarness h;
    LoopbackServer later, ping;
    ping.setReply({ "HTTP/1.0 200 OK\r\n\r\n",
        "<?xml version=\"1.0\"?><methodResponse><params><param><value><boolean>0</boolean>"
        "</value></param></params></methodResponse>" });
    h.writeScript("automatic_later.xml",
        scriptBytes("Later", later.url(), "<protocol>indexnow</protocol>\r\n"));
    h.writeScript("automatic_ping.xml", scriptBytes("Ping", ping.url("/RPC2")));
    // As listed, the entry is unticked and nothing is sent for it.
    h.entries = h.catalogue().entries(ScriptKind::Automatic);
    QCOMPARE(h.entries.size(), 2);
    QVERIFY(!h.entries.at(0).checked);
    QVERIFY(h.entries.at(1).checked);
    // A caller that ticks it all the same is told why, and the run goes on.
    h.entries[0].checked = true;
    h.submission.feedUrl = kFeed;
    QVERIFY(h.runToEnd(30000));
    QCOMPARE(h.log.events,
        QStringList({ "started 0",
            failure(outcomeText("Later", ": cannot run: unknown protocol \"indexnow\"")),
            "finished 0 failed", "started 1", progress("Ping"), "finished 1 accepted", "done" }));
    QCOMPARE(later.connectionCount(), 0);
    QCOMPARE(ping.requests().size(), 1);
}

QTEST_GUILESS_MAIN(tst_protocols)
#include "tst_protocols.moc"
