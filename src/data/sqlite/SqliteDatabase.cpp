#include "SqliteDatabase.h"

#include "DataError.h"

#include <QFileInfo>

#include <sqlite3.h>

SqliteDatabase::~SqliteDatabase() {
    close();
}

void SqliteDatabase::initializeEngine() {
    const int rc = sqlite3_initialize();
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
    if (!info.exists())
        throw DataError(QStringLiteral("The database file \"%1\" does not exist; pellomar-db init "
                                       "makes a new one")
                            .arg(path));
    if (info.isDir())
        throw DataError(QStringLiteral("\"%1\" is a folder, not a database file").arg(path));

    sqlite3* db = nullptr;
    const int access = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db, access | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        throw DataError(
            QStringLiteral("The database file \"%1\" cannot be opened (%2)")
                .arg(path, detail.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : detail));
    }
    db_ = db;
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    sqlite3_extended_result_codes(db_, 1);
    // Opening is lazy: read the schema now so a damaged, foreign or locked file is
    // reported here.
    const int read =
        sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (read == SQLITE_OK)
        return;
    try {
        if ((read & 0xff) == SQLITE_BUSY)
            throw FileLockedError(QStringLiteral("The database file \"%1\" is locked by another "
                                                 "program; close that program and start "
                                                 "Pellomar again")
                                      .arg(path));
        fail(read);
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
    cache_.erase(found);
    return SqliteStatement(*this, stmt, sql);
}

bool SqliteDatabase::takeBack(const QString& sql, sqlite3_stmt* stmt) const noexcept {
    if (!db_ || cache_.size() >= cacheLimit || cache_.count(sql))
        return false;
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
        const int rc = sqlite3_prepare_v2(db_, next, int(end - next), &stmt, &next);
        if (rc != SQLITE_OK)
            fail(rc);
        if (!stmt)
            continue; // only white space or a comment was left
        SqliteStatement statement(*this, stmt);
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

QStringList SqliteDatabase::columnNames(const QString& table) const {
    QStringList columns;
    SqliteStatement info =
        prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    while (info.step())
        columns << info.value(1).toString();
    return columns;
}

SqliteDatabase::RowId SqliteDatabase::rowId(const QString& table) const {
    const QStringList columns = columnNames(table);
    for (const char* name : {"rowid", "oid", "_rowid_"}) {
        if (columns.contains(QLatin1String(name), Qt::CaseInsensitive))
            continue;
        // A WITHOUT ROWID table has no column of that name to report.
        if (sqlite3_table_column_metadata(db_, nullptr, table.toUtf8().constData(), name, nullptr,
                                          nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
            return {};
        RowId rowId{QString::fromLatin1(name)};
        const SqliteColumn origin =
            prepare(QStringLiteral("SELECT %1 FROM %2").arg(rowId.name, quoteIdentifier(table)))
                .columns()
                .at(0);
        // A view answers with NULL, from no table.
        if (origin.table.compare(table, Qt::CaseInsensitive) != 0)
            return {};
        // An INTEGER PRIMARY KEY's rowid tells the column's name as its origin.
        rowId.ownColumn = columns.contains(origin.originName, Qt::CaseInsensitive);
        return rowId;
    }
    return {};
}

bool SqliteDatabase::inTransaction() const {
    return db_ && !sqlite3_get_autocommit(db_);
}

bool SqliteDatabase::fileMoved() const {
    int moved = 0;
    return db_ && sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved;
}

void SqliteDatabase::backupTo(const QString& destination) const {
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(destination.toUtf8().constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
        if (!backup) {
            rc = sqlite3_errcode(target);
        } else {
            // A writer elsewhere may hold the file for a moment; wait for it as a write would.
            for (int waited = 0;; waited += 50) {
                rc = sqlite3_backup_step(backup, -1);
                const int primary = rc & 0xff;
                if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) ||
                    waited >= busyTimeoutMs_)
                    break;
                sqlite3_sleep(50);
            }
            const int finished = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = finished;
        }
    }
    QString detail =
        target && rc != SQLITE_OK ? QString::fromUtf8(sqlite3_errmsg(target)) : QString();
    if (detail.isEmpty() || detail == QLatin1String("not an error"))
        detail = QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(target);
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw DataError(QStringLiteral("the copy could not be written (%1)").arg(detail));
}

void SqliteDatabase::fail(int rc) const {
    const QString detail = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
    switch (rc) {
    case SQLITE_READONLY_DIRECTORY: // the journal cannot be made beside the file
    case SQLITE_IOERR_DELETE:       // nor removed once the change is in
        throw DataError(
            QStringLiteral("The folder \"%1\" holding the database file \"%2\" does not allow "
                           "writing, so the journal that a save keeps beside the file cannot be "
                           "written; the change was not saved. Make the folder writable and save "
                           "again, or move the file to a writable folder and start Pellomar with "
                           "it there")
                .arg(QFileInfo(path_).absolutePath(), path_));
    case SQLITE_READONLY_ROLLBACK: // a read-only look cannot undo a save cut short
        throw DataError(
            QStringLiteral("The database file \"%1\" was left half-changed by a program that "
                           "stopped while saving (the journal \"%1-journal\" beside it undoes "
                           "that), so it cannot be read without writing to it. Start Pellomar "
                           "with the file once, which undoes the unfinished change, then try "
                           "again")
                .arg(path_));
    case SQLITE_READONLY_DBMOVED:
        throw DataError(
            QStringLiteral("The database file \"%1\" was deleted, moved or replaced by another "
                           "program after Pellomar opened it; the change was not saved, and "
                           "nothing was written to a file now at that place. Your typed values "
                           "are still shown: note them, then start Pellomar again to open the "
                           "file that is there now")
                .arg(path_));
    default:
        break;
    }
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

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
