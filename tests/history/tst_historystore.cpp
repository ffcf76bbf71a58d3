// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

using Outcome = RecordedResult::Outcome;

// A fixed moment in UTC. Tests reach other times by adding days or seconds, so the expected order
// depends neither on the clock nor on the local time zone.
const QDateTime kDay = QDateTime(QDate(2026, 12, 2), QTime(9, 0), Qt::UTC);

// Makes one directory's result with plain defaults. The status is 200 unless given, even for a
// failure, so tests of network errors pass 0 themselves. No reply page is set; tests that want one
// add it afterwards.
RecordedResult result(
    const QString &script, Outcome outcome, int httpStatus = 200, const QString &reason = {})
{
    RecordedResult r;
    // The part before the first dot: "manual_b.xml" gives the name "manual_b".
    r.name = script.section(QLatin1Char('.'), 0, 0);
    r.scriptFile = script;
    r.protocol = QStringLiteral("ping");
    r.outcome = outcome;
    r.httpStatus = httpStatus;
    r.reason = reason;
    // A quarter is exact in binary, so it can be compared after a round trip through the database.
    r.seconds = 0.25;
    return r;
}

// Makes an unsaved run. Its id is filled in by HistoryStore::record, which is why tests keep the
// run in a variable of their own before recording it.
RecordedRun run(const QDateTime &at, const QList<RecordedResult> &results,
    const QString &feed = QStringLiteral("https://blog.example/feed.xml"))
{
    RecordedRun r;
    r.startedAt = at;
    r.task = QStringLiteral("automatic");
    r.feedAddress = feed;
    r.source = QStringLiteral("command line");
    r.results = results;
    return r;
}

// A file that cannot be read gives a marker text instead of an empty array, so a lost file cannot
// pass for an empty one in a comparison.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The size of the store's journal, 0 when there is none.
qint64 journalSize(const QString &path)
{
    // SQLite keeps its write-ahead log next to the database, under the same name with -wal added.
    return QFileInfo(path + QStringLiteral("-wal")).size();
}

constexpr qint64 kMiB = 1024 * 1024;

// Runs SQL on a file as another program would, outside the store.
bool execOn(const QString &path, const QStringList &statements)
{
    // After the first failure the remaining statements are skipped, so a half-built file is
    // reported as false and not hidden by a later success.
    bool ok = true;
    {
        // The inner block ends the life of the database and query objects before removeDatabase is
        // called; Qt warns about a connection still in use if a copy survives. Removing it also
        // frees the fixed name for the next call, so two threads must not run this at once.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            if (ok && !query.exec(statement)) {
                qWarning() << statement << query.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return ok;
}

} // namespace

