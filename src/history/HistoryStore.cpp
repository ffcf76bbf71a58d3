// SPDX-FileCopyrightText: 2026 The Quillmere developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/HistoryStore.h"

#include "text/TextFile.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <limits>
#include <sqlite3.h>
#include <utility>

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

// SQLite's own codes for a file that is not, or no longer, a database; the
// driver may give an extended code, whose low byte is the primary one.
constexpr int kCorrupt = 11;
constexpr int kNotADatabase = 26;

// The size past which a program that wrote empties the journal as it ends
// (see emptyLongJournal), and to which SQLite cuts the file back whenever
// the journal starts over from its beginning (journal_size_limit), rather
// than keeping it at the largest it ever grew. A run adds some 15 KB, so
// this is one fold-back every few dozen runs: rare enough that a run's end
// seldom waits for the disk, small enough that a fold-back is quick.
constexpr qint64 kJournalLimit = 1024 * 1024;

// Each step brings the file from the version before it to its own; a file
// is never changed by a step it already has, and steps are never edited
// once released, only added.
const QStringList kSchemaSteps[] = {
    // 1: the first history.
    {
        QStringLiteral("CREATE TABLE runs ("
                       " id INTEGER PRIMARY KEY,"
                       " started_at INTEGER NOT NULL," // milliseconds since 1970, UTC
                       " task TEXT NOT NULL,"
                       " feed TEXT NOT NULL,"
                       " source TEXT NOT NULL)"),
        // Keyed by run alone and without an index by script: a run's rows
        // go to the end of one tree, so recording 500 directories writes a
        // few pages rather than one in every part of an index.
        QStringLiteral("CREATE TABLE results ("
                       " run_id INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,"
                       " position INTEGER NOT NULL,"
                       " name TEXT NOT NULL,"
                       " script TEXT NOT NULL,"
                       " protocol TEXT NOT NULL,"
                       " outcome TEXT NOT NULL,"
                       " reason TEXT NOT NULL,"
                       " http_status INTEGER NOT NULL,"
                       " seconds REAL NOT NULL,"
                       " reply_page BLOB,"
                       " PRIMARY KEY (run_id, position)) WITHOUT ROWID"),
        QStringLiteral("CREATE INDEX runs_by_feed ON runs(feed, id)"),
    },
};
constexpr int kVersion = int(sizeof(kSchemaSteps) / sizeof(kSchemaSteps[0]));

// A file that is not a database, or one whose pages no longer hold together.
bool isDamage(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (code == kCorrupt || code == kNotADatabase);
}

QString sqlReason(const QSqlError &error)
{
    const QString text = error.driverText().isEmpty() ? error.text() : error.driverText();
    return error.databaseText().isEmpty() ? text : error.databaseText();
}

qint64 toStored(const QDateTime &time)
{
    return time.toMSecsSinceEpoch();
}

