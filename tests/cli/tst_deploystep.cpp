// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// quillmere-submit as a deploy step runs it, unwatched, from a fresh folder
// and then after every publish: the first run works, a missing feed stops
// the job, requests are what servers expect, files stay small, and the
// output and help are what a script and a person can rely on.
#include "support/LoopbackServer.h"
#include "support/ProgramRun.h"
#include "text/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two minutes in milliseconds, handed to every run of the program and to the wait for bash, so
// that a hang ends as a failure.
constexpr int kWaitMs = 120000;

// An XML-RPC answer whose flerror is 0, which the program counts as accepted. It carries no
// Content-Length, so under HTTP/1.0 its end is the end of the connection.
const QByteArray kPingAccepted
    = "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n"
      "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
      "<member><name>flerror</name><value><boolean>0</boolean></value></member>"
      "<member><name>message</name><value>Thanks for the ping.</value></member>"
      "</struct></value></param></params></methodResponse>";

// The smallest feed these tests need: it has a title and a link of its own, so the ping runs that
// get it work without --name.
const QByteArray kFeed = "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n"
                         "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel>"
                         "<title>Ann's Notes</title><link>http://127.0.0.1/</link>"
                         "<description>Short notes</description>"
                         "<item><title>One</title><link>http://127.0.0.1/one</link></item>"
                         "</channel></rss>";

// name and location are put in by one arg call, so a per cent sign in an address is not taken for
// a place to fill. Neither is escaped, so they must not contain XML special characters.
QByteArray pingScript(const QString &name, const QString &location)
{
    return QStringLiteral("<script>\r\n<name>%1</name>\r\n<location>%2</location>\r\n"
                          "<protocol>ping</protocol>\r\n</script>\r\n")
        .arg(name, location)
        .toUtf8();
}

// Every line of out as a JSON object; empty when any line is something else.
QList<QJsonObject> jsonLines(const QByteArray &out)
{
    QList<QJsonObject> objects;
    for (const QByteArray &line : out.split('\n')) {
        // Output that ends in a line break gives an empty last piece when split; that is not a
        // line and is passed over.
        if (line.isEmpty())
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(line);
        // One stray line makes the whole result empty instead of being left out, so the tests that
        // count lines or look into the first one fail when anything other than JSON reaches
        // standard output.
        if (!document.isObject())
            return {};
        objects << document.object();
    }
    return objects;
}

// A program folder of its own, with quillmere-submit run in it as a deploy
// step runs it: no display, the machine's language unless told.
class Home
{
public:
    // The scripts folder is made up front and left empty, so a test's catalogue holds just what
    // writeScript puts there.
    Home() { QDir().mkpath(scripts()); }

    QString path() const { return m_dir.path(); }
    QString scripts() const { return m_dir.filePath(QStringLiteral("scripts")); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    bool writeScript(const QString &fileName, const QByteArray &bytes) const
    {
        return writeFileBytes(scripts() + QLatin1Char('/') + fileName, bytes);
    }

    // Starts from the environment of the test itself and changes only what matters here.
    // QUILLMERE_HOME points the program at this temporary folder, which keeps the runs away from
    // the user's own settings and history.
    ProgramRun run(const QStringList &arguments, const QString &language = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these gone, a run that tried to open a window would fail, as it would on a server
        // without a display.
        for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            environment.remove(QString::fromLatin1(name));
        environment.insert(QStringLiteral("QUILLMERE_HOME"), path());
        if (!language.isEmpty()) {
            environment.insert(QStringLiteral("LANGUAGE"), language);
            // LC_ALL outranks LANG and the other LC_ variables, so the run has a UTF-8 locale
            // whatever the machine is set to, and LANGUAGE alone names the language of the
            // messages.
            environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        }
        return runProgram(QStringLiteral(QUILLMERE_SUBMIT), arguments, environment, kWaitMs);
    }

private:
    QTemporaryDir m_dir;
};

// The text shown when a check fails. Both outputs go into one arg call, so a "%3" inside the
// program's standard output is not replaced by its standard error.
QString message(const ProgramRun &run)
{
    return QStringLiteral("status %1\nout: %2\nerr: %3")
        .arg(run.exitCode)
        .arg(QString::fromUtf8(run.out), QString::fromUtf8(run.err));
}

} // namespace

