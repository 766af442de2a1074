#pragma once

#include "SqliteDatabase.h"

#include <QStringList>

// Every row of `table` in rowid order, each value as SQL's quote() gives it, so that a
// text, a number and a blob of the same look differ; with the table's stored definition
// first. Empty when there is no such table.
inline QStringList tableDump(const QString& path, const QString& table) {
    SqliteDatabase db;
    db.open(path, SqliteDatabase::OpenMode::ReadOnly);
    QStringList dump;
    SqliteStatement definition =
        db.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?1"));
    definition.bind(1, table);
    if (!definition.step())
        return dump; // no such table
    dump << definition.value(0).toString();
    QStringList quoted{QStringLiteral("quote(rowid)")};
    for (const QString& column : db.columnNames(table))
        quoted << QStringLiteral("quote(\"%1\")").arg(column);
    SqliteStatement rows = db.prepare(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                                          .arg(quoted.join(QLatin1Char(',')), table));
    while (rows.step()) {
        QStringList values;
        for (int c = 0; c < quoted.size(); ++c)
            values << rows.value(c).toString();
        dump << values.join(QLatin1Char('|'));
    }
    return dump;
}
