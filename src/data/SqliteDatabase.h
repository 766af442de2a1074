#pragma once

#include "SqliteStatement.h"

#include <QString>

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// The engine: one SQLite file opened read-write (or read-only), never created by opening.
// Only the Sqlite* files talk to SQLite itself.
class SqliteDatabase {
public:
    // ReadOnly: for reading a file that must stay exactly as it is; every write fails.
    enum class OpenMode { ReadWrite, ReadOnly };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Throws DataError in plain words naming the file when it cannot be used.
    void open(const QString& path, OpenMode mode = OpenMode::ReadWrite);
    void close() noexcept;
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }

    // How long a write waits for another program's lock before it is reported as locked.
    int busyTimeout() const { return busyTimeoutMs_; }
    void setBusyTimeout(int milliseconds);

    SqliteStatement prepare(const QString& sql) const;
    // The same, keeping the compiled statement for the next use of the same text: the
    // row writes repeat a few statements many times.
    SqliteStatement prepareCached(const QString& sql) const;
    // Runs every statement of `sql` in turn, as a script.
    void execute(const QString& sql) const;
    qint64 lastInsertRowId() const;
    int changes() const;
    // Whether `table` keeps rowids (it is no WITHOUT ROWID table).
    bool hasRowId(const QString& table) const;
    // Whether the file holds a table of that name (letter case ignored).
    bool hasTable(const QString& table) const;

    // A DataError describing a failed call with result code rc, in plain words.
    [[noreturn]] void fail(int rc) const;

    // Takes back a statement of prepareCached once its user is done; false when it is
    // not wanted and the statement must finish it.
    bool takeBack(const QString& sql, sqlite3_stmt* stmt) const noexcept;

    // Starts the SQLite library; throws DataError (class "Exception") in plain words when
    // it cannot be started or is too old for the program.
    static void initializeEngine();

private:
    sqlite3_stmt* compile(const QString& sql) const;

    static constexpr std::size_t cacheLimit = 32;
    mutable std::unordered_map<QString, sqlite3_stmt*> cache_;
    sqlite3* db_ = nullptr;
    QString path_;
    int busyTimeoutMs_ = 3000;
};

// "name" with inner quotes doubled, for table and column names.
QString quoteIdentifier(const QString& name);