QDateTime fromStored(const QVariant &value)
{
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

// SQLite keeps a null string as NULL; the history's texts are never NULL.
QString text(const QString &value)
{
    return value.isNull() ? QString::fromLatin1("") : value;
}

// Closing the last connection would fold the journal back into the file
// and wait for the disk twice, which costs a short run more than all its
// recording. The journal is kept instead; SQLite folds it in once it has
// grown, during a later write. What is committed stays whole either way.
// The SQLite connection under db, or null when the driver gives none.
sqlite3 *connectionOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

void keepJournalOnClose(const QSqlDatabase &db)
{
    if (sqlite3 *connection = connectionOf(db))
        sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// The price of keeping the journal: the next program to open the file
// rebuilds its index of the journal and no longer knows how much of it was
// already folded in. SQLite then never starts the journal over, and every
// automatic fold-back copies all of it again, so it grows run after run and
// each run is slower than the last. A program that wrote therefore folds a
// long journal back and empties it as it ends. It never waits: while
// another program reads or writes the file the fold-back is left to a
// later run, and nothing is lost by that.
void emptyLongJournal(const QSqlDatabase &db, const QString &path)
{
    if (QFileInfo(path + QStringLiteral("-wal")).size() <= kJournalLimit)
        return;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA busy_timeout = 0")))
        query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// The page files are replaced by later runs and emptied with the cache:
// the history keeps its own copy.
void readReplyPages(RecordedRun &run)
{
    for (RecordedResult &result : run.results) {
        if (result.replyPage.isEmpty() && !result.replyPageFile.isEmpty())
            result.replyPage = readFileBytes(result.replyPageFile);
        result.hasReplyPage = !result.replyPage.isEmpty();
    }
}

// Inserts a run's results through SQLite's own statement calls: through
// QSqlQuery each bound value passes a QVariant, a placeholder name and a
// hash, which cost a 500-directory run more than the inserts themselves.
class ResultInsert
{
public:
    explicit ResultInsert(const QSqlDatabase &db)
        : m_connection(connectionOf(db))
    {
        if (m_connection) {
            m_code = sqlite3_prepare_v2(m_connection,
                "INSERT INTO results (run_id, position, name, script, protocol, outcome, reason,"
                " http_status, seconds, reply_page) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                -1, &m_statement, nullptr);
        }
    }
    ~ResultInsert() { sqlite3_finalize(m_statement); }
    ResultInsert(const ResultInsert &) = delete;
    ResultInsert &operator=(const ResultInsert &) = delete;

    bool insert(qint64 run, int position, const RecordedResult &result)
    {
        if (!m_statement)
            return false;
        sqlite3_reset(m_statement);
        sqlite3_bind_int64(m_statement, 1, run);
        sqlite3_bind_int(m_statement, 2, position);
        bindText(3, result.name);
        bindText(4, result.scriptFile);
        bindText(5, result.protocol);
        bindText(6, outcomeName(result.outcome));
        bindText(7, result.reason);
        sqlite3_bind_int(m_statement, 8, result.httpStatus);
        sqlite3_bind_double(m_statement, 9, result.seconds);
        if (result.replyPage.isEmpty()) {
            sqlite3_bind_null(m_statement, 10);
        } else {
            sqlite3_bind_blob64(m_statement, 10, result.replyPage.constData(),
                sqlite3_uint64(result.replyPage.size()), SQLITE_STATIC);
        }
        m_code = sqlite3_step(m_statement);
        return m_code == SQLITE_DONE;
    }

    // Why the last call failed, as the driver reports its own errors.
    QSqlError error() const
    {
        if (!m_connection)
            return QSqlError(QStringLiteral("the database driver gives no SQLite connection"),
                QString(), QSqlError::StatementError);
        return QSqlError(QString(), QString::fromUtf8(sqlite3_errmsg(m_connection)),
            QSqlError::StatementError, QString::number(sqlite3_extended_errcode(m_connection)));
    }

private:
    void bindText(int index, const QString &value)
    {
        // Bound as the empty text, never as NULL: the columns are NOT NULL.
        const QByteArray utf8 = value.toUtf8();
        sqlite3_bind_text64(m_statement, index, utf8.isNull() ? "" : utf8.constData(),
            sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    sqlite3 *const m_connection;
    sqlite3_stmt *m_statement = nullptr;
    int m_code = SQLITE_OK;
};

QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("quillmere-history-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

QString outcomeName(RecordedResult::Outcome outcome)
{
    switch (outcome) {
    case RecordedResult::Outcome::Accepted:
        return QStringLiteral("accepted");
    case RecordedResult::Outcome::Failed:
        return QStringLiteral("failed");
    case RecordedResult::Outcome::Covered:
        return QStringLiteral("covered");
    case RecordedResult::Outcome::Skipped:
        return QStringLiteral("skipped");
    }
    return {};
}

bool outcomeFromName(const QString &name, RecordedResult::Outcome *outcome)
{
    for (auto candidate : { RecordedResult::Outcome::Accepted, RecordedResult::Outcome::Failed,
             RecordedResult::Outcome::Covered, RecordedResult::Outcome::Skipped }) {
        if (outcomeName(candidate) == name) {
            *outcome = candidate;
            return true;
        }
    }
    return false;
}

HistoryStore::HistoryStore(const QString &path, int busyMilliseconds)
    : m_path(path)
    , m_connection(nextConnectionName())
    , m_busyMilliseconds(busyMilliseconds)
{ }

HistoryStore::~HistoryStore()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (m_open && m_wrote)
            emptyLongJournal(db, m_path);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

int HistoryStore::schemaVersion()
{
    return kVersion;
}

bool HistoryStore::failed(Action action, const TranslatableText &why)
{
    const char *sentence = nullptr;
    switch (action) {
    case Action::Opened:
        sentence = QT_TRANSLATE_NOOP("HistoryStore", "The history in %1 could not be opened: %2");
        break;
    case Action::Read:
        sentence = QT_TRANSLATE_NOOP("HistoryStore", "The history in %1 could not be read: %2");
        break;
    case Action::Written:
        sentence = QT_TRANSLATE_NOOP("HistoryStore", "The history in %1 could not be written: %2");
        break;
    case Action::Used:
        sentence = QT_TRANSLATE_NOOP("HistoryStore", "The history in %1 could not be used: %2");
        break;
    }
    m_problem
        = TranslatableText("HistoryStore", sentence, { QDir::toNativeSeparators(m_path), why });
    return false;
}

bool HistoryStore::newerVersion(int version)
{
    return failed(Action::Used,
        TranslatableText("HistoryStore",
            QT_TRANSLATE_NOOP(
                "HistoryStore", "it was made by a newer version of Quillmere (history version %1)"),
            { QString::number(version) }));
}

bool HistoryStore::open()
{
    m_problem = {};
    m_notice = {};
    if (openFile())
        return true;
    if (m_problem.isEmpty()) {
        // Damaged: the old file is kept for whoever wants to look into it.
        moveAside();
        if (!m_notice.isEmpty() && openFile())
            return true;
    }
    return false;
}

bool HistoryStore::openFile()
{
    m_open = false;
    if (!QSqlDatabase::isDriverAvailable(kDriver))
        return failed(Action::Opened,
            TranslatableText("HistoryStore",
                QT_TRANSLATE_NOOP("HistoryStore",
                    "Qt's SQLite driver is not installed (Debian: libqt6sql6-sqlite)")));
    QSqlDatabase db = QSqlDatabase::contains(m_connection)
        ? QSqlDatabase::database(m_connection, false)
        : QSqlDatabase::addDatabase(kDriver, m_connection);
    db.close();
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyMilliseconds));
    if (!db.open())
        return failed(Action::Opened, sqlReason(db.lastError()));
    keepJournalOnClose(db);

    QSqlQuery query(db);
    // A file that is no database opens, then fails on the first read of its
    // schema; a whole integrity check would cost every run a scan of the
    // history, so damage deeper in is found when a write meets it.
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.next()) {
        if (isDamage(query.lastError()))
            return false;
        return failed(Action::Read, sqlReason(query.lastError()));
    }
    query.finish();
    // A newer program's file is left exactly as it is.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return failed(Action::Read, sqlReason(query.lastError()));
    const int version = query.value(0).toInt();
    if (version > kVersion)
        return newerVersion(version);
    query.finish();
    // The window and command-line runs write at once; WAL lets them read
    // while another writes. A read-only folder keeps the old journal.
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    query.exec(QStringLiteral("PRAGMA journal_size_limit=%1").arg(kJournalLimit));
    query.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // A file already up to date needs no write lock to say so.
    if (version < kVersion && !migrate())
        return false;
    m_open = true;
    return true;
}

bool HistoryStore::migrate()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    // Read and raised under one write lock, so two programs opening a new
    // file at once do not both make its tables.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return isDamage(query.lastError()) ? false
                                           : failed(Action::Written, sqlReason(query.lastError()));
    const auto rollBack = [&](const QSqlError &error) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return isDamage(error) ? false : failed(Action::Written, sqlReason(error));
    };
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return rollBack(query.lastError());
    const int version = query.value(0).toInt();
    query.finish();
    if (version > kVersion) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return newerVersion(version);
    }
    for (int step = version; step < kVersion; ++step) {
        for (const QString &statement : kSchemaSteps[step]) {
            if (!query.exec(statement))
                return rollBack(query.lastError());
        }
    }
    if (version != kVersion
        && !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kVersion)))
        return rollBack(query.lastError());
    if (!query.exec(QStringLiteral("COMMIT")))
        return rollBack(query.lastError());
    return true;
}

