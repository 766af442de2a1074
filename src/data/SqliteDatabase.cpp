/*
 * Wraps one SQLite connection and turns its result codes into DataError messages. Opening sets up
 * the connection and reads the schema at once, so an unusable file fails there and leaves nothing
 * open. Statements are compiled from UTF-8 text and handed out as SqliteStatement objects, and
 * those with cached text can come back through takeBack for reuse. Failed compilations end in
 * fail(), which picks the wording from the result code.
 */
#include "SqliteDatabase.h"

#include "DataError.h"

#include <QFileInfo>

#include <sqlite3.h>

SqliteDatabase::~SqliteDatabase() {
    close();
}

void SqliteDatabase::initializeEngine() {
    const int rc = sqlite3_initialize();
    // No connection exists yet, so the text comes from the result code alone.
    if (rc != SQLITE_OK)
        throw DataError(QStringLiteral("The SQLite database engine could not be started (%1)")
                            .arg(QString::fromUtf8(sqlite3_errstr(rc))),
                        "Exception");
    // Column origins tell the record sets which table a row is written back to.
    if (sqlite3_libversion_number() < 3008000 ||
        !sqlite3_compileoption_used("ENABLE_COLUMN_METADATA"))
        throw DataError(QStringLiteral("The installed SQLite library (%1) lacks column "
                                       "metadata; Pellomar needs SQLite 3.8 or later built "
                                       "with it")
                            .arg(QString::fromUtf8(sqlite3_libversion())),
                        "Exception");
}

void SqliteDatabase::open(const QString& path, OpenMode mode) {
    close();
    path_ = path;
    const QFileInfo info(path);
    // Checked before SQLite is asked, so a missing file gets its own message; the access flags
    // below leave out SQLITE_OPEN_CREATE, so opening never makes one.
    if (!info.exists())
        throw DataError(QStringLiteral("The database file \"%1\" does not exist; pellomar-db init "
                                       "makes a new one")
                            .arg(path));
    if (info.isDir())
        throw DataError(QStringLiteral("\"%1\" is a folder, not a database file").arg(path));

    sqlite3* db = nullptr;
    const int access = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // SQLITE_OPEN_NOMUTEX drops SQLite's own lock on the connection, so two threads must not use
    // it at the same time.
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db, access | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails. Its message has to be read before
        // the handle is closed, and closing a null handle does nothing.
        const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        throw DataError(
            QStringLiteral("The database file \"%1\" cannot be opened (%2)")
                .arg(path, detail.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : detail));
    }
    db_ = db;
    // Set before the schema read below, so that a file locked for a moment is waited for there
    // too.
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    sqlite3_extended_result_codes(db_, 1);
    try {
        // Opening is lazy: read the schema now so a damaged or foreign file is reported here.
        execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        close();
        throw;
    }
}

void SqliteDatabase::setBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    if (db_)
        sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

// Cached statements are finalized first. One still held by a caller keeps the connection alive
// inside SQLite until it is finalized, because sqlite3_close_v2 defers the real close. Calling
// this again does nothing, and path_ keeps its value.
void SqliteDatabase::close() noexcept {
    for (auto& [sql, stmt] : cache_)
        sqlite3_finalize(stmt);
    cache_.clear();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

sqlite3_stmt* SqliteDatabase::compile(const QString& sql) const {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    // No tail pointer is passed, so only the first statement in the text is compiled; execute() is
    // the one that runs scripts.
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    return stmt;
}

SqliteStatement SqliteDatabase::prepare(const QString& sql) const {
    return SqliteStatement(*this, compile(sql));
}

SqliteStatement SqliteDatabase::prepareCached(const QString& sql) const {
    const auto found = cache_.find(sql);
    if (found == cache_.end())
        return SqliteStatement(*this, compile(sql), sql);
    // Taken out while in use, so a nested use of the same text compiles its own.
    sqlite3_stmt* stmt = found->second;
    // The pointer was copied out above because erasing invalidates the iterator. From here the
    // returned object holds the statement, and the cache no longer finalizes it.
    cache_.erase(found);
    return SqliteStatement(*this, stmt, sql);
}

// Refuses once the database is closed, when 32 statements are already kept, or when the same text
// is there already, as after a nested use: the first one back stays and the second is left to its
// holder.
bool SqliteDatabase::takeBack(const QString& sql, sqlite3_stmt* stmt) const noexcept {
    if (!db_ || cache_.size() >= cacheLimit || cache_.count(sql))
        return false;
    // Resetting ends the run and its hold on the file; clearing the bindings keeps old values out
    // of the next use.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    try {
        cache_.emplace(sql, stmt);
    } catch (...) {
        return false;
    }
    return true;
}

void SqliteDatabase::execute(const QString& sql) const {
    const QByteArray text = sql.toUtf8();
    const char* next = text.constData();
    const char* const end = next + text.size();
    while (next < end) {
        sqlite3_stmt* stmt = nullptr;
        // SQLite moves `next` past the statement it compiled, so each turn starts where the last
        // ended. A statement is compiled only after the earlier ones ran, so it can use a table
        // they created.
        const int rc = sqlite3_prepare_v2(db_, next, int(end - next), &stmt, &next);
        if (rc != SQLITE_OK)
            fail(rc);
        if (!stmt)
            continue; // only white space or a comment was left
        SqliteStatement statement(*this, stmt);
        // Result rows are discarded; stepping to the end is what completes the statement.
        while (statement.step()) {
        }
    }
}

qint64 SqliteDatabase::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

int SqliteDatabase::changes() const {
    return sqlite3_changes(db_);
}

// A name that matches no table gives false as well.
bool SqliteDatabase::hasRowId(const QString& table) const {
    // A WITHOUT ROWID table has no column of that name to report.
    return sqlite3_table_column_metadata(db_, nullptr, table.toUtf8().constData(), "rowid", nullptr,
                                         nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteDatabase::hasTable(const QString& table) const {
    SqliteStatement statement = prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    statement.bind(1, table);
    return statement.step();
}

void SqliteDatabase::fail(int rc) const {
    const QString detail = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
    // Extended codes carry the primary code in their low byte: 2067, a unique constraint failure,
    // gives 19, SQLITE_CONSTRAINT.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw DataError(QStringLiteral("The database file \"%1\" is locked by another program; "
                                       "nothing was changed, try again in a moment")
                            .arg(path_));
    case SQLITE_READONLY:
        throw DataError(QStringLiteral("The database file \"%1\" is read-only; "
                                       "the change was not saved")
                            .arg(path_));
    case SQLITE_NOTADB:
        throw DataError(
            QStringLiteral("The file \"%1\" is not a database or is damaged").arg(path_));
    case SQLITE_CORRUPT:
        throw DataError(QStringLiteral("The database file \"%1\" is damaged").arg(path_));
    case SQLITE_FULL:
        throw DataError(
            QStringLiteral("The disk holding \"%1\" is full; the change was not saved").arg(path_));
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        throw DataError(QStringLiteral("The database file \"%1\" cannot be read or written (%2)")
                            .arg(path_, detail));
    case SQLITE_CONSTRAINT:
        throw DataError(QStringLiteral("The database refused the change: %1").arg(detail));
    default:
        throw DataError(detail.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : detail);
    }
}

// For example, a"b becomes "a""b".
QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
