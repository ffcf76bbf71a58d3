// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pages that show work under way, against real peers on loopback: the
// feed download (page 21), the catalogue update (pages 30 and 31) and the
// submission run (pages 40 and 41). The engines have their own tests; here
// it is what the window shows, stores and lets the user do next.
#include "LogRows.h"
#include "WizardFixture.h"
#include "catalogue/UpdateFile.h"
#include "feed/FeedDownload.h"
#include "submit/ReplyCache.h"
#include "support/ExternalServer.h"
#include "support/FeedSite.h"
#include "support/LoopbackServer.h"
#include "support/PingDirectory.h"
#include "support/RefusingPort.h"
#include "support/TestCertificates.h"
#include "text/ByteSize.h"
#include "text/SingleByteCodec.h"
#include "ui/DirectoryListModel.h"
#include "ui/ReplyPageView.h"
#include "ui/SubmissionLogModel.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QTemporaryDir>

namespace {

// ---- what the window shows ----

QString label(WizardWindow &w, const char *name)
{
    // Looks the control up and reads its text anew on each call, so the result can sit inside a
    // QTRY_ check that polls until the page changes. It works for pages that are no longer shown
    // too: several tests read page 21's labels after the wizard has moved on to page 23.
    return control<QLabel>(w, QLatin1String(name))->text();
}

QProgressBar *bar(WizardWindow &w, const char *name)
{
    return control<QProgressBar>(w, QLatin1String(name));
}

QPushButton *button(WizardWindow &w, const char *name)
{
    return control<QPushButton>(w, QLatin1String(name));
}

bool nextEnabled(WizardWindow &w)
{
    return button(w, "nextButton")->isEnabled();
}

bool backEnabled(WizardWindow &w)
{
    return button(w, "backButton")->isEnabled();
}

// Builds the progress line the pages are expected to show, with the same formatByteSize for both
// numbers. The sizes are narrowed to 32 bits because that is what the tests hand to
// formatByteSize, so received and total must stay below 2 GB; the test bodies are a few thousand
// bytes at most.
QString downloaded(qint64 received, qint64 total)
{
    return QStringLiteral("Downloaded ") + formatByteSize(qint32(received)) + QStringLiteral(" of ")
        + formatByteSize(qint32(total));
}

// Replaces whatever the file held, as opening with WriteOnly alone truncates it. The bytes go out
// without text translation, so the "\r\n" in the scripts survive and lengths stay exact. The file
// closes when the function returns, which flushes it before a server or the window reads it. If it
// cannot be opened, qFatal ends the whole test program, not just the current test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
}

// Returns the marker "<missing>" when the file cannot be opened, so that a comparison against
// expected content fails with a readable value and an absent file is not mistaken for an empty
// one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// ---- the submission log ----

QListView *logList(WizardWindow &w)
{
    return control<QListView>(w, QStringLiteral("submissionLog"));
}

// The log, newest row first, as the user sees it.
QList<LogRow> logRows(WizardWindow &w)
{
    return logRows(logList(w)->model());
}

// Text of the row that announces a directory. Callers pass the name as the log shows it, not as
// the script has it: the star that ends some script names is dropped here, so a script named "Dup
// Dir*" is expected as status("Dup Dir").
QString status(const QString &name)
{
    return QStringLiteral("Submitting feed to ") + name + QStringLiteral(" ..");
}

// Text of the row that reports how a directory failed; what starts with its own colon and space.
// The star of a script name stays in the "Feed already listed" row, which is why one test pairs
// outcome("Dup Dir*", ..) with status("Dup Dir"), yet it is gone from the "Unable to read script"
// row of "Absent*".
QString outcome(const QString &name, const char *what)
{
    return QStringLiteral("Submitting feed to ") + name + QLatin1String(what);
}

QByteArray requestLine(const QByteArray &request)
{
    return request.left(request.indexOf("\r\n"));
}

// Builds a directory script. The three values are put in by one arg() call, so a percent sign
// inside one of them is never taken for a placeholder of the next. Nothing is escaped: a location
// such as "/plain?u={url}&n={name}" goes in with its bare "&", and the request line checked later
// shows that it is read that way. The text in more lands before the closing tag and brings its own
// line ends.
QByteArray scriptBytes(const QString &name, const QString &location, const QString &more = {})
{
    return QStringLiteral(
        "<script>\r\n<name>%1</name>\r\n<location>%2</location>\r\n%3</script>\r\n")
        .arg(name, location, more)
        .toLatin1();
}

// Needs QUILLMERE_SOURCE_DIR in the environment, naming the root of the source tree. Without it
// the path would start at "/tests" on the file system root and the PHP pages would not be found.
QString fixturePath(const QString &name)
{
    return qEnvironmentVariable("QUILLMERE_SOURCE_DIR") + QStringLiteral("/tests/submit/fixtures/")
        + name;
}

// The events go to the viewport because visualRect gives coordinates relative to it, not to the
// list widget. The plain click comes first so that the row is the view's pressed index: an item
// view treats a double click on an index it has not seen pressed as an ordinary press, and the row
// would not open.
void doubleClickRow(QListView *list, int row)
{
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Gives the name of the colour an entry is painted in. The tests expect "red" for an entry that
// went out inside another entry's request and an empty string for one with no colour of its own.
QString colourOfEntry(QListView *list, int row)
{
    return colourOf(list->model()->index(row, 0).data(Qt::ForegroundRole));
}

// ---- the feed download ----

const QString kFeedError = QStringLiteral("Error downloading feed");
// This text goes in the progress label while kFeedError goes in the status label. A refused secure
// connection adds its reason at the end, and a page that names no feed replaces the text
// altogether, so tests of those two cases check the labels themselves instead of calling
// verifyFeedErrorDisplay.
const QString kFeedErrorDetail = QStringLiteral("An error occurred while downloading the feed");

using FeedSite::kFeed;

// A wizard on page 20 with address typed, then Next to the download page.
std::unique_ptr<WizardWindow> startDownload(SeamRecorder &seams, const QString &address)
{
    // Settings a test depends on, such as the author or the timeout, are stored before this call,
    // since the window is made here. It returns with the download begun but no reply handled yet,
    // so "Connecting to feed .." can still be read. Tests that listen to the engine's signals go
    // through these steps by hand, because they must connect between reaching page 20 and pressing
    // Next.
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::ManualFeed);
    setText(*w, QStringLiteral("manualFeedBox"), address);
    next(*w);
    return w;
}

// Finds the engine among the window's descendants, or returns null if there is none. It already
// exists while the wizard stands on page 20, which is what lets tests connect to it before the
// download starts.
FeedDownload *feedEngine(WizardWindow &w)
{
    return w.findChild<FeedDownload *>();
}

// Checks page 23 after the shared feed was read. Name and e-mail are the ones storeAuthor writes,
// so callers run that before making the window. The address is the one typed on page 20, even when
// a redirect led elsewhere. A failed check returns from this helper alone: the test is marked as
// failed, but the caller goes on with its next line.
void verifyFeedFields(WizardWindow &w, const QString &address)
{
    QCOMPARE(textOf(w, QStringLiteral("authorNameBox")), QStringLiteral("Ann Author"));
    QCOMPARE(textOf(w, QStringLiteral("authorEmailBox")), QStringLiteral("ann@example.com"));
    QCOMPARE(textOf(w, QStringLiteral("feedLocationBox")), address);
    QCOMPARE(textOf(w, QStringLiteral("feedTitleBox")), QStringLiteral("My News"));
    QCOMPARE(textOf(w, QStringLiteral("descriptionBox")), QStringLiteral("Cats & Dogs"));
    QCOMPARE(textOf(w, QStringLiteral("keywordsBox")), QStringLiteral("cats, dogs"));
    QVERIFY(backEnabled(w));
    QVERIFY(nextEnabled(w));
}

// Waits up to 20 seconds for the error line while the event loop runs, then checks that the wizard
// stayed on page 21 with Back as the one way on. If the error is already showing, the wait ends at
// once, so it may follow another wait for the same text. It expects the general detail text with
// nothing added.
void verifyFeedErrorDisplay(WizardWindow &w)
{
    QTRY_COMPARE_WITH_TIMEOUT(label(w, "feedDownloadStatusLabel"), kFeedError, 20000);
    QCOMPARE(label(w, "feedDownloadProgressLabel"), kFeedErrorDetail);
    QCOMPARE(w.currentPage(), WizardPage::FeedDownload);
    QCOMPARE(visiblePage(w), int(WizardPage::FeedDownload));
    QVERIFY(backEnabled(w));
    QVERIFY(!nextEnabled(w));
}

// Fills in the stored author that verifyFeedFields later expects on page 23. Call it before the
// window is created. The odd-feed test leaves it out on purpose and finds both author boxes empty.
void storeAuthor(const SeamRecorder &seams)
{
    Settings settings = seams.settings();
    settings.setValue(QStringLiteral("Name"), QStringLiteral("Ann Author"));
    settings.setValue(QStringLiteral("Email"), QStringLiteral("ann@example.com"));
}

// ---- the catalogue update ----

const QString kUpdateErrorProgress = QStringLiteral("Error downloading update");
// On page 30 the two labels swap roles compared with page 21: here the short headline is in the
// progress label and this longer text in the status label, where a secure connection failure adds
// its reason.
const QString kUpdateErrorStatus
    = QStringLiteral("An error occurred while downloading the latest update");

// File name and exact content of three scripts. The lengths matter, because a catalogue lists each
// script with its size. The order matters too: tests take entry 0 as automatic_one.xml and entry 1
// as automatic_two.xml, and replacing "One" in entry 0 relies on that word occurring once in this
// spelling.
const QList<QPair<QString, QByteArray>> kScripts = {
    { "automatic_one.xml",
        "<script>\r\n    <name>One Ping</name>\r\n"
        "    <location>http://rpc.one.example.com/</location>\r\n</script>\r\n" },
    { "automatic_two.xml",
        "<script>\r\n    <name>Two Ping</name>\r\n"
        "    <location>http://rpc.two.example.com/RPC2</location>\r\n</script>\r\n" },
    { "manual_three.xml",
        "<script>\r\n    <name>Three Index</name>\r\n"
        "    <location>http://three.example.com/add.php</location>\r\n"
        "    <post>url=%url%&name=%title%</post>\r\n</script>\r\n" },
};

// Stores host and port without a scheme, which makes the update go over plain HTTP. The secure
// connection test writes the setting itself because it has to put "https" in front. Like the other
// settings, it is written before the window is made.
void useUpdateServer(const SeamRecorder &seams, quint16 port)
{
    seams.settings().setValue(
        QStringLiteral("UpdateServer"), QStringLiteral("127.0.0.1:%1").arg(port));
}

