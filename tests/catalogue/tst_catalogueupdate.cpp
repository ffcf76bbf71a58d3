// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue update engine against real servers on loopback: the catalogue
// tool writes the update file and nginx serves it; a scripted server covers
// the replies nginx cannot be made to give.
#include "catalogue/CatalogueUpdate.h"
#include "catalogue/DirectoryScript.h"
#include "catalogue/ScriptCatalogue.h"
#include "http/HttpClient.h"
#include "settings/Settings.h"
#include "support/ExternalServer.h"
#include "support/LoopbackServer.h"
#include "support/RefusingPort.h"
#include "support/TestCertificates.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The longest any wait here may take, half a minute. The waits end as soon as their condition
// holds, so a larger value slows only failing runs.
constexpr int kWaitMs = 30000;

// Announces no length, so a client can tell the end of the body only by the close of the
// connection.
const QByteArray kOkHead = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";

// File name and exact bytes of each script.
using ScriptList = QList<QPair<QString, QByteArray>>;

// The order matters: the tests pick scripts by index, and kScripts[0] to kScripts[2] are already
// sorted by name as entries() returns them. The line ends are CRLF and count towards the sizes.
const ScriptList kScripts = {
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

// A script a peer may send or keep locally; writing it shows an update went through.
const QByteArray kKeep = "<script>\r\n    <name>Kept</name>\r\n"
                         "    <location>http://keep.example.com/</location>\r\n</script>\r\n";

// One script as the update reply carries it: two line breaks, the marker, name, comma, size in
// bytes, a line break and then the text. block("a.xml", "<x>") gives "\n\n###a.xml,3\n<x>". The
// size is taken from the text, so tests that need a wrong size write the header by hand.
QByteArray block(const QByteArray &name, const QByteArray &text)
{
    return "\n\n###" + name + ',' + QByteArray::number(text.size()) + '\n' + text;
}

// A file that cannot be opened gives a marker text instead of an empty array, so a missing script
// cannot pass for an empty one and shows up in a failed comparison.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// True only when the file opened and took every byte; an existing file is replaced. The file is
// closed on return, so a server or an engine started afterwards finds it complete.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Everything in folder, sorted by code points.
QStringList entries(const QString &folder)
{
    // Hidden names and subfolders are included, so a leftover temporary file or a stray folder
    // breaks an exact comparison.
    QStringList names
        = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    return names;
}

// The engine's signals in the order they came. Runs of progressChanged count
// as one entry, since how TCP splits the reply is not the engine's business.
class SignalLog
{
public:
    // The lambdas keep the address of this log and are tied to the engine, so the log must stay in
    // place while the engine can still signal. Several logs may listen to one engine; each records
    // from its own creation onwards.
    explicit SignalLog(CatalogueUpdate &update)
    {
        QObject::connect(&update, &CatalogueUpdate::connected, &update,
            [this] { m_entries << QStringLiteral("connected"); });
        QObject::connect(&update, &CatalogueUpdate::progressChanged, &update, [this] {
            // Three progress signals in a row give one entry, but a progress after another
            // "connected" starts a new one, so two updates stay apart in one log.
            if (m_entries.isEmpty() || m_entries.constLast() != QLatin1String("progress"))
                m_entries << QStringLiteral("progress");
        });
        QObject::connect(&update, &CatalogueUpdate::finished, &update,
            [this](int count) { m_entries << QStringLiteral("finished:%1").arg(count); });
        QObject::connect(&update, &CatalogueUpdate::failed, &update,
            [this] { m_entries << QStringLiteral("failed"); });
    }

    QStringList entries() const { return m_entries; }
    // Looks at the last entry only. A log whose update has ended keeps saying so until the next
    // signal comes, so waiting on it for a second update would return at once; the tests make a
    // new log for that.
    bool ended() const
    {
        return !m_entries.isEmpty()
            && (m_entries.constLast().startsWith(QLatin1String("finished"))
                || m_entries.constLast() == QLatin1String("failed"));
    }

private:
    QStringList m_entries;
};

// Written without a scheme, which addressOf turns into a plain http address.
QString loopbackServer(const LoopbackServer &server)
{
    return QStringLiteral("127.0.0.1:%1").arg(server.port());
}

} // namespace

// Each update test makes its own folders, servers and engine, so tests do not lean on one another.
// The scripts folder sits one level inside a temporary folder, which lets a test list the outer
// folder and notice anything written beside it.
class tst_CatalogueUpdate : public QObject
{
    Q_OBJECT

private slots:
    void addressOf_serverForms_data();
    void addressOf_serverForms();
    void update_catalogueFromTool_roundTripsThroughNginx_data();
    void update_catalogueFromTool_roundTripsThroughNginx();
    void catalogueTool_fullDisk_status1AndWhy();
    void update_changedAndUnwritableScripts_finishedCarriesOutcome();
    void update_replyWithoutLength_writesScriptsAndCountsAllBytes();
    void update_replyCutByTheClose_writesNothingUntilWhole();
    void update_shortBlockInsideTheReply_skippedAndNamed();
    void update_badBlocks_writeNothingOutsideTheFolder_data();
    void update_badBlocks_writeNothingOutsideTheFolder();
    void update_failure_failsOnceAndWritesNothing_data();
    void update_failure_failsOnceAndWritesNothing();
    void update_overHttps_writesOnlyFromATrustedServer_data();
    void update_overHttps_writesOnlyFromATrustedServer();
    void stop_duringReply_dropsUpdateWithoutSignals();
    void start_whileRunning_replacesTheRunningUpdate();
    void deleteInHandler_anySignal_doesNotCrash_data();
    void deleteInHandler_anySignal_doesNotCrash();
};