// Tests of the history file, with each one working in a temporary folder of its own. Most drive
// HistoryStore directly and read back what was recorded, often through a second store, since a new
// connection sees just what reached the file. Others prepare the file by raw SQL or raw bytes to
// imitate older, newer and damaged histories. The last two go through HistoryRecorder, which
// answers by signals, so they need the event loop.
class tst_HistoryStore : public QObject
{
    Q_OBJECT

private slots:
    void record_twoFeeds_readBackNewestFirstAndFiltered()
    {
        // Declared before the store, so it is destroyed after it: the folder is removed once the
        // store has let go of its files.
        QTemporaryDir dir;
        HistoryStore store(dir.filePath(QStringLiteral("history.sqlite")));
        QVERIFY2(store.open(), qPrintable(store.problem()));
        QVERIFY(store.notice().isEmpty());

        RecordedResult refused = result(
            QStringLiteral("manual_b.xml"), Outcome::Failed, 500, QStringLiteral("http-status"));
        // The byte \xe9 alone is not valid UTF-8. The page must come back byte for byte, so
        // storing it as text would show here.
        refused.replyPage = QByteArray("<p>Sorry \xe9</p>");
        RecordedRun first = run(kDay,
            { result(QStringLiteral("manual_a.xml"), Outcome::Accepted), refused,
                result(QStringLiteral("manual_c.xml"), Outcome::Covered) });
        first.task = QStringLiteral("manual");
        first.source = QStringLiteral("window");
        QVERIFY2(store.record(first), qPrintable(store.problem()));
        // A run without a single result is still a run and must be kept.
        RecordedRun second = run(kDay.addDays(1), {}, QStringLiteral("https://other.example/rss"));
        QVERIFY(store.record(second));
        // record() writes the new id into the run it is given, and later runs get higher ones.
        QVERIFY(first.id > 0 && second.id > first.id);

        QList<RecordedRun> all = store.runs();
        QCOMPARE(all.size(), 2);
        // Newest first: the run recorded second is at 0 and the three results are found at 1.
        QCOMPARE(all.at(0).feedAddress, QStringLiteral("https://other.example/rss"));
        QVERIFY(all.at(0).results.isEmpty());
        const RecordedRun &back = all.at(1);
        QCOMPARE(back.startedAt, kDay);
        QCOMPARE(back.task, QStringLiteral("manual"));
        QCOMPARE(back.source, QStringLiteral("window"));
        QCOMPARE(back.results.size(), 3);
        QCOMPARE(back.results.at(1).scriptFile, QStringLiteral("manual_b.xml"));
        QCOMPARE(back.results.at(1).outcome, Outcome::Failed);
        QCOMPARE(back.results.at(1).reason, QStringLiteral("http-status"));
        QCOMPARE(back.results.at(1).httpStatus, 500);
        QCOMPARE(back.results.at(1).seconds, 0.25);
        // The list just says whether a page exists. Its bytes are fetched separately with
        // replyPage(), by the run's id and the result's position, which is 1 for the refused one.
        QVERIFY(back.results.at(1).hasReplyPage);
        QVERIFY(!back.results.at(0).hasReplyPage);
        QCOMPARE(back.results.at(2).outcome, Outcome::Covered);
        QCOMPARE(store.replyPage(back.id, 1), refused.replyPage);

        // A query filters by the fields that are set, so this one looks at the feed and not at the
        // time.
        HistoryQuery byFeed;
        byFeed.feedAddress = QStringLiteral("https://blog.example/feed.xml");
        QCOMPARE(store.runs(byFeed).size(), 1);
        HistoryQuery since;
        // One second after the first run started: that run falls out, and the one a day later
        // stays.
        since.since = kDay.addSecs(1);
        QCOMPARE(store.runs(since).size(), 1);
        QCOMPARE(store.lastRunOf(QStringLiteral("https://blog.example/feed.xml")).id, first.id);
        // No run at all is told by the id 0, which a recorded run does not have, as its id is
        // above 0.
        QCOMPARE(store.lastRunOf(QStringLiteral("https://nobody.example/")).id, 0);

        // Another program opening the same file sees the same runs.
        HistoryStore again(dir.filePath(QStringLiteral("history.sqlite")));
        // The first store is still open here, so this also shows that two connections can share
        // the file.
        QVERIFY(again.open());
        QCOMPARE(again.runs().size(), 2);
    }

    void dropAndClear_resultsGoWithTheirRuns()
    {
        QTemporaryDir dir;
        HistoryStore store(dir.filePath(QStringLiteral("history.sqlite")));
        QVERIFY(store.open());
        for (int day = 0; day < 3; ++day) {
            RecordedRun r = run(kDay.addDays(day),
                { result(QStringLiteral("automatic_a.xml"), Outcome::Accepted) });
            QVERIFY(store.record(r));
        }
        // The limit itself is not dropped: of the runs on days 0, 1 and 2 the one on day 0 goes,
        // while the run that started exactly at the limit stays. The return value is the number
        // removed.
        QCOMPARE(store.dropRunsBefore(kDay.addDays(1)), 1);
        QCOMPARE(store.runs().size(), 2);
        QCOMPARE(store.directoryRecords().value(QStringLiteral("automatic_a.xml")).lastAt,
            kDay.addDays(2));
        QVERIFY(store.clear());
        QVERIFY(store.runs().isEmpty());
        // These records are drawn from the results, so results left behind by a removed run would
        // show up here.
        QVERIFY(store.directoryRecords().isEmpty());
    }

