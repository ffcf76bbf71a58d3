/*
 * Walks the wizard window page by page and checks what it leaves in the settings file and what a
 * later window reads back from it. Data goes from the boxes through page 40 into the file, and
 * from the file into the boxes of pages 10 and 20 when a new window gets there. The file is the
 * link between one window and the next, so tests that need earlier settings write them before
 * opening the window. The last test leaves the wizard out and lets the timeout setting act on a
 * real connection.
 */
#include "app/WizardFixture.h"
#include "net/cltConnect.h"
#include "settings/ConnectionTimeouts.h"
#include "settings/modGetValue.h"
#include "support/LoopbackServer.h"
#include "support/TempProgramFolder.h"

#include <QFile>

namespace {
QByteArray settingsBytes()
{
    // A missing file and an empty one both give an empty array, so tests that need to know the
    // file is absent ask QFile::exists instead.
    QFile f(SettingsPath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeSettings(const QByteArray &bytes)
{
    QFile f(SettingsPath());
    // WriteOnly truncates, so the bytes become the whole file. A failed QVERIFY would only return
    // from this helper and let the test run on with other settings; qFatal ends the program.
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write settings");
    f.write(bytes);
}

QStringList items(QComboBox *combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// Page 10 to page 40 of an automatic submission with the given entries.
void submitAutomatic(frmWizard &w, const QString &email, const QString &feed)
{
    reach(w, 10);
    w.Text1->setText(email);
    w.Combo1->setEditText(feed);
    next(w);
    next(w);
    next(w);
}
} // namespace

class tst_WizardSettings : public QObject
{
    Q_OBJECT

private slots:
    void firstRun_noSettingsFile_page10EmptyThenSubmissionStores()
    {
        SeamRecorder seams;
        QVERIFY(!QFile::exists(SettingsPath()));
        {
            // The inner scope destroys this window before the second one is built, so what the
            // second shows at page 10 has to come from the file.
            auto w = shownWizard();
            reach(*w, 10);
            QCOMPARE(w->Text1->text(), QString());
            QCOMPARE(w->Combo1->currentText(), QString());
            QCOMPARE(w->Combo1->count(), 0);
            // Command1(0) goes back a page; submitAutomatic then makes its own way to page 10
            // again.
            clickButton(*w, "Command1(0)");
            submitAutomatic(*w, QStringLiteral("me@example.com"),
                QStringLiteral("http://127.0.0.1:1/site.rss"));
            QCOMPARE(w->CurrentStep, qint16(40));
            // Compares the raw bytes, so section order, key order and the CRLF after each line are
            // all fixed, not just the values.
            QCOMPARE(settingsBytes(),
                QByteArray("[Settings]\r\nEmail=me@example.com\r\n"
                           "[Feeds]\r\nmru=1\r\n1=http://127.0.0.1:1/site.rss\r\n"));
        }
        {
            auto w = shownWizard();
            reach(*w, 10);
            QCOMPARE(w->Text1->text(), QStringLiteral("me@example.com"));
            QCOMPARE(w->Combo1->currentText(), QStringLiteral("http://127.0.0.1:1/site.rss"));
            QCOMPARE(tagOf(w->Combo1), QStringLiteral("1"));
        }
        QVERIFY(seams.notices.isEmpty());
    }

    void laterRuns_repeatedAddress_listedOnceNewestFirst()
    {
        SeamRecorder seams;
        const QString a = QStringLiteral("http://a.example/rss");
        const QString b = QStringLiteral("http://b.example/rss");
        const QString c = QStringLiteral("http://c.example/rss");
        // Each pass opens and destroys its own window. The feeds take numbers 1 to 4; the fourth
        // equals the first but for case, so entry 1 is emptied. The counter stays at 4 although
        // three addresses are left, and the list reads 4, 3, 2.
        for (const QString &feed : { a, b, c, QStringLiteral("http://A.EXAMPLE/RSS") }) {
            auto w = shownWizard();
            submitAutomatic(*w, QStringLiteral("me@example.com"), feed);
            QCOMPARE(w->CurrentStep, qint16(40));
        }
        QCOMPARE(GetValue(QStringLiteral("mru"), QStringLiteral("Feeds")), QStringLiteral("4"));
        QCOMPARE(GetValue(QStringLiteral("1"), QStringLiteral("Feeds")), QString());

        auto w = shownWizard();
        reach(*w, 10);
        QCOMPARE(items(w->Combo1), QStringList({ QStringLiteral("http://A.EXAMPLE/RSS"), c, b }));
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("http://A.EXAMPLE/RSS"));
        QCOMPARE(tagOf(w->Combo1), QStringLiteral("1"));
    }

    void page10_typedEmail_keptOnReturn()
    {
        SeamRecorder seams;
        SetValue(QStringLiteral("Email"), QStringLiteral("stored@example.com"));
        auto w = shownWizard();
        reach(*w, 10);
        QCOMPARE(w->Text1->text(), QStringLiteral("stored@example.com"));
        // Differs from the stored address, so a refill from the file on the way back to page 10
        // would show.
        w->Text1->setText(QStringLiteral("typed@example.com"));
        w->Combo1->setEditText(QStringLiteral("http://127.0.0.1:1/site.rss"));
        next(*w);
        clickButton(*w, "Command1(0)");
        QCOMPARE(w->CurrentStep, qint16(10));
        QCOMPARE(w->Text1->text(), QStringLiteral("typed@example.com"));
    }

    void page20_fromPage0Refills_fromLaterPageKeeps()
    {
        SeamRecorder seams;
        AddRecent(QStringLiteral("Feeds"), QStringLiteral("http://old.example/rss"));
        AddRecent(QStringLiteral("Feeds"), QStringLiteral("http://new.example/rss"));
        auto w = shownWizard();
        // Starts with an empty tag, so the "1" checked below must have been set on the way to page
        // 20.
        setTag(w->Combo2, QString());
        reach(*w, 20);
        QCOMPARE(items(w->Combo2),
            QStringList({ QStringLiteral("http://new.example/rss"),
                QStringLiteral("http://old.example/rss") }));
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("http://new.example/rss"));
        QCOMPARE(tagOf(w->Combo2), QStringLiteral("1"));

        // As after a download: page 22, then Back keeps the box as it was.
        w->Combo2->setEditText(QStringLiteral("http://typed.example/rss"));
        setTag(w->Combo2, QString());
        next(*w);
        QCOMPARE(w->CurrentStep, qint16(22));
        clickButton(*w, "Command1(0)");
        QCOMPARE(w->CurrentStep, qint16(20));
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("http://typed.example/rss"));
        QCOMPARE(w->Combo2->count(), 2);
        // A refill would have set the tag to "1" again and replaced the typed address; the empty
        // tag shows that coming back from page 22 did neither.
        QCOMPARE(tagOf(w->Combo2), QString());
    }