void HistoryStore::moveAside()
{
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::database(m_connection, false).close();
    const QFileInfo info(m_path);
    const QString stamp
        = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString aside = info.path() + QLatin1Char('/') + info.completeBaseName()
        + QStringLiteral("-damaged-") + stamp + QLatin1Char('.') + info.suffix();
    if (!QFile::rename(m_path, aside)) {
        failed(Action::Read,
            TranslatableText("HistoryStore",
                QT_TRANSLATE_NOOP(
                    "HistoryStore", "the file is damaged and could not be moved aside")));
        return;
    }
    // The journal files belong to the damaged file, not to the new one.
    for (const char *suffix : { "-wal", "-shm" }) {
        const QString journal = m_path + QLatin1String(suffix);
        if (QFile::exists(journal))
            QFile::rename(journal, aside + QLatin1String(suffix));
    }
    m_notice = TranslatableText("HistoryStore",
        QT_TRANSLATE_NOOP("HistoryStore",
            "The history file was damaged. It was moved to %1 and a new history started."),
        { QDir::toNativeSeparators(aside) });
}

bool HistoryStore::record(RecordedRun &run)
{
    readReplyPages(run);
    if (recordOnce(run) || !m_damaged)
        return m_problem.isEmpty();
    // The file broke under this write: it goes aside, and the run starts a new one.
    m_problem = {};
    moveAside();
    return m_problem.isEmpty() && openFile() && recordOnce(run);
}