    // Each row is a history of runs and what should be known of automatic_x.xml afterwards. A
    // failure counts against a directory only if another one in the same run answered; otherwise
    // the network itself may have been down.
    void directoryRecords_failedRunsInARow_data()
    {
        QTest::addColumn<QList<RecordedRun>>("runs"); // oldest first
        QTest::addColumn<int>("inARow");
        // Days after kDay on which the counted streak began, or -1 when there is none.
        QTest::addColumn<int>("sinceDay");
        QTest::addColumn<QString>("lastOutcome");

        const QString x = QStringLiteral("automatic_x.xml");
        // The second directory in the runs. Its outcome tells whether the network worked at the
        // time.
        const QString o = QStringLiteral("automatic_other.xml");
        // The failure that counts: x is refused while the other accepts, so the fault lies with x.
        const auto failedWhileOthersAnswer = [&](int day) {
            return run(kDay.addDays(day),
                { result(x, Outcome::Failed, 0, QStringLiteral("refused")),
                    result(o, Outcome::Accepted) });
        };
        // Both fail to find a name and neither has an HTTP status, as happens with no connection
        // at all.
        const auto offline = [&](int day) {
            return run(kDay.addDays(day),
                { result(x, Outcome::Failed, 0, QStringLiteral("name-not-found")),
                    result(o, Outcome::Failed, 0, QStringLiteral("name-not-found")) });
        };
        const auto tookIt = [&](int day) {
            return run(
                kDay.addDays(day), { result(x, Outcome::Accepted), result(o, Outcome::Accepted) });
        };
        // The success on day 0 bounds the streak: three failures, the first on day 1.
        QTest::newRow("three failures") << QList<RecordedRun> { tookIt(0),
            failedWhileOthersAnswer(1), failedWhileOthersAnswer(2), failedWhileOthersAnswer(3) }
                                        << 3 << 1 << "failed";
        // Offline runs neither add to the streak nor break it. Failures on days 0 and 2 count,
        // giving 2 since day 0, although the last run was an offline one.
        QTest::newRow("offline runs count for none") << QList<RecordedRun> {
            failedWhileOthersAnswer(0), offline(1), failedWhileOthersAnswer(2), offline(3)
        } << 2 << 0 << "failed";
        // Two failures are wiped out by the success after them, so no starting day remains.
        QTest::newRow("a success ends the streak") << QList<RecordedRun> {
            failedWhileOthersAnswer(0), failedWhileOthersAnswer(1), tookIt(2)
        } << 0 << -1 << "accepted";
        // A refusal is an answer: the network worked in that run.
        QTest::newRow("others refusing still count") << QList<RecordedRun> { run(kDay,
            { result(x, Outcome::Failed, 0, QStringLiteral("connect-timeout")),
                result(o, Outcome::Failed, 503, QStringLiteral("http-status")) }) }
                                                     << 1 << 0 << "failed";
        // With no other directory in the run there is nothing to show that the network worked. The
        // failure is not counted, yet it still appears as the last outcome.
        QTest::newRow("alone in its runs") << QList<RecordedRun> {
            run(kDay, { result(x, Outcome::Failed, 0, QStringLiteral("refused")) })
        } << 0 << -1 << "failed";
    }

