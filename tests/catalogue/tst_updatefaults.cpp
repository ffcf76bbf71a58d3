// The catalogue update against peers that end a reply dishonestly: a reset
// connection, a body shorter than announced, a byte now and then that keeps
// the idle time-out from ever firing. Each must fail and leave the scripts
// folder exactly as it was; a cut-off script must never replace a whole one.
#include "catalogue/CatalogueUpdate.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QByteArray kKeep = "<script>\r\n    <name>Kept</name>\r\n"
                         "    <location>http://keep.example.com/</location>\r\n</script>\r\n";
const QByteArray kNew = "<script>\r\n    <name>New</name>\r\n"
                        "    <location>http://new.example.com/add.php</location>\r\n"
                        "    <post>url=%url%&name=%title%</post>\r\n</script>\r\n";

QByteArray block(const QByteArray &name, const QByteArray &text)
{
    return "\n\n###" + name + ',' + QByteArray::number(text.size()) + '\n' + text;
}

// A new script first, then a changed version of the kept one: a reply cut in
// its second half still holds one whole script to write.
const QByteArray kCatalogue = block("manual_new.xml", kNew)
    + block("automatic_keep.xml", QByteArray(kKeep).replace("Kept", "Changed"));
const QByteArray kHalf = kCatalogue.left(kCatalogue.size() - 20);
const QByteArray kHeader
    = "HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(kCatalogue.size()) + "\r\n\r\n";

HttpTimeouts shortTimeouts()
{
    HttpTimeouts timeouts;
    timeouts.connectMs = 5000;
    timeouts.idleMs = 500;
    timeouts.deadlineMs = 1500;
    return timeouts;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void addHostilePeers()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("chunkDelayMs");
    const int reset = int(LoopbackServer::Mode::Reset);
    QTest::newRow("reset after half a body") << QByteArrayList { kHeader, kHalf } << reset << 0;
    QTest::newRow("reset after half a body without length")
        << QByteArrayList { "HTTP/1.0 200 OK\r\n\r\n", kHalf } << reset << 0;
    QTest::newRow("reset in the status line") << QByteArrayList { "HTTP/1.0 20" } << reset << 0;
    QTest::newRow("length larger than sent, then close")
        << QByteArrayList { kHeader, kHalf } << int(LoopbackServer::Mode::Answer) << 0;
    QTest::newRow("a byte every 100 ms")
        << QByteArrayList { "HTTP/1.0 200 OK\r\n\r\n", kCatalogue, "\n" }
        << int(LoopbackServer::Mode::Endless) << 100;
}
} // namespace

class tst_UpdateFaults : public QObject
{
    Q_OBJECT
private slots:
    void hostilePeer_failsAndWritesNothing_data() { addHostilePeers(); }
    void hostilePeer_failsAndWritesNothing()
    {
        QFETCH(QByteArrayList, chunks);
        QFETCH(int, mode);
        QFETCH(int, chunkDelayMs);
        LoopbackServer server;
        server.setChunkDelay(chunkDelayMs);
        server.setReply(chunks, LoopbackServer::Mode(mode));
        QTemporaryDir program;
        const QString scripts = program.filePath(QStringLiteral("scripts"));
        QVERIFY(QDir().mkpath(scripts));
        QVERIFY(writeFile(scripts + QStringLiteral("/automatic_keep.xml"), kKeep));

        CatalogueUpdate update;
        QStringList outcomes;
        connect(&update, &CatalogueUpdate::finished, this,
            [&outcomes](int added) { outcomes << QStringLiteral("finished:%1").arg(added); });
        connect(&update, &CatalogueUpdate::failed, this,
            [&outcomes] { outcomes << QStringLiteral("failed"); });
        update.start(QStringLiteral("127.0.0.1:%1").arg(server.port()), scripts, shortTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(!outcomes.isEmpty(), 20000);
        QCOMPARE(outcomes, QStringList { QStringLiteral("failed") });
        QVERIFY(!update.isRunning());
        QCOMPARE(QDir(scripts).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { QStringLiteral("automatic_keep.xml") });
        QCOMPARE(fileBytes(scripts + QStringLiteral("/automatic_keep.xml")), kKeep);
        QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList { QStringLiteral("scripts") });
        QCOMPARE(server.requests().size(), 1);
        QTRY_COMPARE(server.closedCount(), 1);
        // Nothing more arrives once the failure is out.
        QCOMPARE(outcomes.size(), 1);
    }

    void hostilePeer_engineDeletedInFailed_noUseAfterFree_data() { addHostilePeers(); }
    void hostilePeer_engineDeletedInFailed_noUseAfterFree()
    {
        // Also meant for valgrind: the failure comes from inside a socket or
        // timer signal, and the engine and its client go away in its handler.
        QFETCH(QByteArrayList, chunks);
        QFETCH(int, mode);
        QFETCH(int, chunkDelayMs);
        LoopbackServer server;
        server.setChunkDelay(chunkDelayMs);
        server.setReply(chunks, LoopbackServer::Mode(mode));
        QTemporaryDir program;
        auto *update = new CatalogueUpdate;
        QPointer<CatalogueUpdate> guard(update);
        connect(update, &CatalogueUpdate::failed, this, [update] { delete update; });
        update->start(
            QStringLiteral("127.0.0.1:%1").arg(server.port()), program.path(), shortTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 20000);
        QTRY_COMPARE(server.closedCount(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(
            QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_UpdateFaults)
#include "tst_updatefaults.moc"
