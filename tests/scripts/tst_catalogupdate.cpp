// The catalogue update end to end: the catalogue tool writes the update file,
// nginx serves it, and the wizard fetches it through pages 0, 50, 30 and 31.
#include "app/WizardFixture.h"
#include "settings/modGetValue.h"
#include "support/ExternalServer.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

namespace {

// Both texts are compared exactly, by the failing download test and by the direct handler test, so
// a change of wording in the wizard has to be repeated here.
const QString kErrorProgress = QStringLiteral("Error download update");
const QString kErrorStatus = QStringLiteral("An error occured while download the latest update");

// Pairs of file name and exact content. The tests compare these bytes after a download, so the
// CRLF line ends matter. They also pick entries by index: [0] is the body of the hand-built
// catalogues and [1] is the script that gets edited or kept.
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

// The marker text makes an absent or unreadable file fail a comparison visibly, where an empty
// array would look like an empty file.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// WriteOnly truncates, so an existing file is replaced whole, and the QFile destructor closes it
// before the caller goes on. A failed QVERIFY returns only from this helper: the test is marked as
// failed, but its caller runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Starts the update from the main menu and leaves the wizard on page 30.
void startUpdate(frmWizard &w)
{
    // A caller coming from page 31 has to be back on the main menu first, or this check fails.
    QCOMPARE(w.CurrentStep, qint16(0));
    control<QRadioButton>(w, "Option1(2)")->click();
    next(w);
    QCOMPARE(w.CurrentStep, qint16(50));
    control<QRadioButton>(w, "Option2(2)")->click();
    next(w);
    QCOMPARE(w.CurrentStep, qint16(30));
    QVERIFY(!w.Command1[0]->isEnabled());
    QVERIFY(!w.Command1[1]->isEnabled());
}

QString label(frmWizard &w, const char *name)
{
    return control<QLabel>(w, name)->text();
}

} // namespace

// QtTest finds the slot ending in _data by its name and runs its namesake once per row, so the two
// have to be renamed together.
class tst_CatalogUpdate : public QObject
{
    Q_OBJECT

private slots:
    void update_servedCatalogue_writesScriptsThenReportsLatest();
    void update_failure_showsErrorAndKeepsCatalogue_data();
    void update_failure_showsErrorAndKeepsCatalogue();
    void update_replyWithoutLength_barStaysWithinMaximum();
    void updateHandlers_events_statusAndProgressLines();
};