// Each test starts its own servers on the loopback address and its own Home, so no test sees
// another's keys, history or settings. Inside one test the runs share a Home on purpose where the
// subject is what one run leaves for the next.
class tst_DeployStep : public QObject
{
    Q_OBJECT

private slots:
    void firstRun_starterCatalogue_exit0WithIndexNowSkipped();
    void indexNowOnly_withoutKey_status3NoKey();
    void indexNowKey_sameOutputEachTime_newReplaces_checkTells();
    void unreadableFeed_nothingSent_data();
    void unreadableFeed_nothingSent();
    void evenIfUnreadable_sendsWhatNeedsNoFeed_feedReadFalse();
    void requestHead_hostWithPort_userAgent();
    void seconds_eachExchangesOwn_whenOverlapping();
    void germanLines_firstWordEnglish();
    void help_eachCommandItsOwn_data();
    void help_eachCommandItsOwn();
    void usageError_oneLineAndHint_data();
    void usageError_oneLineAndHint();
    void details_notAFeed_status3();
    void manyRuns_historyLogAndSettingsStaySmall();
    void completion_loadsInBashAndCompletesCommands();
};

void tst_DeployStep::firstRun_starterCatalogue_exit0WithIndexNowSkipped()
{
    LoopbackServer directory;
    directory.setReply({ kPingAccepted });
    LoopbackServer feed;
    feed.setReply({ kFeed });
    Home home;
    // The shipped catalogue, every address pointed at the loopback peer.
    const QDir shipped(qEnvironmentVariable("QUILLMERE_SOURCE_DIR") + QStringLiteral("/catalogue"));
    // The source folder comes from the environment of the test run. If the variable is not set,
    // the list does not hold the shipped files and the check on automatic_indexnow.xml stops the
    // test here.
    const QStringList files = shipped.entryList({ QStringLiteral("*.xml") }, QDir::Files);
    QVERIFY(files.contains(QStringLiteral("automatic_indexnow.xml")));
    for (const QString &name : files) {
        QFile in(shipped.filePath(name));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        text.replace(QRegularExpression(QStringLiteral("https?://[^/<]+")), directory.url({}));
        QVERIFY(home.writeScript(name, text.toUtf8()));
    }

    const ProgramRun run = home.run({ "ping", feed.url("/feed.xml"), "--json" });
    QVERIFY2(run.exitCode == 0, qPrintable(message(run)));
    const QList<QJsonObject> lines = jsonLines(run.out);
    QVERIFY(!lines.isEmpty());
    bool sawIndexNow = false;
    for (const QJsonObject &line : lines) {
        // Every line names the feed, the summary at the end too, so a reader can tell runs apart
        // in a collected log.
        QCOMPARE(line.value("feed").toString(), feed.url("/feed.xml"));
        if (line.value("name").toString() == QLatin1String("IndexNow")) {
            sawIndexNow = true;
            QCOMPARE(line.value("outcome").toString(), QStringLiteral("skipped"));
            QCOMPARE(line.value("reason").toString(), QStringLiteral("no-key"));
        }
    }
    QVERIFY(sawIndexNow);
    // The last line is the summary: it carries the schema number and the totals. A skipped
    // directory does not count as failed, which is why the run can still end with status 0.
    QCOMPARE(lines.last().value("schema").toInt(), 1);
    QCOMPARE(lines.last().value("failed").toInt(), 0);
    QVERIFY(lines.last().value("accepted").toInt() > 0);
    // One line says how to set a key up, once.
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains("indexnow-key"), run.err.constData());
    // Nothing went to an engine without a key.
    for (const QByteArray &request : directory.requests())
        QVERIFY(!request.contains("indexnow"));
}

void tst_DeployStep::indexNowOnly_withoutKey_status3NoKey()
{
    LoopbackServer engine;
    Home home;
    // The only directory in this catalogue needs a key, so there is nothing the run could send.
    // That is status 3, unlike the first run above, where other directories took the ping.
    QVERIFY(home.writeScript(QStringLiteral("automatic_indexnow.xml"),
        QStringLiteral("<script><name>IndexNow</name><location>%1</location>"
                       "<protocol>indexnow</protocol></script>")
            .arg(engine.url("/indexnow"))
            .toUtf8()));
    const ProgramRun run = home.run({ "ping", engine.url("/feed.xml"), "--json" });
    QCOMPARE(run.exitCode, 3);
    const QList<QJsonObject> lines = jsonLines(run.out);
    // A run that cannot start gives one object with reason and error in place of a line for each
    // directory and a summary.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.at(0).value("reason").toString(), QStringLiteral("no-key"));
    QVERIFY(lines.at(0).contains("error"));
    // The feed's address is on this same server, so no connection means that the feed was not even
    // fetched.
    QCOMPARE(engine.connectionCount(), 0);
}

