// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An update goes into the scripts folder all together: whatever point it is
// stopped at, the start that follows leaves the whole old catalogue or the
// whole new one, and no file of the update's making behind.
#include "catalogue/UpdateFile.h"
#include "catalogue/UpdateStaging.h"
#include "text/SingleByteCodec.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The staging folder and its mark are read by every later version of the
// program, so they are spelled out here as the disk holds them.
const QString kStaging = QStringLiteral(".update-staging");
// Whether this mark is there decides which way a stopped update ends. The tests below expect
// finishInterruptedUpdate to carry on moving the staged files when it finds the mark, and to drop
// the staging folder and keep the old catalogue when it does not.
const QString kReadyMark = QStringLiteral(".ready");

using Catalogue = QMap<QString, QByteArray>;

// Both arguments go through toLatin1 and straight into the markup with no escaping, so they must
// be Latin-1 text without XML special characters. The line ends are CR LF, two bytes each, which
// counts in the sizes replyFor writes.
QByteArray script(const QString &name, const QString &location)
{
    return "<script>\r\n    <name>" + name.toLatin1() + "</name>\r\n    <location>"
        + location.toLatin1() + "</location>\r\n</script>\r\n";
}

// Opening with WriteOnly empties a file that is already there, so a second write replaces and does
// not append. The folder must exist, as nothing here creates it. A short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every entry of folder, hidden ones too; a folder reads as "<folder>".
Catalogue contentsOf(const QString &folder)
{
    Catalogue contents;
    // Hidden is what makes a left-over .update-staging show up, since its name starts with a dot,
    // and System adds broken links. Without them a comparison with the expected catalogue would
    // pass although something was left behind.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        QFile file(entry.filePath());
        // isDir is asked first, so a folder is not opened at all. A file that cannot be read gets
        // the same "<folder>" value, so it differs from the expected bytes and the comparison
        // fails.
        contents.insert(entry.fileName(),
            entry.isDir() || !file.open(QIODevice::ReadOnly) ? QByteArray("<folder>")
                                                             : file.readAll());
    }
    return contents;
}

// Gives the folder exactly the entries of catalogue. Whatever stood there goes first, so the
// rounds of the kill test can reuse one folder without one round's leftovers reaching the next.
bool writeCatalogue(const QString &folder, const Catalogue &catalogue)
{
    if (!QDir(folder).removeRecursively() && QFileInfo::exists(folder))
        return false;
    if (!QDir().mkpath(folder))
        return false;
    // Stops at the first file that cannot be written and leaves the folder part filled; the tests
    // wrap the call in QVERIFY, so none goes on from there.
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it) {
        if (!writeFile(folder + QLatin1Char('/') + it.key(), it.value()))
            return false;
    }
    return true;
}

// Builds the update as the server sends it: a head, then for each script a line with "###", the
// file name, a comma and the size, followed by the bytes. The size is taken from the bytes, line
// ends included: the script for D is 88 bytes long, so its line reads "###manual_d.xml,88". A
// wrong count would put the reader out of step with the next entry.
QByteArray replyFor(const Catalogue &catalogue)
{
    QByteArray reply = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
    for (auto it = catalogue.cbegin(); it != catalogue.cend(); ++it)
        reply += "\n\n###" + it.key().toLatin1() + ',' + QByteArray::number(it.value().size())
            + '\n' + it.value();
    return reply;
}

// The catalogue before: three scripts and a file of the user's.
Catalogue oldCatalogue()
{
    return { { "automatic_a.xml", script("A", "http://a.example/RPC2") },
        { "automatic_b.xml", script("B", "http://b.example/RPC2") },
        { "manual_c.xml", script("C", "http://c.example/add") },
        { "readme.txt", "the user's own notes" } };
}

// What the update brings: two changed scripts and a new one.
Catalogue updatedScripts()
{
    return { { "automatic_a.xml", script("A", "http://a.example/new/RPC2") },
        { "automatic_b.xml", script("B", "http://b.example/new/RPC2") },
        { "manual_d.xml", script("D", "http://d.example/add") } };
}

