#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

// A row that one record set wrote, as the other record sets over the same table need
// to know it. Columns go by their names in the table.
struct RowChange {
    enum Kind { Updated, Inserted, Deleted };
    using Values = std::vector<std::pair<QString, QVariant>>;

    Kind kind;
    QString table;
    // How the row is found without its rowid: its key, or all its columns where there
    // is no key or a key column holds NULL, as they were read.
    Values row;
    // What it now stores: the changed columns of an update, every column of an insert.
    Values values;
    // Its rowid, which tells it apart where the key cannot; none when the table keeps none.
    std::optional<qint64> rowId;
};