void tst_CatalogueUpdate::addressOf_serverForms_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("address");
    QTest::newRow("host") << "a.example"
                          << "http://a.example/update.php";
    QTest::newRow("host and port") << "a.example:81"
                                   << "http://a.example:81/update.php";
    QTest::newRow("secure address") << "https://a.example"
                                    << "https://a.example/update.php";
    QTest::newRow("secure with port and slash") << "HTTPS://a.example:8443/"
                                                << "HTTPS://a.example:8443/update.php";
    QTest::newRow("plain address") << "http://a.example"
                                   << "http://a.example/update.php";
    // Ties the built-in default to its full address, so changing the setting's default fails here
    // until this row follows.
    QTest::newRow("default") << QString::fromLatin1(Settings::DefaultUpdateServer)
                             << "https://update.quillmere.org/update.php";
}

void tst_CatalogueUpdate::addressOf_serverForms()
{
    QFETCH(QString, server);
    QFETCH(QString, address);
    QCOMPARE(CatalogueUpdate::addressOf(server), address);
}

void tst_CatalogueUpdate::update_catalogueFromTool_roundTripsThroughNginx_data()
{
    QTest::addColumn<bool>("shipped"); // the catalogue shipped with the program
    QTest::addColumn<ScriptList>("scripts");

    QTest::newRow("three scripts") << false << kScripts;
    // Every byte value outside ASCII, the five unassigned ones included.
    QByteArray high;
    // The counter is an int because a char could never pass 0xFF and end the loop. The 128 values
    // become raw bytes of the script, not text in some encoding.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high += char(byte);
    // Name and content use different encodings on purpose: the name's two bytes C3 A9 are UTF-8
    // for one accented letter, while the content holds the same letter as the single byte E9. Each
    // has to come through its own path unharmed.
    QTest::newRow("single-byte text")
        << false
        << ScriptList { { "automatic_caf\xc3\xa9.xml",
               "<script>\r\n    <name>Caf\xe9 " + high + "</name>\r\n</script>\r\n" } };
    // As the add-directory pages write a name in another script at an IDNA address.
    QTest::newRow("UTF-8 script")
        << false
        << ScriptList { { "automatic_directory.xml",
               "<script>\r\n    <encoding>utf-8</encoding>\r\n"
               "    <name>\xe6\x97\xa5\xe6\x9c\xac Directory</name>\r\n"
               "    <location>http://xn--r8jz45g.jp/add</location>\r\n"
               "    <sub><name>\xe3\x83\x8b\xe3\x83\xa5\xe3\x83\xbc\xe3\x82\xb9</name>"
               "<location>?c=\xe6\x97\xa5</location></sub>\r\n</script>\r\n" } };
    // The list is empty here because the test fills it from the source folder when it runs.
    QTest::newRow("shipped catalogue") << true << ScriptList {};
}