// Starts the update from the main menu and leaves the wizard on page 30.
void startUpdate(WizardWindow &w)
{
    // The wizard must stand on the main menu. A second update in the same window therefore first
    // goes back there with updateMainMenuButton. When this returns, the request is under way but
    // no event of it has been handled, so callers can read the opening texts and the emptied bar
    // without waiting.
    QCOMPARE(w.currentPage(), WizardPage::TaskMenu);
    control<QRadioButton>(w, QStringLiteral("upkeepTaskOption"))->click();
    next(w);
    QCOMPARE(w.currentPage(), WizardPage::UpkeepMenu);
    control<QRadioButton>(w, QStringLiteral("updateCatalogueOption"))->click();
    next(w);
    QCOMPARE(w.currentPage(), WizardPage::CatalogueUpdate);
    QVERIFY(!backEnabled(w));
    QVERIFY(!nextEnabled(w));
}

// The counterpart of verifyFeedErrorDisplay for page 30. It waits on the progress label, since
// that is where this page puts the headline, and then expects Back enabled and Next disabled.
void verifyUpdateErrorDisplay(WizardWindow &w)
{
    QTRY_COMPARE_WITH_TIMEOUT(label(w, "updateProgressLabel"), kUpdateErrorProgress, 20000);
    QCOMPARE(label(w, "updateStatusLabel"), kUpdateErrorStatus);
    QVERIFY(backEnabled(w));
    QVERIFY(!nextEnabled(w));
    QCOMPARE(w.currentPage(), WizardPage::CatalogueUpdate);
}

// Shared by pages 31 and 41, the two ends of the wizard: Next has turned into "&Finish" and is the
// one button of the three that is enabled.
void verifyFinishPage(WizardWindow &w)
{
    QCOMPARE(button(w, "nextButton")->text(), QStringLiteral("&Finish"));
    QVERIFY(nextEnabled(w));
    QVERIFY(!backEnabled(w));
    QVERIFY(!button(w, "cancelButton")->isEnabled());
}

} // namespace

// Tests of the wizard's working pages with real connections. Each test makes its own SeamRecorder
// and window, so settings, scripts and notices do not carry over; what the tests share is the feed
// site in m_root, the nginx that serves it and one port that refuses connections. Qt Test runs the
// slots in the order they are declared here, whatever the order of the definitions. m_root is
// declared before m_nginx so that the folder outlives the server object using it.
class tst_WorkPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    ExternalServer m_nginx;
    // Held as a member so that the same refusing port is available to every test. It plays the
    // feed host, the update server and a directory that cannot be reached.
    RefusingPort m_refusing;

private slots:
    void initTestCase();

    // page 21
    void download_feedWithLength_fillsFieldsAndFullBar();
    // A slot whose name ends in _data supplies the rows for the test of the same name, which then
    // runs once for each row.
    void download_redirect_followsAndKeepsTypedAddress_data();
    void download_redirect_followsAndKeepsTypedAddress();
    void download_redirectLoop_endsInErrorDisplay();
    void download_failure_showsErrorDisplay_data();
    void download_failure_showsErrorDisplay();
    void download_unusableReply_showsErrorDisplay_data();
    void download_unusableReply_showsErrorDisplay();
    void download_homePage_showsFoundFeedAndUsesIt();
    void download_homePageWithoutFeed_saysSo();
    void secureConnectionRefused_feedAndUpdateErrorsNameIt();
    void download_oddFeed_fieldsAsMeant_data();
    void download_oddFeed_fieldsAsMeant();
    void download_noLength_barFullEqualNumbers();
    void download_badContentLength_barKeepsRange_data();
    void download_badContentLength_barKeepsRange();
    void backThenNext_addressUntouched_skipsDownloadKeepsEdits();
    void download_silentServer_timeoutFromSettingsEndsInError();

    // pages 30 and 31
    void update_servedCatalogue_writesScriptsThenReportsLatest();
    void update_failure_showsErrorAndKeepsCatalogue_data();
    void update_failure_showsErrorAndKeepsCatalogue();
    void update_replyWithoutLength_barFullEqualNumbers();
    void update_silentServer_requestingLineThenError();
    void update_partOfAnnouncedBody_progressLineThenError();
    void update_moreThanAnnounced_barStopsAtMaximum();

    // pages 10 and 11: the feed read before the automatic list
    void automaticFeed_namingAHub_hubListedTickedAndOthersSkipped();
    void automaticFeed_unreadable_reasonShownAndHubsUnticked();

    // pages 40 and 41
    void automaticRun_mixedDirectories_oneRowPerFailureAndNameReceivedAsTyped();
    void manualRun_formDirectories_fieldsArriveAndFailuresAreLinked();
    void groupScript_coveredEntriesRed_secondRunStartsUncovered();
    void missingScript_absentOrEmptyFile_failRowAndRunGoesOn();
    void run_nothingTicked_endsAtOnce();
    void silentDirectory_timeoutSetting_unableToConnectAndRunGoesOn();
};

// Runs before the first test and before any of the _data slots, which already need the address of
// m_nginx. If a check here fails, Qt Test does not run the tests. The feed files are written
// first, then nginx starts on the finished folder with the redirect rules that belong to them.
void tst_WorkPages::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY(m_refusing.port() != 0);
    QVERIFY(FeedSite::write(m_root.path()));
    QVERIFY(m_nginx.startNginx(m_root.path(), FeedSite::redirects()));
}

// ---------------------------------------------------------------- page 21

void tst_WorkPages::download_feedWithLength_fillsFieldsAndFullBar()
{
    SeamRecorder seams;
    storeAuthor(seams);
    // The served file has a known size, so the bar can be checked against an exact number. The
    // first checks follow Next directly, without a wait: no event has been handled since, and the
    // page must still show the connecting state with both buttons off.
    const QString address = m_nginx.baseUrl() + QStringLiteral("/feed.xml");
    auto w = startDownload(seams, address);
    QCOMPARE(w->currentPage(), WizardPage::FeedDownload);
    QCOMPARE(visiblePage(*w), int(WizardPage::FeedDownload));
    QVERIFY(!backEnabled(*w));
    QVERIFY(!nextEnabled(*w));
    QCOMPARE(label(*w, "feedDownloadStatusLabel"), QStringLiteral("Connecting to feed .."));
    QCOMPARE(label(*w, "feedDownloadProgressLabel"), QString());

    // From here the event loop runs and the download proceeds. On success the wizard leaves page
    // 21 by itself, with no press of Next.
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::AuthorDetails, 20000);
    QCOMPARE(visiblePage(*w), int(WizardPage::AuthorDetails));
    verifyFeedFields(*w, address);
    // Page 21 is hidden by now, but its labels and bar keep what they last showed. The status line
    // stays at "Requesting feed .." during the transfer; the amounts go in the other label.
    QCOMPARE(label(*w, "feedDownloadStatusLabel"), QStringLiteral("Requesting feed .."));
    QProgressBar *progress = bar(*w, "feedDownloadProgressBar");
    QCOMPARE(progress->maximum(), int(kFeed.size()));
    QCOMPARE(progress->value(), progress->maximum());
    QCOMPARE(label(*w, "feedDownloadProgressLabel"), downloaded(kFeed.size(), kFeed.size()));
    QVERIFY(seams.notices.isEmpty());

    // The address is marked as downloaded: Back and Next skip the download page.
    back(*w);
    QCOMPARE(w->currentPage(), WizardPage::ManualFeed);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::AuthorDetails);
}

// Both rows end at /feed.xml. They differ in how the server names the target: as a complete
// address or relative to the one asked for.
void tst_WorkPages::download_redirect_followsAndKeepsTypedAddress_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("301 absolute") << "/old.xml";
    QTest::newRow("302 relative location") << "/relative.xml";
}

void tst_WorkPages::download_redirect_followsAndKeepsTypedAddress()
{
    QFETCH(QString, path);
    SeamRecorder seams;
    storeAuthor(seams);
    const QString address = m_nginx.baseUrl() + path;
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::ManualFeed);
    setText(*w, QStringLiteral("manualFeedBox"), address);
    // What each reply left on the page once the window had handled it.
    QStringList statuses;
    QList<int> bars;
    QStringList targets;
    // Joins both labels with "|" so that one string holds what the page showed at one moment. An
    // empty progress label then shows as nothing after the bar, as in "Reconnecting to feed ..|".
    const auto record = [&] {
        statuses << label(*w, "feedDownloadStatusLabel") + QLatin1Char('|')
                + label(*w, "feedDownloadProgressLabel");
        bars << bar(*w, "feedDownloadProgressBar")->value();
    };
    // The engine is fetched and connected before Next, so that the redirect cannot be missed. The
    // recorder runs after the window's own slot because Qt calls directly connected slots in the
    // order they were connected, and the window connected first.
    FeedDownload *engine = feedEngine(*w);
    QVERIFY(engine);
    connect(engine, &FeedDownload::redirected, w.get(), [&](const QString &target) {
        targets << target;
        record();
    });
    connect(engine, &FeedDownload::succeeded, w.get(), record);
    next(*w);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::AuthorDetails, 20000);
    const QString size = formatByteSize(qint32(kFeed.size()));
    // Two snapshots are expected, one at the redirect and one at success. At the redirect the bar
    // stands at 0 and no amount is shown, so nothing of the redirect reply is counted towards the
    // feed itself.
    QCOMPARE(statuses,
        QStringList({ QStringLiteral("Reconnecting to feed ..|"),
            QStringLiteral("Requesting feed ..|Downloaded ") + size + QStringLiteral(" of ")
                + size }));
    QCOMPARE(bars, QList<int>({ 0, int(kFeed.size()) }));
    // The signal carries the complete address in both rows, so the relative Location has been
    // resolved against the address that sent it.
    QCOMPARE(targets, QStringList { m_nginx.baseUrl() + QStringLiteral("/feed.xml") });
    verifyFeedFields(*w, address);
    QCOMPARE(bar(*w, "feedDownloadProgressBar")->value(), int(kFeed.size()));
}

void tst_WorkPages::download_redirectLoop_endsInErrorDisplay()
{
    SeamRecorder seams;
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::ManualFeed);
    setText(*w, QStringLiteral("manualFeedBox"), m_nginx.baseUrl() + QStringLiteral("/toloop.xml"));
    int connections = 0;
    // Each redirect followed opens a new connection, so counting this signal counts the requests
    // made. The lambda changes a local variable; with the window as context object the connection
    // ends together with the window.
    connect(feedEngine(*w), &FeedDownload::connected, w.get(), [&] { ++connections; });
    next(*w);
    verifyFeedErrorDisplay(*w);
    // The first request and twenty redirects followed.
    QCOMPARE(connections, 21);

    // Back and Next start over with a fresh allowance.
    back(*w);
    QCOMPARE(w->currentPage(), WizardPage::ManualFeed);
    // /old.xml needs one redirect of its own. If the twenty from the first attempt still counted,
    // this download would end in the error display as well instead of reaching page 23.
    setText(*w, QStringLiteral("manualFeedBox"), m_nginx.baseUrl() + QStringLiteral("/old.xml"));
    next(*w);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::AuthorDetails, 20000);
    QCOMPARE(textOf(*w, QStringLiteral("feedTitleBox")), QStringLiteral("My News"));
    QVERIFY(seams.notices.isEmpty());
}