void tst_DeployStep::indexNowKey_sameOutputEachTime_newReplaces_checkTells()
{
    LoopbackServer site;
    Home home;
    const QString siteUrl = site.url("/");
    const ProgramRun first = home.run({ "indexnow-key", siteUrl });
    QVERIFY2(first.exitCode == 0, qPrintable(message(first)));
    // The key is kept in the Home, so the second call has to print the first one's key. A new key
    // on each deploy would no longer match the key file already on the site.
    const ProgramRun second = home.run({ "indexnow-key", siteUrl });
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(second.out, first.out);
    // The key stands alone on the first line, where a script can take it. The address at which the
    // site must serve it follows further down, as the root of the site, the key and ".txt".
    const QByteArray key = first.out.split('\n').at(0);
    QVERIFY(first.out.contains(site.url("/" + QString::fromLatin1(key) + ".txt").toUtf8()));

    const ProgramRun json = home.run({ "indexnow-key", siteUrl, "--json" });
    const QList<QJsonObject> made = jsonLines(json.out);
    QCOMPARE(made.size(), 1);
    QCOMPARE(made.at(0).value("key").toString().toUtf8(), key);
    // false because the first call above made the key and this one only read it back.
    QCOMPARE(made.at(0).value("made").toBool(), false);

    // The check fetches the key file and says what it found.
    site.queueReply({ "HTTP/1.0 200 OK\r\n\r\n" + key + "\n" });
    const ProgramRun right = home.run({ "indexnow-key", siteUrl, "--check" });
    QVERIFY2(right.exitCode == 0, qPrintable(message(right)));
    // Cutting at the first carriage return leaves the request line, which shows that the path is
    // built from the stored key.
    QCOMPARE(site.requests().last().split('\r').at(0), "GET /" + key + ".txt HTTP/1.0");
    site.queueReply({ "HTTP/1.0 404 Not Found\r\n\r\n" });
    const ProgramRun missing = home.run({ "indexnow-key", siteUrl, "--check", "--json" });
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(
        jsonLines(missing.out).value(0).value("verdict").toString(), QStringLiteral("missing"));
    QCOMPARE(jsonLines(missing.out).value(0).value("httpStatus").toInt(), 404);
    // The file is found this time but holds something else. That fails like a missing file does,
    // so a status of 200 alone is not enough.
    site.queueReply({ "HTTP/1.0 200 OK\r\n\r\nsomething else" });
    QCOMPARE(home.run({ "indexnow-key", siteUrl, "--check" }).exitCode, 1);

    // --new replaces it and says so; from then on the new one is printed.
    const ProgramRun renewed = home.run({ "indexnow-key", siteUrl, "--new" });
    QCOMPARE(renewed.exitCode, 0);
    // Compared by the first line only, since that is where the key is; the rest of the output
    // changes with it in any case.
    QVERIFY(renewed.out.split('\n').at(0) != key);
    QVERIFY2(renewed.err.contains("replaced"), renewed.err.constData());
    QCOMPARE(home.run({ "indexnow-key", siteUrl }).out, renewed.out);
}

void tst_DeployStep::unreadableFeed_nothingSent_data()
{
    QTest::addColumn<QByteArray>("feedReply");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("words");
    // Giving a name does not make up for a feed that cannot be read. The run stops with or without
    // it, as long as --even-if-unreadable is not given.
    QTest::newRow("404 with --name")
        << QByteArray("HTTP/1.0 404 Not Found\r\n\r\ngone") << QStringList { "--name", "Ann" }
        << "the server answered 404 Not Found";
    QTest::newRow("404 without --name") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\ngone")
                                        << QStringList() << "the server answered 404 Not Found";
    // The server says 200 here, so the refusal has to come from looking at the content and not
    // from the status.
    QTest::newRow("plain text is no feed")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nroot:x:0:0:root")
        << QStringList { "--name", "Ann" } << "is not a feed";
}

