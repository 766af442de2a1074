#pragma once

#include "SqliteStatement.h"

#include <QString>
#include <QStringList>

#include <functional>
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

    // Throws SqliteError telling why the file cannot be used, and
    // FileLockedError when another program holds it locked past the busy timeout.
    // ReadOnly never changes the file, for looking at one that may not be ours.
    void open(const QString& path, OpenMode mode = OpenMode::ReadWrite);
    void close() noexcept;
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }

    // How long a write waits for another program's lock before it is reported as locked.
    void setBusyTimeout(int milliseconds);

    SqliteStatement prepare(const QString& sql) const;
    // The same, keeping the compiled statement for the next use of the same text: the
    // row writes repeat a few statements many times.
    SqliteStatement prepareCached(const QString& sql) const;
    // Runs every statement of `sql` in turn, as a script.
    void execute(const QString& sql) const;
    qint64 lastInsertRowId() const;
    int changes() const;
    // The names of `table`'s columns, in the table's order.
    QStringList columnNames(const QString& table) const;
    // How `table` keeps its rowid, the number that tells its rows apart.
    struct RowId {
        // How it is selected: "rowid", else "oid" or "_rowid_" when a column has taken
        // that name; empty when the table keeps none (WITHOUT ROWID) or all are taken.
        QString name;
        // A column of the table holds it (an INTEGER PRIMARY KEY).
        bool ownColumn = false;
    };
    RowId rowId(const QString& table) const;
    // Whether a transaction is open.
    bool inTransaction() const;
    // Called before every write transaction begins, for a user of the connection whose
    // unfinished reads must end before the file changes under them.
    void setBeforeWrite(std::function<void()> beforeWrite) {
        beforeWrite_ = std::move(beforeWrite);
    }
    void beforeWrite() const {
        if (beforeWrite_)
            beforeWrite_();
    }
    // Whether the file was deleted, moved or replaced since it was opened.
    bool fileMoved() const;

    // Copies the whole database, consistent as of one moment, into the existing file
    // `destination` (empty or a database, which it replaces) through SQLite's online
    // backup, so other programs may go on using the file meanwhile. Throws SqliteError
    // (CopyFailed) when the copy cannot be written, for a caller that names the copy.
    // The copy keeps its records in the one file (no WAL). With `abandoned`, the copy goes
    // in steps and stops, failing with SQLITE_INTERRUPT, once `abandoned` says so.
    void backupTo(const QString& destination, const std::function<bool()>& abandoned = {}) const;

    // Throws the SqliteError that a failed call with result code rc means.
    [[noreturn]] void fail(int rc) const;

    // Takes back a statement of prepareCached once its user is done; false when it is
    // not wanted and the statement must finish it.
    bool takeBack(const QString& sql, sqlite3_stmt* stmt) const noexcept;

    // Starts the SQLite library; throws SqliteError (class "Exception") when it cannot be
    // started or is too old for the program.
    static void initializeEngine();

private:
    sqlite3_stmt* compile(const QString& sql) const;

    static constexpr std::size_t cacheLimit = 32;
    mutable std::unordered_map<QString, sqlite3_stmt*> cache_;
    sqlite3* db_ = nullptr;
    QString path_;
    int busyTimeoutMs_ = 3000;
    std::function<void()> beforeWrite_;
};

// "name" with inner quotes doubled, for table and column names.
QString quoteIdentifier(const QString& name);
