#pragma once

#include "SqliteValue.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <vector>

struct sqlite3_stmt;

class SqliteDatabase;

// What the engine tells of one result column.
struct SqliteColumn {
    QString name;         // as the result names it
    QString table;        // the table it comes from; empty for an expression
    QString originName;   // the table's own column name
    QString declaredType; // as the table declares it; empty for an expression
    bool primaryKey = false;
    bool autoIncrement = false;
};

// A prepared statement; values are always bound, never spliced into the text.
class SqliteStatement {
public:
    // Takes `stmt` over; with `cachedSql` it goes back to the database's cache when done.
    SqliteStatement(const SqliteDatabase& db, sqlite3_stmt* stmt, QString cachedSql = QString());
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
    QString columnName(int column) const;
    // What the result columns are: names, origin table and column, declared type, key.
    std::vector<SqliteColumn> columns() const;

    // Values of the current row.
    QVariant value(int column) const;
    std::vector<QVariant> rowValues() const;
    // The same, with text that is not UTF-8 as the StoredText it is in the file.
    std::vector<QVariant> storedRowValues() const;
    // Whether the value is a blob; ask before text(), which converts it.
    bool isBlob(int column) const;
    // The value as UTF-8 text, valid until the next step: the cheapest read there is.
    QByteArrayView text(int column) const;
    // The first `count` values of the current row, as they stand, into `values`.
    void readRow(int count, std::vector<SqliteValue>& values) const;
    qint64 integer(int column) const;

private:
    const SqliteDatabase* db_;
    sqlite3_stmt* stmt_;
    QString cachedSql_; // set when the statement goes back to the database's cache
};
