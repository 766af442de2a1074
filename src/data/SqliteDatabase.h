#pragma once

#include <QString>
#include <QVariant>

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement;

// The engine: one SQLite file opened read-write, never created by opening.
class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Throws DataError in plain words naming the file when it cannot be used.
    void open(const QString& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }

    SqliteStatement prepare(const QString& sql) const;
    // The same, keeping the compiled statement for the next use of the same text: the
    // row writes repeat a few statements many times.
    SqliteStatement prepareCached(const QString& sql) const;
    void execute(const QString& sql) const;
    // Runs every statement of `sql` in turn, as a schema script is written.
    void executeScript(const QString& sql) const;
    qint64 lastInsertRowId() const;
    int changes() const;

    // A DataError describing a failed call with result code rc, in plain words.
    [[noreturn]] void fail(int rc) const;

    static constexpr int busyTimeoutMs = 3000;

    // Starts the SQLite library; throws DataError (class "Exception") in plain words when
    // it cannot be started or is too old for the program.
    static void initializeEngine();

private:
    friend class SqliteStatement;
    // Takes back a cached statement once its user is done; false when it is not wanted.
    bool giveBack(const QString& sql, sqlite3_stmt* stmt) const;

    static constexpr std::size_t cacheLimit = 32;
    mutable std::unordered_map<QString, sqlite3_stmt*> cache_;
    sqlite3* db_ = nullptr;
    QString path_;
};

// A prepared statement; values are always bound, never spliced into the text.
class SqliteStatement {
public:
    SqliteStatement(const SqliteDatabase& db, sqlite3_stmt* stmt, QString cachedSql = QString())
        : db_(&db), stmt_(stmt), cachedSql_(std::move(cachedSql)) {}
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // 1-based like SQLite's own binding.
    void bind(int index, const QVariant& value);
    // Runs one step: true while a row is there, false when done; throws on failure.
    bool step();
    void reset();

    int columnCount() const;
    QVariant value(int column) const;
    sqlite3_stmt* handle() const { return stmt_; }

private:
    friend class SqliteDatabase;
    const SqliteDatabase* db_;
    sqlite3_stmt* stmt_;
    QString cachedSql_; // set when the statement goes back to the database's cache
};

// "name" with inner quotes doubled, for table and column names.
QString quoteIdentifier(const QString& name);