    void loadCombo_noEntries_keepsTextAndTag_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("no file") << QByteArray();
        // Entry 1 holds an address, yet the list must stay empty: without a numeric mru there is
        // no range of entries to read.
        QTest::newRow("mru not a number") << QByteArray("[Feeds]\r\nmru=x\r\n1=http://a/\r\n");
        QTest::newRow("only emptied entries") << QByteArray("[Feeds]\r\nmru=2\r\n1=\r\n2=\r\n");
    }

    void loadCombo_noEntries_keepsTextAndTag()
    {
        QFETCH(QByteArray, settings);
        SeamRecorder seams;
        if (!settings.isEmpty())
            writeSettings(settings);
        auto w = shownWizard();
        // Adding the first item to an empty QComboBox selects it and overwrites the edit text, so
        // the typed address has to be set after this. The stale item must go even when there is
        // nothing to replace it.
        w->Combo2->addItem(QStringLiteral("http://stale.example/rss"));
        w->Combo2->setEditText(QStringLiteral("http://typed.example/rss"));
        setTag(w->Combo2, QString());
        w->LoadCombo(w->Combo2);
        QCOMPARE(w->Combo2->count(), 0);
        QCOMPARE(w->Combo2->currentText(), QStringLiteral("http://typed.example/rss"));
        QCOMPARE(tagOf(w->Combo2), QString());
    }

    void page40_manualSubmission_storesNameEmailAndTypedFeed()
    {
        SeamRecorder seams;
        auto w = shownWizard();
        reach(*w, 22);
        fillValid(*w, 22);
        next(*w);
        // These edits must not reach the settings: the file below has neither this name nor the
        // edited address.
        w->SetText2Text(3, QStringLiteral("Ann's feed"));
        w->SetText2Text(2, QStringLiteral("http://edited.example/rss"));
        next(*w);
        fillValid(*w, 24);
        next(*w);
        next(*w);
        QCOMPARE(w->CurrentStep, qint16(26));
        next(*w);
        QCOMPARE(w->CurrentStep, qint16(40));
        QCOMPARE(settingsBytes(),
            QByteArray("[Settings]\r\nName=Ann Author\r\nEmail=ann@example.com\r\n"
                       "[Feeds]\r\nmru=1\r\n1=http://127.0.0.1:1/site.rss\r\n"));
    }

    void page40_noTask_storesNothing()
    {
        SeamRecorder seams;
        auto w = shownWizard();
        // With SubmitMode empty, page 40 is loaded directly instead of through the buttons, and
        // must not even create the file.
        w->SubmitMode.clear();
        w->CurrentStep = 40;
        w->LoadStep();
        QVERIFY(!QFile::exists(SettingsPath()));
    }

    void applyTimeouts_settingInSeconds_silentPeerTimesOut()
    {
        TempProgramFolder folder;
        writeSettings("[Settings]\r\nTimeout=1\r\n");
        LoopbackServer server;
        server.setReply({}, LoopbackServer::Mode::Silent);
        cltConnect connection;
        ApplyTimeouts(&connection);
        // A null connection must be accepted and simply do nothing that stops the test.
        ApplyTimeouts(nullptr);
        // The spy is attached before Connect, so an error raised early is recorded too.
        QSignalSpy errors(&connection, &cltConnect::Error);
        connection.Connect(server.url(QStringLiteral("/")));
        // The default would wait a minute; the setting's second ends it long before.
        QVERIFY(errors.wait(20000));
        // First emission, first argument: the error code. It tells a timeout from a refused or
        // broken connection, which would also end the wait.
        QCOMPARE(errors.at(0).at(0).toInt(), int(cltConnect::TimeoutError));
    }
};

QTEST_MAIN(tst_WizardSettings)
#include "tst_wizardsettings.moc"