// Follows scripts the whole way round: the tool packs a folder into one file, nginx serves it, the
// engine writes the scripts, and the result must equal the source byte for byte. The same engine
// then runs twice more, once with nothing to change and once with one script edited.
void tst_CatalogueUpdate::update_catalogueFromTool_roundTripsThroughNginx()
{
    QFETCH(bool, shipped);
    QFETCH(ScriptList, scripts);

    QTemporaryDir source;
    QVERIFY(source.isValid());
    QString sourceFolder = source.path();
    if (shipped) {
        const QString root = qEnvironmentVariable("QUILLMERE_SOURCE_DIR");
        // Skipped instead of failed, since without the source folder there is nothing to compare
        // with. The other rows do not need the variable.
        if (root.isEmpty())
            QSKIP("QUILLMERE_SOURCE_DIR is not set (CTest sets it)");
        sourceFolder = root + QStringLiteral("/catalogue");
        const QStringList names = QDir(sourceFolder).entryList(QDir::Files, QDir::Name);
        QVERIFY(!names.isEmpty());
        // Whatever the folder holds becomes the expected result, so the finished count and the
        // comparisons below follow the catalogue as it grows.
        for (const QString &name : names)
            scripts.append({ name, fileBytes(sourceFolder + QLatin1Char('/') + name) });
    } else {
        for (const auto &script : scripts)
            QVERIFY(writeFile(source.filePath(script.first), script.second));
    }

    QTemporaryDir served;
    QVERIFY(served.isValid());
    const QString updateFile = served.filePath(QStringLiteral("update.txt"));
    QProcess tool;
    tool.start(QStringLiteral(QUILLMERE_CATALOGUE_TOOL),
        { QStringLiteral("-o"), updateFile, sourceFolder });
    // The tool must have ended before its file is measured and served, otherwise the size taken
    // below could be that of a half-written file.
    QVERIFY(tool.waitForFinished(kWaitMs));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(tool.readAllStandardError(), QByteArray()); // no script was left out
    const qint64 updateSize = QFileInfo(updateFile).size();
    QVERIFY(updateSize > 0);

    ExternalServer nginx;
    // The alias hands out the tool's file as it is for this one address, so no PHP runs behind
    // update.php.
    QVERIFY(nginx.startNginx(served.path(),
        QStringLiteral("location = /update.php { default_type text/plain; alias %1; }")
            .arg(updateFile)));
    const QString server = QStringLiteral("127.0.0.1:%1").arg(nginx.port());

    QTemporaryDir program;
    QVERIFY(program.isValid());
    const QString scriptsFolder = program.filePath(QStringLiteral("scripts"));
    QVERIFY(QDir().mkpath(scriptsFolder));

    CatalogueUpdate update;
    SignalLog log(update);
    QVERIFY(!update.isRunning());
    update.start(server, scriptsFolder, HttpTimeouts());
    // The update counts as running as soon as start returns, while its signals come later from the
    // event loop; the empty log shows that start itself emitted none.
    QVERIFY(update.isRunning());
    QCOMPARE(log.entries(), QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kWaitMs);
    QCOMPARE(log.entries(),
        QStringList(
            { "connected", "progress", QStringLiteral("finished:%1").arg(scripts.size()) }));
    QVERIFY(!update.isRunning());
    // Gathers the expected names while comparing contents. They are sorted below because entries()
    // sorts, while the script list may come in another order.
    QStringList names;
    for (const auto &script : scripts) {
        names << script.first;
        QCOMPARE(fileBytes(scriptsFolder + QLatin1Char('/') + script.first), script.second);
    }
    names.sort();
    QCOMPARE(entries(scriptsFolder), names);
    // The outer folder must still hold nothing but the scripts folder, which rules out files
    // written one level too high.
    QCOMPARE(entries(program.path()), QStringList { QStringLiteral("scripts") });
    // Read back as written, in the encoding each script names.
    const ScriptCatalogue catalogue(scriptsFolder);
    for (const auto &script : scripts) {
        const QString fileName = script.first;
        // The kind is taken from the start of the file name, as the names in this test begin with
        // either "manual" or "automatic".
        const ScriptKind kind = fileName.startsWith(QLatin1String("manual"))
            ? ScriptKind::Manual
            : ScriptKind::Automatic;
        // Decoding the source bytes directly gives the expected text, so the catalogue must choose
        // the same encoding as it reads the written file.
        QCOMPARE(catalogue.scriptText(fileName), DirectoryScript::fileText(script.second));
        if (fileName == QLatin1String("automatic_directory.xml")) {
            // The script has one sub, and the single entry listed carries the sub's name, not the
            // script's own.
            const QVector<ScriptEntry> listed = catalogue.entries(kind);
            QCOMPARE(listed.size(), 1);
            QCOMPARE(listed.at(0).text, QStringLiteral("\u30cb\u30e5\u30fc\u30b9"));
            const DirectoryScript read = catalogue.script(fileName, kind);
            QCOMPARE(read.name, QStringLiteral("\u65e5\u672c Directory"));
            // The sub's location is added to the main one, and its character outside ASCII comes
            // out as the percent form of its UTF-8 bytes E6 97 A5. Asking for sub 0 by value gives
            // an empty one if none was read, so the comparison fails instead of the program.
            QCOMPARE(read.location + read.subs.value(0).location,
                QStringLiteral("http://xn--r8jz45g.jp/add?c=%E6%97%A5"));
        }
    }
    // The announced body was measured, and the count never ran past it.
    QCOMPARE(update.progress().total(), updateSize);
    QCOMPARE(update.progress().received(), updateSize);

    // The same update again changes nothing, and progress starts over.
    SignalLog again(update);
    update.start(server, scriptsFolder, HttpTimeouts());
    // The earlier run left this at the full size, so a zero straight after start shows that the
    // count was reset before any byte came.
    QCOMPARE(update.progress().received(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(again.ended(), kWaitMs);
    // Scripts that already hold the served bytes are not counted, so the whole catalogue gives
    // zero.
    QCOMPARE(again.entries(), QStringList({ "connected", "progress", "finished:0" }));
    QCOMPARE(entries(scriptsFolder), names);
    for (const auto &script : scripts)
        QCOMPARE(fileBytes(scriptsFolder + QLatin1Char('/') + script.first), script.second);

    // A script edited locally (another length) is replaced and counted.
    const QString edited = scriptsFolder + QLatin1Char('/') + scripts.first().first;
    // Only the first script is touched, which is why the next run has to report one whatever the
    // size of the catalogue.
    QVERIFY(writeFile(edited, scripts.first().second + "<!-- mine -->"));
    SignalLog third(update);
    update.start(server, scriptsFolder, HttpTimeouts());
    QTRY_VERIFY_WITH_TIMEOUT(third.ended(), kWaitMs);
    QCOMPARE(third.entries(), QStringList({ "connected", "progress", "finished:1" }));
    QCOMPARE(fileBytes(edited), scripts.first().second);
    QCOMPARE(entries(scriptsFolder), names);
}

// Shows what a finished update reports when scripts fare differently: one needs no change, one is
// replaced and one cannot be saved. A script that cannot be saved does not turn the update into a
// failed one; it is named in the outcome.
void tst_CatalogueUpdate::update_changedAndUnwritableScripts_finishedCarriesOutcome()
{
    // One script is in place, one was edited keeping its length, and a folder
    // stands where the third belongs.
    QTemporaryDir served;
    QVERIFY(served.isValid());
    const QString updateFile = served.filePath(QStringLiteral("update.txt"));
    QByteArray body;
    for (const auto &script : kScripts)
        body += block(script.first.toLatin1(), script.second);
    QVERIFY(writeFile(updateFile, body));
    ExternalServer nginx;
    QVERIFY(nginx.startNginx(served.path(),
        QStringLiteral("location = /update.php { default_type text/plain; alias %1; }")
            .arg(updateFile)));

    QTemporaryDir program;
    const QString scriptsFolder = program.filePath(QStringLiteral("scripts"));
    const QString blocked = scriptsFolder + QLatin1Char('/') + kScripts[1].first;
    // Creates the scripts folder and, inside it, a folder bearing the second script's file name,
    // so no file can be put there.
    QVERIFY(QDir().mkpath(blocked));
    QVERIFY(writeFile(scriptsFolder + QLatin1Char('/') + kScripts[0].first, kScripts[0].second));
    QByteArray sameLength = kScripts[2].second;
    // Both words have five letters, so the size stays the same and only comparing contents can
    // tell that this script needs replacing.
    sameLength.replace("Three", "Tree!");
    QCOMPARE(sameLength.size(), kScripts[2].second.size());
    const QString edited = scriptsFolder + QLatin1Char('/') + kScripts[2].first;
    QVERIFY(writeFile(edited, sameLength));

    CatalogueUpdate update;
    SignalLog log(update);
    QList<UpdateOutcome> outcomes;
    // The outcomes are copied into a list, so they can be checked after the handler has returned
    // and their number shows that finished came once.
    connect(&update, &CatalogueUpdate::finished, this,
        [&outcomes](int, const UpdateOutcome &outcome) { outcomes << outcome; });
    update.start(QStringLiteral("127.0.0.1:%1").arg(nginx.port()), scriptsFolder, HttpTimeouts());
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kWaitMs);
    QCOMPARE(log.entries(), QStringList({ "connected", "progress", "finished:1" }));
    QCOMPARE(outcomes.size(), 1);
    const UpdateOutcome &outcome = outcomes.first();
    // Only the edited script counts: the one already in place needed no writing and the blocked
    // one could not be written.
    QCOMPARE(outcome.writtenCount, 1);
    QCOMPARE(outcome.unsavedFiles, QStringList { kScripts[1].first });
    QCOMPARE(outcome.folder, scriptsFolder);
    QVERIFY(!outcome.firstError.isEmpty());
    // The engine keeps the outcome after the signal, for callers that ask later.
    QCOMPARE(update.outcome().unsavedFiles, outcome.unsavedFiles);
    QCOMPARE(fileBytes(edited), kScripts[2].second);
    QVERIFY(QFileInfo(blocked).isDir());

    // With the folder gone the last script is written; the next start forgets
    // the earlier outcome.
    QVERIFY(QDir(blocked).removeRecursively());
    SignalLog again(update);
    update.start(QStringLiteral("127.0.0.1:%1").arg(nginx.port()), scriptsFolder, HttpTimeouts());
    // Checked before the event loop runs, so no reply can have arrived: the unsaved file of the
    // first run must already be gone from the outcome.
    QVERIFY(update.outcome().isComplete());
    QTRY_VERIFY_WITH_TIMEOUT(again.ended(), kWaitMs);
    // The count of one is now the script that was blocked before; the other two are in place.
    QCOMPARE(again.entries(), QStringList({ "connected", "progress", "finished:1" }));
    QVERIFY(update.outcome().isComplete());
    QCOMPARE(fileBytes(blocked), kScripts[1].second);
}

void tst_CatalogueUpdate::update_replyWithoutLength_writesScriptsAndCountsAllBytes()
{
    const QByteArray body = block("automatic_one.xml", kScripts[0].second);
    LoopbackServer server;
    // Head and body are two separate chunks, and neither tells the client how long the body is.
    server.setReply({ kOkHead, body });

    QTemporaryDir program;
    const QString scriptsFolder = program.filePath(QStringLiteral("scripts"));
    QVERIFY(QDir().mkpath(scriptsFolder));
    CatalogueUpdate update;
    SignalLog log(update);
    update.start(loopbackServer(server), scriptsFolder, HttpTimeouts());
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kWaitMs);
    QCOMPARE(log.entries(), QStringList({ "connected", "progress", "finished:1" }));
    // The request is compared byte for byte: the port is part of the Host line, and "connection:
    // close" asks the server to close, which ends a body of unknown length.
    QCOMPARE(server.requests(),
        QList<QByteArray> { "GET /update.php HTTP/1.0\r\nHost: 127.0.0.1:"
            + QByteArray::number(server.port()) + "\r\nUser-Agent: "
            + HttpMessage::userAgent().toLatin1() + "\r\nconnection: close\r\n\r\n" });
    QCOMPARE(fileBytes(scriptsFolder + QStringLiteral("/automatic_one.xml")), kScripts[0].second);
    // Without a length the total is what arrived, so the count stays within it.
    const qint64 all = kOkHead.size() + body.size();
    QCOMPARE(update.progress().total(), all);
    QCOMPARE(update.progress().received(), all);
}

