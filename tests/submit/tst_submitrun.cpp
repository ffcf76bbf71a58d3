#include "SubmitFixture.h"
#include "net/Codec.h"
#include "net/modSaveResult.h"
#include "settings/ProgramFolder.h"
#include "settings/modGetValue.h"
#include "support/ExternalServer.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineView>

namespace {

const QString kName = QStringLiteral("Ann & <Bo> \"x\"");
const QString kFeed = QStringLiteral("http://example.com/feed.xml");

QList<QJsonObject> recordedPings(const QString &file)
{
    QList<QJsonObject> calls;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : in.readAll().split('\n')) {
            if (!line.isEmpty())
                calls.append(QJsonDocument::fromJson(line).object());
        }
    }
    return calls;
}

QString status(const QString &name)
{
    return QStringLiteral("Submitting feed to ") + name + QStringLiteral(" ..");
}

QString outcome(const QString &name, const char *what)
{
    return QStringLiteral("Submitting feed to ") + name + QLatin1String(what);
}

QByteArray requestLine(const QByteArray &request)
{
    return request.left(request.indexOf("\r\n"));
}

} // namespace

class tst_submitrun : public QObject
{
    Q_OBJECT
private slots:
    void automaticRun_mixedDirectories_oneRowPerFailureAndNameReceivedAsTyped();
    void manualRun_formDirectories_fieldsArriveAndFailuresAreLinked();
    void groupScript_twoSubEntries_oneCombinedRequestAndEachEntryOnce();
    void missingScript_absentOrEmptyFile_failRowAndRunGoesOn();
    void run_nothingTicked_endsAtOnce();
    void silentDirectory_timeoutSetting_unableToConnectAndRunGoesOn();
};

void tst_submitrun::automaticRun_mixedDirectories_oneRowPerFailureAndNameReceivedAsTyped()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    QTemporaryDir records;
    ExternalServer failing, accepting, faulting;
    const QString script = fixturePath(QStringLiteral("ping_server.py"));
    QVERIFY(failing.startPython(script, { "{port}", records.filePath("fail"), "fail" }));
    QVERIFY(accepting.startPython(script, { "{port}", records.filePath("ok"), "ok" }));
    QVERIFY(faulting.startPython(script, { "{port}", records.filePath("fault"), "fault" }));
    LoopbackServer web;
    web.queueReply(
        { "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\n", "<h1>gone</h1>" });
    web.queueReply({ "HTTP/1.0 500 Internal Server Error\r\n\r\n", "<h1>oops</h1>" });
    web.queueReply({ "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n", "<p>noted</p>" });
    const quint16 refused = ExternalServer::freePort();

    auto w = shownWizard();
    struct Dir
    {
        QString entry, file, location;
        bool ticked = true;
    };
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
    };
    for (const Dir &d : dirs) {
        folder.writeScript(d.file, scriptBytes(QString(d.entry).remove('*'), d.location));
        addEntry(w->ListView1, d.entry, d.file, d.ticked);
    }
    w->SetText2Text(0, kName);
    w->Combo1->setEditText(kFeed);
    w->Text1->setText(QStringLiteral("ann@example.com"));

    enterPage40(*w, QStringLiteral("automatic"));
    QCOMPARE(visiblePage(*w), 40);
    QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(kDone), 60000);
    QCOMPARE(seams.notices, QStringList { kDone });

    const QList<LogRow> expected {
        { kDone, "done", "", "" },
        { "", "", "", "" },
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
        const QList<QJsonObject> calls = recordedPings(records.filePath(record));
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.at(0).value("name").toString(), kName);
        QCOMPARE(calls.at(0).value("url").toString(), kFeed);
    }
    QCOMPARE(web.requests().size(), 3);
    QCOMPARE(requestLine(web.requests().at(2)),
        QByteArray("POST /plain?u=http%3A%2F%2Fexample%2Ecom%2Ffeed%2Exml"
                   "&n=Ann%20%26%20%3CBo%3E%20%22x%22 HTTP/1.0"));
    QVERIFY(web.requests().at(2).contains("<value>Ann &amp; &lt;Bo&gt; \"x\"</value>"));

    QVERIFY(w->Picture2->isVisible());
    QVERIFY(w->Command1[1]->isEnabled());
    QVERIFY(!w->Command1[0]->isEnabled());
    QCOMPARE(w->SubmitIndex, qint16(8)); // seven submissions and the closing step
}