bool HistoryStore::recordOnce(RecordedRun &run)
{
    m_problem = {};
    m_damaged = false;
    if (!m_open)
        return failed(Action::Written,
            TranslatableText("HistoryStore", QT_TRANSLATE_NOOP("HistoryStore", "it is not open")));
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        m_damaged = isDamage(query.lastError());
        return failed(Action::Written, sqlReason(query.lastError()));
    }
    const auto rollBack = [&](const QSqlError &error) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        m_damaged = isDamage(error);
        return failed(Action::Written, sqlReason(error));
    };
    query.prepare(
        QStringLiteral("INSERT INTO runs (started_at, task, feed, source) VALUES (?, ?, ?, ?)"));
    query.addBindValue(toStored(run.startedAt));
    query.addBindValue(text(run.task));
    query.addBindValue(text(run.feedAddress));
    query.addBindValue(text(run.source));
    if (!query.exec())
        return rollBack(query.lastError());
    const qint64 id = query.lastInsertId().toLongLong();

    ResultInsert insert(db);
    for (int position = 0; position < run.results.size(); ++position) {
        if (!insert.insert(id, position, run.results.at(position)))
            return rollBack(insert.error());
    }
    if (!query.exec(QStringLiteral("COMMIT")))
        return rollBack(query.lastError());
    m_wrote = true;
    run.id = id;
    return true;
}

QList<RecordedRun> HistoryStore::runs(const HistoryQuery &filter)
{
    m_problem = {};
    QList<RecordedRun> found;
    if (!m_open) {
        failed(Action::Read,
            TranslatableText("HistoryStore", QT_TRANSLATE_NOOP("HistoryStore", "it is not open")));
        return found;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QStringList conditions;
    if (filter.runId > 0)
        conditions << QStringLiteral("id = :run");
    if (!filter.feedAddress.isEmpty())
        conditions << QStringLiteral("feed = :feed");
    if (filter.since.isValid())
        conditions << QStringLiteral("started_at >= :since");
    QString chosen = QStringLiteral("SELECT id FROM runs");
    if (!conditions.isEmpty())
        chosen += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    chosen += QStringLiteral(" ORDER BY id DESC");
    if (filter.limit >= 0)
        chosen += QStringLiteral(" LIMIT %1").arg(filter.limit);

    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT runs.id, runs.started_at, runs.task, runs.feed, runs.source,"
        " results.position, results.name, results.script, results.protocol, results.outcome,"
        " results.reason, results.http_status, results.seconds,"
        " results.reply_page IS NOT NULL"
        " FROM runs LEFT JOIN results ON results.run_id = runs.id"
        " WHERE runs.id IN (%1)"
        " ORDER BY runs.id DESC, results.position")
                      .arg(chosen));
    if (filter.runId > 0)
        query.bindValue(QStringLiteral(":run"), filter.runId);
    if (!filter.feedAddress.isEmpty())
        query.bindValue(QStringLiteral(":feed"), filter.feedAddress);
    if (filter.since.isValid())
        query.bindValue(QStringLiteral(":since"), toStored(filter.since));
    if (!query.exec()) {
        failed(Action::Read, sqlReason(query.lastError()));
        return found;
    }
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        if (found.isEmpty() || found.last().id != id) {
            RecordedRun run;
            run.id = id;
            run.startedAt = fromStored(query.value(1));
            run.task = query.value(2).toString();
            run.feedAddress = query.value(3).toString();
            run.source = query.value(4).toString();
            found.append(std::move(run));
        }
        if (query.value(5).isNull())
            continue; // a run that sent to nothing
        RecordedResult result;
        result.name = query.value(6).toString();
        result.scriptFile = query.value(7).toString();
        result.protocol = query.value(8).toString();
        outcomeFromName(query.value(9).toString(), &result.outcome);
        result.reason = query.value(10).toString();
        result.httpStatus = query.value(11).toInt();
        result.seconds = query.value(12).toDouble();
        result.hasReplyPage = query.value(13).toBool();
        found.last().results.append(std::move(result));
    }
    return found;
}

