// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SubmitFixture.h"
#include "submit/IndexNowKey.h"
#include "submit/IndexNowKeyFileCheck.h"
#include "submit/PingBody.h"
#include "support/LoopbackServer.h"
#include "support/PingDirectory.h"
#include "support/RefusingPort.h"

#include <QJsonArray>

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

const QByteArray kPingAccepted = "<?xml version=\"1.0\"?><methodResponse><params><param><value>"
                                 "<struct><member><name>flerror</name><value><boolean>0</boolean>"
                                 "</value></member></struct></value></param></params>"
                                 "</methodResponse>";

const QString kKey = QStringLiteral("0123456789abcdef-KEY");

QString extendedRow(const QString &name, const char *what)
{
    return QStringLiteral("progress: Submitting feed to ") + name + QLatin1String(what);
}

// The links of a feed whose pages live on site, newest first: count of them,
// with one page elsewhere second, which IndexNow never sends.
QStringList siteLinks(const LoopbackServer &site, const QString &prefix, int count)
{
    QStringList links;
    for (int i = 0; i < count; ++i) {
        links << site.url(QStringLiteral("/%1/%2.html").arg(prefix).arg(i));
        if (i == 0)
            links << QStringLiteral("https://elsewhere.example/%1.html").arg(prefix);
    }
    return links;
}

// One IndexNow engine, "Engine", whose key file is on site; the feed lives
// there too.
void prepareIndexNow(RunHarness &h, const LoopbackServer &site, const LoopbackServer &engine,
    const QString &recordFile)
{
    h.writeScript("automatic_engine.xml",
        scriptBytes("Engine", engine.url("/indexnow"), "<protocol>indexnow</protocol>\r\n"));
    h.addEntry("Engine", "automatic_engine.xml");
    h.submission.name = kName;
    h.submission.feedUrl = site.url("/feed.xml");
    h.submission.indexNowKey = kKey;
    h.options.indexNowRecordFile = recordFile;
}

QJsonObject jsonBodyOf(const QByteArray &request)
{
    return QJsonDocument::fromJson(bodyOf(request)).object();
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
    void extendedPing_pythonDirectory_fourValuesOrPlainPing_data();
    void extendedPing_pythonDirectory_fourValuesOrPlainPing();
    void extendedPing_pageInsteadOfAnswer_plainPingSentAndJudged_data();
    void extendedPing_pageInsteadOfAnswer_plainPingSentAndJudged();
    void indexNowKeyFile_feedAddress_sameSchemeHostAndPort_data();
    void indexNowKeyFile_feedAddress_sameSchemeHostAndPort();
    void indexNowKeyFileCheck_reply_verdict_data();
    void indexNowKeyFileCheck_reply_verdict();
    void indexNow_keyFileAndEngineReply_rowAndWhatEngineGets_data();
    void indexNow_keyFileAndEngineReply_rowAndWhatEngineGets();
    void indexNow_endlessKeyFile_failsAndEngineHearsNothing();
    void indexNow_secondRun_sendsOnlyNewPages();
    void indexNow_malformedRecord_readAsFirstSubmission_data();
    void indexNow_malformedRecord_readAsFirstSubmission();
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
        scriptBytes("Later", later.url(), "<protocol>carrier-pigeon</protocol>\r\n"));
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
            failure(outcomeText("Later", ": cannot run: unknown protocol \"carrier-pigeon\"")),
            "finished 0 failed", "started 1", progress("Ping"), "finished 1 accepted", "done" }));
    QCOMPARE(later.connectionCount(), 0);
    QCOMPARE(ping.requests().size(), 1);
}

