/*
 * Supplies the query behind a whole-table record set, quoting the table name so unusual names
 * work.
 */
#include "Table.h"

#include "Connection.h"

Table::Table(QString name, Connection& connection, QString tableName)
    : RecordSet(std::move(name), connection), tableName_(std::move(tableName)) {}

SqliteStatement Table::prepareOpen() {
    return connection().database().prepare(
        QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(tableName_)));
}
