// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The catalogue update against peers that end a reply dishonestly: a reset
// connection, a close inside the header block, a body shorter than announced,
// a byte now and then that keeps the idle time-out from ever firing. Each must
// fail and leave the scripts folder exactly as it was; a cut-off script must
// never replace a whole one. A reply whole by its length is taken, whatever
// the peer does after it.
#include "catalogue/CatalogueUpdate.h"
#include "support/HostilePeers.h"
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

} // namespace

class tst_UpdateFaults : public QObject
{
    Q_OBJECT
private slots:
    void hostilePeer_failsAndWritesNothing_data() { addHostilePeerRows(kCatalogue, kHalf); }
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
        update.start(
            QStringLiteral("127.0.0.1:%1").arg(server.port()), scripts, hostilePeerTimeouts());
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

    void wholeReplyPeer_scriptsWrittenAtOnce_data() { addPeerRows(wholeReplyPeers(kCatalogue)); }
    void wholeReplyPeer_scriptsWrittenAtOnce()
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
        // The idle time-out never comes into it: the reply is whole by its length.
        HttpTimeouts timeouts = hostilePeerTimeouts();
        timeouts.idleMs = 600000;
        timeouts.deadlineMs = 1200000;
        update.start(QStringLiteral("127.0.0.1:%1").arg(server.port()), scripts, timeouts);
        QTRY_VERIFY_WITH_TIMEOUT(!outcomes.isEmpty(), 20000);
        QCOMPARE(outcomes, QStringList { QStringLiteral("finished:2") });
        QCOMPARE(fileBytes(scripts + QStringLiteral("/manual_new.xml")), kNew);
        QCOMPARE(fileBytes(scripts + QStringLiteral("/automatic_keep.xml")),
            QByteArray(kKeep).replace("Kept", "Changed"));
        QTRY_COMPARE(server.closedCount(), 1);
    }

    void hostilePeer_engineDeletedInFailed_noUseAfterFree_data()
    {
        addHostilePeerRows(kCatalogue, kHalf);
    }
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
        update->start(QStringLiteral("127.0.0.1:%1").arg(server.port()), program.path(),
            hostilePeerTimeouts());
        QTRY_VERIFY_WITH_TIMEOUT(!guard, 20000);
        QTRY_COMPARE(server.closedCount(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(
            QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_UpdateFaults)
#include "tst_updatefaults.moc"