void tst_protocols::extendedPing_pythonDirectory_fourValuesOrPlainPing_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("itemLinks");
    QTest::addColumn<QVariantMap>("received");
    QTest::addColumn<QString>("wayRow");

    const QString site = QStringLiteral("https://example.com/caf\u00e9/");
    const QStringList links { "https://example.com/p/2?a=1&b=<2>", "https://example.com/p/1" };
    QTest::newRow("known: site and newest page")
        << "extended" << site << links
        << QVariantMap { { "method", "extendedPing" }, { "name", kName }, { "site", site },
               { "changes", links.first() }, { "feed", kFeed } }
        << extendedRow("X", ": sent weblogUpdates.extendedPing");
    QTest::newRow("known, feed not read: the feed address stands in")
        << "extended" << QString() << QStringList()
        << QVariantMap { { "method", "extendedPing" }, { "name", kName }, { "site", kFeed },
               { "changes", kFeed }, { "feed", kFeed } }
        << extendedRow("X", ": sent weblogUpdates.extendedPing");
    QTest::newRow("known, no items: the site is the changed page")
        << "extended" << site << QStringList()
        << QVariantMap { { "method", "extendedPing" }, { "name", kName }, { "site", site },
               { "changes", site }, { "feed", kFeed } }
        << extendedRow("X", ": sent weblogUpdates.extendedPing");
    // The server's fault for a method it does not have brings the plain ping.
    QTest::newRow("unknown: the plain ping")
        << "ok" << site << links << QVariantMap { { "name", kName }, { "url", kFeed } }
        << extendedRow("X", ": extendedPing not taken, sending weblogUpdates.ping ..");
}

void tst_protocols::extendedPing_pythonDirectory_fourValuesOrPlainPing()
{
    QFETCH(QString, mode);
    QFETCH(QString, site);
    QFETCH(QStringList, itemLinks);
    QFETCH(QVariantMap, received);
    QFETCH(QString, wayRow);

    RunHarness h;
    QTemporaryDir records;
    ExternalServer directory;
    QVERIFY(startPingDirectory(directory, records, mode));
    h.writeScript("automatic_x.xml",
        scriptBytes("X", directory.baseUrl() + "/RPC2", "<protocol>extended-ping</protocol>\r\n"));
    h.addEntry("X", "automatic_x.xml");
    h.submission.name = kName;
    h.submission.feedUrl = kFeed;
    h.submission.siteUrl = site;
    h.submission.itemLinks = itemLinks;
    QVERIFY(h.runToEnd(30000));

    QCOMPARE(recordedPings(records.filePath(mode)),
        QList<QJsonObject>({ QJsonObject::fromVariantMap(received) }));
    QCOMPARE(h.log.events,
        QStringList({ "started 0", progress("X"), wayRow, "finished 0 accepted", "done" }));
}

void tst_protocols::extendedPing_pageInsteadOfAnswer_plainPingSentAndJudged_data()
{
    QTest::addColumn<QByteArray>("firstReply");
    QTest::addColumn<QByteArray>("pingReply");
    QTest::addColumn<QString>("row"); // the failure row, empty when accepted

    const QByteArray ok = "HTTP/1.0 200 OK\r\n\r\n";
    QTest::newRow("a page, then the ping taken")
        << ok + "<html><p>Thanks!</p></html>" << ok + kPingAccepted << QString();
    QTest::newRow("a 404 page, then the ping taken")
        << QByteArray("HTTP/1.0 404 Not Found\r\n\r\n<h1>no</h1>") << ok + kPingAccepted
        << QString();
    QTest::newRow("an answer cut off, then the ping taken")
        << ok + "<?xml version=\"1.0\"?><methodResponse><params>" << ok + kPingAccepted
        << QString();
    QTest::newRow("a fault, then a page: invalid")
        << ok + "<methodResponse><fault><value>no</value></fault></methodResponse>"
        << ok + "<p>parked</p>" << outcomeText("X", ": Invalid Directory");
}