// Three ways to fail at different stages: a server that answers with an error status, a host that
// refuses the connection, and an address with no host to connect to at all. The page must look the
// same for all three.
void tst_WorkPages::download_failure_showsErrorDisplay_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("404") << m_nginx.baseUrl() + QStringLiteral("/missing.xml");
    QTest::newRow("refused")
        << QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(m_refusing.port());
    QTest::newRow("no host") << QStringLiteral("http:///feed.xml");
}

void tst_WorkPages::download_failure_showsErrorDisplay()
{
    QFETCH(QString, address);
    SeamRecorder seams;
    auto w = startDownload(seams, address);
    verifyFeedErrorDisplay(*w);
    QVERIFY(seams.notices.isEmpty());
    back(*w);
    QCOMPARE(w->currentPage(), WizardPage::ManualFeed);
    // The address is still marked as not downloaded: Next tries again.
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::FeedDownload);
    // Checked straight after Next, so the page has to begin with a clean connecting state even
    // where failure is certain, as with the address that has no host. The error text comes later,
    // when the event loop runs.
    QCOMPARE(label(*w, "feedDownloadStatusLabel"), QStringLiteral("Connecting to feed .."));
    QCOMPARE(label(*w, "feedDownloadProgressLabel"), QString());
    verifyFeedErrorDisplay(*w);
}

// Replies that come over a working connection but give no usable feed. Two of them carry a
// <title>, one without a status line and one under status 500, so the empty title box checked
// afterwards shows that such a body is not read as a feed.
void tst_WorkPages::download_unusableReply_showsErrorDisplay_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("redirect without location") << QByteArray("HTTP/1.0 302 Found\r\n\r\n");
    QTest::newRow("no status line") << QByteArray("<rss><title>T</title></rss>");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("500") << QByteArray("HTTP/1.0 500 Oops\r\n\r\n<title>T</title>");
}

void tst_WorkPages::download_unusableReply_showsErrorDisplay()
{
    QFETCH(QByteArray, reply);
    SeamRecorder seams;
    LoopbackServer server;
    server.setReply({ reply });
    auto w = startDownload(seams, server.url(QStringLiteral("/feed.xml")));
    verifyFeedErrorDisplay(*w);
    QCOMPARE(textOf(*w, QStringLiteral("feedTitleBox")), QString());
}

// A home page typed for the feed: page 21 says which feed it found, and that
// address is shown on page 23, sent and kept among the recent feeds.
void tst_WorkPages::download_homePage_showsFoundFeedAndUsesIt()
{
    SeamRecorder seams;
    storeAuthor(seams);
    LoopbackServer server;
    // Replies are handed out in the order they are queued: the first request, for "/", gets the
    // page with the link, and the second gets the feed. The href is relative, so the address found
    // is the server's own with /atom.xml.
    server.queueReply({ "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html><head>"
                        "<link rel=\"alternate\" type=\"application/atom+xml\" "
                        "href=\"/atom.xml\"></head></html>" });
    server.queueReply({ "HTTP/1.0 200 OK\r\nContent-Type: application/atom+xml\r\n\r\n"
                        "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Home</title>"
                        "<subtitle>Found</subtitle></feed>" });
    const QString found = server.url(QStringLiteral("/atom.xml"));
    QStringList statuses;
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::ManualFeed);
    connect(feedEngine(*w), &FeedDownload::feedFound, this,
        [&] { statuses << label(*w, "feedDownloadStatusLabel"); });
    setText(*w, QStringLiteral("manualFeedBox"), server.url(QStringLiteral("/")));
    next(*w);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::AuthorDetails, 30000);
    // Connected after the window's own handler: sees the page as it said it.
    QCOMPARE(statuses, QStringList { QStringLiteral("Found the feed %1 on that page").arg(found) });
    QCOMPARE(textOf(*w, QStringLiteral("feedLocationBox")), found);
    QCOMPARE(textOf(*w, QStringLiteral("feedTitleBox")), QStringLiteral("Home"));
    QCOMPARE(textOf(*w, QStringLiteral("descriptionBox")), QStringLiteral("Found"));
    // The two presses pass pages 23 and the one after it, which the feed has already filled. The
    // description page is completed by fillValid before going on; the next two presses lead
    // through the directory list to the ready page.
    next(*w);
    next(*w);
    fillValid(*w, WizardPage::DescriptionDetails);
    next(*w);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::ManualReady);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);
    QTRY_VERIFY_WITH_TIMEOUT(nextEnabled(*w), 20000);
    // The list holds the feed's address and not that of the home page typed at the start. It is
    // read after Next is enabled again, that is, once the run has ended.
    QCOMPARE(seams.settings().recentFeeds(), QStringList { found });
}

void tst_WorkPages::download_homePageWithoutFeed_saysSo()
{
    SeamRecorder seams;
    LoopbackServer server;
    server.setReply({ "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<html><body>No "
                      "feed here</body></html>" });
    auto w = startDownload(seams, server.url(QStringLiteral("/")));
    // The detail text names the page instead of giving the general message, so the four checks are
    // written out here rather than left to verifyFeedErrorDisplay.
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "feedDownloadStatusLabel"), kFeedError, 20000);
    QCOMPARE(label(*w, "feedDownloadProgressLabel"),
        QStringLiteral("%1 is a web page that names no feed").arg(server.url(QStringLiteral("/"))));
    QVERIFY(backEnabled(*w));
    QVERIFY(!nextEnabled(*w));
}

// A server whose certificate no trusted authority signed: no setting gets
// past a refused secure connection, so pages 21 and 30 say it was that.
void tst_WorkPages::secureConnectionRefused_feedAndUpdateErrorsNameIt()
{
    const QString reason = QStringLiteral(": Secure connection failed (certificate not trusted)");
    TestCertificates certificates;
    QVERIFY2(certificates.isValid(), qPrintable(certificates.error()));
    // The served folder holds a feed that could be read over a trusted connection. This way the
    // error display can come from the certificate and not from a missing file.
    QTemporaryDir root;
    writeFile(root.filePath(QStringLiteral("feed.xml")), "<rss><title>Never read</title></rss>");
    ExternalServer nginx;
    QVERIFY2(nginx.startSecureNginx(root.path(),
                 certificates.certificate(TestCertificates::SelfSigned), certificates.key()),
        qPrintable(nginx.output()));
    {
        SeamRecorder seams;
        auto w = startDownload(
            seams, QStringLiteral("https://127.0.0.1:%1/feed.xml").arg(nginx.port()));
        QTRY_COMPARE_WITH_TIMEOUT(label(*w, "feedDownloadStatusLabel"), kFeedError, 20000);
        QCOMPARE(label(*w, "feedDownloadProgressLabel"), kFeedErrorDetail + reason);
        QVERIFY(backEnabled(*w));
        QVERIFY(!nextEnabled(*w));
    }
    {
        SeamRecorder seams;
        // The setting takes a full address with a scheme here, whereas useUpdateServer stores host
        // and port and so gets plain HTTP. The block has its own SeamRecorder and window, and
        // those of the first block are already gone.
        seams.settings().setValue(QStringLiteral("UpdateServer"),
            QStringLiteral("https://127.0.0.1:%1").arg(nginx.port()));
        auto w = shownWizard(seams);
        startUpdate(*w);
        QTRY_COMPARE_WITH_TIMEOUT(label(*w, "updateProgressLabel"), kUpdateErrorProgress, 20000);
        QCOMPARE(label(*w, "updateStatusLabel"), kUpdateErrorStatus + reason);
        QVERIFY(backEnabled(*w));
    }
}

// What the engine reads of odd feeds is its own tests' matter; the window
// shows whatever it read, empty fields included, over what was typed before.
void tst_WorkPages::download_oddFeed_fieldsAsMeant_data()
{
    // The first row has no title or description. The second expects entities turned into
    // characters, and markup inside the description kept as text: the tags around "Bold" appear in
    // the box as typed characters.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::newRow("empty") << "/empty.xml"
                           << ""
                           << "";
    QTest::newRow("cdata and entities")
        << "/cdata.xml"
        << "Tom & Jerry" << QStringLiteral("<b>Bold</b> \u00e9t\u00e9");
}

void tst_WorkPages::download_oddFeed_fieldsAsMeant()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, description);
    SeamRecorder seams;
    auto w = shownWizard(seams);
    const QStringList boxes { "authorNameBox", "authorEmailBox", "feedLocationBox", "feedTitleBox",
        "descriptionBox", "keywordsBox" };
    // Puts the same word in all six boxes, before the wizard gets to their pages, so that a box
    // the download leaves alone is noticed. No author is stored in this test, which is why name
    // and e-mail are expected empty and not "earlier".
    for (const QString &box : boxes)
        setText(*w, box, QStringLiteral("earlier"));
    reach(*w, seams, WizardPage::ManualFeed);
    const QString address = m_nginx.baseUrl() + path;
    setText(*w, QStringLiteral("manualFeedBox"), address);
    next(*w);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::AuthorDetails, 30000);
    QCOMPARE(textOf(*w, QStringLiteral("authorNameBox")), QString());
    QCOMPARE(textOf(*w, QStringLiteral("authorEmailBox")), QString());
    QCOMPARE(textOf(*w, QStringLiteral("feedLocationBox")), address);
    QCOMPARE(textOf(*w, QStringLiteral("feedTitleBox")), title);
    QCOMPARE(textOf(*w, QStringLiteral("descriptionBox")), description);
    QCOMPARE(textOf(*w, QStringLiteral("keywordsBox")), QString());
    QProgressBar *progress = bar(*w, "feedDownloadProgressBar");
    QCOMPARE(progress->value(), progress->maximum());
}