// base is taken by value, so the caller's catalogue stays as it was. insert replaces the value of
// a key already there: the old four entries and the update's three share two names, which gives
// five, with manual_c.xml and readme.txt unchanged.
Catalogue merged(Catalogue base, const Catalogue &over)
{
    for (auto it = over.cbegin(); it != over.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Holds the lock an update takes on a folder, as another process would.
class ForeignLock
{
public:
    // The lock is taken on the folder itself, opened read-only, so no lock file appears in it to
    // upset contentsOf. The folder must exist already, or open fails and isHeld stays false.
    explicit ForeignLock(const QString &folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY))
    {
        // flock belongs to the open file description and not to the process, so a second open of
        // the same folder conflicts even inside this one process. That lets the test play the
        // other process. LOCK_NB returns at once when the lock is taken, where a plain LOCK_EX
        // would hang the test.
        m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~ForeignLock()
    {
        // Closing the descriptor lets go of the lock, so the lock lasts as long as the object's
        // scope.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would hold the same descriptor number, and the first of the two to be destroyed would
    // close it and release the lock under the other.
    ForeignLock(const ForeignLock &) = delete;
    ForeignLock &operator=(const ForeignLock &) = delete;
    bool isHeld() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};

} // namespace

// Goes from the plain case to the rough one: a whole placement, then folders built by hand as a
// stopped update leaves them, then a real child process killed at random moments. Every test
// builds its own temporary program folder, so none depends on what another left or on the order
// they run in.
class tst_UpdateStaging : public QObject
{
    Q_OBJECT
private slots:
    void placeScriptsTogether_newCatalogue_placedWholeAndNothingLeft();
    void finishInterruptedUpdate_leftState_givesWholeCatalogue_data();
    void finishInterruptedUpdate_leftState_givesWholeCatalogue();
    void finishInterruptedUpdate_temporaryFiles_onlyOursRemoved_data();
    void finishInterruptedUpdate_temporaryFiles_onlyOursRemoved();
    void finishInterruptedUpdate_stagingIsALink_targetUntouched();
    void anotherUpdateHoldsTheFolder_nothingPlacedNothingFinished();
    void updateKilledAtRandomPoints_catalogueWholeOldOrWholeNew();
};

void tst_UpdateStaging::placeScriptsTogether_newCatalogue_placedWholeAndNothingLeft()
{
    QTemporaryDir program;
    const QString scripts = program.filePath(QStringLiteral("scripts"));
    QVERIFY(writeCatalogue(scripts, oldCatalogue()));

    QVector<StagedScript> staged;
    const Catalogue update = updatedScripts();
    for (auto it = update.cbegin(); it != update.cend(); ++it)
        staged.append(StagedScript { it.key(), it.value() });
    const StagingResult result = placeScriptsTogether(scripts, staged);
    // The order counts here as well: staged was filled from the map in key order, and placed is
    // expected to list the names in that same order.
    QCOMPARE(result.placed, update.keys());
    QVERIFY(result.unplaced.isEmpty());
    QCOMPARE(contentsOf(scripts), merged(oldCatalogue(), update));
    // contentsOf has already shown that nothing extra stays inside the scripts folder; this looks
    // beside it, where a temporary file or folder could also have been left.
    QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { QStringLiteral("scripts") });
}

void tst_UpdateStaging::finishInterruptedUpdate_leftState_givesWholeCatalogue_data()
{
    // alreadyMoved counts files in key order, so 2 means automatic_a.xml and automatic_b.xml are
    // in place and manual_d.xml still waits in staging. becomesNew says which of the two whole
    // catalogues must come out.
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("alreadyMoved");
    QTest::addColumn<bool>("halfWrittenTemporary");
    QTest::addColumn<bool>("becomesNew");
    QTest::newRow("stopped while staging") << false << 0 << true << false;
    // All three scripts are staged in full here and still the old catalogue must win: without the
    // mark, a complete staging folder cannot be told from one that was stopped early.
    QTest::newRow("staged, not yet marked") << false << 0 << false << false;
    QTest::newRow("marked, nothing moved") << true << 0 << false << true;
    QTest::newRow("marked, some moved") << true << 2 << false << true;
    QTest::newRow("marked, all moved") << true << 3 << false << true;
    // The mark goes before the folder: only the empty folder is left.
    QTest::newRow("mark removed, folder left") << false << 3 << false << true;
}

void tst_UpdateStaging::finishInterruptedUpdate_leftState_givesWholeCatalogue()
{
    QFETCH(bool, marked);
    QFETCH(int, alreadyMoved);
    QFETCH(bool, halfWrittenTemporary);
    QFETCH(bool, becomesNew);
    QTemporaryDir program;
    const QString scripts = program.filePath(QStringLiteral("scripts"));
    QVERIFY(writeCatalogue(scripts, oldCatalogue()));
    const QString staging = scripts + QLatin1Char('/') + kStaging;
    QVERIFY(QDir().mkpath(staging));
    const Catalogue update = updatedScripts();
    int moved = 0;
    for (auto it = update.cbegin(); it != update.cend(); ++it) {
        QVERIFY(writeFile(staging + QLatin1Char('/') + it.key(), it.value()));
        // The count goes up after the comparison: with alreadyMoved 2 the files numbered 0 and 1
        // are moved and number 2 stays. The C rename is used because it replaces an existing
        // target in one step, while QFile::rename refuses when the target exists.
        if (moved++ < alreadyMoved)
            QCOMPARE(::rename(QFile::encodeName(staging + QLatin1Char('/') + it.key()).constData(),
                         QFile::encodeName(scripts + QLatin1Char('/') + it.key()).constData()),
                0);
    }
    if (marked)
        QVERIFY(writeFile(staging + QLatin1Char('/') + kReadyMark, "ready\n"));
    if (halfWrittenTemporary)
        QVERIFY(writeFile(staging + QStringLiteral("/manual_e.xml.QxWzYv"), "<scr"));

    finishInterruptedUpdate(scripts);
    // contentsOf lists hidden entries and folders, so this also proves that the staging folder,
    // its mark and the half-written temporary are gone.
    QCOMPARE(contentsOf(scripts), becomesNew ? merged(oldCatalogue(), update) : oldCatalogue());
    // A second start finds nothing more to do.
    finishInterruptedUpdate(scripts);
    QCOMPARE(contentsOf(scripts), becomesNew ? merged(oldCatalogue(), update) : oldCatalogue());
}

void tst_UpdateStaging::finishInterruptedUpdate_temporaryFiles_onlyOursRemoved_data()
{
    // Read together, the rows give the rule: a name starting as a script of the catalogue does,
    // ending in .xml, then a dot and exactly six letters that are not all lower case. Anything
    // else may be the user's and has to stay.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    QTest::newRow("beside an automatic script") << "automatic_a.xml.AbCdEf" << true;
    QTest::newRow("beside a manual script") << "manual_c.xml.QWERTY" << true;
    QTest::newRow("beside a script not there") << "automatic_gone.xml.xYzabc" << true;
    // "backup" has six letters, so length alone would take it for one of ours; only its being all
    // lower case keeps the file.
    QTest::newRow("user's lower-case copy") << "automatic_a.xml.backup" << false;
    QTest::newRow("digits in the suffix") << "automatic_a.xml.Ab12Cd" << false;
    QTest::newRow("five letters") << "automatic_a.xml.AbCdE" << false;
    QTest::newRow("seven letters") << "automatic_a.xml.AbCdEfG" << false;
    QTest::newRow("beside the settings") << "settings.dat.AbCdEf" << false;
    QTest::newRow("beside a text file") << "readme.txt.AbCdEf" << false;
    QTest::newRow("a script itself") << "automatic_x.xml" << false;
}

void tst_UpdateStaging::finishInterruptedUpdate_temporaryFiles_onlyOursRemoved()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    QTemporaryDir program;
    const QString scripts = program.filePath(QStringLiteral("scripts"));
    QVERIFY(writeCatalogue(scripts, oldCatalogue()));
    const QString path = scripts + QLatin1Char('/') + name;
    // The same cut-off content is used in every row, so the name alone can decide whether the file
    // is removed.
    QVERIFY(writeFile(path, "<script>half"));

    finishInterruptedUpdate(scripts);
    QCOMPARE(QFileInfo::exists(path), !removed);
    Catalogue expected = oldCatalogue();
    if (!removed)
        expected.insert(name, "<script>half");
    // The whole folder is compared and not just the one path, so a clean-up that also took or
    // changed a neighbouring script would fail.
    QCOMPARE(contentsOf(scripts), expected);
}