void tst_protocols::extendedPing_pageInsteadOfAnswer_plainPingSentAndJudged()
{
    QFETCH(QByteArray, firstReply);
    QFETCH(QByteArray, pingReply);
    QFETCH(QString, row);

    RunHarness h;
    LoopbackServer directory;
    directory.queueReply({ firstReply });
    directory.queueReply({ pingReply });
    h.writeScript("automatic_x.xml",
        scriptBytes("X", directory.url("/RPC2"), "<protocol>extended-ping</protocol>\r\n"));
    h.addEntry("X", "automatic_x.xml");
    h.submission.name = kName;
    h.submission.feedUrl = kFeed;
    QVERIFY(h.runToEnd(30000));

    QCOMPARE(directory.requests().size(), 2);
    QVERIFY(bodyOf(directory.requests().at(0)).contains("weblogUpdates.extendedPing"));
    QCOMPARE(bodyOf(directory.requests().at(1)), pingBody(kName, kFeed).toLatin1());
    QStringList events { "started 0", progress("X"),
        extendedRow("X", ": extendedPing not taken, sending weblogUpdates.ping ..") };
    if (!row.isEmpty())
        events << failure(row);
    events << (row.isEmpty() ? "finished 0 accepted" : "finished 0 failed") << "done";
    QCOMPARE(h.log.events, events);
}

void tst_protocols::indexNowKeyFile_feedAddress_sameSchemeHostAndPort_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QString>("keyFile"); // empty: none can be named

    QTest::newRow("https, own port left out") << "https://Example.com:443/blog/feed.xml?x=1#top"
                                              << "https://example.com/KEY-1234.txt";
    QTest::newRow("http, own port left out") << "http://example.com:80/feed"
                                             << "http://example.com/KEY-1234.txt";
    QTest::newRow("other port kept") << "https://example.com:8443/f"
                                     << "https://example.com:8443/KEY-1234.txt";
    QTest::newRow("user information dropped") << "https://ann:secret@example.com/f"
                                              << "https://example.com/KEY-1234.txt";
    QTest::newRow("IPv6 literal") << "http://[::1]:8080/f"
                                  << "http://[::1]:8080/KEY-1234.txt";
    QTest::newRow("no host") << "feed.xml" << QString();
    QTest::newRow("line feed in the address") << "http://example.com/\nX: y" << QString();
}

void tst_protocols::indexNowKeyFile_feedAddress_sameSchemeHostAndPort()
{
    QFETCH(QString, feed);
    QTEST(IndexNowKey::fileAddress(feed, QStringLiteral("KEY-1234")), "keyFile");
}

void tst_protocols::indexNow_keyFileAndEngineReply_rowAndWhatEngineGets_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("keyFileReply");
    QTest::addColumn<QByteArray>("engineReply");
    QTest::addColumn<QString>("row"); // the failure row, "{keyfile}" for its address
    QTest::addColumn<bool>("engineTold");

    const QByteArray keyFile
        = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + kKey.toLatin1();
    const QByteArray status = "HTTP/1.0 %1 X\r\n\r\n";
    const auto engine = [&status](int code) {
        return QByteArray(status).replace("%1", QByteArray::number(code));
    };
    QTest::newRow("200") << kKey << keyFile << engine(200) << QString() << true;
    QTest::newRow("202, key file ends in a line break") << kKey << keyFile + "\r\n"
                                                        << engine(202) << QString() << true;
    QTest::newRow("403") << kKey << keyFile << engine(403)
                         << outcomeText("Engine", ": Key not valid") << true;
    QTest::newRow("422") << kKey << keyFile << engine(422)
                         << outcomeText("Engine", ": Addresses not on the key's host") << true;
    QTest::newRow("429") << kKey << keyFile << engine(429)
                         << outcomeText("Engine", ": Too many requests") << true;
    QTest::newRow("400") << kKey << keyFile << engine(400)
                         << outcomeText("Engine", ": Invalid Directory") << true;
    QTest::newRow("204 is no acceptance")
        << kKey << keyFile << engine(204) << outcomeText("Engine", ": Unable to submit") << true;
    QTest::newRow("503") << kKey << keyFile << engine(503)
                         << outcomeText("Engine", ": Unable to submit") << true;
    QTest::newRow("key file missing")
        << kKey << engine(404) << engine(200)
        << outcomeText("Engine", ": Key file not found at {keyfile}") << false;
    QTest::newRow("key file holds another key")
        << kKey << QByteArray(keyFile).replace("KEY", "KEX") << engine(200)
        << outcomeText("Engine", ": Key file at {keyfile} does not hold the key") << false;
    QTest::newRow("key file holds the key and more")
        << kKey << keyFile + "\nsecond line" << engine(200)
        << outcomeText("Engine", ": Key file at {keyfile} does not hold the key") << false;
    QTest::newRow("no key")
        << QString() << keyFile << engine(200)
        << outcomeText("Engine",
               ": no IndexNow key is set (\"Set up IndexNow\" or quillmere-submit indexnow-key "
               "makes one)")
        << false;
    QTest::newRow("key too short")
        << "short" << keyFile << engine(200)
        << outcomeText("Engine", ": an IndexNow key is 8 to 128 characters long, not 5") << false;
    QTest::newRow("key with a slash")
        << "../../etc/passwd" << keyFile << engine(200)
        << outcomeText("Engine", ": an IndexNow key holds only a-z, A-Z, 0-9 and \"-\"") << false;
}