void tst_WorkPages::download_noLength_barFullEqualNumbers()
{
    SeamRecorder seams;
    LoopbackServer server;
    // With a delay between the three pieces of the reply, the feed reaches the engine bit by bit
    // and progress is reported while it is incomplete. The reply has no Content-Length, so the
    // page cannot know the total in advance.
    server.setChunkDelay(20);
    server.setReply({ "HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<rss><channel>",
        "<title>Chunked</title>" + QByteArray(3000, ' '), "</channel></rss>" });
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::ManualFeed);
    setText(*w, QStringLiteral("manualFeedBox"), server.url(QStringLiteral("/feed.xml")));
    QStringList progress;
    QList<int> maxima;
    // Labels and bar are read inside the signal because the later pieces overwrite them. As this
    // connection is made after the window's own, it sees the page already updated for that piece.
    connect(feedEngine(*w), &FeedDownload::progressChanged, w.get(), [&] {
        progress << label(*w, "feedDownloadProgressLabel");
        maxima << bar(*w, "feedDownloadProgressBar")->maximum();
    });
    next(*w);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::AuthorDetails, 20000);
    QCOMPARE(textOf(*w, QStringLiteral("feedTitleBox")), QStringLiteral("Chunked"));
    // Without this check the loop below would also pass when no progress was reported at all.
    QVERIFY(!progress.isEmpty());
    // Each piece is its own whole: the bar stays full.
    for (const QString &line : progress) {
        // Takes a line apart into its two amounts: "Downloaded 500 bytes of 500 bytes" loses its
        // first word and is split at " of " into two equal parts. The comparison is between
        // formatted texts, so it does not depend on how the pieces were cut.
        const QStringList parts
            = line.mid(QStringLiteral("Downloaded ").size()).split(QStringLiteral(" of "));
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0), parts.at(1));
    }
    // A QProgressBar whose minimum and maximum are both 0 turns into a busy indicator that shows
    // no share, so the maximum must never be 0, not even for one piece.
    QVERIFY(!maxima.contains(0));
    QProgressBar *finalBar = bar(*w, "feedDownloadProgressBar");
    QCOMPARE(finalBar->value(), finalBar->maximum());
}

// The body is 46 bytes long in every row. Lengths of 0, "lots" and 5 do not stop it from being
// taken as complete, since at least as much arrived as could be expected. 99,999,999,999 is more
// than 32 bits hold and is still taken seriously as a length: 46 bytes fall short of it, so the
// download fails.
void tst_WorkPages::download_badContentLength_barKeepsRange_data()
{
    QTest::addColumn<QByteArray>("length");
    QTest::addColumn<bool>("whole"); // false: the feed arrived short of its length
    QTest::newRow("zero") << QByteArray("0") << true;
    QTest::newRow("not a number") << QByteArray("lots") << true;
    QTest::newRow("beyond 32 bits") << QByteArray("99999999999") << false;
    QTest::newRow("shorter than sent") << QByteArray("5") << true;
}

void tst_WorkPages::download_badContentLength_barKeepsRange()
{
    QFETCH(QByteArray, length);
    SeamRecorder seams;
    LoopbackServer server;
    server.setReply({ "HTTP/1.0 200 OK\r\nContent-Length: " + length + "\r\n\r\n",
        "<rss><channel><title>T</title></channel></rss>" });
    auto w = startDownload(seams, server.url(QStringLiteral("/feed.xml")));
    QFETCH(bool, whole);
    if (whole)
        QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::AuthorDetails, 20000);
    else
        verifyFeedErrorDisplay(*w);
    QProgressBar *progress = bar(*w, "feedDownloadProgressBar");
    // These limits are checked after success and failure alike. Whatever the header claimed, the
    // bar must have a range of at least 1 and a value inside it.
    QVERIFY(progress->maximum() >= 1);
    QVERIFY(progress->value() >= 0);
    QVERIFY(progress->value() <= progress->maximum());
}

void tst_WorkPages::backThenNext_addressUntouched_skipsDownloadKeepsEdits()
{
    SeamRecorder seams;
    const QString address = m_nginx.baseUrl() + QStringLiteral("/feed.xml");
    auto w = startDownload(seams, address);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::AuthorDetails, 20000);
    // The edit is what tells the two outcomes apart: a second download would fill the author box
    // again, so the edited name can survive only if page 21 was skipped.
    setText(*w, QStringLiteral("authorNameBox"), QStringLiteral("Edited Name"));
    back(*w);
    QCOMPARE(w->currentPage(), WizardPage::ManualFeed);
    QCOMPARE(textOf(*w, QStringLiteral("manualFeedBox")), address);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::AuthorDetails);
    QCOMPARE(textOf(*w, QStringLiteral("authorNameBox")), QStringLiteral("Edited Name"));
}

void tst_WorkPages::download_silentServer_timeoutFromSettingsEndsInError()
{
    SeamRecorder seams;
    // The setting is stored as text and before the window is made. Each wait below lasts 20
    // seconds at most, so the default timeout of a minute could not make this test pass.
    seams.settings().setValue(QStringLiteral("Timeout"), QStringLiteral("1"));
    LoopbackServer server;
    server.setReply({}, LoopbackServer::Mode::Silent);
    auto w = startDownload(seams, server.url(QStringLiteral("/feed.xml")));
    QTRY_COMPARE_WITH_TIMEOUT(
        label(*w, "feedDownloadStatusLabel"), QStringLiteral("Requesting feed .."), 20000);
    // Far below the default of a minute: the setting was applied.
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "feedDownloadStatusLabel"), kFeedError, 20000);
    // The headline is already there; this call adds the checks of the detail text, the page and
    // the buttons.
    verifyFeedErrorDisplay(*w);
}

// ---------------------------------------------------------------- pages 30 and 31

void tst_WorkPages::update_servedCatalogue_writesScriptsThenReportsLatest()
{
    // The scripts and the file built from them are in separate folders. buildUpdateBody packs the
    // whole source folder and reports files it left out in skipped, which must stay empty for the
    // count of three below to hold.
    QTemporaryDir source;
    for (const auto &script : kScripts)
        writeFile(source.filePath(script.first), script.second);
    QTemporaryDir served;
    const QString updateFile = served.filePath(QStringLiteral("update.txt"));
    QStringList skipped;
    writeFile(updateFile, buildUpdateBody(source.path(), &skipped));
    QVERIFY(skipped.isEmpty());
    const qint64 updateSize = QFileInfo(updateFile).size();
    QVERIFY(updateSize > 0);

    // Uses its own nginx, because the shared one runs with the feed site's rules. The alias makes
    // the fixed path /update.php return the finished text file as plain text.
    ExternalServer nginx;
    QVERIFY(nginx.startNginx(served.path(),
        QStringLiteral("location = /update.php { default_type text/plain; alias %1; }")
            .arg(updateFile)));

    SeamRecorder seams;
    useUpdateServer(seams, nginx.port());
    auto w = shownWizard(seams);

    startUpdate(*w);
    QCOMPARE(label(*w, "updateStatusLabel"),
        QStringLiteral("Connecting to the 'Quillmere Update' server .."));
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::UpdateFinished, 20000);
    QCOMPARE(visiblePage(*w), int(WizardPage::UpdateFinished));
    QCOMPARE(label(*w, "updateResultLabel"),
        QStringLiteral("3 new submission directories and search engines have been added."));
    verifyFinishPage(*w);
    QCOMPARE(QDir(seams.scripts()).entryList(QDir::Files).size(), 3);
    for (const auto &script : kScripts)
        QCOMPARE(fileBytes(seams.scripts() + QLatin1Char('/') + script.first), script.second);
    // The bar measured the announced body and never ran past it.
    QProgressBar *progress = bar(*w, "updateProgressBar");
    QCOMPARE(progress->maximum(), int(updateSize));
    QCOMPARE(progress->value(), int(updateSize));
    QCOMPARE(label(*w, "updateStatusLabel"),
        QStringLiteral("Downloading the latest update from Quillmere server .."));
    QCOMPARE(label(*w, "updateProgressLabel"), downloaded(updateSize, updateSize));

    // The same update again changes nothing.
    clickButton(*w, QStringLiteral("updateMainMenuButton"));
    QCOMPARE(w->currentPage(), WizardPage::TaskMenu);
    QCOMPARE(button(*w, "nextButton")->text(), QStringLiteral("&Next >"));
    // The window is the same one as before, so the texts and the full bar of the first update are
    // still on page 30. The two checks that follow show that they are cleared as soon as a new
    // update begins.
    startUpdate(*w);
    QCOMPARE(label(*w, "updateProgressLabel"), QString());
    QCOMPARE(progress->value(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::UpdateFinished, 20000);
    QCOMPARE(label(*w, "updateResultLabel"), QStringLiteral("You have the latest updates."));

    // A script edited locally (another length) is replaced and counted.
    const QString edited = seams.scripts() + QStringLiteral("/automatic_two.xml");
    writeFile(edited, kScripts[1].second + "<!-- mine -->");
    clickButton(*w, QStringLiteral("updateMainMenuButton"));
    startUpdate(*w);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::UpdateFinished, 20000);
    QCOMPARE(label(*w, "updateResultLabel"),
        QStringLiteral("1 new submission directories and search engines have been added."));
    QCOMPARE(fileBytes(edited), kScripts[1].second);

    // One edited keeping its length is replaced too; one with a folder in its
    // place cannot be saved, and the page says how many, where and why.
    QByteArray sameLength = kScripts[0].second;
    // "One" and "Uno" are both three bytes long, so the file keeps its size and differs in content
    // alone. Its replacement shows that the update does not go by the length only.
    sameLength.replace("One", "Uno");
    const QString sameLengthPath = seams.scripts() + QStringLiteral("/automatic_one.xml");
    writeFile(sameLengthPath, sameLength);
    const QString blocked = seams.scripts() + QStringLiteral("/manual_three.xml");
    // The file is removed and a folder with the same name put in its place, so saving this script
    // has to fail. The update still goes on with the rest: automatic_one.xml is replaced and
    // counted as the 1 new entry, and the folder is left as it is.
    QVERIFY(QFile::remove(blocked));
    QVERIFY(QDir().mkpath(blocked));
    clickButton(*w, QStringLiteral("updateMainMenuButton"));
    startUpdate(*w);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::UpdateFinished, 20000);
    const QString result = label(*w, "updateResultLabel");
    const QString expectedStart
        = QStringLiteral("1 new submission directories and search engines have been added. "
                         "1 script could not be saved in ")
        + QDir::toNativeSeparators(seams.scripts()) + QStringLiteral(": ");
    // The reason comes from the system and varies, so the test does not fix its wording. It asks
    // for the expected start, a final full stop and at least one character between them, which is
    // what the "+ 1" stands for.
    QVERIFY2(result.startsWith(expectedStart) && result.size() > expectedStart.size() + 1
            && result.endsWith(QLatin1Char('.')),
        qPrintable(result));
    QCOMPARE(fileBytes(sameLengthPath), kScripts[0].second);
    QVERIFY(QFileInfo(blocked).isDir());
    verifyFinishPage(*w);
    QCOMPARE(seams.endCalls, 0);

    // Finish ends the program.
    next(*w);
    QCOMPARE(seams.endCalls, 1);
    QVERIFY(seams.notices.isEmpty());
    QVERIFY(seams.questions.isEmpty());
}