void tst_DeployStep::unreadableFeed_nothingSent()
{
    QFETCH(QByteArray, feedReply);
    QFETCH(QStringList, extra);
    QFETCH(QString, words);
    LoopbackServer directory;
    directory.setReply({ kPingAccepted });
    LoopbackServer feed;
    feed.setReply({ feedReply });
    Home home;
    QVERIFY(home.writeScript("automatic_one.xml", pingScript("One", directory.url("/rpc"))));

    // setReply gives the same answer each time, so the plain run and the JSON run meet the same
    // feed and can be held to the same outcome.
    const ProgramRun plain = home.run(QStringList { "ping", feed.url("/feed.xml") } + extra);
    QCOMPARE(plain.exitCode, 3);
    QVERIFY2(plain.err.contains(words.toUtf8()), plain.err.constData());
    // The message goes to standard error and standard output stays empty, so a script that reads
    // the output gets no text it could take for results.
    QCOMPARE(plain.out, QByteArray());
    const ProgramRun json
        = home.run(QStringList { "ping", feed.url("/feed.xml"), "--json" } + extra);
    QCOMPARE(json.exitCode, 3);
    const QList<QJsonObject> lines = jsonLines(json.out);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.at(0).value("reason").toString(), QStringLiteral("feed-unreadable"));
    QCOMPARE(lines.at(0).value("feed").toString(), feed.url("/feed.xml"));
    // Checked after both runs, so neither of them opened a connection to the directory.
    QCOMPARE(directory.connectionCount(), 0);
}

void tst_DeployStep::evenIfUnreadable_sendsWhatNeedsNoFeed_feedReadFalse()
{
    LoopbackServer directory;
    directory.setReply({ kPingAccepted });
    LoopbackServer feed;
    feed.setReply({ "HTTP/1.0 404 Not Found\r\n\r\n" });
    Home home;
    QVERIFY(home.writeScript("automatic_one.xml", pingScript("One", directory.url("/rpc"))));
    const ProgramRun run = home.run(
        { "ping", feed.url("/feed.xml"), "--name", "Ann", "--even-if-unreadable", "--json" });
    QVERIFY2(run.exitCode == 0, qPrintable(message(run)));
    const QList<QJsonObject> lines = jsonLines(run.out);
    // One line for the one directory and one for the summary.
    QCOMPARE(lines.size(), 2);
    // The fallback is true, so a summary without feedRead fails here too and is not read as false.
    QCOMPARE(lines.last().value("feedRead").toBool(true), false);
    QCOMPARE(directory.requests().size(), 1);
}

void tst_DeployStep::requestHead_hostWithPort_userAgent()
{
    LoopbackServer directory;
    directory.setReply({ kPingAccepted });
    LoopbackServer feed;
    feed.setReply({ kFeed });
    Home home;
    QVERIFY(home.writeScript("automatic_one.xml", pingScript("One", directory.url("/rpc"))));
    const ProgramRun run = home.run({ "ping", feed.url("/feed.xml") });
    QVERIFY2(run.exitCode == 0, qPrintable(message(run)));
    // Built from string literals the compiler joins, the version among them, with line breaks at
    // both ends so that the whole header line must match and not just its start.
    const QByteArray userAgent = "\r\nUser-Agent: Quillmere/" QUILLMERE_VERSION "\r\n";
    for (const auto &[peer, target] :
        { std::pair { &feed, QByteArray("GET /feed.xml") }, { &directory, "POST /rpc" } }) {
        // One request to each: the feed is fetched once in a run and the directory is pinged once.
        QCOMPARE(peer->requests().size(), 1);
        const QByteArray request = peer->requests().at(0);
        QVERIFY2(request.startsWith(target + " HTTP/1.0\r\n"), request.constData());
        // The port belongs in Host whenever it is not the default for the scheme, and a loopback
        // server listens on some other port. A server that picks the site by this header would
        // otherwise look for the wrong one.
        QVERIFY2(
            request.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(peer->port()) + "\r\n"),
            request.constData());
        QVERIFY2(request.contains(userAgent), request.constData());
    }
}