void tst_protocols::indexNow_keyFileAndEngineReply_rowAndWhatEngineGets()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, keyFileReply);
    QFETCH(QByteArray, engineReply);
    QFETCH(QString, row);
    QFETCH(bool, engineTold);

    QTemporaryDir folder;
    RunHarness h;
    LoopbackServer site, engine;
    site.setReply({ keyFileReply });
    engine.setReply({ engineReply });
    prepareIndexNow(h, site, engine, folder.filePath("indexnow.json"));
    h.submission.indexNowKey = key;
    h.submission.itemLinks = siteLinks(site, QStringLiteral("p"), 12);
    QVERIFY(h.runToEnd(30000));

    const QString keyFile = site.url("/" + key + ".txt");
    // Without a usable key the engine is skipped, not failed: no directory
    // was at fault, and the user is told where a key is made.
    QStringList expected = oneEntryEvents("Engine", QString(row).replace("{keyfile}", keyFile));
    if (!IndexNowKey::problem(key).isEmpty())
        expected = QStringList { QStringLiteral("started 0"), progress("Engine"),
            QStringLiteral("progress: ") + row, QStringLiteral("finished 0 skipped"),
            QStringLiteral("done") };
    QCOMPARE(h.log.events, expected);
    QCOMPARE(engine.requests().size(), engineTold ? 1 : 0);
    const bool keyChecked = key == kKey;
    QCOMPARE(site.requests().size(), keyChecked ? 1 : 0);
    if (keyChecked)
        QVERIFY(site.requests().at(0).startsWith("GET /" + key.toLatin1() + ".txt HTTP/1.0\r\n"));
    if (!engineTold)
        return;
    const QByteArray request = engine.requests().at(0);
    QVERIFY(request.startsWith("POST /indexnow HTTP/1.0\r\n"));
    QVERIFY(request.contains("\r\nContent-Type: application/json; charset=utf-8\r\n"));
    QJsonArray urls { h.submission.feedUrl };
    for (int i = 0; i < 10; ++i)
        urls.append(site.url(QStringLiteral("/p/%1.html").arg(i)));
    QCOMPARE(jsonBodyOf(request),
        QJsonObject({ { "host", "127.0.0.1" }, { "key", kKey }, { "keyLocation", keyFile },
            { "urlList", urls } }));
}