void tst_CatalogUpdate::update_servedCatalogue_writesScriptsThenReportsLatest()
{
    QTemporaryDir source;
    for (const auto &script : kScripts)
        writeFile(source.filePath(script.first), script.second);
    QTemporaryDir served;
    const QString updateFile = served.filePath(QStringLiteral("update.txt"));
    // The call blocks until the tool ends. It returns the exit code, or a negative value when the
    // tool crashes or can't be started, so comparing with 0 covers these cases before the file is
    // measured.
    QCOMPARE(QProcess::execute(QStringLiteral(QUILLMERE_CATALOG_TOOL),
                 { QStringLiteral("-o"), updateFile, source.path() }),
        0);
    const qint64 updateSize = QFileInfo(updateFile).size();
    QVERIFY(updateSize > 0);

    // The server starts before the setting is written, because the port is read from it. The
    // exact-match location serves update.txt under the requested path /update.php.
    ExternalServer nginx;
    QVERIFY(nginx.startNginx(served.path(),
        QStringLiteral("location = /update.php { default_type text/plain; alias %1; }")
            .arg(updateFile)));

    SeamRecorder seams;
    const TempProgramFolder &folder = seams.folder;
    SetValue(QStringLiteral("UpdateServer"), QStringLiteral("127.0.0.1:%1").arg(nginx.port()),
        QString());
    auto w = shownWizard();

    startUpdate(*w);
    // The page changes while events are processed, so this polls until it matches or times out; a
    // plain QCOMPARE would look only once.
    QTRY_COMPARE(w->CurrentStep, qint16(31));
    QCOMPARE(label(*w, "Label30"),
        QStringLiteral("3 new submission directories and search engines have been added."));
    // The count rules out extra files, and the loop then checks each expected one byte for byte.
    QCOMPARE(QDir(folder.scripts()).entryList(QDir::Files).size(), 3);
    for (const auto &script : kScripts)
        QCOMPARE(fileBytes(folder.scripts() + QLatin1Char('/') + script.first), script.second);
    // The bar measured the announced body and never ran past it.
    QCOMPARE(w->ProgressBar2->maximum(), int(updateSize));
    QCOMPARE(w->ProgressBar2->value(), int(updateSize));
    QCOMPARE(label(*w, "Label18(3)"),
        QStringLiteral("Downloading the latest update from Quillmere server .."));
    QVERIFY(label(*w, "Label18(2)").startsWith(QStringLiteral("Downloaded ")));

    // The same update again changes nothing.
    clickButton(*w, "Command3(2)");
    startUpdate(*w);
    // The first run left a text and a full bar. Both resets must be read before QTRY_COMPARE
    // processes events and the new download moves them on.
    QCOMPARE(label(*w, "Label18(2)"), QString());
    QCOMPARE(w->ProgressBar2->value(), 0);
    QTRY_COMPARE(w->CurrentStep, qint16(31));
    QCOMPARE(label(*w, "Label30"), QStringLiteral("You have the latest updates."));

    // A script edited locally (another length) is replaced and counted.
    const QString edited = folder.scripts() + QStringLiteral("/automatic_two.xml");
    // The added text makes this file 13 bytes longer while the other two stay as delivered, so the
    // expected count is 1 and not 3.
    writeFile(edited, kScripts[1].second + "<!-- mine -->");
    clickButton(*w, "Command3(2)");
    startUpdate(*w);
    QTRY_COMPARE(w->CurrentStep, qint16(31));
    QCOMPARE(label(*w, "Label30"),
        QStringLiteral("1 new submission directories and search engines have been added."));
    QCOMPARE(fileBytes(edited), kScripts[1].second);
    QCOMPARE(seams.endCalls, 0);
}

void tst_CatalogUpdate::update_failure_showsErrorAndKeepsCatalogue_data()
{
    QTest::addColumn<QString>("server"); // "nginx" with the extra config, or "refused"
    QTest::addColumn<QString>("extraConfig");
    // The root holds update.txt but no update.php, and the empty extra config maps nothing to the
    // requested path.
    QTest::newRow("404 from a root without the file") << "nginx" << QString();
    QTest::newRow("redirect is not followed")
        << "nginx"
        << "location = /update.php { return 302 /update.txt; }";
    // The test starts no server on the port that freePort returns.
    QTest::newRow("refused connection") << "refused" << QString();
}

void tst_CatalogUpdate::update_failure_showsErrorAndKeepsCatalogue()
{
    QFETCH(QString, server);
    QFETCH(QString, extraConfig);

    QTemporaryDir root;
    // The redirect target is a real catalogue: following it would write a script.
    writeFile(root.filePath(QStringLiteral("update.txt")),
        "\n\n###automatic_one.xml," + QByteArray::number(kScripts[0].second.size()) + "\n"
            + kScripts[0].second);
    ExternalServer nginx;
    quint16 port = 0;
    if (server == QLatin1String("nginx")) {
        QVERIFY(nginx.startNginx(root.path(), extraConfig));
        port = nginx.port();
    } else {
        port = ExternalServer::freePort();
    }

    SeamRecorder seams;
    const TempProgramFolder &folder = seams.folder;
    // The name differs from the one in update.txt, so a listing with just this file shows that
    // nothing was added and nothing deleted.
    folder.writeScript("automatic_keep.xml", kScripts[1].second);
    SetValue(QStringLiteral("UpdateServer"), QStringLiteral("127.0.0.1:%1").arg(port));
    auto w = shownWizard();
    startUpdate(*w);
    // Only this check waits. The status line and the buttons are read right after it, so they have
    // to be in place by the time the progress line shows the error.
    QTRY_COMPARE(label(*w, "Label18(2)"), kErrorProgress);
    QCOMPARE(label(*w, "Label18(3)"), kErrorStatus);
    QVERIFY(w->Command1[0]->isEnabled());
    QVERIFY(!w->Command1[1]->isEnabled());
    QCOMPARE(w->CurrentStep, qint16(30));
    QCOMPARE(QDir(folder.scripts()).entryList(QDir::Files),
        QStringList { QStringLiteral("automatic_keep.xml") });

    clickButton(*w, "Command1(0)");
    QCOMPARE(w->CurrentStep, qint16(50));
}