void tst_DeployStep::seconds_eachExchangesOwn_whenOverlapping()
{
    // The slower directory is listed first, so the other's result waits
    // behind it; each still reports the time its own exchange took. The
    // chunk delays are floors no exchange can beat, not timings.
    LoopbackServer slow;
    // The answer is cut after 40 bytes, and the delay between the two parts makes the exchange
    // last at least that long: 1.2 seconds here, 0.4 for the other directory.
    slow.setReply({ QByteArray(kPingAccepted).left(40), QByteArray(kPingAccepted).mid(40) });
    slow.setChunkDelay(1200);
    LoopbackServer slowish;
    slowish.setReply({ QByteArray(kPingAccepted).left(40), QByteArray(kPingAccepted).mid(40) });
    slowish.setChunkDelay(400);
    LoopbackServer feed;
    feed.setReply({ kFeed });
    Home home;
    QVERIFY(home.writeScript("automatic_a.xml", pingScript("A", slow.url("/rpc"))));
    QVERIFY(home.writeScript("automatic_b.xml", pingScript("B", slowish.url("/rpc"))));
    // Two jobs let the exchanges overlap, so the faster one is done while the slower still runs.
    // The feed server has no delay and adds nothing to either floor.
    const ProgramRun run
        = home.run({ "ping", feed.url("/feed.xml"), "--json", "--jobs", "2", "--no-save" });
    QVERIFY2(run.exitCode == 0, qPrintable(message(run)));
    const QList<QJsonObject> lines = jsonLines(run.out);
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).value("seconds").toDouble() >= 1.2, qPrintable(message(run)));
    QVERIFY2(lines.at(1).value("seconds").toDouble() >= 0.4, qPrintable(message(run)));
    // The history keeps the same times.
    const ProgramRun history = home.run({ "history", "--json" });
    // The run above was given --no-save and is expected in the history all the same. A missing
    // record would give an empty array, and the size check below would fail.
    const QJsonArray results = jsonLines(history.out).value(0).value("results").toArray();
    QCOMPARE(results.size(), 2);
    QVERIFY2(results.at(1).toObject().value("seconds").toDouble() >= 0.4, history.out.constData());
}

void tst_DeployStep::germanLines_firstWordEnglish()
{
    LoopbackServer ok;
    ok.setReply({ kPingAccepted });
    LoopbackServer gone;
    gone.setReply({ "HTTP/1.0 404 Not Found\r\n\r\n" });
    LoopbackServer feed;
    feed.setReply({ kFeed });
    Home home;
    QVERIFY(home.writeScript("automatic_a.xml", pingScript("Alpha", ok.url("/rpc"))));
    QVERIFY(home.writeScript("automatic_b.xml", pingScript("Beta", gone.url("/rpc"))));
    // An indexnow script in a Home without a key, so this directory is skipped without a request.
    // With the accepted and the failed one, the run shows all three first words.
    QVERIFY(home.writeScript("automatic_c.xml",
        QStringLiteral("<script><name>Gamma</name><location>%1</location>"
                       "<protocol>indexnow</protocol></script>")
            .arg(ok.url("/indexnow"))
            .toUtf8()));
    const ProgramRun run = home.run({ "ping", feed.url("/feed.xml"), "--no-save" }, "de");
    // One failed directory is enough for status 1, although another accepted the ping.
    QCOMPARE(run.exitCode, 1);
    const QList<QByteArray> lines = run.out.split('\n');
    // Three directories and the summary; checked first because the lines below are taken by index.
    QVERIFY2(lines.size() >= 4, run.out.constData());
    QVERIFY2(lines.at(0).startsWith("ok Alpha"), run.out.constData());
    QVERIFY2(lines.at(1).startsWith("fail Beta: "), run.out.constData());
    QVERIFY2(lines.at(2).startsWith("skipped Gamma"), run.out.constData());
    // The reason and the summary are the user's language.
    QVERIFY2(!lines.at(3).contains("directories"), run.out.constData());
}