// Covers a missing file, a redirect, a refused connection and a body that ends early. In each case
// the scripts already there must remain untouched and no new one may appear.
void tst_WorkPages::update_failure_showsErrorAndKeepsCatalogue_data()
{
    QTest::addColumn<QString>("server"); // "nginx" with the extra config, "refused" or "cut"
    QTest::addColumn<QString>("extraConfig");
    QTest::newRow("404 from a root without the file") << "nginx" << QString();
    QTest::newRow("redirect is not followed")
        << "nginx"
        << "location = /update.php { return 302 /update.txt; }";
    QTest::newRow("refused connection") << "refused" << QString();
    QTest::newRow("body cut short") << "cut" << QString();
}

void tst_WorkPages::update_failure_showsErrorAndKeepsCatalogue()
{
    QFETCH(QString, server);
    QFETCH(QString, extraConfig);

    QTemporaryDir root;
    // The redirect target is a real catalogue: following it would write a script.
    const QByteArray catalogue = "\n\n###automatic_one.xml,"
        + QByteArray::number(kScripts[0].second.size()) + "\n" + kScripts[0].second;
    writeFile(root.filePath(QStringLiteral("update.txt")), catalogue);
    ExternalServer nginx;
    LoopbackServer cut;
    quint16 port = 0;
    // Picks the port of the one server this row needs. The other two objects exist in every row
    // but are not used.
    if (server == QLatin1String("nginx")) {
        QVERIFY(nginx.startNginx(root.path(), extraConfig));
        port = nginx.port();
    } else if (server == QLatin1String("cut")) {
        // Announces more than it sends: the last script would be written half.
        cut.setReply({ "HTTP/1.0 200 OK\r\nContent-Length: "
                + QByteArray::number(catalogue.size() + 10) + "\r\n\r\n",
            catalogue });
        port = cut.port();
    } else {
        port = m_refusing.port();
    }

    SeamRecorder seams;
    // Gives the catalogue one script from before the update. The folder listing after the error
    // must contain exactly this name, so neither a script added nor one removed goes unnoticed.
    seams.writeScript("automatic_keep.xml", kScripts[1].second);
    useUpdateServer(seams, port);
    auto w = shownWizard(seams);
    startUpdate(*w);
    verifyUpdateErrorDisplay(*w);
    QCOMPARE(QDir(seams.scripts()).entryList(QDir::Files),
        QStringList { QStringLiteral("automatic_keep.xml") });

    back(*w);
    QCOMPARE(w->currentPage(), WizardPage::UpkeepMenu);
    QVERIFY(nextEnabled(*w));
}

void tst_WorkPages::update_replyWithoutLength_barFullEqualNumbers()
{
    // One entry of a catalogue: two line ends, "###", the file name, a comma, the size in bytes, a
    // line end and then the content. The script is 102 bytes long, so its heading reads
    // "###automatic_one.xml,102". The size is computed from the content so that the two cannot
    // drift apart.
    const QByteArray body = "\n\n###automatic_one.xml,"
        + QByteArray::number(kScripts[0].second.size()) + "\n" + kScripts[0].second;
    const QByteArray head = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    LoopbackServer server;
    server.setReply({ head, body });

    SeamRecorder seams;
    useUpdateServer(seams, server.port());
    auto w = shownWizard(seams);
    startUpdate(*w);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::UpdateFinished, 20000);
    // The whole update is a single request, made with HTTP/1.0 for a fixed path.
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(server.requests().first().startsWith("GET /update.php HTTP/1.0\r\n"));
    // Without a length the whole reply is the measure: the bar ends full.
    QProgressBar *progress = bar(*w, "updateProgressBar");
    QCOMPARE(progress->maximum(), int(head.size() + body.size()));
    QCOMPARE(progress->value(), progress->maximum());
    QCOMPARE(label(*w, "updateProgressLabel"),
        downloaded(head.size() + body.size(), head.size() + body.size()));
    QCOMPARE(label(*w, "updateResultLabel"),
        QStringLiteral("1 new submission directories and search engines have been added."));
    QCOMPARE(fileBytes(seams.scripts() + QStringLiteral("/automatic_one.xml")), kScripts[0].second);
}

void tst_WorkPages::update_silentServer_requestingLineThenError()
{
    SeamRecorder seams;
    seams.settings().setValue(QStringLiteral("Timeout"), QStringLiteral("1"));
    LoopbackServer server;
    server.setReply({}, LoopbackServer::Mode::Silent);
    useUpdateServer(seams, server.port());
    auto w = shownWizard(seams);
    startUpdate(*w);
    // The page gets as far as "Requesting latest update .." because the connection is accepted;
    // the server then sends nothing. The timeout of 1 set above ends the wait, and no amount is
    // shown in the meantime.
    QTRY_COMPARE_WITH_TIMEOUT(
        label(*w, "updateStatusLabel"), QStringLiteral("Requesting latest update .."), 20000);
    QCOMPARE(label(*w, "updateProgressLabel"), QString());
    verifyUpdateErrorDisplay(*w);
}

void tst_WorkPages::update_partOfAnnouncedBody_progressLineThenError()
{
    SeamRecorder seams;
    seams.settings().setValue(QStringLiteral("Timeout"), QStringLiteral("1"));
    // This header is 41 bytes long and the page counts it as received. The reply is therefore
    // filled up with 500 - 41 = 459 bytes of body, which makes the progress line read 500 and not
    // 541. If the header changes, the amount of filling follows from its size.
    const QByteArray head = "HTTP/1.0 200 OK\r\nContent-Length: 2000\r\n\r\n";
    LoopbackServer server;
    // 500 bytes of 2,000 announced, then silence.
    server.setReply({ head + QByteArray(500 - head.size(), 'x') }, LoopbackServer::Mode::KeepOpen);
    useUpdateServer(seams, server.port());
    auto w = shownWizard(seams);
    startUpdate(*w);
    // 2000 / 1024 is 1.953, shown as 1.95 KB, while 500 stays in bytes. The server keeps the
    // connection open, so this state lasts until the timeout and can be observed before the error
    // replaces it.
    QTRY_COMPARE_WITH_TIMEOUT(
        label(*w, "updateProgressLabel"), QStringLiteral("Downloaded 500 bytes of 1.95 KB"), 20000);
    QCOMPARE(label(*w, "updateStatusLabel"),
        QStringLiteral("Downloading the latest update from Quillmere server .."));
    QProgressBar *progress = bar(*w, "updateProgressBar");
    QCOMPARE(progress->maximum(), 2000);
    QCOMPARE(progress->value(), 500);
    verifyUpdateErrorDisplay(*w);
}

void tst_WorkPages::update_moreThanAnnounced_barStopsAtMaximum()
{
    SeamRecorder seams;
    // The header's bytes count as well: the reply outgrows the announced 2,000.
    LoopbackServer server;
    // 41 bytes of header and 2,000 of body make 2,041 received against 2,000 announced. Both the
    // bar and the amount in the label stop at 2,000. The body contains no script entry, so the
    // update ends well with nothing added.
    server.setReply({ "HTTP/1.0 200 OK\r\nContent-Length: 2000\r\n\r\n", QByteArray(2000, 'y') });
    useUpdateServer(seams, server.port());
    auto w = shownWizard(seams);
    startUpdate(*w);
    QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::UpdateFinished, 20000);
    QProgressBar *progress = bar(*w, "updateProgressBar");
    QCOMPARE(progress->maximum(), 2000);
    QCOMPARE(progress->value(), 2000);
    QCOMPARE(label(*w, "updateProgressLabel"), QStringLiteral("Downloaded 1.95 KB of 1.95 KB"));
    QCOMPARE(label(*w, "updateResultLabel"), QStringLiteral("You have the latest updates."));
}

// ---------------------------------------------------------------- pages 40 and 41

