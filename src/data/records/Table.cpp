#include "Table.h"

#include "Connection.h"

Table::Table(QString name, Connection& connection, QString tableName)
    : RecordSet(std::move(name), connection), tableName_(std::move(tableName)) {}

RecordSet::OpenStatement Table::prepareOpen() {
    const SqliteDatabase& db = connection().database();
    const QString table = quoteIdentifier(tableName_);
    // Each row's rowid tells it apart when it is written back, also from rows with equal
    // values. A table whose INTEGER PRIMARY KEY holds the rowid is told apart by that key.
    const SqliteDatabase::RowId rowId = db.rowId(tableName_);
    if (rowId.name.isEmpty() || rowId.ownColumn)
        return {db.prepare(QStringLiteral("SELECT * FROM %1").arg(table))};
    return {db.prepare(QStringLiteral("SELECT *, %1 FROM %2").arg(rowId.name, table)), true};
}