void tst_DeployStep::help_eachCommandItsOwn_data()
{
    // ownOption must appear in the command's help and notItsOption must not, which would catch one
    // common option list printed for every command. The rows also go through the different ways to
    // ask: --help, -h, and help followed by the command.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("synopsis");
    QTest::addColumn<QString>("ownOption");
    QTest::addColumn<QString>("notItsOption");
    QTest::newRow("ping --help") << QStringList { "ping", "--help" } << "quillmere-submit ping"
                                 << "--even-if-unreadable"
                                 << "--author";
    QTest::newRow("help submit") << QStringList { "help", "submit" } << "quillmere-submit submit"
                                 << "--author"
                                 << "--name";
    QTest::newRow("history -h") << QStringList { "history", "-h" } << "quillmere-submit history"
                                << "--reply-page"
                                << "--only";
    QTest::newRow("help indexnow-key")
        << QStringList { "help", "indexnow-key" } << "quillmere-submit indexnow-key"
        << "--check"
        << "--skip";
}

void tst_DeployStep::help_eachCommandItsOwn()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, synopsis);
    QFETCH(QString, ownOption);
    QFETCH(QString, notItsOption);
    Home home;
    // Nothing is set up in the Home, since help has to work with an empty catalogue.
    const ProgramRun help = home.run(arguments);
    QCOMPARE(help.exitCode, 0);
    QCOMPARE(help.err, QByteArray());
    const QString out = QString::fromUtf8(help.out);
    QVERIFY2(out.contains(QStringLiteral("  ") + synopsis), qPrintable(out));
    // The two spaces in front tie the match to the indented list of options, so a mention in the
    // middle of a sentence does not count.
    QVERIFY2(out.contains(QStringLiteral("  ") + ownOption), qPrintable(out));
    // Looked for without the indent, so the foreign option may not turn up anywhere in the text.
    QVERIFY2(!out.contains(notItsOption), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("Example:\n  ") + synopsis), qPrintable(out));
    // Help makes no program folder.
    QVERIFY(!QFileInfo::exists(home.file(QStringLiteral("settings.dat"))));
}

void tst_DeployStep::usageError_oneLineAndHint_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The whole of standard error, compared byte for byte: the fault on one line, the hint on the
    // next, and no long usage text after them.
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("mistyped command")
        << QStringList { "pnig" }
        << QByteArray("quillmere-submit: unknown command \"pnig\" (did you mean 'ping'?)\n"
                      "Try 'quillmere-submit --help'.\n");
    // Once the command is known the hint points to that command's own help; for the mistyped
    // command above it can only point to the general one.
    QTest::newRow("mistyped option")
        << QStringList { "ping", "http://127.0.0.1/f.xml", "--jsno" }
        << QByteArray("quillmere-submit: unknown option --jsno (did you mean --json?)\n"
                      "Try 'quillmere-submit ping --help'.\n");
    QTest::newRow("missing feed") << QStringList { "submit" }
                                  << QByteArray("quillmere-submit: submit needs the feed's "
                                                "address\nTry 'quillmere-submit submit --help'.\n");
}

void tst_DeployStep::usageError_oneLineAndHint()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, err);
    Home home;
    const ProgramRun run = home.run(arguments);
    // Status 2 is for a mistake in the arguments, apart from 1 for failed pings and 3 for a run
    // that could not start, so a deploy script can tell them from each other.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.err, err);
    QCOMPARE(run.out, QByteArray());
    // -v is --version in every program.
    const ProgramRun version = home.run({ "-v" });
    QCOMPARE(version.exitCode, 0);
    QVERIFY(version.out.startsWith("quillmere-submit " QUILLMERE_VERSION "\n"));
}

void tst_DeployStep::details_notAFeed_status3()
{
    Home home;
    const QString passwd = home.file(QStringLiteral("passwd"));
    // A file written for the test in the style of a passwd file, not the machine's own. It can be
    // opened and read, so the refusal must rest on its content.
    QVERIFY(writeFileBytes(passwd, "root:x:0:0:root:/root:/bin/bash\n"));
    const ProgramRun run = home.run({ "details", passwd, "--json" });
    QCOMPARE(run.exitCode, 3);
    // The message for a person is on standard error even with --json, while the reason for a
    // program is in the object on standard output.
    QVERIFY2(run.err.contains("is not a feed"), run.err.constData());
    QCOMPARE(jsonLines(run.out).value(0).value("reason").toString(), QStringLiteral("not-a-feed"));
}