void tst_UpdateStaging::finishInterruptedUpdate_stagingIsALink_targetUntouched()
{
    QTemporaryDir program;
    const QString scripts = program.filePath(QStringLiteral("scripts"));
    QVERIFY(writeCatalogue(scripts, oldCatalogue()));
    const QString elsewhere = program.filePath(QStringLiteral("elsewhere"));
    // The folder behind the link looks just like an update that is marked and ready to move: a
    // script and the mark. Code that followed the link would move automatic_z.xml into the
    // catalogue or delete what is there.
    const Catalogue precious { { "automatic_z.xml", "keep me" }, { kReadyMark, "mark" } };
    QVERIFY(writeCatalogue(elsewhere, precious));
    QVERIFY(QFile::link(elsewhere, scripts + QLatin1Char('/') + kStaging));

    finishInterruptedUpdate(scripts);
    QCOMPARE(contentsOf(elsewhere), precious);
    // The old catalogue has no .update-staging entry, so the link itself must be gone while its
    // target is kept.
    QCOMPARE(contentsOf(scripts), oldCatalogue());
}

void tst_UpdateStaging::anotherUpdateHoldsTheFolder_nothingPlacedNothingFinished()
{
    QTemporaryDir program;
    const QString scripts = program.filePath(QStringLiteral("scripts"));
    QVERIFY(writeCatalogue(scripts, oldCatalogue()));
    const QByteArray reply = replyFor(updatedScripts());
    {
        // The block sets how long the lock lives: it is released at the closing brace, and the
        // calls after it run as if the other process had ended.
        ForeignLock lock(scripts);
        QVERIFY(lock.isHeld());
        const UpdateOutcome outcome = updateScripts(SingleByteCodec::decode(reply), scripts);
        QCOMPARE(outcome.writtenCount, 0);
        // With the folder held, every script counts as unsaved, in key order, and none is written;
        // a partial result would break the rule of all or nothing.
        QCOMPARE(outcome.unsavedFiles, updatedScripts().keys());
        QCOMPARE(outcome.firstError,
            QStringLiteral("Another update is writing to this folder right now"));
        QVERIFY(!outcome.isComplete());
        QCOMPARE(contentsOf(scripts), oldCatalogue());

        // The other update's staging is its own while it runs.
        const QString staging = scripts + QLatin1Char('/') + kStaging;
        QVERIFY(QDir().mkpath(staging));
        QVERIFY(writeFile(staging + QStringLiteral("/manual_d.xml"), "theirs"));
        finishInterruptedUpdate(scripts);
        QVERIFY(QFile::exists(staging + QStringLiteral("/manual_d.xml")));
    }
    // Once it is gone (killed before its mark), its staging goes too.
    finishInterruptedUpdate(scripts);
    QCOMPARE(contentsOf(scripts), oldCatalogue());
    // The same reply that was refused under the lock now goes through whole, so the refused
    // attempt left nothing that stands in the way of a later one.
    const UpdateOutcome outcome = updateScripts(SingleByteCodec::decode(reply), scripts);
    QVERIFY(outcome.isComplete());
    QCOMPARE(outcome.writtenCount, 3);
    QCOMPARE(contentsOf(scripts), merged(oldCatalogue(), updatedScripts()));
}

