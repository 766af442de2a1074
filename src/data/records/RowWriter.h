#pragma once

#include "ColumnInfo.h"
#include "RowChange.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class SqliteDatabase;

// A row of the table as a record set read it: its values in the record set's columns, as
// the file holds them (text that is not UTF-8 as a StoredText), and its rowid where the
// record set keeps them.
struct ReadRow {
    std::vector<QVariant> values;
    std::optional<qint64> rowId;
};

// Writes a record set's rows back to the one table its columns come from: builds,
// binds and runs each UPDATE, INSERT and DELETE in a transaction of its own, which is
// rolled back unless the statement touched exactly one row. A row is found by its rowid
// where the record set read it, else by its key, else (no key, or a key holding NULL)
// by all its values as read; its key and the values a write changes must also still be
// as read, so a row that was changed or deleted elsewhere meanwhile is never overwritten.
class RowWriter {
public:
    RowWriter(const SqliteDatabase& db, const std::vector<ColumnInfo>& columns);
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // Looks at the columns again; the record set opened or closed.
    void columnsChanged();
    // The table written to; empty when the columns come from none or from several.
    const QString& table() const { return table_; }

    // Writes the changed columns of the row `read` and returns the write as the other
    // record sets over the table hear of it; none, with nothing written, when that row
    // is no longer stored as read. Refuses a row that cannot be told from others.
    std::optional<RowChange> update(const ReadRow& read, const std::vector<QVariant>& values,
                                    const std::vector<int>& changed) const;
    // Inserts the changed columns and returns the row as stored, with its key, the
    // column defaults and its rowid.
    ReadRow insert(const std::vector<QVariant>& values, const std::vector<int>& changed) const;
    RowChange inserted(const ReadRow& stored) const;
    // Deletes the row `read` only while every column here still holds its value as read,
    // so that a change saved elsewhere is never erased unseen; none, with nothing deleted,
    // when it does not.
    std::optional<RowChange> remove(const ReadRow& read) const;
    // The row `read` as it is stored now, found by its rowid or its key; none when it is
    // gone, or when neither tells it from others.
    std::optional<std::vector<QVariant>> reread(const ReadRow& read) const;
    // Whether reread can tell the row `read` from others: by its rowid or its key.
    bool tellsApart(const ReadRow& read) const;
    // The columns that find the row `read` without its rowid: its key, or all the
    // table's columns here when there is none or a key column holds NULL.
    std::vector<std::size_t> identityColumns(const std::vector<QVariant>& read) const;
    // How the other record sets over the table find the row `read` without its rowid.
    RowChange::Values identity(const ReadRow& read) const;

private:
    // Where the row to write is: a WHERE condition with its values, and its rowid.
    struct Target {
        QString where;
        std::vector<QVariant> values;
        std::optional<qint64> rowId;
    };
    // Finds the row `read`, also checking `alsoColumns` against their values as read;
    // none when no row matches. Runs inside the write's transaction.
    std::optional<Target> find(const ReadRow& read, const std::vector<int>& alsoColumns) const;
    // Whether this record set reads every column of the table, so that rows with equal
    // values here are equal in the file too.
    bool readsEveryColumn() const;
    QString selectList() const;
    // Runs a statement with its values bound; returns the rows it changed.
    int run(const QString& sql, const std::vector<QVariant>& values) const;
    [[noreturn]] void refuseAmbiguous() const;

    const SqliteDatabase& db_;
    const std::vector<ColumnInfo>& columns_;
    QString table_;
    std::vector<std::size_t> keys_; // the table's key columns among the columns
    QString rowIdName_;             // empty when the table keeps no rowid
};