void tst_DeployStep::manyRuns_historyLogAndSettingsStaySmall()
{
    LoopbackServer directory;
    directory.setReply({ kPingAccepted });
    LoopbackServer feed;
    feed.setReply({ kFeed });
    Home home;
    for (int i = 0; i < 5; ++i) {
        QVERIFY(home.writeScript(QStringLiteral("automatic_%1.xml").arg(i),
            pingScript(QStringLiteral("Directory %1").arg(i), directory.url("/rpc"))));
    }
    // SQLite keeps its write-ahead log beside the database under the same name with "-wal" added.
    // It can keep growing when it is not written back into the database.
    const QString wal = home.file(QStringLiteral("history.sqlite-wal"));
    qint64 largest = 0;
    // Each round is a process of its own, as with a deploy after every publish, so what piles up
    // between runs shows here and would not in one long run.
    for (int run = 0; run < 300; ++run) {
        const ProgramRun result = home.run({ "ping", feed.url("/feed.xml") });
        QVERIFY2(result.exitCode == 0, qPrintable(message(result)));
        // Measured after each run and kept as the largest, because the log may shrink again and a
        // look at the end alone could miss a peak. A file that is not there counts as 0.
        largest = std::max(largest, QFileInfo(wal).size());
    }
    // The limit is 4194304 bytes for 300 runs of five directories each.
    QVERIFY2(largest < 4 * 1024 * 1024, QByteArray::number(largest).constData());

    QFile settings(home.file(QStringLiteral("settings.dat")));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray text = settings.readAll();
    // The same feed was pinged 300 times and must stand in the list of recent addresses once: a
    // count of 1, the address as entry 1, and no entry 2.
    QVERIFY2(text.contains("mru=1\r\n"), text.constData());
    QVERIFY2(text.contains("1=" + feed.url("/feed.xml").toUtf8() + "\r\n"), text.constData());
    QVERIFY2(!text.contains("2="), text.constData());
}

void tst_DeployStep::completion_loadsInBashAndCompletesCommands()
{
    const QString script = qEnvironmentVariable("QUILLMERE_SOURCE_DIR")
        + QStringLiteral("/data/completion/quillmere-submit");
    Home home;
    // A folder that is not there yet: completing must not make it.
    const QString notMade = home.file(QStringLiteral("not-made"));
    QProcess bash;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The program's folder goes in front of the existing PATH, so that looking up quillmere-submit
    // finds this build before an installed one.
    environment.insert(QStringLiteral("PATH"),
        QFileInfo(QStringLiteral(QUILLMERE_SUBMIT)).absolutePath() + QLatin1Char(':')
            + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("QUILLMERE_HOME"), notMade);
    bash.setProcessEnvironment(environment);
    // The first argument after the -c text becomes $0, so the path of the script needs no quoting
    // inside the text. COMP_WORDS and COMP_CWORD are set by hand as bash would on Tab. The parts
    // are joined with &&, so a script that does not load or registers no completion ends with a
    // status other than 0.
    bash.start(QStringLiteral("bash"),
        { QStringLiteral("--norc"), QStringLiteral("-c"),
            QStringLiteral("source \"$0\" && complete -p quillmere-submit >/dev/null && "
                           "COMP_WORDS=(quillmere-submit pi) COMP_CWORD=1 && _quillmere_submit && "
                           "echo \"${COMPREPLY[*]}\" && "
                           "COMP_WORDS=(quillmere-submit ping --even) COMP_CWORD=2 && "
                           "_quillmere_submit && echo \"${COMPREPLY[*]}\" && "
                           "COMP_WORDS=(quillmere-submit ping --only '') COMP_CWORD=3 && "
                           "_quillmere_submit && echo \"${#COMPREPLY[@]}\""),
            script });
    QVERIFY(bash.waitForFinished(kWaitMs));
    QCOMPARE(bash.exitCode(), 0);
    // One line for each question: "pi" becomes ping, "--even" becomes the full option, and --only
    // finds 0 names because the program folder does not exist.
    QCOMPARE(bash.readAllStandardOutput(), QByteArray("ping\n--even-if-unreadable\n0\n"));
    QVERIFY(!QFileInfo::exists(notMade));
}

// Runs the tests without a GUI application, so the test program itself needs no display either.
QTEST_GUILESS_MAIN(tst_DeployStep)
#include "tst_deploystep.moc"