void tst_submitrun::manualRun_formDirectories_fieldsArriveAndFailuresAreLinked()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    QTemporaryDir site;
    for (const QString &page : QDir(fixturePath("php")).entryList({ "*.php" }))
        QVERIFY(QFile::copy(fixturePath("php/") + page, site.filePath(page)));
    ExternalServer php;
    QVERIFY(php.startPhp(site.path()));
    // The request names the host without its port, and so do the stored page and its links.
    const QString host = QStringLiteral("127.0.0.1");
    const quint16 refused = ExternalServer::freePort();

    auto w = shownWizard();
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
        folder.writeScript(d.file, scriptBytes(d.entry, d.location, d.more));
        addEntry(w->ListView3, d.entry, d.file);
    }
    const QString values[6]
        = { "Ann & <Bo>", "ann+x@example.com", "http://example.com/a b.xml?x=1&y=2",
              "A&B \"quoted\" 100%", "Line one\nLine two", "rss, feeds; news" };
    for (int i = 0; i < 6; ++i)
        w->SetText2Text(i, values[i]);

    enterPage40(*w, QStringLiteral("manual"));
    QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(kDone), 60000);

    // Every field of the form arrived, decoded to what was typed.
    QFile posted(site.filePath("posted.json"));
    QVERIFY(posted.open(QIODevice::ReadOnly));
    const QJsonObject got = QJsonDocument::fromJson(posted.readAll()).object();
    QCOMPARE(got.value("method").toString(), QStringLiteral("POST"));
    const QJsonObject fields = got.value("post").toObject();
    QCOMPARE(fields.value("author").toString(), values[0]);
    QCOMPARE(fields.value("email").toString(), values[1]);
    QCOMPARE(fields.value("url").toString(), values[2]);
    QCOMPARE(fields.value("title").toString(), values[3]);
    QCOMPARE(fields.value("description").toString(), values[4]);
    QCOMPARE(fields.value("keywords").toString(), values[5]);
    QCOMPARE(fields.value("other").toString(), QStringLiteral("{name}"));
    QCOMPARE(got.value("get").toObject().value("who").toString(), values[0]);
    QCOMPARE(got.value("get").toObject().value("n").toString(), QStringLiteral("{name}"));

    const QString cache = ProgramFolder::cachePath() + "/" + CacheFileName(host) + ".html";
    const LogRow link { "Double click here for more information", "url", "blue", cache };
    const QList<LogRow> expected {
        { kDone, "done", "", "" },
        { "", "", "", "" },
        { outcome("Links Dir", ": Unable to submit"), "fail", "red", "" },
        link,
        { status("Links Dir"), "status", "", "" },
        { outcome("Refused Dir", ": Unable to connect"), "fail", "red", "" },
        { status("Refused Dir"), "status", "", "" },
        { outcome("Busy Dir", ": Unable to submit"), "fail", "red", "" },
        link,
        { status("Busy Dir"), "status", "", "" },
        { outcome("Gone Dir", ": Invalid Directory"), "fail", "red", "" },
        link,
        { status("Gone Dir"), "status", "", "" },
        { outcome("Dup Dir*", ": Feed already listed"), "fail", "red", "" },
        link,
        { status("Dup Dir"), "status", "", "" },
        { status("Form Dir"), "status", "", "" },
    };
    QCOMPARE(logRows(*w), expected);

    QString log = QStringLiteral("Quillmere log file\r\n\r\n");
    for (auto it = expected.crbegin(); it != expected.crend(); ++it) {
        if (it->colour != QLatin1String("blue"))
            log += it->text + "\r\n";
    }
    QCOMPARE(w->GenLog(), log);

    // One page per host: the last rejection is the one stored, its links made absolute.
    QFile page(cache);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString stored = Codec::decode(page.readAll());
    QVERIFY(stored.contains("<h1>Submission failed</h1>"));
    QVERIFY(stored.contains("href=\"http://" + host + "/about.html\""));
    QVERIFY(stored.contains("href=\"http://" + host + "/style.css\""));
    QVERIFY(stored.contains("src=\"http://" + host + "/img/logo.gif\""));
    QVERIFY(stored.contains("<a target=_blank href=\"http://example.org/x\">"));
    QVERIFY(!stored.contains("HTTP/1."));

    QDir().mkpath("/tmp/shots");
    QVERIFY(w->grab().save("/tmp/shots/page40.png"));

    // The result view opens over the log from the link row and "&Back" closes it.
    QListWidgetItem *linkRow = w->ListView2->item(3);
    const QPoint at = w->ListView2->visualItemRect(linkRow).center();
    QTest::mouseClick(w->ListView2->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->ListView2->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(w->WebBrowser1);
    QVERIFY(w->WebBrowser1->isVisible());
    QCOMPARE(w->WebBrowser1->geometry(), QRect(0, 0, 497, 313));
    QVERIFY(w->Command3[3]->isVisible());
    for (QPushButton *button : w->Command1)
        QVERIFY(!button->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(w->WebBrowser1->title(), QStringLiteral("Result page"), 30000);
    // The page is painted a few frames after it has loaded; its heading is dark ink on white.
    const auto pagePainted = [&w] {
        const QImage shot = w->grab(QRect(0, 0, 497, 313)).toImage();
        for (int y = 0; y < shot.height(); y += 2) {
            for (int x = 0; x < shot.width(); x += 2) {
                if (qGray(shot.pixel(x, y)) < 80)
                    return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pagePainted(), 15000);
    QVERIFY(w->grab().save("/tmp/shots/preview.png"));

    clickButton(*w, "Command3(3)");
    QVERIFY(!w->WebBrowser1->isVisible());
    QVERIFY(!w->Command3[3]->isVisible());
    for (QPushButton *button : w->Command1)
        QVERIFY(button->isVisible());
    QVERIFY(!w->Command1[0]->isEnabled());
    QVERIFY(w->Command1[1]->isEnabled());
    QCOMPARE(w->CurrentStep, qint16(40));
    QCOMPARE(logRows(*w), expected);
}

void tst_submitrun::groupScript_twoSubEntries_oneCombinedRequestAndEachEntryOnce()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    LoopbackServer web;
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n",
        "<?xml version=\"1.0\"?><methodResponse><params><param><value><struct>"
        "<member><name>flerror</name><value><boolean>0</boolean></value></member>"
        "</struct></value></param></params></methodResponse>" });

    auto w = shownWizard();
    folder.writeScript("automatic_group.xml",
        scriptBytes("Group", web.url("/rpc?to="),
            "<sub><name>News</name><location>news</location></sub>\r\n"
            "<sub><name>Tech</name><location>tech</location></sub>\r\n"));
    folder.writeScript("automatic_one.xml", scriptBytes("One", web.url("/one")));
    folder.writeScript("automatic_two.xml", scriptBytes("Two", web.url("/two")));
    // The group's second entry sits between two plain ones, so a walk that
    // counted only unmarked entries would skip "One" and announce "News" twice.
    addEntry(w->ListView1, "News", "automatic_group.xml|News");
    addEntry(w->ListView1, "One", "automatic_one.xml");
    addEntry(w->ListView1, "Tech", "automatic_group.xml|Tech");
    addEntry(w->ListView1, "Two", "automatic_two.xml");

    enterPage40(*w, QStringLiteral("automatic"));
    QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(kDone), 30000);

    QCOMPARE(web.requests().size(), 3);
    QCOMPARE(requestLine(web.requests().at(0)), QByteArray("POST /rpc?to=newstech HTTP/1.0"));
    QCOMPARE(requestLine(web.requests().at(1)), QByteArray("POST /one HTTP/1.0"));
    QCOMPARE(requestLine(web.requests().at(2)), QByteArray("POST /two HTTP/1.0"));
    const QList<LogRow> expected {
        { kDone, "done", "", "" },
        { "", "", "", "" },
        { status("Two"), "status", "", "" },
        { status("Tech"), "status", "", "" },
        { status("One"), "status", "", "" },
        { status("News"), "status", "", "" },
    };
    QCOMPARE(logRows(*w), expected);
    for (int i : { 0, 2 })
        QCOMPARE(w->ListView1->item(i)->foreground().color(), QColor(255, 0, 0));
    QCOMPARE(w->ListView1->item(1)->foreground().style(), Qt::NoBrush);
}