    void directoryRecords_failedRunsInARow()
    {
        QFETCH(QList<RecordedRun>, runs);
        QFETCH(int, inARow);
        QFETCH(int, sinceDay);
        QFETCH(QString, lastOutcome);

        QTemporaryDir dir;
        HistoryStore store(dir.filePath(QStringLiteral("history.sqlite")));
        QVERIFY(store.open());
        // By reference and not const, because record() stores the new id in the run.
        for (RecordedRun &r : runs)
            QVERIFY(store.record(r));
        const DirectoryRecord record
            = store.directoryRecords().value(QStringLiteral("automatic_x.xml"));
        QCOMPARE(record.failedRunsInARow, inARow);
        // Without a streak the date must be null and not some earlier failure's.
        QCOMPARE(record.failingSince, sinceDay < 0 ? QDateTime() : kDay.addDays(sinceDay));
        QCOMPARE(outcomeName(record.lastOutcome), lastOutcome);
        // The last run sets this time even when it was not counted, as in the row that ends
        // offline.
        QCOMPARE(record.lastAt, runs.last().startedAt);
    }

    void open_firstVersionFile_runsKeptAndVersionRaised()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.sqlite"));
        // The first history's tables as they were released, with one run.
        QVERIFY(execOn(path,
            { "CREATE TABLE runs (id INTEGER PRIMARY KEY, started_at INTEGER NOT NULL,"
              " task TEXT NOT NULL, feed TEXT NOT NULL, source TEXT NOT NULL)",
                "CREATE TABLE results (run_id INTEGER NOT NULL REFERENCES runs(id) ON DELETE "
                "CASCADE, position INTEGER NOT NULL, name TEXT NOT NULL, script TEXT NOT NULL,"
                " protocol TEXT NOT NULL, outcome TEXT NOT NULL, reason TEXT NOT NULL,"
                " http_status INTEGER NOT NULL, seconds REAL NOT NULL, reply_page BLOB,"
                " PRIMARY KEY (run_id, position)) WITHOUT ROWID",
                "CREATE INDEX runs_by_feed ON runs(feed, id)",
                QStringLiteral("INSERT INTO runs VALUES (7, %1, 'automatic', 'https://a.example/', "
                               "'window')")
                    .arg(kDay.toMSecsSinceEpoch()),
                "INSERT INTO results VALUES (7, 0, 'A', 'automatic_a.xml', 'ping', 'failed',"
                " 'refused', 0, 1.5, NULL)",
                "PRAGMA user_version = 1" }));