void tst_WorkPages::automaticRun_mixedDirectories_oneRowPerFailureAndNameReceivedAsTyped()
{
    const QString name = QStringLiteral("Ann & <Bo> \"x\"");
    // Nothing answers there: Next on page 10 finds the feed unreadable at
    // once, and the pings go on with its address.
    const QString feed = QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(m_refusing.port());
    SeamRecorder seams;
    QTemporaryDir records;
    ExternalServer failing, accepting, faulting;
    // The last argument selects how the directory behaves. The same word is used further down as
    // the name of the record it leaves in the records folder.
    QVERIFY(startPingDirectory(failing, records, QStringLiteral("fail")));
    QVERIFY(startPingDirectory(accepting, records, QStringLiteral("ok")));
    QVERIFY(startPingDirectory(faulting, records, QStringLiteral("fault")));
    LoopbackServer web;
    // The three replies are handed out in the order of the requests, and the run follows the order
    // of the list: 404 goes to "Gone Dir", 500 to "Busy Dir" and the HTML page to "Plain Dir".
    // Moving one of these scripts in the list means moving its reply as well.
    web.queueReply(
        { "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n", "<h1>gone</h1>" });
    web.queueReply({ "HTTP/1.0 500 Internal Server Error\r\n\r\n", "<h1>oops</h1>" });
    // A page, not an XML-RPC answer: no directory is listening there.
    web.queueReply({ "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n", "<p>noted</p>" });

    struct Dir
    {
        QString name, file, location;
    };
    // The file names keep the list in this order.
    const Dir dirs[] = {
        { "Fail Dir*", "automatic_a_fail.xml", failing.baseUrl() + "/RPC2" },
        { "Ok Dir", "automatic_b_ok.xml", accepting.baseUrl() + "/RPC2" },
        { "Refused Dir", "automatic_c_refused.xml",
            QStringLiteral("http://127.0.0.1:%1/").arg(m_refusing.port()) },
        { "Fault Dir", "automatic_d_fault.xml", faulting.baseUrl() + "/" },
        { "Skipped Dir", "automatic_e_skipped.xml", accepting.baseUrl() + "/RPC2" },
        { "Gone Dir", "automatic_f_gone.xml", web.url("/gone") },
        { "Busy Dir", "automatic_g_busy.xml", web.url("/busy") },
        { "Plain Dir", "automatic_h_plain.xml", web.url("/plain?u={url}&n={name}") },
    };
    for (const Dir &d : dirs)
        seams.writeScript(d.file, scriptBytes(d.name, d.location));

    auto w = shownWizard(seams);
    // The name of an automatic submission is the one on the author page.
    setText(*w, QStringLiteral("authorNameBox"), name);
    reach(*w, seams, WizardPage::AutomaticFeed);
    setText(*w, QStringLiteral("emailBox"), QStringLiteral("ann@example.com"));
    setText(*w, QStringLiteral("automaticFeedBox"), feed);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::AutomaticDirectories);
    auto *list = control<QListView>(*w, QStringLiteral("automaticDirectoryList"));
    // The unreadable feed does not shorten the list: all eight scripts are there. Row 4 is then
    // unticked through the model, which leaves seven directories in the run and gives the "of 7"
    // in the closing line.
    QCOMPARE(list->model()->rowCount(), 8);
    QCOMPARE(list->model()->index(4, 0).data().toString(), QStringLiteral("Skipped Dir"));
    list->model()->setData(list->model()->index(4, 0), Qt::Unchecked, Qt::CheckStateRole);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::AutomaticReady);
    QVERIFY(!control(*w, QStringLiteral("logButtons"))->isVisible());

    // The closing rows are in place by the time the message box shows.
    QString topRowAtNotice;
    // The handler files each text in the recorder's lists itself, as the checks below read them
    // from there. Besides that it notes the top row of the log at the very moment the box appears,
    // which could not be told afterwards.
    MessageBox::setTestHandler([&](const QString &text, bool question) {
        (question ? seams.questions : seams.notices).append(text);
        topRowAtNotice = logList(*w)->model()->index(0, 0).data().toString();
        return MessageBox::Answer::Ok;
    });
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);
    QCOMPARE(visiblePage(*w), int(WizardPage::SubmissionLog));
    QVERIFY(!backEnabled(*w));
    QVERIFY(!nextEnabled(*w));
    // Only "Ok Dir" took the feed: the run says so and does not claim success.
    const QString closing = QStringLiteral("Process completed: 1 of 7 directories took your feed");
    QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(closing), 60000);
    // Exactly one message for the whole run: a directory that fails adds a row to the log but
    // opens no box.
    QCOMPARE(seams.notices, QStringList { closing });
    QCOMPARE(topRowAtNotice, closing);
    saveShot(*w, QStringLiteral("page40-some-failed"));

    // Newest first, so it reads from the bottom up: each directory's status row lies below its
    // result. A success adds no row of its own, as "Ok Dir" shows. A directory that answers with
    // an error has its own message shown, while the others get a fixed text: 404 and a page that
    // is no XML-RPC answer count as "Invalid Directory", 500 as "Unable to submit". "Skipped Dir"
    // does not appear.
    const QList<LogRow> expected {
        { closing, "warning", "", "" },
        { "", "", "", "" },
        { outcome("Plain Dir", ": Invalid Directory"), "fail", "red", "" },
        { status("Plain Dir"), "status", "", "" },
        { outcome("Busy Dir", ": Unable to submit"), "fail", "red", "" },
        { status("Busy Dir"), "status", "", "" },
        { outcome("Gone Dir", ": Invalid Directory"), "fail", "red", "" },
        { status("Gone Dir"), "status", "", "" },
        { "Feed rejected by fault", "fail", "red", "" },
        { status("Fault Dir"), "status", "", "" },
        { outcome("Refused Dir", ": Unable to connect"), "fail", "red", "" },
        { status("Refused Dir"), "status", "", "" },
        { status("Ok Dir"), "status", "", "" },
        { "Ping failed", "fail", "red", "" },
        { status("Fail Dir"), "status", "", "" },
    };
    QCOMPARE(logRows(*w), expected);

    // The directory parsed the name exactly as typed, "&", "<" and quotes included.
    for (const char *record : { "fail", "ok", "fault" }) {
        // One call is expected in each record. For "ok" this also shows that the unticked "Skipped
        // Dir" sent nothing, since it has the same location as "Ok Dir" and would have left a
        // second call there.
        const QList<QJsonObject> calls = recordedPings(records.filePath(record));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).value("name").toString(), name);
        QCOMPARE(calls.at(0).value("url").toString(), feed);
    }
    QCOMPARE(web.requests().size(), 3);
    // In a location, the values put in for {url} and {name} are percent-encoded strictly: the
    // colon, slash and even the dot are encoded, and a space becomes %20 rather than a plus sign.
    // The "&" that belongs to the script's own location stays as it is.
    QCOMPARE(requestLine(web.requests().at(2)),
        QByteArray("POST /plain?u=http%3A%2F%2F127%2E0%2E0%2E1%3A")
            + QByteArray::number(m_refusing.port())
            + QByteArray("%2Ffeed%2Exml"
                         "&n=Ann%20%26%20%3CBo%3E%20%22x%22 HTTP/1.0"));
    // The same name in the XML body follows other rules: "&", "<" and ">" become entities, while
    // the quotation marks stay plain.
    QVERIFY(web.requests().at(2).contains("<value>Ann &amp; &lt;Bo&gt; \"x\"</value>"));

    QVERIFY(control(*w, QStringLiteral("logButtons"))->isVisible());
    QVERIFY(nextEnabled(*w));
    QVERIFY(!backEnabled(*w));
    // No entry of the list was sent along with another.
    for (int row = 0; row < 8; ++row)
        QCOMPARE(colourOfEntry(list, row), QString());

    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::SubmissionFinished);
    QCOMPARE(textOf(*w, QStringLiteral("submitAnotherButton")),
        QStringLiteral("&Submit another feed automatically"));
    verifyFinishPage(*w);
    QCOMPARE(seams.endCalls, 0);
    next(*w);
    QCOMPARE(seams.endCalls, 1);
}

void tst_WorkPages::manualRun_formDirectories_fieldsArriveAndFailuresAreLinked()
{
    SeamRecorder seams;
    QTemporaryDir site;
    // The pages run from a copy in a temporary folder, because the form page leaves posted.json
    // next to them and the source tree must not be written to.
    for (const QString &page : QDir(fixturePath("php")).entryList({ "*.php" }))
        QVERIFY(QFile::copy(fixturePath("php/") + page, site.filePath(page)));
    ExternalServer php;
    QVERIFY(php.startPhp(site.path()));
    // The request names the host without its port, and so do the stored page and its links.
    const QString host = QStringLiteral("127.0.0.1");

    // Gives every box a field of its own, so that a mix-up between two of them shows. {name} is
    // put in on purpose as well: a manual run has no value for it, and the test expects it to
    // arrive as the literal text "{name}", both in the form and in the address.
    const QString form = QStringLiteral("<post>author={author}&email={email}&title={title}"
                                        "&url={url}&description={description}"
                                        "&keywords={keywords}&other={name}</post>\r\n");
    struct Dir
    {
        QString name, file, location, more;
    };
    // The letter in each file name fixes the order of the run, and with it the numbering of the
    // stored pages and the position of the rows in the log. Of the five that fail, four send a
    // page back; the refused one has none to store.
    const Dir dirs[] = {
        { "Form Dir", "manual_a_form.xml", php.baseUrl() + "/form.php?who={author}&n={name}",
            form },
        { "Dup Dir*", "manual_b_dup.xml", php.baseUrl() + "/already.php", {} },
        { "Gone Dir", "manual_c_gone.xml", php.baseUrl() + "/missing.php", {} },
        { "Busy Dir", "manual_d_busy.xml", php.baseUrl() + "/busy.php", {} },
        { "Refused Dir", "manual_e_refused.xml",
            QStringLiteral("http://127.0.0.1:%1/").arg(m_refusing.port()), {} },
        { "Links Dir", "manual_f_links.xml", php.baseUrl() + "/links.php", {} },
    };
    for (const Dir &d : dirs)
        seams.writeScript(d.file, scriptBytes(d.name, d.location, d.more));

    // author, e-mail, feed location, title, description, keywords
    const QString values[6]
        = { "Ann & <Bo>", "ann+x@example.com", "http://example.com/a b.xml?x=1&y=2",
              "A&B \"quoted\" 100%", "Line one\nLine two", "rss, feeds; news" };
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::AuthorDetails);
    setText(*w, QStringLiteral("authorNameBox"), values[0]);
    setText(*w, QStringLiteral("authorEmailBox"), values[1]);
    next(*w);
    setText(*w, QStringLiteral("feedLocationBox"), values[2]);
    setText(*w, QStringLiteral("feedTitleBox"), values[3]);
    next(*w);
    setText(*w, QStringLiteral("descriptionBox"), values[4]);
    setText(*w, QStringLiteral("keywordsBox"), values[5]);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::ManualDirectories);
    QCOMPARE(control<QListView>(*w, QStringLiteral("manualDirectoryList"))->model()->rowCount(), 6);
    next(*w);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);
    // Only "Form Dir" took the feed; the saved and copied log close the same way.
    const QString closing = QStringLiteral("Process completed: 1 of 6 directories took your feed");
    QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(closing), 60000);
    QCOMPARE(seams.notices, QStringList { closing });

    // Each box reached its own field of the form (how they are encoded on
    // the way is the engine's tests' matter).
    QFile posted(site.filePath("posted.json"));
    QVERIFY(posted.open(QIODevice::ReadOnly));
    // The form page records what it received as JSON, with the method and the "post" and "get"
    // values already decoded by PHP. The comparison is therefore with the text as typed in the
    // boxes.
    const QJsonObject got = QJsonDocument::fromJson(posted.readAll()).object();
    QCOMPARE(got.value("method").toString(), QStringLiteral("POST"));
    const QJsonObject fields = got.value("post").toObject();
    QCOMPARE(fields.value("author").toString(), values[0]);
    QCOMPARE(fields.value("email").toString(), values[1]);
    // The address goes out in its ASCII form: the space typed is encoded.
    QCOMPARE(
        fields.value("url").toString(), QStringLiteral("http://example.com/a%20b.xml?x=1&y=2"));
    QCOMPARE(fields.value("title").toString(), values[3]);
    QCOMPARE(fields.value("description").toString(), values[4]);
    QCOMPARE(fields.value("keywords").toString(), values[5]);
    QCOMPARE(fields.value("other").toString(), QStringLiteral("{name}"));
    QCOMPARE(got.value("get").toObject().value("who").toString(), values[0]);
    QCOMPARE(got.value("get").toObject().value("n").toString(), QStringLiteral("{name}"));

    // Every rejection keeps its own page, though all four directories share a host.
    const auto pageLink = [&](const char *suffix) {
        // Builds the row that leads to a stored reply. The file name depends on the host alone, so
        // replies from one host are told apart by a suffix in the order they came: "Dup Dir*" gets
        // ".html", "Gone Dir" "-2.html", "Busy Dir" "-3.html" and "Links Dir" "-4.html".
        return LogRow { "Double click here for more information", "url", "blue",
            seams.path() + QStringLiteral("/Cache/") + cacheFileName(host) + suffix };
    };
    const QString cache = pageLink("-4.html").link;
    // Newest first, with the link row directly below the failure it belongs to. "Refused Dir" has
    // no link, as no page came back. Rows 3 and 14 are double-clicked by number further down, so
    // adding or removing a directory here means adjusting those two numbers.
    const QList<LogRow> expected {
        { closing, "warning", "", "" },
        { "", "", "", "" },
        { outcome("Links Dir", ": Unable to submit"), "fail", "red", "" },
        pageLink("-4.html"),
        { status("Links Dir"), "status", "", "" },
        { outcome("Refused Dir", ": Unable to connect"), "fail", "red", "" },
        { status("Refused Dir"), "status", "", "" },
        { outcome("Busy Dir", ": Unable to submit"), "fail", "red", "" },
        pageLink("-3.html"),
        { status("Busy Dir"), "status", "", "" },
        { outcome("Gone Dir", ": Invalid Directory"), "fail", "red", "" },
        pageLink("-2.html"),
        { status("Gone Dir"), "status", "", "" },
        { outcome("Dup Dir*", ": Feed already listed"), "fail", "red", "" },
        pageLink(".html"),
        { status("Dup Dir"), "status", "", "" },
        { status("Form Dir"), "status", "", "" },
    };
    QCOMPARE(logRows(*w), expected);

    // Copy Log: every row but the links, oldest first.
    QString log = QStringLiteral("Quillmere log file\r\n\r\n");
    // Walks the expected rows backwards, because the copied log runs from the oldest row to the
    // newest. Link rows are recognised by their blue colour, which no other row here has. The
    // empty row before the closing line is kept and gives a blank line.
    for (auto it = expected.crbegin(); it != expected.crend(); ++it) {
        if (it->colour != QLatin1String("blue"))
            log += it->text + "\r\n";
    }
    // Removes the closing message of the run, so that the next comparison sees just the one from
    // the copy button.
    seams.notices.clear();
    clickButton(*w, QStringLiteral("copyLogButton"));
    QCOMPARE(QGuiApplication::clipboard()->text(), log);
    QCOMPARE(seams.notices, QStringList { "Log copied to clipboard" });
    // Save Log: the same text, one byte per character.
    QTemporaryDir out;
    // Decides in advance which path the file question will be answered with, so it has to be set
    // before the button is clicked.
    seams.saveFileAnswer = out.filePath(QStringLiteral("log.txt"));
    clickButton(*w, QStringLiteral("saveLogButton"));
    QCOMPARE(fileBytes(seams.saveFileAnswer), SingleByteCodec::encode(log));

    // How the stored page reads (its links made absolute) is the engine's
    // tests' matter; the window opens it.
    // The result view opens over the log from the link row and "&Back" closes it.
    doubleClickRow(logList(*w), 3);
    // The same object is used for both pages opened in this test: closing the view hides it and
    // does not delete it, so the pointer stays valid for the second double click.
    auto *view = w->findChild<ReplyPageView *>(QStringLiteral("replyPageView"));
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->geometry(), QRect(0, 0, 497, 313));
    QCOMPARE(view->pagePath(), cache);
    QVERIFY(button(*w, "resultBackButton")->isVisible());
    // While the reply is open, the wizard's three buttons give way to the view's own "&Back".
    // After closing they return in the state they had before, with Back disabled and Next enabled,
    // and the log is unchanged.
    for (const char *name : { "backButton", "nextButton", "cancelButton" })
        QVERIFY(!button(*w, name)->isVisible());
    QCOMPARE(view->documentTitle(), QStringLiteral("Result page"));
    QVERIFY(view->toPlainText().contains(QStringLiteral("Submission failed")));

    clickButton(*w, QStringLiteral("resultBackButton"));
    QVERIFY(!view->isVisible());
    QVERIFY(!button(*w, "resultBackButton")->isVisible());
    for (const char *name : { "backButton", "nextButton", "cancelButton" })
        QVERIFY(button(*w, name)->isVisible());
    QVERIFY(!backEnabled(*w));
    QVERIFY(nextEnabled(*w));
    QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);
    QCOMPARE(logRows(*w), expected);

    // An earlier link row on the same host opens its own directory's page.
    doubleClickRow(logList(*w), 14);
    QCOMPARE(view->pagePath(), pageLink(".html").link);
    QVERIFY(view->toPlainText().contains(QStringLiteral("already listed")));
    clickButton(*w, QStringLiteral("resultBackButton"));

    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::SubmissionFinished);
    QCOMPARE(textOf(*w, QStringLiteral("submitAnotherButton")),
        QStringLiteral("&Submit another feed manually"));
}