void tst_CatalogueUpdate::update_replyCutByTheClose_writesNothingUntilWhole()
{
    // No length announced: only the blocks can tell that the close came early.
    QByteArray changed = kKeep;
    // "Changed" is three letters longer than "Kept", so the new script differs from the local one
    // in both size and content.
    changed.replace("Kept", "Changed");
    const QByteArray body
        = block("automatic_one.xml", kScripts[0].second) + block("automatic_keep.xml", changed);
    LoopbackServer server;
    // The queued reply goes to the first request and the one set below to the next. Dropping the
    // last 20 bytes leaves the first block whole and the second shorter than its header says.
    server.queueReply({ kOkHead, body.chopped(20) });
    server.setReply({ kOkHead, body });

    QTemporaryDir program;
    const QString scriptsFolder = program.filePath(QStringLiteral("scripts"));
    QVERIFY(QDir().mkpath(scriptsFolder));
    const QString kept = scriptsFolder + QStringLiteral("/automatic_keep.xml");
    QVERIFY(writeFile(kept, kKeep));
    CatalogueUpdate update;
    QList<UpdateOutcome> outcomes;
    connect(&update, &CatalogueUpdate::finished, this,
        [&outcomes](int, const UpdateOutcome &outcome) { outcomes << outcome; });
    SignalLog log(update);
    update.start(loopbackServer(server), scriptsFolder, HttpTimeouts());
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kWaitMs);
    // The update finishes with zero instead of failing: without an announced length the HTTP reply
    // looks complete, and only the blocks show the cut.
    QCOMPARE(log.entries(), QStringList({ "connected", "progress", "finished:0" }));
    QCOMPARE(outcomes.size(), 1);
    QVERIFY(outcomes.first().cutOff);
    QCOMPARE(updateMessage(outcomes.first()),
        QStringLiteral(
            "The update arrived incomplete, so no scripts were changed. Please try again."));
    // The first block had arrived whole, yet its script is absent too: a cut reply is dropped
    // altogether, not applied as far as it goes.
    QCOMPARE(entries(scriptsFolder), QStringList { QStringLiteral("automatic_keep.xml") });
    QCOMPARE(fileBytes(kept), kKeep);

    // The next, whole reply brings both scripts.
    SignalLog again(update);
    update.start(loopbackServer(server), scriptsFolder, HttpTimeouts());
    QTRY_VERIFY_WITH_TIMEOUT(again.ended(), kWaitMs);
    // Two scripts count, one that was not there and one whose content changed.
    QCOMPARE(again.entries(), QStringList({ "connected", "progress", "finished:2" }));
    QVERIFY(update.outcome().isComplete());
    QCOMPARE(fileBytes(kept), changed);
    QCOMPARE(fileBytes(scriptsFolder + QStringLiteral("/automatic_one.xml")), kScripts[0].second);
}