// The check the window offers, with the judgement the run uses before it
// tells an engine.
void tst_protocols::indexNowKeyFileCheck_reply_verdict_data()
{
    using Verdict = IndexNowKeyFileCheck::Verdict;
    QTest::addColumn<QByteArray>("reply"); // empty: nothing listens
    QTest::addColumn<Verdict>("verdict");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("location");

    const QByteArray ok = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    const QByteArray key = kKey.toLatin1();
    QTest::newRow("the key") << ok + key << Verdict::Right << 200 << QString();
    QTest::newRow("blanks and a line end around it") << ok + " \t" + key + "\r\n\r\n"
                                                     << Verdict::Right << 200 << QString();
    QTest::newRow("another key") << ok + "0123456789abcdef-KEX" << Verdict::WrongContent << 200
                                 << QString();
    QTest::newRow("the key in a page") << ok + "<html><body>" + key + "</body></html>"
                                       << Verdict::WrongContent << 200 << QString();
    QTest::newRow("the key in other case")
        << ok + kKey.toUpper().toLatin1() << Verdict::WrongContent << 200 << QString();
    QTest::newRow("empty file") << ok << Verdict::WrongContent << 200 << QString();
    QTest::newRow("not found") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\n" + key)
                               << Verdict::Missing << 404 << QString();
    QTest::newRow("redirect") << QByteArray(
        "HTTP/1.0 301 Moved\r\nLocation: https://www.example.com/k.txt\r\n\r\n")
                              << Verdict::Missing << 301
                              << QStringLiteral("https://www.example.com/k.txt");
    QTest::newRow("server error") << QByteArray("HTTP/1.0 500 Oops\r\n\r\n") << Verdict::Missing
                                  << 500 << QString();
    QTest::newRow("not HTTP") << QByteArray("just words") << Verdict::Missing << 0 << QString();
    QTest::newRow("refused") << QByteArray() << Verdict::Unreachable << 0 << QString();
}

void tst_protocols::indexNowKeyFileCheck_reply_verdict()
{
    using Verdict = IndexNowKeyFileCheck::Verdict;
    QFETCH(QByteArray, reply);
    QFETCH(Verdict, verdict);
    QFETCH(int, status);
    QFETCH(QString, location);

    LoopbackServer site;
    site.setReply({ reply });
    RefusingPort refusing;
    const QString address = reply.isEmpty()
        ? QStringLiteral("http://127.0.0.1:%1/%2.txt").arg(refusing.port()).arg(kKey)
        : site.url("/" + kKey + ".txt");

    IndexNowKeyFileCheck check;
    int finished = 0;
    IndexNowKeyFileCheck::Outcome outcome;
    connect(&check, &IndexNowKeyFileCheck::finished, this,
        [&](const IndexNowKeyFileCheck::Outcome &got) {
            ++finished;
            outcome = got;
        });
    check.start(address, kKey, {});
    QVERIFY(check.isRunning());
    QCOMPARE(finished, 0); // never from inside start
    QTRY_COMPARE_WITH_TIMEOUT(finished, 1, 30000);
    QVERIFY(!check.isRunning());
    QCOMPARE(outcome.verdict, verdict);
    QCOMPARE(outcome.status, status);
    QCOMPARE(outcome.location, location);
    QCOMPARE(outcome.address, address);
    QCOMPARE(outcome.reason.isEmpty(), verdict != Verdict::Unreachable);
    if (!reply.isEmpty())
        QVERIFY(
            site.requests().value(0).startsWith("GET /" + kKey.toLatin1() + ".txt HTTP/1.0\r\n"));
}

void tst_protocols::indexNow_endlessKeyFile_failsAndEngineHearsNothing()
{
    QTemporaryDir folder;
    RunHarness h;
    LoopbackServer site, engine;
    site.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kKey.toLatin1(), QByteArray(64 * 1024, 'k') },
        LoopbackServer::Mode::Endless);
    engine.setReply({ "HTTP/1.0 200 OK\r\n\r\n" });
    prepareIndexNow(h, site, engine, folder.filePath("indexnow.json"));
    QVERIFY(h.runToEnd(60000));
    QCOMPARE(h.log.events,
        oneEntryEvents("Engine",
            outcomeText("Engine", ": Unable to fetch the key file ")
                + site.url("/" + kKey + ".txt")));
    QCOMPARE(engine.connectionCount(), 0);
}

