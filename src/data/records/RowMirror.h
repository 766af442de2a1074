#pragma once

#include "ColumnInfo.h"
#include "RowChange.h"
#include "Snapshot.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

// Reads a row that another record set over the same table wrote in the terms of one
// record set's rows: which of its rows the write speaks of, and what that row or a new
// one holds afterwards. Columns the record set does not read are passed over.
class RowMirror {
public:
    // `table` is the table the record set writes to (empty when none): a rowid speaks of
    // its rows only.
    RowMirror(const Snapshot& rows, const std::vector<ColumnInfo>& columns, const QString& table)
        : rows_(rows), columns_(columns), table_(table) {}

    // The row that `change` speaks of, or -1.
    int findRow(const RowChange& change) const;
    // The values of `row` once `change`, an update, is made to it.
    std::vector<QVariant> updated(int row, const RowChange& change) const;
    // The values of the row `change` inserted; none when it shares no column here.
    std::optional<std::vector<QVariant>> inserted(const RowChange& change) const;

private:
    // The column of `column` of `table` here, or -1.
    int columnOf(const QString& table, const QString& column) const;

    const Snapshot& rows_;
    const std::vector<ColumnInfo>& columns_;
    const QString& table_;
};
