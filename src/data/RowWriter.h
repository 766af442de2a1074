#pragma once

#include "ColumnInfo.h"
#include "RowChange.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class SqliteDatabase;

// Writes a record set's rows back to the one table its columns come from: builds,
// binds and runs each UPDATE, INSERT and DELETE, one statement in its own transaction.
// A row is found by its key where the columns hold one, else by all its values as read;
// the values a write changes must also still be as read, so a row that was changed or
// deleted elsewhere meanwhile is never overwritten.
class RowWriter {
public:
    RowWriter(const SqliteDatabase& db, const std::vector<ColumnInfo>& columns);
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // Looks at the columns again; the record set opened or closed.
    void columnsChanged();
    // The table written to; empty when the columns come from none or from several.
    const QString& table() const { return table_; }

    // Writes the changed columns of the row `read`; false, with nothing written, when
    // that row is no longer stored as read.
    bool update(const std::vector<QVariant>& read, const std::vector<QVariant>& values,
                const std::vector<int>& changed) const;
    // Inserts the changed columns and returns the row as stored, with its key and the
    // column defaults.
    std::vector<QVariant> insert(const std::vector<QVariant>& values,
                                 const std::vector<int>& changed) const;
    // False, with nothing deleted, when the row `read` is no longer stored.
    bool remove(const std::vector<QVariant>& read) const;
    // The row `read` as it is stored now, found by its key; none when it is gone, or
    // when without a key it cannot be told from others.
    std::optional<std::vector<QVariant>> reread(const std::vector<QVariant>& read) const;

    // The writes above as the other record sets over the table hear of them.
    RowChange updated(const std::vector<QVariant>& read, const std::vector<QVariant>& values,
                      const std::vector<int>& changed) const;
    RowChange inserted(const std::vector<QVariant>& stored) const;
    RowChange deleted(const std::vector<QVariant>& read) const;

private:
    // WHERE conditions that find the row as it was read, with their values.
    QString locate(const std::vector<QVariant>& read, const std::vector<int>& alsoColumns,
                   std::vector<QVariant>& values) const;
    QString selectList() const;
    // The columns that find the row `read` (its key, else all of the table's) with their values.
    RowChange::Values identity(const std::vector<QVariant>& read) const;
    // Runs a statement with its values bound; returns the rows it changed.
    int run(const QString& sql, const std::vector<QVariant>& values) const;

    const SqliteDatabase& db_;
    const std::vector<ColumnInfo>& columns_;
    QString table_;
    std::vector<std::size_t> keys_; // the table's key columns among the columns
    bool hasRowId_ = false;
};
