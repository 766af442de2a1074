#pragma once

#include "ColumnInfo.h"
#include "Snapshot.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <vector>

struct sqlite3_stmt;

class SqliteDatabase;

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
    std::vector<ColumnInfo> columns() const;

    // Values of the current row.
    QVariant value(int column) const;
    std::vector<QVariant> rowValues() const;
    // Whether the value is a blob; ask before text(), which converts it.
    bool isBlob(int column) const;
    // The value as UTF-8 text, valid until the next step: the cheapest read there is.
    QByteArrayView text(int column) const;
    // Takes the current row, as it stands, to the end of `rows`; rows that keep their
    // rowid find it in the column after their own.
    void appendRowTo(Snapshot& rows);

private:
    const SqliteDatabase* db_;
    sqlite3_stmt* stmt_;
    QString cachedSql_;                 // set when the statement goes back to the database's cache
    std::vector<Snapshot::Cell> cells_; // one row on its way, kept to save allocations
};