        // The raw connection used to build the old file is closed by now, so the store meets the
        // tables as a program started later would.
        HistoryStore store(path);
        QVERIFY2(store.open(), qPrintable(store.problem()));
        QVERIFY(store.notice().isEmpty());
        const QList<RecordedRun> runs = store.runs();
        QCOMPARE(runs.size(), 1);
        // The id must survive, since the results and reply pages of a run are found by it.
        QCOMPARE(runs.at(0).id, 7);
        // The old table holds milliseconds since the epoch, and they must still be read as such.
        QCOMPARE(runs.at(0).startedAt, kDay);
        // value(0) gives an empty result if the list is empty, so a lost result fails the
        // comparison instead of stopping the program.
        QCOMPARE(runs.at(0).results.value(0).reason, QStringLiteral("refused"));
        RecordedRun next = run(kDay.addDays(1), { result("automatic_a.xml", Outcome::Accepted) });
        // Reading is not enough: the opened file must also take new runs beside the old one.
        QVERIFY(store.record(next));
        QCOMPARE(store.runs().size(), 2);
    }

    // Either sql or bytes is filled in, and says how the file is made. Damage and a newer version
    // are treated in opposite ways: a damaged file is moved out of the way, while a newer one is
    // refused and left untouched.
    void open_newerOrDamagedFile_data()
    {
        QTest::addColumn<QByteArray>("sql"); // empty: bytes that are no database
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("movedAside");
        QTest::addColumn<QString>("problem");

        QTest::newRow("not a database") << QByteArray() << QByteArray(8192, 'x') << true << "";
        // The length 16 is given because the text ends in a zero byte that belongs to the header,
        // and a QByteArray made from the bare literal would stop before it. With 84 more bytes the
        // file is 100 long, the size of SQLite's file header, so it starts like a database and
        // holds no table.
        QTest::newRow("a header and nothing behind it")
            << QByteArray() << QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\x01') << true
            << "";
        // The file is a sound database, and just its version number is too high.
        QTest::newRow("made by a newer version")
            << QByteArray("PRAGMA user_version = 99") << QByteArray() << false
            << "it was made by a newer version of Quillmere (history version 99)";
    }

    void open_newerOrDamagedFile()
    {
        QFETCH(QByteArray, sql);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, movedAside);
        QFETCH(QString, problem);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.sqlite"));
        if (sql.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        } else {
            QVERIFY(execOn(path, { QString::fromLatin1(sql) }));
        }
        // Taken after the writing file object or connection is gone, so these are the bytes on
        // disk and none are still in a buffer.
        const QByteArray before = bytesOf(path);

        HistoryStore store(path);
        // The column doubles as the expected answer: once a damaged file is moved aside, open()
        // succeeds with a new one.
        QCOMPARE(store.open(), movedAside);
        if (movedAside) {
            // The damaged file is kept, under a dated name, and a new history begins.
            const QStringList aside
                = QDir(dir.path())
                      .entryList({ QStringLiteral("history-damaged-*.sqlite") }, QDir::Files);
            QCOMPARE(aside.size(), 1);
            // Moved, not repaired or cut short: whoever wants to rescue the old history finds
            // every byte.
            QCOMPARE(bytesOf(dir.filePath(aside.first())), before);
            QCOMPARE(store.notice(),
                QStringLiteral("The history file was damaged. It was moved to %1 and a new "
                               "history started.")
                    .arg(dir.filePath(aside.first())));
            RecordedRun r = run(kDay, { result("automatic_a.xml", Outcome::Accepted) });
            QVERIFY(store.record(r));
        } else {
            QCOMPARE(store.problem(),
                QStringLiteral("The history in %1 could not be used: %2").arg(path, problem));
            // Even the failed attempt to open it must not have changed the newer file.
            QCOMPARE(bytesOf(path), before);
            RecordedRun r = run(kDay, {});
            // A store that did not open refuses runs instead of starting a history somewhere else.
            QVERIFY(!store.record(r));
        }
    }

    void record_damageFoundByAWrite_fileMovedAsideAndRunKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.sqlite"));
        {
            HistoryStore store(path);
            QVERIFY(store.open());
            // Fifty runs of fifty results make 2500 rows, enough for the tables to spread over
            // many pages.
            QList<RecordedResult> many;
            for (int i = 0; i < 50; ++i)
                many << result(QStringLiteral("automatic_%1.xml").arg(i), Outcome::Accepted);
            for (int i = 0; i < 50; ++i) {
                RecordedRun r = run(kDay.addDays(i), many);
                QVERIFY(store.record(r));
            }
        }
        // Folded into the file itself, where the scribbling below lands.
        QVERIFY(execOn(path, { QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)") }));
        // Pages past the schema hold the tables: scribbled over, the file
        // still opens but no longer holds together.
        QFile file(path);
        // ReadWrite keeps the contents; WriteOnly would empty the file first.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > 4 * 4096);
        // Starts at the second page of 4096 bytes. The first, with the header and the schema,
        // stays whole, which is why open() still succeeds below.
        for (qint64 page = 1; page * 4096 < file.size(); ++page) {
            file.seek(page * 4096);
            file.write(QByteArray(4096, '\xa5'));
        }
        file.close();

        HistoryStore store(path);
        QVERIFY(store.open());
        RecordedRun next = run(kDay.addDays(60), { result("automatic_a.xml", Outcome::Failed) });
        // The damage comes to light in this write. The store has to move the file aside, begin a
        // new one and write the same run again, all within the one call that returns true.
        QVERIFY2(store.record(next), qPrintable(store.problem()));
        QVERIFY(store.notice().startsWith(QStringLiteral("The history file was damaged.")));
        QCOMPARE(QDir(dir.path())
                     .entryList({ QStringLiteral("history-damaged-*.sqlite") }, QDir::Files)
                     .size(),
            1);
        // The run that met the damage is alone in the new history; the fifty earlier ones went
        // with the old file.
        QCOMPARE(store.runs().size(), 1);
    }

    void open_folderCannotHoldIt_problemSaid()
    {
        QTemporaryDir dir;
        // A file where the folder should be: nothing can be made inside it.
        QFile blocker(dir.filePath(QStringLiteral("folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        HistoryStore store(dir.filePath(QStringLiteral("folder/history.sqlite")));
        QVERIFY(!store.open());
        // Just the beginning is compared, as the rest is the reason given by the database.
        QVERIFY2(store.problem().startsWith(QStringLiteral("The history in ")
                     + dir.filePath(QStringLiteral("folder/history.sqlite"))
                     + QStringLiteral(" could not be opened: ")),
            qPrintable(store.problem()));
        RecordedRun r = run(kDay, {});
        QVERIFY(!store.record(r));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("folder/history.sqlite"))));
    }

    void record_tenWritersAtOnce_everyRunKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.sqlite"));
        // Ten writers with twenty runs each, so 200 runs must be found at the end.
        constexpr int kWriters = 10;
        constexpr int kRunsEach = 20;
        std::vector<std::unique_ptr<QThread>> writers;
        QAtomicInt failures;
        for (int w = 0; w < kWriters; ++w) {
            // The store is made inside the thread because a Qt database connection may be used
            // only in the thread that opened it. The loop variable is captured by value, as it has
            // moved on by the time the thread reads it.
            writers.emplace_back(QThread::create([&, w] {
                // Each writer is a program of its own: its own connection.
                HistoryStore store(path, 30000);
                if (!store.open()) {
                    // Failures are counted in an atomic and checked by the main thread after the
                    // waits. A check macro in here would merely return from the lambda.
                    failures.ref();
                    return;
                }
                for (int i = 0; i < kRunsEach; ++i) {
                    // A hundred seconds apart for each writer, so no two runs share a start: run 5
                    // of writer 1 begins 105 seconds after kDay.
                    RecordedRun r = run(kDay.addSecs(w * 100 + i),
                        { result(QStringLiteral("automatic_%1.xml").arg(w), Outcome::Accepted),
                            result(QStringLiteral("automatic_shared.xml"), Outcome::Failed) });
                    if (!store.record(r))
                        failures.ref();
                }
            }));
            writers.back()->start();
        }
        // All threads must have ended before the count is read and the locals they refer to go
        // away.
        for (auto &writer : writers)
            QVERIFY(writer->wait(60000));
        QCOMPARE(failures.loadRelaxed(), 0);
        HistoryStore store(path);
        QVERIFY(store.open());
        const QList<RecordedRun> runs = store.runs();
        QCOMPARE(runs.size(), kWriters * kRunsEach);
        // A run and its results belong together: a run that lost one to another writer would show
        // here.
        for (const RecordedRun &r : runs)
            QCOMPARE(r.results.size(), 2);
    }

    void close_manyRunsEachByANewProgram_journalStaysSmall()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.sqlite"));
        QList<RecordedResult> results;
        for (int i = 0; i < 20; ++i) {
            RecordedResult r = result(QStringLiteral("automatic_%1.xml").arg(i), Outcome::Failed, 0,
                QStringLiteral("connect-timeout"));
            // The name is tripled to make each run heavier, so that a journal that is never folded
            // back would grow visibly over the 300 runs.
            r.name = QStringLiteral("A directory with a long name, number %1, ").arg(i).repeated(3);
            results << r;
        }
        constexpr int kRuns = 300;
        qint64 largest = 0;
        for (int i = 0; i < kRuns; ++i) {
            // Each store is a program of its own: its connection is closed
            // and removed when it goes, so the next one rebuilds the
            // journal's index from the file, as a new process does.
            HistoryStore store(path);
            QVERIFY2(store.open(), qPrintable(store.problem()));
            RecordedRun r = run(kDay.addSecs(i), results);
            QVERIFY2(store.record(r), qPrintable(store.problem()));
            // Measured while the store is still open, just after a write. The check after the loop
            // covers the size left behind once the last store is gone.
            largest = std::max(largest, journalSize(path));
        }
        // Every store must have removed its named connection, or 300 of them would have piled up
        // here.
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        QVERIFY2(largest < 4 * kMiB, qPrintable(QString::number(largest)));
        QVERIFY2(journalSize(path) < 4 * kMiB, qPrintable(QString::number(journalSize(path))));
        HistoryStore store(path);
        QVERIFY(store.open());
        const QList<RecordedRun> runs = store.runs();
        QCOMPARE(runs.size(), kRuns);
        QCOMPARE(runs.first().results.size(), results.size());
        // Newest first, so the last entry is the very first run, recorded at kDay.
        QCOMPARE(runs.last().startedAt, kDay);
    }

    void close_anotherProgramReading_runRecordedAndJournalLeftForLater()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("history.sqlite"));
        {
            HistoryStore first(path);
            QVERIFY(first.open());
            RecordedRun r
                = run(kDay, { result(QStringLiteral("automatic_a.xml"), Outcome::Accepted) });
            QVERIFY(first.record(r));
        }
        // Kept outside the block because the connection is closed and removed by name at the very
        // end, when the reader object is gone.
        const QString reading = QStringLiteral("reading");
        {
            QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), reading);
            reader.setDatabaseName(path);
            QVERIFY(reader.open());
            QVERIFY(reader.transaction());
            QSqlQuery count(reader);
            // The transaction alone does not fix what the reader sees: SQLite takes the snapshot
            // at the first read. This SELECT is therefore what holds the journal back, and it must
            // come before the store writes.
            QVERIFY(count.exec(QStringLiteral("SELECT count(*) FROM runs")) && count.next());
            QCOMPARE(count.value(0).toInt(), 1);
            // Ends the statement but not the transaction, so the snapshot stays in force.
            count.finish();

            QByteArray page;
            {
                // An hour's patience for locks: a fold-back that waited for
                // the reader instead of leaving the journal for later would
                // hold this test until Qt Test's time limit ends it.
                HistoryStore store(path, 3600 * 1000);
                QVERIFY(store.open());
                for (int i = 0; i < 4; ++i) {
                    RecordedResult refused = result(QStringLiteral("manual_b.xml"), Outcome::Failed,
                        500, QStringLiteral("http-status"));
                    // One digit repeated 307200 times. Four such pages make 1200 KiB, which is
                    // over the 1 MiB checked below; three would be 900 KiB and fall short.
                    refused.replyPage = QByteArray::number(i).repeated(300 * 1024);
                    page = refused.replyPage;
                    RecordedRun r = run(kDay.addDays(i + 1), { refused });
                    QVERIFY2(store.record(r), qPrintable(store.problem()));
                }
            }
            // The reader's snapshot needs the file as it was, so the new runs are still in the
            // journal although the store has closed.
            QVERIFY2(journalSize(path) > kMiB, qPrintable(QString::number(journalSize(path))));
            // The reader still sees the file as it was when it began.
            QVERIFY(count.exec(QStringLiteral("SELECT count(*) FROM runs")) && count.next());
            QCOMPARE(count.value(0).toInt(), 1);
            count.finish();
            // Lets the snapshot go. The reader stays connected, though, so the store that follows
            // is not the last connection to close, and SQLite's own removal of the journal at the
            // last close cannot be what empties it.
            QVERIFY(reader.commit());

            // With nobody reading, the next program that writes empties it.
            {
                HistoryStore next(path, 3600 * 1000);
                QVERIFY(next.open());
                RecordedRun r = run(kDay.addDays(9), {});
                QVERIFY(next.record(r));
            }
            QCOMPARE(journalSize(path), qint64(0));
            HistoryStore store(path);
            QVERIFY(store.open());
            const QList<RecordedRun> runs = store.runs();
            // One run before the reader began, four while it read and one after it finished.
            QCOMPARE(runs.size(), 6);
            // Newest first puts the empty run at 0, so at 1 is the last of the four with a page.
            // Its bytes went through the journal and must have reached the file whole.
            QCOMPARE(store.replyPage(runs.at(1).id, 0), page);
        }
        // The false keeps Qt from opening the connection again just to close it. The reader object
        // has left its block by now, so nothing holds the connection when it is removed.
        QSqlDatabase::database(reading, false).close();
        QSqlDatabase::removeDatabase(reading);
    }

    void recorder_runRecordedWithItsPageAndReadBack()
    {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("dir.example.html"));
        {
            QFile file(page);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<p>Sorry</p>");
        }
        HistoryRecorder recorder(dir.filePath(QStringLiteral("history.sqlite")));
        // The spies are connected before the first request, so that no answer is missed.
        QSignalSpy recorded(&recorder, &HistoryRecorder::recorded);
        QSignalSpy read(&recorder, &HistoryRecorder::runsRead);
        QSignalSpy pages(&recorder, &HistoryRecorder::replyPageRead);
        QSignalSpy failed(&recorder, &HistoryRecorder::failed);
        RecordedResult refused = result(QStringLiteral("manual_b.xml"), Outcome::Failed, 500);
        // Here the run carries the path of a page and not its bytes; the recorder side has to read
        // the file.
        refused.replyPageFile = page;
        recorder.record(run(kDay, { refused }));
        recorder.readRuns({});
        QVERIFY(read.wait(10000));
        // The recording was asked for first and must be done by the time the reading answers, so
        // requests are taken in order.
        QCOMPARE(recorded.size(), 1);
        // The history keeps its own copy: a later run may replace the file.
        QVERIFY(QFile::remove(page));
        // The first argument of the first signal, unpacked from the QVariant in which the spy
        // keeps it.
        const auto runs = read.at(0).at(0).value<QList<RecordedRun>>();
        QCOMPARE(runs.size(), 1);
        QVERIFY(runs.at(0).results.value(0).hasReplyPage);
        recorder.readReplyPage(runs.at(0).id, 0);
        QVERIFY(pages.wait(10000));
        // The page's bytes are the signal's third argument. They still match although the file
        // they came from is gone.
        QCOMPARE(pages.at(0).at(2).toByteArray(), QByteArray("<p>Sorry</p>"));
        QVERIFY(failed.isEmpty());
    }

    void recorder_storeUnusable_toldOnce()
    {
        QTemporaryDir dir;
        // A plain file takes the folder's name, so the store cannot be created beneath it.
        QFile blocker(dir.filePath(QStringLiteral("folder")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        HistoryRecorder recorder(dir.filePath(QStringLiteral("folder/history.sqlite")));
        QSignalSpy failed(&recorder, &HistoryRecorder::failed);
        QSignalSpy read(&recorder, &HistoryRecorder::runsRead);
        // Three runs that all fail to be stored, so a recorder that reported each failure would
        // send more than one signal.
        for (int i = 0; i < 3; ++i)
            recorder.record(
                run(kDay, { result(QStringLiteral("automatic_a.xml"), Outcome::Accepted) }));
        QVERIFY(failed.wait(10000));
        // Whatever is asked afterwards, the user has been told once.
        recorder.readRuns({});
        recorder.record(run(kDay, {}));
        QTest::qWait(0);
        // Five requests in all, three before the first report and two after it, and still a single
        // message.
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.at(0).at(0).toString().contains(QStringLiteral("could not be opened")));
    }
};

// No window is needed; the core application supplies the event loop on which the recorder's
// signals and the spies' waits depend.
QTEST_GUILESS_MAIN(tst_HistoryStore)
#include "tst_historystore.moc"