void tst_submitrun::missingScript_absentOrEmptyFile_failRowAndRunGoesOn()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    LoopbackServer web;
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "<p>ok</p>" });

    auto w = shownWizard();
    folder.writeScript("manual_empty.xml", {});
    folder.writeScript("manual_good.xml", scriptBytes("Good", web.url("/good")));
    addEntry(w->ListView3, "Absent*", "manual_absent.xml");
    addEntry(w->ListView3, "Empty", "manual_empty.xml");
    // Thousands of unreadable scripts in a row must not deepen the stack.
    for (int i = 0; i < 3000; ++i)
        addEntry(w->ListView3, QStringLiteral("Lost %1").arg(i),
            QStringLiteral("manual_lost%1.xml").arg(i));
    addEntry(w->ListView3, "Good", "manual_good.xml");

    enterPage40(*w, QStringLiteral("manual"));
    QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(kDone), 60000);

    QCOMPARE(web.requests().size(), 1);
    const QList<LogRow> rows = logRows(*w);
    QCOMPARE(rows.size(), 3005);
    QCOMPARE(rows.at(2), (LogRow { status("Good"), "status", "", "" }));
    QCOMPARE(rows.at(3),
        (LogRow { outcome("Lost 2999", ": Unable to read script"), "fail", "red", "" }));
    QCOMPARE(
        rows.at(3003), (LogRow { outcome("Empty", ": Unable to read script"), "fail", "red", "" }));
    QCOMPARE(rows.at(3004),
        (LogRow { outcome("Absent", ": Unable to read script"), "fail", "red", "" }));
    QVERIFY(w->Command1[1]->isEnabled());
}