void tst_WorkPages::groupScript_coveredEntriesRed_secondRunStartsUncovered()
{
    SeamRecorder seams;
    LoopbackServer web;
    // One fixed answer for all requests: "flerror" is 0, which the run takes as acceptance, so
    // that no failure rows get mixed in with the expected log.
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n",
        "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
        "<member><name>flerror</name><value><boolean>0</boolean></value></member>"
        "</struct></value></param></params></methodResponse>" });
    // A script with <sub> parts appears in the list as one entry per part and not under its own
    // name, "Group". With the other two scripts that makes four rows. When both parts are ticked,
    // their locations are joined to the common one: "/rpc?to=" with "news" and "tech" becomes
    // "/rpc?to=newstech".
    seams.writeScript("automatic_group.xml",
        scriptBytes("Group", web.url("/rpc?to="),
            "<sub><name>News</name><location>news</location></sub>\r\n"
            "<sub><name>Tech</name><location>tech</location></sub>\r\n"));
    seams.writeScript("automatic_one.xml", scriptBytes("One", web.url("/one")));
    seams.writeScript("automatic_two.xml", scriptBytes("Two", web.url("/two")));

    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::AutomaticDirectories);
    auto *list = control<QListView>(*w, QStringLiteral("automaticDirectoryList"));
    QCOMPARE(list->model()->rowCount(), 4);
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("News"));
    QCOMPARE(list->model()->index(1, 0).data().toString(), QStringLiteral("Tech"));
    // Every change of an entry's covered mark, in order.
    QStringList marks;
    // Notes each change as "row:mark", so "0:1" means row 0 was marked as covered and "1:0" that
    // row 1 was cleared. Other changes to the entries are filtered out by role. The list of marks
    // shows the order of events, which the final colours could not.
    connect(list->model(), &QAbstractItemModel::dataChanged, w.get(),
        [&](const QModelIndex &from, const QModelIndex &, const QList<int> &roles) {
            if (roles.contains(DirectoryListModel::CoveredRole))
                marks << QStringLiteral("%1:%2")
                             .arg(from.row())
                             .arg(from.data(DirectoryListModel::CoveredRole).toBool() ? 1 : 0);
        });

    // News and Tech each have a status row although they share one request. The closing row is the
    // plain success text, as all four entries were accepted.
    const QList<LogRow> expected {
        { kDone, "done", "", "" },
        { "", "", "", "" },
        { status("Two"), "status", "", "" },
        { status("One"), "status", "", "" },
        { status("Tech"), "status", "", "" },
        { status("News"), "status", "", "" },
    };
    // Does one run from page 11 and checks it. The server keeps the requests of earlier runs, so
    // firstRequest says where this run's three begin: 0 for the first and 3 for the second. The
    // notices are cleared after the wait, otherwise the second run would find the first one's
    // message and not wait at all.
    const auto runAndCheck = [&](int firstRequest) {
        next(*w);
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);
        QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(kDone), 30000);
        seams.notices.clear();
        QCOMPARE(web.requests().size(), firstRequest + 3);
        QCOMPARE(requestLine(web.requests().at(firstRequest)),
            QByteArray("POST /rpc?to=newstech HTTP/1.0"));
        QCOMPARE(
            requestLine(web.requests().at(firstRequest + 1)), QByteArray("POST /one HTTP/1.0"));
        QCOMPARE(
            requestLine(web.requests().at(firstRequest + 2)), QByteArray("POST /two HTTP/1.0"));
        QCOMPARE(logRows(*w), expected);
        // The entries sent along in the combined request are painted red.
        QCOMPARE(colourOfEntry(list, 0), QStringLiteral("red"));
        QCOMPARE(colourOfEntry(list, 1), QStringLiteral("red"));
        QCOMPARE(colourOfEntry(list, 2), QString());
        QCOMPARE(colourOfEntry(list, 3), QString());
    };
    runAndCheck(0);
    // A failed check inside the lambda leaves the lambda alone, so the test has to ask here
    // whether to stop; otherwise it would go on from a state that makes the later messages
    // misleading.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(marks, QStringList({ "0:1", "1:1" }));

    // Submit another feed: a fresh log, and the second run starts with no
    // entry covered, so the group is sent again rather than skipped.
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::SubmissionFinished);
    clickButton(*w, QStringLiteral("submitAnotherButton"));
    QCOMPARE(w->currentPage(), WizardPage::AutomaticFeed);
    QCOMPARE(button(*w, "nextButton")->text(), QStringLiteral("&Next >"));
    QVERIFY(button(*w, "cancelButton")->isEnabled());
    // The old log is already empty when the wizard returns to page 10, before a new run has begun.
    QCOMPARE(logList(*w)->model()->rowCount(), 0);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::AutomaticDirectories);
    marks.clear();
    runAndCheck(3);
    if (QTest::currentTestFailed())
        return;
    // The marks were cleared while page 11 was showing, so the two removals at the front belong to
    // the start of the second run. They come before the new marks; in any other order the group
    // would be taken as already sent.
    QCOMPARE(marks, QStringList({ "0:0", "1:0", "0:1", "1:1" }));
}

void tst_WorkPages::missingScript_absentOrEmptyFile_failRowAndRunGoesOn()
{
    SeamRecorder seams;
    LoopbackServer web;
    // For a manual directory a plain page with status 200 is enough to count as having taken the
    // feed, which makes "Good" the 1 in the closing line. An automatic one needs an XML-RPC
    // answer.
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "<p>ok</p>" });
    // A location that refuses connections. Should the run get as far as using it, the row would
    // say "Unable to connect" and not "Unable to read script", and the comparison would fail.
    const QString unused = QStringLiteral("http://127.0.0.1:%1/").arg(m_refusing.port());
    seams.writeScript("manual_0_absent.xml", scriptBytes("Absent*", unused));
    seams.writeScript("manual_1_empty.xml", scriptBytes("Empty", unused));
    // Thousands of unreadable scripts in a row.
    for (int i = 0; i < 3000; ++i)
        seams.writeScript(QStringLiteral("manual_2_lost%1.xml").arg(i, 4, 10, QLatin1Char('0')),
            scriptBytes(QStringLiteral("Lost %1").arg(i), unused));
    seams.writeScript("manual_3_good.xml", scriptBytes("Good", web.url("/good")));

    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::ManualDirectories);
    QCOMPARE(
        control<QListView>(*w, QStringLiteral("manualDirectoryList"))->model()->rowCount(), 3003);
    // The scripts go missing between the list and the run.
    QVERIFY(QFile::remove(seams.scripts() + QStringLiteral("/manual_0_absent.xml")));
    // Unlike the first script, this one still exists but has no content. The run is expected to
    // report both in the same way.
    seams.writeScript("manual_1_empty.xml", {});
    // The number is padded to four digits, as in manual_2_lost0007.xml, so that the order by file
    // name is also the order by number and the rows checked below can be worked out.
    for (int i = 0; i < 3000; ++i) {
        QVERIFY(QFile::remove(seams.scripts()
            + QStringLiteral("/manual_2_lost%1.xml").arg(i, 4, 10, QLatin1Char('0'))));
    }
    next(*w);
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);
    const QString closing
        = QStringLiteral("Process completed: 1 of 3003 directories took your feed");
    QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(closing), 60000);

    QCOMPARE(web.requests().size(), 1);
    const QList<LogRow> rows = logRows(*w);
    // One closing row, one empty row, the status row of "Good" and 3,002 failures make 3,005: an
    // unreadable script gets its failure row but no status row. With the newest on top, "Lost
    // 2999" is in row 3 and "Lost 0" in row 3002, followed by "Empty" and "Absent".
    QCOMPARE(rows.size(), 3005);
    QCOMPARE(rows.at(0), (LogRow { closing, "warning", "", "" }));
    QCOMPARE(rows.at(2), (LogRow { status("Good"), "status", "", "" }));
    QCOMPARE(rows.at(3),
        (LogRow { outcome("Lost 2999", ": Unable to read script"), "fail", "red", "" }));
    QCOMPARE(rows.at(3002),
        (LogRow { outcome("Lost 0", ": Unable to read script"), "fail", "red", "" }));
    QCOMPARE(
        rows.at(3003), (LogRow { outcome("Empty", ": Unable to read script"), "fail", "red", "" }));
    QCOMPARE(rows.at(3004),
        (LogRow { outcome("Absent", ": Unable to read script"), "fail", "red", "" }));
    QVERIFY(nextEnabled(*w));
}