void tst_UpdateStaging::updateKilledAtRandomPoints_catalogueWholeOldOrWholeNew()
{
    // Large enough that kills land inside the update: every script is
    // flushed to the disk on its way.
    constexpr int kScripts = 100;
    constexpr int kRounds = 20;
    QTemporaryDir program;
    const QString scripts = program.filePath(QStringLiteral("scripts"));
    Catalogue before { { "readme.txt", "the user's own notes" } };
    Catalogue update;
    for (int i = 0; i < kScripts; ++i) {
        // The number is padded to four digits, automatic_0000.xml to automatic_0099.xml.
        const QString name = QStringLiteral("automatic_%1.xml").arg(i, 4, 10, QLatin1Char('0'));
        before.insert(name, script(name, QStringLiteral("http://old.example/%1").arg(i)));
        update.insert(name, script(name, QStringLiteral("http://new.example/%1/RPC2").arg(i)));
    }
    for (int i = 0; i < kScripts / 10; ++i)
        update.insert(QStringLiteral("manual_%1.xml").arg(i),
            script(QString::number(i), QStringLiteral("http://added.example/%1").arg(i)));
    // before has 101 entries and update 110, of which 100 share their names, so after has 111.
    // Each shared script differs in its address, so a mixture of old and new matches neither
    // catalogue.
    const Catalogue after = merged(before, update);
    // Kept beside the scripts folder and not in it, so that writeCatalogue does not delete it
    // between rounds.
    const QString replyFile = program.filePath(QStringLiteral("update.txt"));
    QVERIFY(writeFile(replyFile, replyFor(update)));

    // The update runs in a process of its own because kill must end it at once, with no destructor
    // or clean-up run, as a crash would.
    const auto startChild = [&](QProcess &child) {
        child.start(QStringLiteral(QUILLMERE_APPLY_UPDATE_FILE), { replyFile, scripts });
        return child.waitForStarted();
    };
    // One whole run, to learn how long an update takes here.
    QVERIFY(writeCatalogue(scripts, before));
    QElapsedTimer clock;
    clock.start();
    {
        QProcess child;
        QVERIFY(startChild(child));
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
    }
    // At least one millisecond, so that the ranges for the random waits below are not empty.
    const qint64 wholeRunMs = qMax<qint64>(clock.elapsed(), 1);
    QCOMPARE(contentsOf(scripts), after);

    int endedOld = 0;
    int endedNew = 0;
    int killedWhileMoving = 0;
    for (int round = 0; round < kRounds; ++round) {
        QVERIFY(writeCatalogue(scripts, before));
        QProcess child;
        QVERIFY(startChild(child));
        // Writing takes nearly all of an update and the renames a moment at
        // its end, so every other kill aims at the end.
        const quint64 wholeRunUs = quint64(wholeRunMs) * 1000;
        // Even rounds stop anywhere in the run; odd rounds between 80 and 105 per cent of it. For
        // a run of 200 ms that is 160000 to just under 210000 microseconds, so some kills come
        // after the update has finished, which must give the new catalogue.
        QThread::usleep(round % 2 == 0
                ? QRandomGenerator::global()->bounded(wholeRunUs)
                : wholeRunUs * 4 / 5 + QRandomGenerator::global()->bounded(wholeRunUs / 4));
        child.kill();
        // The child must be gone before the next step: while it lived it could still write to the
        // folder or hold its lock, and finishInterruptedUpdate would then leave its staging alone.
        QVERIFY(child.waitForFinished(60000));

        // Has to be looked at before finishInterruptedUpdate, which clears the mark away. A mark
        // found here means the kill fell between marking and the end of the moves.
        if (QFileInfo::exists(
                scripts + QLatin1Char('/') + kStaging + QLatin1Char('/') + kReadyMark))
            ++killedWhileMoving;
        // The start that follows.
        finishInterruptedUpdate(scripts);
        const Catalogue now = contentsOf(scripts);
        if (now == before)
            ++endedOld;
        else if (now == after)
            ++endedNew;
        else
            QFAIL(qPrintable(QStringLiteral("round %1: neither the old nor the new catalogue, "
                                            "%2 entries")
                                 .arg(round)
                                 .arg(now.size())));
    }
    // The counts are only reported. Where a kill lands depends on chance and on the machine, so
    // demanding a number of each kind would make the test fail at random.
    qInfo("whole run %lld ms; %d rounds ended old, %d new (%d of them completed at the start)",
        wholeRunMs, endedOld, endedNew, killedWhileMoving);
    QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList({ QStringLiteral("scripts"), QStringLiteral("update.txt") }));
}

QTEST_GUILESS_MAIN(tst_UpdateStaging)
#include "tst_updatestaging.moc"