void tst_protocols::indexNow_secondRun_sendsOnlyNewPages()
{
    QTemporaryDir folder;
    const QString record = folder.filePath("indexnow.json");
    LoopbackServer site, engine;
    site.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kKey.toLatin1() });
    engine.setReply({ "HTTP/1.0 202 Accepted\r\n\r\n" });
    const QStringList before = siteLinks(site, QStringLiteral("old"), 3);
    const QStringList fresh { site.url("/new/b.html"), site.url("/new/a.html") };
    {
        RunHarness first;
        prepareIndexNow(first, site, engine, record);
        first.submission.itemLinks = before;
        QVERIFY(first.runToEnd(30000));
        QCOMPARE(first.log.events, oneEntryEvents("Engine", QString()));
    }
    // A run the engine refuses changes nothing: its pages go again next time.
    engine.queueReply({ "HTTP/1.0 429 Slow Down\r\n\r\n" });
    for (int run = 0; run < 2; ++run) {
        RunHarness next;
        prepareIndexNow(next, site, engine, record);
        next.submission.itemLinks = fresh + before;
        QVERIFY(next.runToEnd(30000));
    }
    QCOMPARE(engine.requests().size(), 3);
    const QStringList feed { site.url("/feed.xml") };
    QCOMPARE(jsonBodyOf(engine.requests().at(0)).value("urlList"),
        QJsonArray::fromStringList(
            feed + QStringList { before.at(0), before.at(2), before.at(3) }));
    for (int i = 1; i < 3; ++i)
        QCOMPARE(jsonBodyOf(engine.requests().at(i)).value("urlList"),
            QJsonArray::fromStringList(feed + fresh));

    // Once taken, nothing is new but the feed itself.
    RunHarness last;
    prepareIndexNow(last, site, engine, record);
    last.submission.itemLinks = fresh + before;
    QVERIFY(last.runToEnd(30000));
    QCOMPARE(
        jsonBodyOf(engine.requests().at(3)).value("urlList"), QJsonArray::fromStringList(feed));
}

void tst_protocols::indexNow_malformedRecord_readAsFirstSubmission_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::newRow("not JSON") << QByteArray("{\"http://x\": [\"a\"");
    QTest::newRow("an array") << QByteArray("[1, 2, 3]");
    QTest::newRow("feeds of the wrong shape")
        << QByteArray("{\"http://x\": 7, \"http://y\": [1, null, {}]}");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\x01", 5);
}

void tst_protocols::indexNow_malformedRecord_readAsFirstSubmission()
{
    QFETCH(QByteArray, record);

    QTemporaryDir folder;
    const QString recordFile = folder.filePath("indexnow.json");
    {
        QFile file(recordFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(record);
    }
    LoopbackServer site, engine;
    site.setReply({ "HTTP/1.0 200 OK\r\n\r\n", kKey.toLatin1() });
    engine.setReply({ "HTTP/1.0 200 OK\r\n\r\n" });
    RunHarness h;
    prepareIndexNow(h, site, engine, recordFile);
    h.submission.itemLinks = siteLinks(site, QStringLiteral("p"), 2);
    QVERIFY(h.runToEnd(30000));
    QCOMPARE(h.log.events, oneEntryEvents("Engine", QString()));
    QCOMPARE(jsonBodyOf(engine.requests().at(0)).value("urlList"),
        QJsonArray::fromStringList(
            { site.url("/feed.xml"), site.url("/p/0.html"), site.url("/p/1.html") }));
    // Written afresh, whole, with the pages sent.
    QFile written(recordFile);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(written.readAll()).object().value(site.url("/feed.xml")),
        QJsonArray::fromStringList({ site.url("/p/0.html"), site.url("/p/1.html") }));
}

QTEST_GUILESS_MAIN(tst_protocols)
#include "tst_protocols.moc"