void tst_CatalogueUpdate::update_shortBlockInsideTheReply_skippedAndNamed()
{
    // The middle header announces 521 bytes, but only the 95 of kKeep follow before the next
    // block. Because another block comes after it, the reply was not cut; this one script is
    // wrong, so it alone is skipped and the two around it are written. In the test before, the
    // short block is the last and the whole update is dropped.
    const QByteArray body = block("automatic_one.xml", kScripts[0].second)
        + "\n\n###automatic_short.xml,521\n" + kKeep
        + block("manual_three.xml", kScripts[2].second);
    LoopbackServer server;
    server.setReply({ kOkHead, body });
    QTemporaryDir program;
    const QString scriptsFolder = program.filePath(QStringLiteral("scripts"));
    QVERIFY(QDir().mkpath(scriptsFolder));
    CatalogueUpdate update;
    SignalLog log(update);
    update.start(loopbackServer(server), scriptsFolder, HttpTimeouts());
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kWaitMs);
    QCOMPARE(log.entries(), QStringList({ "connected", "progress", "finished:2" }));
    QCOMPARE(update.outcome().shortFiles, QStringList { QStringLiteral("automatic_short.xml") });
    // The wording depends on the counts, two written and one skipped, and the skipped file is
    // named for the user.
    QCOMPARE(updateMessage(update.outcome()),
        QStringLiteral("2 new submission directories and search engines have been added. 1 script "
                       "arrived shorter than announced and was skipped: automatic_short.xml."));
    QCOMPARE(entries(scriptsFolder),
        QStringList({ QStringLiteral("automatic_one.xml"), QStringLiteral("manual_three.xml") }));
}

void tst_CatalogueUpdate::update_badBlocks_writeNothingOutsideTheFolder_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("written");

    // Names that lead out of the folder or below it: upwards with either kind of slash, the bare
    // parent, a subfolder, an absolute path and a drive letter. Each block is otherwise well
    // formed, so the name alone must get it refused.
    const QByteArray unsafe = block("../outside.xml", kKeep) + block("..\\outside.xml", kKeep)
        + block("..", kKeep) + block("sub/inner.xml", kKeep) + block("/tmp/abs.xml", kKeep)
        + block("C:outside.xml", kKeep);
    // Here the names are fine and the rest is not: a size that is no number, a header without a
    // comma, a size of zero, and a text that holds no script although its size is right.
    const QByteArray malformed = "\n\n###automatic_size.xml,x\n" + kKeep
        + "\n\n###automatic_nocomma.xml\n" + kKeep + "\n\n###automatic_zero.xml,0\n" + kKeep
        + block("automatic_noscript.xml", "hello, no script here");

    QTest::newRow("unsafe names only") << unsafe << QStringList();
    QTest::newRow("malformed blocks only") << malformed << QStringList();
    // The good block stands between the others, so neither a refused name before it nor a broken
    // header after it may keep it from being written.
    QTest::newRow("good block among bad ones") << unsafe + block("automatic_good.xml", kKeep)
            + malformed << QStringList { QStringLiteral("automatic_good.xml") };
}

void tst_CatalogueUpdate::update_badBlocks_writeNothingOutsideTheFolder()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, written);

    LoopbackServer server;
    server.setReply({ kOkHead, body });
    QTemporaryDir program;
    const QString scriptsFolder = program.filePath(QStringLiteral("scripts"));
    QVERIFY(QDir().mkpath(scriptsFolder));
    CatalogueUpdate update;
    SignalLog log(update);
    update.start(loopbackServer(server), scriptsFolder, HttpTimeouts());
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kWaitMs);
    // Refused blocks do not make the update fail; it finishes and counts only what was written,
    // which may be zero.
    QCOMPARE(log.entries(),
        QStringList(
            { "connected", "progress", QStringLiteral("finished:%1").arg(written.size()) }));
    QCOMPARE(entries(scriptsFolder), written);
    for (const QString &name : written)
        QCOMPARE(fileBytes(scriptsFolder + QLatin1Char('/') + name), kKeep);
    QCOMPARE(entries(program.path()), QStringList { QStringLiteral("scripts") });
}

// Each row is one way for an update to fail, with the signals expected up to that point. The
// bodies mostly hold a usable catalogue, so an engine that overlooked the failure would leave a
// new script behind and be noticed.
void tst_CatalogueUpdate::update_failure_failsOnceAndWritesNothing_data()
{
    // peer: "nginx" (root holds a real catalogue as update.txt), "loopback"
    // (scripted chunks) or "none" (server as written, "{free}" standing for a
    // port nobody listens on).
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("nginxConfig");
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("idleMs");
    QTest::addColumn<QStringList>("expected");

    const QByteArray catalogue = block("automatic_new.xml", kKeep);
    const int answer = int(LoopbackServer::Mode::Answer);
    const int defaultIdle = HttpTimeouts::DefaultIdleMs;
    // The three lists tell how far the connection came: never made, made without a byte in return,
    // or made with some bytes received. Failed ends each of them.
    const QStringList refused { "failed" };
    const QStringList noReply { "connected", "failed" };
    const QStringList reply { "connected", "progress", "failed" };

    QTest::newRow("404 from a root without the file")
        << "nginx" << QString() << QByteArrayList() << answer << QString() << defaultIdle << reply;
    // The target is a real catalogue: following the redirect would write a script.
    QTest::newRow("301 is not followed")
        << "nginx"
        << "location = /update.php { return 301 /update.txt; }" << QByteArrayList() << answer
        << QString() << defaultIdle << reply;
    QTest::newRow("302 is not followed")
        << "nginx"
        << "location = /update.php { return 302 /update.txt; }" << QByteArrayList() << answer
        << QString() << defaultIdle << reply;
    // The body alone would make a good update; only the status may stop it.
    QTest::newRow("500 with a catalogue body")
        << "loopback" << QString()
        << QByteArrayList { "HTTP/1.0 500 Internal Server Error\r\n\r\n", catalogue } << answer
        << QString() << defaultIdle << reply;
    QTest::newRow("catalogue without a status line")
        << "loopback" << QString() << QByteArrayList { catalogue } << answer << QString()
        << defaultIdle << reply;
    QTest::newRow("closed without a reply") << "loopback" << QString() << QByteArrayList() << answer
                                            << QString() << defaultIdle << noReply;
    // The length announced is 100 bytes more than is sent, so the close comes too early even
    // though the block inside is complete.
    QTest::newRow("cut short of the announced length")
        << "loopback" << QString()
        << QByteArrayList { "HTTP/1.0 200 OK\r\nContent-Length: "
                   + QByteArray::number(catalogue.size() + 100) + "\r\n\r\n",
               catalogue }
        << answer << QString() << defaultIdle << reply;
    // The complete catalogue comes first and must still not be written, because the reply goes on
    // and never reaches an end.
    QTest::newRow("reply without end")
        << "loopback" << QString()
        << QByteArrayList { kOkHead, catalogue, QByteArray(64 * 1024, 'x') }
        << int(LoopbackServer::Mode::Endless) << QString() << defaultIdle << reply;
    // Uses 200 ms instead of the default, so the row ends soon and also shows that the time-outs
    // given to start are the ones in force.
    QTest::newRow("silent server, idle time-out applied")
        << "loopback" << QString() << QByteArrayList() << int(LoopbackServer::Mode::Silent)
        << QString() << 200 << noReply;
    QTest::newRow("refused connection") << "none" << QString() << QByteArrayList() << answer
                                        << "127.0.0.1:{free}" << defaultIdle << refused;
    // TCP ports end at 65535, so no connection can be tried. The failure still has to arrive as a
    // signal after start has returned.
    QTest::newRow("port out of range") << "none" << QString() << QByteArrayList() << answer
                                       << "127.0.0.1:99999" << defaultIdle << refused;
    // An empty server setting is reported the same way as a refused connection.
    QTest::newRow("no host") << "none" << QString() << QByteArrayList() << answer << ""
                             << defaultIdle << refused;
}

