/*
 * Translates a row change, told in table and column names, into positions in one record set's
 * snapshot. findRow locates the affected row, while updated and inserted build a complete row of
 * values for the caller; the snapshot itself is only read. Names are resolved through columnOf,
 * and a name it cannot place stops findRow but is skipped by the other two.
 */
#include "RowMirror.h"

#include <algorithm>

int RowMirror::columnOf(const QString& table, const QString& column) const {
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].table == table &&
            columns_[c].originName.compare(column, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

int RowMirror::findRow(const RowChange& change) const {
    // The rowid tells apart rows that hold the same values, a NULL key among them.
    if (change.rowId && rows_.keepsRowIds() && change.table == table_)
        return rows_.findRowId(*change.rowId);
    std::vector<std::pair<int, QVariant>> wanted;
    for (const auto& [column, value] : change.row) {
        const int c = columnOf(change.table, column);
        if (c < 0)
            return -1; // the row cannot be told apart here
        wanted.emplace_back(c, value);
    }
    // An empty list has to stop here: all_of is true for an empty range, so row 0 would match any
    // change.
    if (wanted.empty())
        return -1;
    for (int row = 0; row < rows_.rowCount(); ++row) {
        const bool same = std::all_of(wanted.begin(), wanted.end(), [&](const auto& w) {
            return rows_.storedValue(row, w.first) == w.second;
        });
        if (same)
            return row;
    }
    return -1;
}

std::vector<QVariant> RowMirror::updated(int row, const RowChange& change) const {
    std::vector<QVariant> values = rows_.storedRowValues(row);
    for (const auto& [column, value] : change.values)
        if (const int c = columnOf(change.table, column); c >= 0)
            values[std::size_t(c)] = value;
    return values;
}

std::optional<std::vector<QVariant>> RowMirror::inserted(const RowChange& change) const {
    // Columns the change does not mention stay null QVariants.
    std::vector<QVariant> values(columns_.size());
    bool shared = false;
    for (const auto& [column, value] : change.values) {
        if (const int c = columnOf(change.table, column); c >= 0) {
            values[std::size_t(c)] = value;
            shared = true;
        }
    }
    if (!shared)
        return std::nullopt;
    return values;
}
