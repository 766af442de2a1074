/*
 * Turns the engine's report of each result column into the form that fields bind to, keeping the
 * order, so an index into the returned list is also the index of the result column.
 */
#include "ColumnInfo.h"

std::vector<ColumnInfo> describeColumns(const std::vector<SqliteColumn>& columns) {
    std::vector<ColumnInfo> described;
    described.reserve(columns.size());
    for (const SqliteColumn& column : columns) {
        ColumnInfo info;
        info.name = column.name;
        info.table = column.table;
        info.originName = column.originName;
        info.declaredType = column.declaredType;
        info.primaryKey = column.primaryKey;
        // Only a table's own columns are written, and never its counter.
        info.updatable = !column.table.isEmpty() && !column.autoIncrement;
        // The counter flag goes in with the declared type, since the type's text alone does not
        // tell a counter from another number.
        const ColumnType type = columnTypeFromDeclared(column.declaredType, column.autoIncrement);
        info.kind = type.kind;
        info.size = type.size;
        described.push_back(info);
    }
    return described;
}