void tst_CatalogueUpdate::update_failure_failsOnceAndWritesNothing()
{
    QFETCH(QString, peer);
    QFETCH(QString, nginxConfig);
    QFETCH(QByteArrayList, chunks);
    QFETCH(int, mode);
    QFETCH(QString, server);
    QFETCH(int, idleMs);
    QFETCH(QStringList, expected);

    QTemporaryDir root;
    // Written for all rows, but only nginx serves this folder. It is the file the redirect rows
    // point to.
    QVERIFY(
        writeFile(root.filePath(QStringLiteral("update.txt")), block("automatic_new.xml", kKeep)));
    ExternalServer nginx;
    LoopbackServer loopback;
    // Lives to the end of the test, as do both servers, so whichever peer the row chose is there
    // throughout.
    const RefusingPort refusing;
    if (peer == QLatin1String("nginx")) {
        QVERIFY(nginx.startNginx(root.path(), nginxConfig));
        server = QStringLiteral("127.0.0.1:%1").arg(nginx.port());
    } else if (peer == QLatin1String("loopback")) {
        loopback.setReply(chunks, LoopbackServer::Mode(mode));
        server = loopbackServer(loopback);
    } else {
        // Rows with a fixed address do not contain the placeholder and stay as they are.
        server.replace(QLatin1String("{free}"), QString::number(refusing.port()));
    }

    QTemporaryDir program;
    const QString scriptsFolder = program.filePath(QStringLiteral("scripts"));
    QVERIFY(QDir().mkpath(scriptsFolder));
    // A script that was there before shows that a failed update does not remove or alter what the
    // user already has.
    QVERIFY(writeFile(scriptsFolder + QStringLiteral("/automatic_keep.xml"), kKeep));

    CatalogueUpdate update;
    SignalLog log(update);
    HttpTimeouts timeouts;
    timeouts.idleMs = idleMs;
    update.start(server, scriptsFolder, timeouts);
    QVERIFY(update.isRunning());
    QCOMPARE(log.entries(), QStringList()); // nothing from inside start
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kWaitMs);
    // The whole list is compared, so a second failed or a finished beside it would be seen.
    QCOMPARE(log.entries(), expected);
    QVERIFY(!update.isRunning());
    QCOMPARE(entries(scriptsFolder), QStringList { QStringLiteral("automatic_keep.xml") });
    QCOMPARE(fileBytes(scriptsFolder + QStringLiteral("/automatic_keep.xml")), kKeep);
    QCOMPARE(entries(program.path()), QStringList { QStringLiteral("scripts") });
    // One request means that the engine did not quietly try again. The scripted server keeps its
    // requests, so only its rows can be checked.
    if (peer == QLatin1String("loopback"))
        QCOMPARE(loopback.requests().size(), 1);
}

// Each row pairs a server certificate with the host name the client uses, and says whether the
// test authority is known. The reasons are full texts as the client words them, so a change of
// wording there must be made here too.
void tst_CatalogueUpdate::update_overHttps_writesOnlyFromATrustedServer_data()
{
    QTest::addColumn<int>("certificate");
    QTest::addColumn<bool>("trusted"); // the test authority is named in QUILLMERE_CA_FILE
    QTest::addColumn<QString>("host");
    // Empty: the update goes through.
    QTest::addColumn<QString>("reason");

    const int valid = TestCertificates::Valid;
    const QString untrusted = QStringLiteral("Secure connection failed (certificate not trusted)");
    QTest::newRow("trusted, by address") << valid << true << "127.0.0.1" << QString();
    // The same certificate serves the address and the name, so it has to be valid for both.
    QTest::newRow("trusted, by name") << valid << true << "localhost" << QString();
    QTest::newRow("authority not trusted") << valid << false << "127.0.0.1" << untrusted;
    // The authority is known in this row, but this certificate was not issued by it, so the answer
    // is the same as for an unknown authority.
    QTest::newRow("self-signed") << int(TestCertificates::SelfSigned) << true << "127.0.0.1"
                                 << untrusted;
    QTest::newRow("expired") << int(TestCertificates::Expired) << true << "127.0.0.1"
                             << "Secure connection failed (certificate expired)";
    QTest::newRow("for another host")
        << int(TestCertificates::OtherHost) << true << "127.0.0.1"
        << "Secure connection failed (certificate is for another host)";
}