void tst_WorkPages::run_nothingTicked_endsAtOnce()
{
    SeamRecorder seams;
    LoopbackServer web;
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "<p>ok</p>" });
    seams.writeScript("automatic_x.xml", scriptBytes("Unticked", web.url("/x")));
    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::AutomaticDirectories);
    auto *list = control<QListView>(*w, QStringLiteral("automaticDirectoryList"));
    // The one entry is unticked, so nothing is left to send and Next is disabled. The server is
    // ready to answer all the same, so the count of zero requests at the end means that none was
    // made.
    list->model()->setData(list->model()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
    QVERIFY(!nextEnabled(*w));
    QVERIFY(!control(*w, QStringLiteral("logButtons"))->isVisible());

    // Next waits for a tick; the run itself, entered anyway, ends at once.
    w->enterPage(WizardPage::SubmissionLog);
    QTRY_COMPARE(seams.notices, QStringList { kNothingSent });
    const QList<LogRow> expected { { kNothingSent, "warning", "", "" }, { "", "", "", "" } };
    QCOMPARE(logRows(*w), expected);
    QVERIFY(control(*w, QStringLiteral("logButtons"))->isVisible());
    QVERIFY(nextEnabled(*w));
    QCOMPARE(web.requests().size(), 0);

    // Next leads on to the end page.
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::SubmissionFinished);
}

void tst_WorkPages::silentDirectory_timeoutSetting_unableToConnectAndRunGoesOn()
{
    SeamRecorder seams;
    seams.settings().setValue(QStringLiteral("Timeout"), QStringLiteral("1"));
    LoopbackServer silent, web;
    silent.setReply({}, LoopbackServer::Mode::Silent);
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "<p>ok</p>" });
    seams.writeScript("manual_a_silent.xml", scriptBytes("Silent", silent.url("/form")));
    seams.writeScript("manual_b_next.xml", scriptBytes("Next", web.url("/next")));

    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::ManualReady);
    next(*w);
    const QString closing = QStringLiteral("Process completed: 1 of 2 directories took your feed");
    QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(closing), 30000);
    // The silent directory did accept the connection and receive a request. A reply that does not
    // come in time is still reported as "Unable to connect", the same text as for a refused
    // connection, and the run moves on to the next script.
    QCOMPARE(silent.requests().size(), 1);
    QCOMPARE(web.requests().size(), 1);
    const QList<LogRow> expected {
        { closing, "warning", "", "" },
        { "", "", "", "" },
        { status("Next"), "status", "", "" },
        { outcome("Silent", ": Unable to connect"), "fail", "red", "" },
        { status("Silent"), "status", "", "" },
    };
    QCOMPARE(logRows(*w), expected);
}

// Supplies main() for the test program. The tests for pages 10 and 11 are defined below it, but
// they are declared in the class above and run in their place there, before the submission runs.
QTEST_MAIN(tst_WorkPages)
#include "tst_workpages.moc"

// ---------------------------------------------------------------- pages 10 and 11

void tst_WorkPages::automaticFeed_namingAHub_hubListedTickedAndOthersSkipped()
{
    SeamRecorder seams;
    // Three servers, so that it can be told who was contacted: feedSite serves the feed, named is
    // the hub the feed refers to, and other is the location of both scripts and must not see a
    // connection.
    LoopbackServer named, other, feedSite;
    for (LoopbackServer *hub : { &named, &other })
        hub->setReply({ "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n" });
    feedSite.setReply({ "HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml\r\n\r\n",
        QStringLiteral("<rss version=\"2.0\" xmlns:atom=\"http://www.w3.org/2005/Atom\"><channel>"
                       "<title>Hubbed</title><atom:link rel=\"hub\" href=\"%1\"/>"
                       "<atom:link rel=\"self\" href=\"https://feeds.example/own.xml\"/>"
                       "</channel></rss>")
            .arg(named.url(QStringLiteral("/hub")))
            .toUtf8() });
    seams.writeScript("automatic_other_hub.xml",
        scriptBytes("Other Hub", other.url(), "<protocol>websub</protocol>\r\n"));
    // No IndexNow key is set up: the engine waits for one, unticked.
    seams.writeScript("automatic_z_engine.xml",
        scriptBytes("Z Engine", other.url(), "<protocol>indexnow</protocol>\r\n"));

    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::AutomaticFeed);
    setText(*w, QStringLiteral("emailBox"), QStringLiteral("ann@example.com"));
    setText(*w, QStringLiteral("automaticFeedBox"), feedSite.url(QStringLiteral("/feed.xml")));
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::AutomaticDirectories);
    auto *list = control<QListView>(*w, QStringLiteral("automaticDirectoryList"));
    // The two scripts and one more entry that has no script: the hub named in the feed, placed at
    // the top and ticked. It is found while Next on page 10 reads the feed, so the list is
    // complete as soon as page 11 shows.
    QCOMPARE(list->model()->rowCount(), 3);
    const QModelIndex hubRow = list->model()->index(0, 0);
    QCOMPARE(hubRow.data().toString(), QStringLiteral("WebSub hub named by your feed: 127.0.0.1"));
    QCOMPARE(hubRow.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(hubRow.flags() & Qt::ItemIsUserCheckable);
    QCOMPARE(list->model()->index(1, 0).data().toString(), QStringLiteral("Other Hub"));
    const QModelIndex engineRow = list->model()->index(2, 0);
    QCOMPARE(engineRow.data().toString(),
        QStringLiteral("Z Engine (needs an IndexNow key: Set up IndexNow)"));
    QCOMPARE(engineRow.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!control<QLabel>(*w, QStringLiteral("automaticDirectoryListNote"))->isVisible());
    saveShot(*w, QStringLiteral("page11-named-hub"));

    next(*w);
    next(*w);
    // The plain success text closes the run although "Other Hub" was passed over, so a hub skipped
    // because the feed does not name it is not counted as a failure.
    QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(kDone), 60000);
    QCOMPARE(named.requests().size(), 1);
    // The hub is told the address from the feed's "self" link and not the one typed on page 10. It
    // is percent-encoded as strictly as in the other requests, with the dots as %2E.
    QVERIFY(named.requests().at(0).endsWith(
        "\r\n\r\nhub.mode=publish&hub.url=https%3A%2F%2Ffeeds%2Eexample%2Fown%2Exml"));
    QCOMPARE(other.connectionCount(), 0);
    const QList<LogRow> rows = logRows(*w);
    // Looks for the row anywhere in the log, as this test is about its being there and not about
    // its position.
    QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [](const LogRow &row) {
        return row.text == outcome(QStringLiteral("Other Hub"), ": not named by your feed");
    }));
}

void tst_WorkPages::automaticFeed_unreadable_reasonShownAndHubsUnticked()
{
    SeamRecorder seams;
    LoopbackServer hub;
    seams.writeScript(
        "automatic_a_hub.xml", scriptBytes("A Hub", hub.url(), "<protocol>websub</protocol>\r\n"));
    seams.writeScript(
        "automatic_b_ping.xml", scriptBytes("B Ping", hub.url(QStringLiteral("/rpc"))));

    auto w = shownWizard(seams);
    reach(*w, seams, WizardPage::AutomaticFeed);
    setText(*w, QStringLiteral("emailBox"), QStringLiteral("ann@example.com"));
    const QString feed = QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(m_refusing.port());
    setText(*w, QStringLiteral("automaticFeedBox"), feed);
    // The port refuses at once, so page 11 follows without a wait. An unreadable feed does not
    // hold the user on page 10; it limits what can be chosen.
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::AutomaticDirectories);
    auto *note = control<QLabel>(*w, QStringLiteral("automaticDirectoryListNote"));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(),
        QStringLiteral("Your feed could not be read (no feed came from %1): the entries that need "
                       "it are not ticked.")
            .arg(feed));
    auto *list = control<QListView>(*w, QStringLiteral("automaticDirectoryList"));
    // A hub needs to know what the feed says about itself, so its entry is unticked, cannot be
    // ticked and gives the reason in its name. The plain ping in the next row needs no more than
    // the address and stays ticked.
    const QModelIndex hubRow = list->model()->index(0, 0);
    QCOMPARE(hubRow.data().toString(), QStringLiteral("A Hub (needs your feed)"));
    QCOMPARE(hubRow.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!(hubRow.flags() & Qt::ItemIsUserCheckable));
    const QModelIndex pingRow = list->model()->index(1, 0);
    QCOMPARE(pingRow.data().toString(), QStringLiteral("B Ping"));
    QCOMPARE(pingRow.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    saveShot(*w, QStringLiteral("page11-feed-unreadable"));

    // Back and on again with the same address: read once, the list as it was.
    back(*w);
    QCOMPARE(w->currentPage(), WizardPage::AutomaticFeed);
    // Page 10 shows the failure too, in the line belonging to the address box, so that the reason
    // is in view where the address can be corrected.
    QCOMPARE(label(*w, "automaticFeedBoxStatus"),
        QStringLiteral("Your feed could not be read: no feed came from ") + feed);
    saveShot(*w, QStringLiteral("page10-feed-unreadable"));
    next(*w);
    QCOMPARE(w->currentPage(), WizardPage::AutomaticDirectories);
    QVERIFY(note->isVisible());
}