void tst_submitrun::run_nothingTicked_endsAtOnce()
{
    SeamRecorder seams; // also gives the window a fresh program folder
    const TempProgramFolder &folder = seams.folder;
    auto w = shownWizard();
    addEntry(w->ListView1, "Unticked", "automatic_x.xml", false);
    QVERIFY(!w->Picture2->isVisible());

    enterPage40(*w, QStringLiteral("automatic"));
    QTRY_COMPARE(seams.notices, QStringList { kDone });
    const QList<LogRow> expected { { kDone, "done", "", "" }, { "", "", "", "" } };
    QCOMPARE(logRows(*w), expected);
    QVERIFY(w->Picture2->isVisible());
    QVERIFY(w->Command1[1]->isEnabled());
    QCOMPARE(w->SubmitIndex, qint16(1));

    // Next leads on to the end page; the marks and the log stay as they were until then.
    next(*w);
    QCOMPARE(w->CurrentStep, qint16(41));
}

void tst_submitrun::silentDirectory_timeoutSetting_unableToConnectAndRunGoesOn()
{
    SeamRecorder seams;
    const TempProgramFolder &folder = seams.folder;
    SetValue(QStringLiteral("Timeout"), QStringLiteral("1"));
    LoopbackServer silent, web;
    silent.setReply({}, LoopbackServer::Mode::Silent);
    web.setReply({ "HTTP/1.0 200 OK\r\n\r\n", "<p>ok</p>" });

    auto w = shownWizard();
    folder.writeScript("manual_silent.xml", scriptBytes("Silent", silent.url("/form")));
    folder.writeScript("manual_next.xml", scriptBytes("Next", web.url("/next")));
    addEntry(w->ListView3, "Silent", "manual_silent.xml");
    addEntry(w->ListView3, "Next", "manual_next.xml");

    enterPage40(*w, QStringLiteral("manual"));
    QTRY_VERIFY_WITH_TIMEOUT(seams.notices.contains(kDone), 30000);
    QCOMPARE(silent.requests().size(), 1);
    QCOMPARE(web.requests().size(), 1);
    QCOMPARE(logRows(*w).at(3),
        (LogRow { outcome("Silent", ": Unable to connect"), "fail", "red", "" }));
}

QTEST_MAIN(tst_submitrun)
#include "tst_submitrun.moc"