void tst_CatalogUpdate::update_replyWithoutLength_barStaysWithinMaximum()
{
    // The entry head takes 27 bytes and the script 102, which makes a body of 129 bytes.
    const QByteArray body = "\n\n###automatic_one.xml,"
        + QByteArray::number(kScripts[0].second.size()) + "\n" + kScripts[0].second;
    LoopbackServer server;
    // No Content-Length, and more bytes than the bar's maximum.
    server.setReply({ "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n", body });

    SeamRecorder seams;
    const TempProgramFolder &folder = seams.folder;
    SetValue(QStringLiteral("UpdateServer"), QStringLiteral("127.0.0.1:%1").arg(server.port()),
        QString());
    auto w = shownWizard();
    // Taken before the download starts, so that the later comparison shows the range was left
    // alone when the reply announced no length.
    const int maximum = w->ProgressBar2->maximum();
    QVERIFY(maximum > 0);
    startUpdate(*w);
    QTRY_COMPARE(w->CurrentStep, qint16(31));
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(server.requests().first().startsWith("GET /update.php HTTP/1.0\r\n"));
    QCOMPARE(w->ProgressBar2->maximum(), maximum);
    QCOMPARE(w->ProgressBar2->value(), maximum);
    QCOMPARE(label(*w, "Label30"),
        QStringLiteral("1 new submission directories and search engines have been added."));
    QCOMPARE(
        fileBytes(folder.scripts() + QStringLiteral("/automatic_one.xml")), kScripts[0].second);
}

void tst_CatalogUpdate::updateHandlers_events_statusAndProgressLines()
{
    SeamRecorder seams;
    auto w = shownWizard();
    w->CurrentStep = 30; // the handlers' page, without starting a connection
    // A known range of 100 makes the switch to the announced 2000 visible.
    w->ProgressBar2->setMaximum(100);
    w->ProgressBar2->setValue(0);

    w->ctlConnect3_Connected();
    QCOMPARE(label(*w, "Label18(3)"), QStringLiteral("Requesting latest update .."));

    const QString head = QStringLiteral("HTTP/1.0 200 OK\r\nContent-Length: 2000\r\n\r\n");
    // The head is 41 characters long, so 459 fillers bring the packet to 500. The expected text
    // counts the whole packet, head included, and 2000 / 1024 gives the 1.95 KB.
    w->ctlConnect3_IncomingPacket(head + QString(500 - head.size(), QLatin1Char('x')), 0);
    QCOMPARE(label(*w, "Label18(3)"),
        QStringLiteral("Downloading the latest update from Quillmere server .."));
    QCOMPARE(w->ProgressBar2->maximum(), 2000);
    QCOMPARE(label(*w, "Label18(2)"), QStringLiteral("Downloaded 500 bytes of 1.95 KB"));

    // A later packet is not a reply head, and the value stops at the maximum.
    w->ctlConnect3_IncomingPacket(QString(1600, QLatin1Char('y')), 0);
    QCOMPARE(w->ProgressBar2->value(), 2000);
    QCOMPARE(label(*w, "Label18(2)"), QStringLiteral("Downloaded 1.95 KB of 1.95 KB"));

    // The error comes after a full bar, yet it replaces both lines and leaves only the way back
    // enabled.
    w->ctlConnect3_Error(10061, QStringLiteral("refused"));
    QCOMPARE(label(*w, "Label18(2)"), kErrorProgress);
    QCOMPARE(label(*w, "Label18(3)"), kErrorStatus);
    QVERIFY(w->Command1[0]->isEnabled());
    QVERIFY(!w->Command1[1]->isEnabled());
}

// The wizard's widgets need the QApplication that this macro creates. The .moc include belongs
// here because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_CatalogUpdate)
#include "tst_catalogupdate.moc"