QByteArray HistoryStore::replyPage(qint64 runId, int position)
{
    m_problem = {};
    if (!m_open)
        return {};
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(
        QStringLiteral("SELECT reply_page FROM results WHERE run_id = ? AND position = ?"));
    query.addBindValue(runId);
    query.addBindValue(position);
    if (!query.exec()) {
        failed(Action::Read, sqlReason(query.lastError()));
        return {};
    }
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

QHash<QString, DirectoryRecord> HistoryStore::directoryRecords()
{
    m_problem = {};
    QHash<QString, DirectoryRecord> records;
    if (!m_open)
        return records;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    // "others" counts the directories of the same run, this one left out,
    // that answered at all: a refusal shows the network worked as well.
    const bool ok = query.exec(QStringLiteral(
        "WITH answered AS ("
        "  SELECT run_id, count(*) AS n FROM results"
        "  WHERE outcome IN ('accepted', 'covered') OR http_status > 0 GROUP BY run_id)"
        " SELECT r.script, r.outcome, r.reason, runs.started_at,"
        "  coalesce(a.n, 0) - (r.outcome IN ('accepted', 'covered') OR r.http_status > 0)"
        " FROM results r JOIN runs ON runs.id = r.run_id"
        " LEFT JOIN answered a ON a.run_id = r.run_id"
        " WHERE r.outcome <> 'skipped'"
        " ORDER BY r.script, r.run_id DESC"));
    if (!ok) {
        failed(Action::Read, sqlReason(query.lastError()));
        return records;
    }
    QString script;
    DirectoryRecord *record = nullptr;
    bool streakOver = false;
    while (query.next()) {
        const QString rowScript = query.value(0).toString();
        RecordedResult::Outcome outcome = RecordedResult::Outcome::Failed;
        outcomeFromName(query.value(1).toString(), &outcome);
        const QDateTime at = fromStored(query.value(3));
        if (!record || rowScript != script) {
            script = rowScript;
            record = &records[script];
            record->lastOutcome = outcome;
            record->lastAt = at;
            record->lastReason = query.value(2).toString();
            streakOver = false;
        }
        if (streakOver || query.value(4).toInt() <= 0)
            continue;
        if (outcome == RecordedResult::Outcome::Failed) {
            ++record->failedRunsInARow;
            record->failingSince = at;
        } else {
            streakOver = true;
        }
    }
    return records;
}

RecordedRun HistoryStore::lastRunOf(const QString &feedAddress)
{
    HistoryQuery query;
    query.feedAddress = feedAddress;
    query.limit = 1;
    const QList<RecordedRun> found = runs(query);
    return found.isEmpty() ? RecordedRun() : found.first();
}

bool HistoryStore::clear()
{
    return dropRunsBefore(
               QDateTime::fromMSecsSinceEpoch(std::numeric_limits<qint64>::max(), Qt::UTC))
        >= 0;
}

int HistoryStore::dropRunsBefore(const QDateTime &cutoff)
{
    m_problem = {};
    if (!m_open) {
        failed(Action::Written,
            TranslatableText("HistoryStore", QT_TRANSLATE_NOOP("HistoryStore", "it is not open")));
        return -1;
    }
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("DELETE FROM runs WHERE started_at < ?"));
    query.addBindValue(toStored(cutoff));
    if (!query.exec()) {
        failed(Action::Written, sqlReason(query.lastError()));
        return -1;
    }
    m_wrote = true;
    return query.numRowsAffected();
}
