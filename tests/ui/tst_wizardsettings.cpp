// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window reads from settings.dat and writes back into it: the e-mail
// address, the author's name, the recent feed addresses and the time-out.
#include "WizardFixture.h"
#include "support/LoopbackServer.h"
#include "text/TextFile.h"

#include <QFile>
#include <QListView>
#include <QSemaphore>

#include <atomic>
#include <memory>

namespace {

// The runs here go over an empty list: they close saying nothing was sent.
const QString kDone = QStringLiteral("Process completed: your feed was sent to no directory");
// The reply states no length, so in HTTP/1.0 the body ends when the connection closes.
const QByteArray kFeedReply = "HTTP/1.0 200 OK\r\n\r\n<rss><title>Served</title></rss>";

QString settingsPath(const SeamRecorder &seams)
{
    return seams.path() + QStringLiteral("/settings.dat");
}

// Returns the raw bytes, so that tests compare section order and line ends too. A missing file and
// an empty one both give an empty array; a test that needs to tell them apart asks
// QFile::exists().
QByteArray settingsBytes(const SeamRecorder &seams)
{
    QFile f(settingsPath(seams));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file, so it must come before any single values are added through Settings.
// The file is closed on return, and a window made afterwards reads the new contents.
void writeSettings(const SeamRecorder &seams, const QByteArray &bytes)
{
    QFile f(settingsPath(seams));
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write settings");
    f.write(bytes);
}

QComboBox *combo(WizardWindow &w, const char *name)
{
    return control<QComboBox>(w, QLatin1String(name));
}

QStringList items(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

bool nextEnabled(WizardWindow &w)
{
    return control<QPushButton>(w, QStringLiteral("nextButton"))->isEnabled();
}

// Page 10 to page 40 of an automatic submission with the given entries; the
// run over an empty catalogue has ended when this returns.
void submitAutomatic(
    WizardWindow &w, SeamRecorder &seams, const QString &email, const QString &feed)
{
    // Walks to the feed page itself, so callers need not be on it. Both boxes are filled after
    // arriving, because entering the page from the menu refills the feed box from the stored
    // addresses.
    reach(w, seams, WizardPage::AutomaticFeed);
    setText(w, QStringLiteral("emailBox"), email);
    setText(w, QStringLiteral("automaticFeedBox"), feed);
    next(w);
    next(w);
    next(w);
    QCOMPARE(w.currentPage(), WizardPage::SubmissionLog);
    // Next stays disabled while the run goes on, so its becoming enabled marks the end. Callers
    // read settings.dat straight after this and rely on it having been written by then.
    QTRY_VERIFY_WITH_TIMEOUT(nextEnabled(w), 20000);
}

} // namespace

// The numbers in the test names are those of the wizard's pages: 0 is the task menu, 10 the
// automatic feed page, 20 the manual one and 40 the submission log. Each test has its own
// SeamRecorder, whose folder holds its settings.dat; making a second window on the same recorder
// stands for starting the program again.
class tst_WizardSettings : public QObject
{
    Q_OBJECT

private slots:
    // The two blocks are two runs of the program. The first window is gone before the second is
    // made, so what the second shows can only have come from the file.
    void firstRun_noSettingsFile_page10EmptyThenSubmissionStores()
    {
        SeamRecorder seams;
        QVERIFY(!QFile::exists(settingsPath(seams)));
        {
            auto w = shownWizard(seams);
            reach(*w, seams, WizardPage::AutomaticFeed);
            QCOMPARE(textOf(*w, QStringLiteral("emailBox")), QString());
            QCOMPARE(combo(*w, "automaticFeedBox")->currentText(), QString());
            QCOMPARE(combo(*w, "automaticFeedBox")->count(), 0);
            // Returns to the task menu, from where submitAutomatic() makes its own way to the feed
            // page.
            back(*w);
            submitAutomatic(*w, seams, QStringLiteral("me@example.com"),
                QStringLiteral("http://127.0.0.1:1/site.rss"));
            // The mru key holds the number of stored addresses, and the addresses follow under the
            // keys 1, 2 and so on. No Name line appears, as an automatic submission has none to
            // store.
            QCOMPARE(settingsBytes(seams),
                QByteArray("[Settings]\r\nEmail=me@example.com\r\n"
                           "[Feeds]\r\nmru=1\r\n1=http://127.0.0.1:1/site.rss\r\n"));
        }
        {
            auto w = shownWizard(seams);
            reach(*w, seams, WizardPage::AutomaticFeed);
            QCOMPARE(textOf(*w, QStringLiteral("emailBox")), QStringLiteral("me@example.com"));
            QCOMPARE(combo(*w, "automaticFeedBox")->currentText(),
                QStringLiteral("http://127.0.0.1:1/site.rss"));
            QCOMPARE(items(combo(*w, "automaticFeedBox")),
                QStringList { QStringLiteral("http://127.0.0.1:1/site.rss") });
        }
        // No field was found wanting on the way.
        QCOMPARE(seams.notices, QStringList { kDone });
    }

    // Addresses are compared without regard to case, and the newest spelling is kept. After a, b
    // and c the file lists them in that order; the repeat in capitals removes a and goes in last,
    // giving b, c, A with a count of 3.
    void laterRuns_repeatedAddress_listedOnceNewestFirst()
    {
        SeamRecorder seams;
        const QString a = QStringLiteral("http://a.example/rss");
        const QString b = QStringLiteral("http://b.example/rss");
        const QString c = QStringLiteral("http://c.example/rss");
        // A new window for each address makes every submission start from the list the one before
        // it left in the file.
        for (const QString &feed : { a, b, c, QStringLiteral("http://A.EXAMPLE/RSS") }) {
            auto w = shownWizard(seams);
            submitAutomatic(*w, seams, QStringLiteral("me@example.com"), feed);
        }
        const Settings settings = seams.settings();
        QCOMPARE(
            settings.value(QStringLiteral("mru"), QStringLiteral("Feeds")), QStringLiteral("3"));
        QCOMPARE(settings.value(QStringLiteral("1"), QStringLiteral("Feeds")), b);
        QCOMPARE(settings.value(QStringLiteral("3"), QStringLiteral("Feeds")),
            QStringLiteral("http://A.EXAMPLE/RSS"));
        // An empty value for key 4 shows that the repeated address was moved and did not lengthen
        // the list.
        QCOMPARE(settings.value(QStringLiteral("4"), QStringLiteral("Feeds")), QString());

        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::AutomaticFeed);
        // The file runs from oldest to newest and the box the other way round, so the stored b, c,
        // A is shown as A, c, b.
        QCOMPARE(items(combo(*w, "automaticFeedBox")),
            QStringList({ QStringLiteral("http://A.EXAMPLE/RSS"), c, b }));
        QCOMPARE(
            combo(*w, "automaticFeedBox")->currentText(), QStringLiteral("http://A.EXAMPLE/RSS"));
    }

    // Going back to correct the e-mail address must not swap the typed feed
    // for the newest stored one; only coming from the menu refills the box.
    void page10_typedEmailAndFeed_keptOnReturn()
    {
        SeamRecorder seams;
        // Both entries are stored before the window is made, so that it finds them as if left by
        // an earlier run.
        seams.settings().setValue(QStringLiteral("Email"), QStringLiteral("stored@example.com"));
        seams.settings().addRecentFeed(QStringLiteral("http://stored.example/old.rss"));
        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::AutomaticFeed);
        QCOMPARE(textOf(*w, QStringLiteral("emailBox")), QStringLiteral("stored@example.com"));
        QCOMPARE(combo(*w, "automaticFeedBox")->currentText(),
            QStringLiteral("http://stored.example/old.rss"));
        setText(*w, QStringLiteral("emailBox"), QStringLiteral("typed@example.com"));
        setText(
            *w, QStringLiteral("automaticFeedBox"), QStringLiteral("http://127.0.0.1:1/site.rss"));
        // Forward and back again enters the feed page from a later page, the case in which the
        // typed texts must stay.
        next(*w);
        back(*w);
        QCOMPARE(w->currentPage(), WizardPage::AutomaticFeed);
        QCOMPARE(textOf(*w, QStringLiteral("emailBox")), QStringLiteral("typed@example.com"));
        QCOMPARE(combo(*w, "automaticFeedBox")->currentText(),
            QStringLiteral("http://127.0.0.1:1/site.rss"));
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::AutomaticDirectories);
        // The first Back leads to the feed page and the second to the menu. Nothing was submitted,
        // so the newest stored address is still the old one, and that is what the box must show
        // when entered from the menu.
        back(*w);
        back(*w);
        QCOMPARE(w->currentPage(), WizardPage::TaskMenu);
        next(*w);
        QCOMPARE(combo(*w, "automaticFeedBox")->currentText(),
            QStringLiteral("http://stored.example/old.rss"));
    }

    // The manual feed box: refilled from the recent feeds when the page is
    // entered from the main menu, left as typed when coming back from later
    // pages. Whether Next downloads again shows whether the box still holds
    // the address last downloaded.
    void page20_fromPage0Refills_fromLaterPageKeeps()
    {
        SeamRecorder seams;
        LoopbackServer server;
        server.setReply({ kFeedReply });
        const QString oldFeed = server.url(QStringLiteral("/old.rss"));
        const QString newFeed = server.url(QStringLiteral("/new.rss"));
        const QString typed = server.url(QStringLiteral("/typed.rss"));
        // The address added last is the newest, so the box lists newFeed first and shows it.
        seams.settings().addRecentFeed(oldFeed);
        seams.settings().addRecentFeed(newFeed);
        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::ManualFeed);
        QComboBox *box = combo(*w, "manualFeedBox");
        QCOMPARE(items(box), QStringList({ newFeed, oldFeed }));
        QCOMPARE(box->currentText(), newFeed);

        // After a download, page 22, then Back keeps the box as it was.
        box->setEditText(typed);
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::FeedDownload);
        // The download page moves on by itself when the feed has arrived, so the test waits for
        // the page to change and does not press Next.
        QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::AuthorDetails, 20000);
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(server.requests().at(0).startsWith("GET /typed.rss HTTP/1.0\r\n"));
        // Back from the author page goes to the feed page and passes over the download page.
        back(*w);
        QCOMPARE(w->currentPage(), WizardPage::ManualFeed);
        QCOMPARE(box->currentText(), typed);
        // A download alone does not add the typed address to the list; it still holds the two
        // stored ones.
        QCOMPARE(box->count(), 2);
        // Unchanged since its download: Next skips the download page.
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::AuthorDetails);
        // The server has still had a single request, which proves that the page was skipped and
        // the feed not fetched unseen.
        QCOMPARE(server.requests().size(), 1);

        // From the main menu the box is refilled, and the newest address is downloaded.
        back(*w);
        back(*w);
        QCOMPARE(w->currentPage(), WizardPage::TaskMenu);
        choose(*w, "manualTaskOption");
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::ManualFeed);
        QCOMPARE(box->currentText(), newFeed);
        QCOMPARE(box->count(), 2);
        // The refilled box holds newFeed while the last download was of the typed address. The two
        // differ, so this time Next has to download.
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::FeedDownload);
        QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::AuthorDetails, 20000);
        QCOMPARE(server.requests().size(), 2);
        QVERIFY(server.requests().at(1).startsWith("GET /new.rss HTTP/1.0\r\n"));
    }

    // Three ways of having no usable address: no settings file at all, a count that is not a
    // number, so the entry beneath it is not listed, and a count of 2 over two empty entries. The
    // empty array in the first row tells the test to write no file.
    void page20_noRecentFeeds_keepsTextAndDownload_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("no file") << QByteArray();
        QTest::newRow("mru not a number")
            << QByteArray("[Feeds]\r\nmru=x\r\n1=http://127.0.0.1:1/a\r\n");
        QTest::newRow("only emptied entries") << QByteArray("[Feeds]\r\nmru=2\r\n1=\r\n2=\r\n");
    }

    void page20_noRecentFeeds_keepsTextAndDownload()
    {
        QFETCH(QByteArray, settings);
        SeamRecorder seams;
        if (!settings.isEmpty())
            writeSettings(seams, settings);
        LoopbackServer server;
        server.setReply({ kFeedReply });
        const QString typed = server.url(QStringLiteral("/typed.rss"));
        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::ManualFeed);
        QComboBox *box = combo(*w, "manualFeedBox");
        QCOMPARE(box->count(), 0);
        // The extra item is there to be cleared on the next entry from the menu. It has to be
        // added before the text is set, since the first item put into an empty combo box becomes
        // the current one and would replace the typed address.
        box->addItem(QStringLiteral("http://127.0.0.1:1/stale.rss"));
        box->setEditText(typed);
        next(*w);
        QTRY_COMPARE_WITH_TIMEOUT(w->currentPage(), WizardPage::AuthorDetails, 20000);
        QCOMPARE(server.requests().size(), 1);

        back(*w);
        back(*w);
        QCOMPARE(w->currentPage(), WizardPage::TaskMenu);
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::ManualFeed);
        // With nothing stored, the list is emptied but the typed text stays. Were the text cleared
        // too, the user would lose the address, and Next could not recognise it as the one already
        // downloaded.
        QCOMPARE(box->count(), 0);
        QCOMPARE(box->currentText(), typed);
        // Still the address downloaded: no second download.
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::AuthorDetails);
        QCOMPARE(server.requests().size(), 1);
    }

    // The recent list takes the address entered on page 20, not the one on the details page. The
    // location is edited to another address on the way, yet the file must hold the site.rss
    // address the feed was read from.
    void page40_manualSubmission_storesNameEmailAndTypedFeed()
    {
        SeamRecorder seams;
        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::AuthorDetails);
        fillValid(*w, WizardPage::AuthorDetails);
        next(*w);
        setText(*w, QStringLiteral("feedTitleBox"), QStringLiteral("Ann's feed"));
        setText(*w, QStringLiteral("feedLocationBox"), QStringLiteral("http://edited.example/rss"));
        next(*w);
        fillValid(*w, WizardPage::DescriptionDetails);
        // Two steps: to the directories page and on to the ready page.
        next(*w);
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::ManualReady);
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);
        QTRY_VERIFY_WITH_TIMEOUT(nextEnabled(*w), 20000);
        QCOMPARE(settingsBytes(seams),
            QByteArray("[Settings]\r\nName=Ann Author\r\nEmail=ann@example.com\r\n"
                       "[Feeds]\r\nmru=1\r\n1=http://127.0.0.1:1/site.rss\r\n"));
    }

    // An address with characters of other scripts is kept, and sent, in its
    // ASCII form: settings.dat is single-byte, and nothing of it is lost.
    void page40_internationalAddress_storedInAsciiForm()
    {
        SeamRecorder seams;
        auto w = shownWizard(seams);
        submitAutomatic(*w, seams, QStringLiteral("me@example.com"),
            QStringLiteral("http://\u4f8b\u3048.jp:1/\u30d5\u30a3\u30fc\u30c9.xml"));
        QCOMPARE(settingsBytes(seams),
            QByteArray("[Settings]\r\nEmail=me@example.com\r\n[Feeds]\r\nmru=1\r\n"
                       "1=http://xn--r8jz45g.jp:1/%E3%83%95%E3%82%A3%E3%83%BC%E3%83%89.xml\r\n"));
    }

    void page40_automaticSubmission_storesNoName()
    {
        SeamRecorder seams;
        auto w = shownWizard(seams);
        // A name typed on the manual pages earlier is not the automatic run's to store.
        setText(*w, QStringLiteral("authorNameBox"), QStringLiteral("Ann Author"));
        // The manual name box still holds a name when this submission runs, yet no Name line may
        // reach the file.
        submitAutomatic(*w, seams, QStringLiteral("me@example.com"),
            QStringLiteral("http://127.0.0.1:1/site.rss"));
        QCOMPARE(settingsBytes(seams),
            QByteArray("[Settings]\r\nEmail=me@example.com\r\n"
                       "[Feeds]\r\nmru=1\r\n1=http://127.0.0.1:1/site.rss\r\n"));
    }

    // Shows that settings.dat is written without holding up the run: an answer must appear in the
    // log while the write is still blocked. Two directories are needed, one to give that answer
    // and one to keep the run from ending early.
    void page40_slowDisk_runGoesOnWhileDetailsAreWritten()
    {
        SeamRecorder seams;
        // One directory answers; one keeps the run going until the test is done.
        LoopbackServer answering;
        answering.setReply({ "HTTP/1.0 200 OK\r\n\r\n",
            "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct><member>"
            "<name>flerror</name><value><boolean>0</boolean></value></member></struct></value>"
            "</param></params></methodResponse>" });
        // Held by pointer so that the test can destroy this server at a moment of its choosing.
        auto waiting = std::make_unique<LoopbackServer>();
        waiting->setReply({}, LoopbackServer::Mode::Silent);
        const auto writeScript = [&](const char *file, const char *name, const QString &url) {
            seams.writeScript(QLatin1String(file),
                QByteArray("<script>\r\n<name>") + name + "</name>\r\n<location>" + url.toLatin1()
                    + "</location>\r\n</script>\r\n");
        };
        writeScript(
            "automatic_a.xml", "Answering Directory", answering.url(QStringLiteral("/rpc")));
        writeScript("automatic_b.xml", "Waiting Directory", waiting->url(QStringLiteral("/rpc")));
        const QString path = settingsPath(seams);
        // The rewrite of the settings file is held until the test lets it go,
        // as a busy disk would hold it.
        QSemaphore diskDone;
        // Set inside the hook, which blocks the thread doing the write, and read meanwhile by the
        // test, hence atomic. It becomes true only if the semaphore was released; a wait that runs
        // out after 20 seconds leaves it false.
        std::atomic<bool> heldThenDone { false };
        setWriteFailureHookForTesting([&](const QString &target) {
            if (target == path)
                heldThenDone = diskDone.tryAcquire(1, 20000);
            // An empty string lets the write go ahead. Files other than settings.dat get here
            // without waiting.
            return QString();
        });
        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::AutomaticFeed);
        setText(*w, QStringLiteral("emailBox"), QStringLiteral("me@example.com"));
        setText(
            *w, QStringLiteral("automaticFeedBox"), QStringLiteral("http://127.0.0.1:1/site.rss"));
        next(*w);
        next(*w);
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);
        // The answer is shown while the file still waits for the disk.
        const QAbstractItemModel *log
            = w->findChild<QListView *>(QStringLiteral("submissionLog"))->model();
        const auto shown = [&](const QString &text) {
            return !log->match(log->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchContains)
                        .isEmpty();
        };
        // Waiting here keeps the window's events running. If the write blocked this thread, the
        // hook would give up after its 20 seconds and the last check on the flag would fail.
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("Answering Directory")), 20000);
        QVERIFY(!heldThenDone);
        // The write is let go first, then the silent server is destroyed, which drops its
        // connection and lets the run come to its end. Until both have happened Next cannot be
        // expected to be enabled.
        diskDone.release();
        waiting.reset();
        QTRY_VERIFY_WITH_TIMEOUT(nextEnabled(*w), 20000);
        // The hook refers to variables of this test, so it is removed once the run is over and
        // before they go out of scope.
        setWriteFailureHookForTesting({});
        // The write was ended by the release and not by the time limit, so it really was pending
        // when the answer was shown.
        QVERIFY(heldThenDone);
        QCOMPARE(answering.requests().size(), 1);
        QCOMPARE(settingsBytes(seams),
            QByteArray("[Settings]\r\nEmail=me@example.com\r\n"
                       "[Feeds]\r\nmru=1\r\n1=http://127.0.0.1:1/site.rss\r\n"));
    }

    // The disk fills up as the entries are stored: the user hears which file
    // and why, the file keeps every byte, and the submission still runs.
    void page40_settingsCannotBeWritten_userToldAndRunGoesOn_data()
    {
        // Both kinds of submission are tried because they store different details: the manual one
        // has a name to save and the automatic one has not.
        QTest::addColumn<bool>("automatic");
        QTest::newRow("automatic") << true;
        QTest::newRow("manual") << false;
    }
    void page40_settingsCannotBeWritten_userToldAndRunGoesOn()
    {
        QFETCH(bool, automatic);
        SeamRecorder seams;
        // The contents include a comment line, a setting the submission does not touch and older
        // values for those it does, so the final comparison would notice any part being lost or
        // changed.
        const QByteArray before = "; kept by hand\r\n[Settings]\r\nTimeout=30\r\n"
                                  "Email=old@example.com\r\nName=Old Name\r\n"
                                  "[Feeds]\r\nmru=2\r\n1=http://a.example/rss\r\n"
                                  "2=http://b.example/rss\r\n";
        writeSettings(seams, before);
        const QString path = settingsPath(seams);
        QStringList attempts;
        setWriteFailureHookForTesting([&](const QString &target) {
            if (target != path)
                return QString();
            // A text returned from the hook makes the write fail with that text as the reason.
            // Recording each call lets the test count how often the file was tried.
            attempts << target;
            return QStringLiteral("No space left on device");
        });
        auto w = shownWizard(seams);
        if (automatic) {
            submitAutomatic(*w, seams, QStringLiteral("me@example.com"),
                QStringLiteral("http://127.0.0.1:1/site.rss"));
        } else {
            reach(*w, seams, WizardPage::ManualReady);
            next(*w);
            QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);
            QTRY_VERIFY_WITH_TIMEOUT(nextEnabled(*w), 20000);
        }
        setWriteFailureHookForTesting({});

        // The entries go in one rewrite of the file, which was tried; the user
        // is told once, then the run ends as usual.
        QCOMPARE(attempts.size(), 1);
        const QString told = QStringLiteral("Your details could not be saved to ") + path
            + QStringLiteral(": No space left on device.\n\nThe submission goes on, but they "
                             "will not be filled in for you next time.");
        // The order matters as well: the failure is reported first, and the usual closing notice
        // follows, which shows that the run was not given up.
        QCOMPARE(seams.notices, QStringList({ told, kDone }));
        QCOMPARE(w->currentPage(), WizardPage::SubmissionLog);
        // Not a byte may differ, so a failed write must neither empty the file nor leave part of
        // the new details in it.
        QCOMPARE(settingsBytes(seams), before);
    }

    void timeoutSetting_silentUpdateServer_errorLongBeforeDefault()
    {
        SeamRecorder seams;
        // Timeout is in seconds. The file is written whole first and the server address added
        // afterwards; the other way round, the address would be overwritten.
        writeSettings(seams, "[Settings]\r\nTimeout=1\r\n");
        LoopbackServer server;
        server.setReply({}, LoopbackServer::Mode::Silent);
        seams.settings().setValue(
            QStringLiteral("UpdateServer"), QStringLiteral("127.0.0.1:%1").arg(server.port()));
        auto w = shownWizard(seams);
        reach(*w, seams, WizardPage::UpkeepMenu);
        choose(*w, "updateCatalogueOption");
        next(*w);
        QCOMPARE(w->currentPage(), WizardPage::CatalogueUpdate);
        // The request must have arrived first, so the error that follows comes from the server's
        // silence and not from a failed connection. The next wait allows 20 seconds, more than the
        // 1 second set and less than the default minute, so a window that ignored the setting
        // would fail.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 20000);
        // The default would wait a minute; the setting's second ends it long before.
        QTRY_COMPARE_WITH_TIMEOUT(textOf(*w, QStringLiteral("updateStatusLabel")),
            QStringLiteral("An error occurred while downloading the latest update"), 20000);
        QCOMPARE(textOf(*w, QStringLiteral("updateProgressLabel")),
            QStringLiteral("Error downloading update"));
    }
};

// The include that follows pulls in the code moc generates, which is needed because the Q_OBJECT
// class is declared in a source file and not in a header.
QTEST_MAIN(tst_WizardSettings)
#include "tst_wizardsettings.moc"
