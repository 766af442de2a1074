#include "SqliteDatabase.h"

#include "FileName.h"
#include "FileStatus.h"
#include "SqliteError.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// What a failed call's result code means for the person using the file.
SqliteError::Kind troubleOf(int rc) {
    using Kind = SqliteError::Kind;
    switch (rc) {
    case SQLITE_READONLY_DIRECTORY: // the journal cannot be made beside the file
    case SQLITE_IOERR_DELETE:       // nor removed once the change is in
        return Kind::FolderReadOnly;
    case SQLITE_READONLY_ROLLBACK: // a read-only look cannot undo a save cut short
        return Kind::HalfChanged;
    case SQLITE_READONLY_DBMOVED:
        return Kind::Moved;
    default:
        break;
    }
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Kind::Locked;
    case SQLITE_READONLY:
        return Kind::ReadOnly;
    case SQLITE_NOTADB:
        return Kind::NotADatabase;
    case SQLITE_CORRUPT:
        return Kind::Damaged;
    case SQLITE_FULL:
        return Kind::DiskFull;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        return Kind::ReadWriteFailed;
    case SQLITE_CONSTRAINT:
        return Kind::Refused;
    default:
        return Kind::Other;
    }
}

// Whether the database file `path` says in its header that it keeps a write-ahead log.
bool isInWalMode(const QString& path) {
    unsigned char header[20] = {};
    const int fd = ::open(FileName::toBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const ssize_t got = ::read(fd, header, sizeof header);
    ::close(fd);
    return got == ssize_t(sizeof header) && std::memcmp(header, "SQLite format 3", 16) == 0 &&
           header[18] == 2 && header[19] == 2;
}

} // namespace

SqliteDatabase::~SqliteDatabase() {
    close();
}

void SqliteDatabase::initializeEngine() {
    using Kind = SqliteError::Kind;
    const int rc = sqlite3_initialize();
    if (rc != SQLITE_OK)
        throw SqliteError(Kind::EngineNotStarted, QString(), rc,
                          QString::fromUtf8(sqlite3_errstr(rc)), "Exception");
    // Column origins tell the record sets which table a row is written back to.
    if (sqlite3_libversion_number() < 3008000 ||
        !sqlite3_compileoption_used("ENABLE_COLUMN_METADATA"))
        throw SqliteError(Kind::EngineTooOld, QString(), 0, QString::fromUtf8(sqlite3_libversion()),
                          "Exception");
}

void SqliteDatabase::open(const QString& path, OpenMode mode) {
    using Kind = SqliteError::Kind;
    close();
    path_ = path;
    // Asked of the name's own bytes, which need not be UTF-8.
    if (FileStatus::size(path) < 0)
        throw SqliteError(Kind::Missing, path, SQLITE_CANTOPEN, QString());
    if (FileStatus::isFolder(path))
        throw SqliteError(Kind::Folder, path, SQLITE_CANTOPEN, QString());
    if (FileStatus::isSpecial(path))
        throw SqliteError(Kind::CannotOpen, path, SQLITE_CANTOPEN,
                          QCoreApplication::translate("SqliteDatabase",
                                                      "it is a named pipe, a device or a socket, "
                                                      "not a file"));

    sqlite3* db = nullptr;
    // A look at a file in WAL mode through a read-only connection would leave -wal and -shm
    // files beside it, which only a connection that may write takes away when it closes; such
    // a file is opened for writing, and writing is refused on the connection instead.
    const bool lookAtWalFile = mode == OpenMode::ReadOnly && isInWalMode(path);
    const int access = mode == OpenMode::ReadOnly && !lookAtWalFile ? SQLITE_OPEN_READONLY
                                                                     : SQLITE_OPEN_READWRITE;
    int rc = sqlite3_open_v2(FileName::toBytes(path).constData(), &db,
                             access | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK && lookAtWalFile)
        rc = sqlite3_exec(db, "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && lookAtWalFile) {
        // A file that refuses writing is looked at read-only after all.
        sqlite3_close(db);
        db = nullptr;
        rc = sqlite3_open_v2(FileName::toBytes(path).constData(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) {
        const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        sqlite3_close(db);
        throw SqliteError(Kind::CannotOpen, path, rc,
                          detail.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : detail);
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
            throw FileLockedError(path, read);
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

void SqliteDatabase::backupTo(const QString& destination,
                              const std::function<bool()>& abandoned) const {
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(FileName::toBytes(destination).constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
        if (!backup) {
            rc = sqlite3_errcode(target);
        } else {
            // In steps when it may be abandoned, so that it stops soon after being told.
            const int pagesPerStep = abandoned ? 1024 : -1;
            // A writer elsewhere may hold the file for a moment; wait for it as a write would.
            for (int waited = 0;;) {
                if (abandoned && abandoned()) {
                    rc = SQLITE_INTERRUPT;
                    break;
                }
                rc = sqlite3_backup_step(backup, pagesPerStep);
                const int primary = rc & 0xff;
                if (primary == SQLITE_OK)
                    continue;
                if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) ||
                    waited >= busyTimeoutMs_)
                    break;
                sqlite3_sleep(50);
                waited += 50;
            }
            const int finished = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = finished;
        }
    }
    // A copy of a file in WAL mode would be one too, and every later look at it would leave
    // -wal and -shm files beside it; the copy keeps its records in the one file.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(target, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    QString detail = target && rc != SQLITE_OK && rc != SQLITE_INTERRUPT
                         ? QString::fromUtf8(sqlite3_errmsg(target))
                         : QString();
    if (detail.isEmpty() || detail == QLatin1String("not an error"))
        detail = QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(target);
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw SqliteError(SqliteError::Kind::CopyFailed, destination, rc, detail);
}

void SqliteDatabase::fail(int rc) const {
    QString detail = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
    if (detail.isEmpty())
        detail = QString::fromUtf8(sqlite3_errstr(rc));
    throw SqliteError(troubleOf(rc), path_, rc, detail);
}

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