void tst_CatalogueUpdate::update_overHttps_writesOnlyFromATrustedServer()
{
    QFETCH(int, certificate);
    QFETCH(bool, trusted);
    QFETCH(QString, host);
    QFETCH(QString, reason);

    TestCertificates certificates;
    QVERIFY2(certificates.isValid(), qPrintable(certificates.error()));
    // Set before the engine is made and started, so that it is in place for the handshake. The
    // other branch removes the variable, in case the caller's environment has it.
    if (trusted)
        qputenv("QUILLMERE_CA_FILE", QFile::encodeName(certificates.caFile()));
    else
        qunsetenv("QUILLMERE_CA_FILE");
    // Runs on every way out, including the early return of a failed check, so the test authority
    // is not left in place for later rows and tests.
    const auto clearAuthority = qScopeGuard([] { qunsetenv("QUILLMERE_CA_FILE"); });

    QTemporaryDir served;
    QVERIFY(served.isValid());
    const QString updateFile = served.filePath(QStringLiteral("update.txt"));
    QVERIFY(writeFile(updateFile, block("automatic_new.xml", kKeep)));
    ExternalServer nginx;
    QVERIFY(nginx.startSecureNginx(served.path(),
        certificates.certificate(TestCertificates::Kind(certificate)), certificates.key(),
        QStringLiteral("location = /update.php { default_type text/plain; alias %1; }")
            .arg(updateFile)));
    // The UpdateServer setting as a user writes it for a secure server.
    const QString server = QStringLiteral("https://%1:%2").arg(host).arg(nginx.port());

    QTemporaryDir program;
    const QString scriptsFolder = program.filePath(QStringLiteral("scripts"));
    QVERIFY(QDir().mkpath(scriptsFolder));
    QVERIFY(writeFile(scriptsFolder + QStringLiteral("/automatic_keep.xml"), kKeep));

    CatalogueUpdate update;
    SignalLog log(update);
    update.start(server, scriptsFolder, HttpTimeouts());
    // The engine's failed signal carries no text; the reason is the one its
    // client gives, which no refusal may leave out.
    QStringList reasons;
    // Connecting after start is early enough because the engine reports nothing from inside start:
    // a failure comes once the event loop runs, in the wait below.
    HttpClient *client = update.findChild<HttpClient *>();
    QVERIFY(client);
    connect(client, &HttpClient::failed, this,
        [&reasons](int, const QString &description) { reasons << description; });
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kWaitMs);

    QStringList expected { QStringLiteral("automatic_keep.xml") };
    // An empty reason marks the rows where the update must succeed; there the client's failed
    // signal must stay away as well.
    if (reason.isEmpty()) {
        QCOMPARE(log.entries(), QStringList({ "connected", "progress", "finished:1" }));
        QCOMPARE(reasons, QStringList());
        expected.append(QStringLiteral("automatic_new.xml"));
        QCOMPARE(fileBytes(scriptsFolder + QStringLiteral("/automatic_new.xml")), kKeep);
    } else {
        // Refused in the handshake: nothing was asked, nothing came.
        QCOMPARE(log.entries(), QStringList({ "failed" }));
        // Exactly one reason is expected, so a second report of the same failure would show.
        QCOMPARE(reasons, QStringList { reason });
    }
    QCOMPARE(entries(scriptsFolder), expected);
    QCOMPARE(fileBytes(scriptsFolder + QStringLiteral("/automatic_keep.xml")), kKeep);
    QCOMPARE(entries(program.path()), QStringList { QStringLiteral("scripts") });
}

void tst_CatalogueUpdate::stop_duringReply_dropsUpdateWithoutSignals()
{
    const QByteArray body = block("automatic_one.xml", kScripts[0].second);
    LoopbackServer server;
    // The body is split after 20 bytes, inside the first block, so the first bytes to arrive
    // cannot yet make up a script.
    server.setReply({ kOkHead, body.left(20), body.mid(20) });
    QTemporaryDir program;
    const QString scriptsFolder = program.filePath(QStringLiteral("scripts"));
    QVERIFY(QDir().mkpath(scriptsFolder));

    CatalogueUpdate update;
    SignalLog log(update);
    // Stopped as soon as the first bytes arrive: had the update gone on,
    // the script would be written once the reply is whole.
    bool stopOnProgress = true;
    // The flag limits the stop to the first progress signal; otherwise the second update below
    // would be stopped too. The log was connected earlier and Qt calls receivers in that order, so
    // the progress is recorded before stop runs.
    connect(&update, &CatalogueUpdate::progressChanged, this, [&] {
        if (stopOnProgress) {
            stopOnProgress = false;
            update.stop();
            QVERIFY(!update.isRunning());
        }
    });
    update.start(loopbackServer(server), scriptsFolder, HttpTimeouts());
    // The connection goes away with the dropped update.
    QTRY_COMPARE_WITH_TIMEOUT(server.closedCount(), 1, kWaitMs);
    // Neither finished nor failed follows a stop, so a caller that stops an update must not wait
    // for an end signal.
    QCOMPARE(log.entries(), QStringList({ "connected", "progress" }));
    QVERIFY(!update.isRunning());
    QCOMPARE(entries(scriptsFolder), QStringList());

    // Stopping an idle engine is harmless.
    update.stop();

    // The engine runs the next update, and nothing of the dropped one shows up.
    update.start(loopbackServer(server), scriptsFolder, HttpTimeouts());
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kWaitMs);
    // The same log serves both updates because its last entry was "progress" and not an end. The
    // second "connected" follows directly, so nothing of the first update came in between.
    QCOMPARE(log.entries(),
        QStringList({ "connected", "progress", "connected", "progress", "finished:1" }));
    QCOMPARE(fileBytes(scriptsFolder + QStringLiteral("/automatic_one.xml")), kScripts[0].second);
}

