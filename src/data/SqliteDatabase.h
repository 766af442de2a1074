#pragma once

#include <QString>
#include <QVariant>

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
    void execute(const QString& sql) const;
    qint64 lastInsertRowId() const;
    int changes() const;

    // A DataError describing a failed call with result code rc, in plain words.
    [[noreturn]] void fail(int rc) const;

    static constexpr int busyTimeoutMs = 3000;

    // Starts the SQLite library; throws DataError (class "Exception") in plain words when
    // it cannot be started or is too old for the program.
    static void initializeEngine();

private:
    sqlite3* db_ = nullptr;
    QString path_;
};

// A prepared statement; values are always bound, never spliced into the text.
class SqliteStatement {
public:
    SqliteStatement(const SqliteDatabase& db, sqlite3_stmt* stmt) : db_(&db), stmt_(stmt) {}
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
    const SqliteDatabase* db_;
    sqlite3_stmt* stmt_;
};

// "name" with inner quotes doubled, for table and column names.
QString quoteIdentifier(const QString& name);
