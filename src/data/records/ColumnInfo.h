#pragma once

#include "FieldKind.h"
#include "SqliteStatement.h"

#include <QString>

#include <vector>

// One result column: what the engine reports of it (names, declared type, key), and what
// the fields make of that (their kind and size, and whether a write may set the column).
struct ColumnInfo {
    QString name;       // as the result names it
    QString table;      // the table it comes from; empty for an expression
    QString originName; // the table's own column name
    QString declaredType;
    FieldKind kind = FieldKind::Variant;
    int size = 0;
    bool primaryKey = false;
    bool updatable = false;
};

// The engine's columns as fields see them: kind and size from the declared type, and
// whether a write may set them.
std::vector<ColumnInfo> describeColumns(const std::vector<SqliteColumn>& columns);