// Starting again takes the place of a stop followed by a start: the first update goes without an
// end signal, its connection is closed, and only the second one reports and writes.
void tst_CatalogueUpdate::start_whileRunning_replacesTheRunningUpdate()
{
    LoopbackServer silent;
    silent.setReply({}, LoopbackServer::Mode::Silent);
    LoopbackServer good;
    good.setReply({ kOkHead, block("automatic_one.xml", kScripts[0].second) });
    QTemporaryDir program;
    const QString scriptsFolder = program.filePath(QStringLiteral("scripts"));
    QVERIFY(QDir().mkpath(scriptsFolder));

    CatalogueUpdate update;
    SignalLog log(update);
    update.start(loopbackServer(silent), scriptsFolder, HttpTimeouts());
    // Waits until the first request has reached the server, so the second start really interrupts
    // a running update and not one still connecting.
    QTRY_COMPARE_WITH_TIMEOUT(silent.requests().size(), 1, kWaitMs);
    update.start(loopbackServer(good), scriptsFolder, HttpTimeouts());
    QTRY_VERIFY_WITH_TIMEOUT(log.ended(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(silent.closedCount(), 1, kWaitMs);
    // Two connections but one end: the replaced update never says failed or finished.
    QCOMPARE(log.entries(), QStringList({ "connected", "connected", "progress", "finished:1" }));
    QCOMPARE(entries(scriptsFolder), QStringList { QStringLiteral("automatic_one.xml") });
}

void tst_CatalogueUpdate::deleteInHandler_anySignal_doesNotCrash_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QByteArrayList>("chunks"); // empty: nobody listens
    // True only for finished, which is sent after the scripts are written. Deleting the engine at
    // an earlier signal must leave the folder empty.
    QTest::addColumn<bool>("writes");

    const QByteArrayList catalogue { kOkHead, block("automatic_one.xml", kScripts[0].second) };
    QTest::newRow("connected") << "connected" << catalogue << false;
    QTest::newRow("progressChanged") << "progressChanged" << catalogue << false;
    QTest::newRow("finished") << "finished" << catalogue << true;
    QTest::newRow("failed after a 404")
        << "failed" << QByteArrayList { "HTTP/1.0 404 Not Found\r\n\r\n" } << false;
    // Without chunks the test uses a port that refuses, so the engine is deleted from a failure
    // before any connection exists.
    QTest::newRow("failed on a refused connection") << "failed" << QByteArrayList() << false;
}

// A receiver may delete the engine while the engine is still inside its own emit. After the
// handler returns, the engine must not touch its members again, which is what each row tries with
// another signal.
void tst_CatalogueUpdate::deleteInHandler_anySignal_doesNotCrash()
{
    QFETCH(QString, signal);
    QFETCH(QByteArrayList, chunks);
    QFETCH(bool, writes);

    LoopbackServer server;
    server.setReply(chunks);
    const RefusingPort refusing;
    const QString address = chunks.isEmpty() ? QStringLiteral("127.0.0.1:%1").arg(refusing.port())
                                             : loopbackServer(server);
    QTemporaryDir program;
    const QString scriptsFolder = program.filePath(QStringLiteral("scripts"));
    QVERIFY(QDir().mkpath(scriptsFolder));

    // Made with new and held by a plain pointer because the handler deletes it; an engine on the
    // stack would be destroyed a second time at the end.
    auto *update = new CatalogueUpdate;
    // Turns null by itself when the engine is destroyed, which gives the wait below something to
    // look at without touching the freed object.
    QPointer<CatalogueUpdate> alive(update);
    int deletions = 0;
    // Takes no arguments, so it can be connected to all four signals, whatever they carry.
    const auto deleteIt = [&] {
        ++deletions;
        delete update;
    };
    if (signal == QLatin1String("connected"))
        connect(update, &CatalogueUpdate::connected, this, deleteIt);
    else if (signal == QLatin1String("progressChanged"))
        connect(update, &CatalogueUpdate::progressChanged, this, deleteIt);
    else if (signal == QLatin1String("finished"))
        connect(update, &CatalogueUpdate::finished, this, deleteIt);
    else
        connect(update, &CatalogueUpdate::failed, this, deleteIt);

    update->start(address, scriptsFolder, HttpTimeouts());
    QTRY_VERIFY_WITH_TIMEOUT(!alive, kWaitMs);
    // A signal sent after the first deletion would run the handler again and raise this above one.
    QCOMPARE(deletions, 1);
    // With the engine gone its connection must go too; only rows with a listening server can show
    // that.
    if (!chunks.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(server.closedCount(), 1, kWaitMs);
    // Whatever the engine left to be deleted later goes now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(entries(scriptsFolder),
        writes ? QStringList { QStringLiteral("automatic_one.xml") } : QStringList());
}

// Sockets and child processes need an event loop but no window, so a core application is enough
// and the test runs without a display.
QTEST_GUILESS_MAIN(tst_CatalogueUpdate)
#include "tst_catalogueupdate.moc"

// The tool's manual promises 1 for a failed write, standard output included.
void tst_CatalogueUpdate::catalogueTool_fullDisk_status1AndWhy()
{
    // On Linux this device accepts an open but answers every write with "no space left", which
    // imitates a full disk without filling one.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("this system has no /dev/full");
    QTemporaryDir folder;
    // A usable script, so that the tool has something to write and does not end earlier for
    // another reason.
    QVERIFY(writeFile(folder.filePath(QStringLiteral("automatic_a.xml")),
        "<script>\r\n<name>A</name>\r\n<location>http://a.example/</location>\r\n</script>\r\n"));
    QProcess tool;
    tool.setStandardOutputFile(QStringLiteral("/dev/full"));
    // No -o is given, so the update text goes to standard output and with it to the full device.
    tool.start(QStringLiteral(QUILLMERE_CATALOGUE_TOOL), { folder.path() });
    QVERIFY(tool.waitForFinished(kWaitMs));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 1);
    // The status alone could come from another failure, so the message must name standard output
    // as what could not be written.
    QVERIFY(
        tool.readAllStandardError().contains("quillmere-catalog: cannot write to standard output"));
}
