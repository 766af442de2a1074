/*
 * Runs one compiled statement: values are bound, `step` moves to a row, and the readers take that
 * row's cells until the next step or reset. Cells pass through `valueOf`, which sorts them by
 * storage class, except in the direct readers for text, integers and the blob test. Failures of
 * binding and stepping go to the database's `fail`, which throws. At its end the statement is
 * offered back to the database's cache or finalized.
 */
#include "SqliteStatement.h"

#include "SqliteDatabase.h"

#include <sqlite3.h>

namespace {

// The value as the engine hands it over, read through its value object.
SqliteValue valueOf(sqlite3_value* value) {
    // Text and blobs are not copied: `data` points into SQLite's memory and is good only while the
    // row stands. A NULL falls to the default branch and leaves the cell as constructed.
    SqliteValue cell;
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        cell.type = SqliteValue::Integer;
        cell.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        cell.type = SqliteValue::Real;
        cell.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
        cell.type = SqliteValue::Text;
        // Pointer before length: fetching the text may convert it to UTF-8, and the byte count
        // must be that of the converted form.
        cell.data = sqlite3_value_text(value);
        cell.length = std::size_t(sqlite3_value_bytes(value));
        break;
    case SQLITE_BLOB:
        cell.type = SqliteValue::Blob;
        cell.data = sqlite3_value_blob(value);
        cell.length = std::size_t(sqlite3_value_bytes(value));
        break;
    default:
        break;
    }
    return cell;
}

} // namespace

SqliteStatement::SqliteStatement(const SqliteDatabase& db, sqlite3_stmt* stmt, QString cachedSql)
    : db_(&db), stmt_(stmt), cachedSql_(std::move(cachedSql)) {}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), cachedSql_(std::move(other.cachedSql_)) {
    // Leaves one owner: the moved-from destructor then skips the cache and finalizes null, which
    // does nothing.
    other.stmt_ = nullptr;
}

SqliteStatement::~SqliteStatement() {
    // The cache refuses when the database is closed, when it already holds 32 statements or when
    // it has one of the same text; the statement is then finalized here. The database object must
    // outlive a cached statement, since it is asked through a plain pointer.
    if (stmt_ && !cachedSql_.isEmpty() && db_->takeBack(cachedSql_, stmt_))
        return;
    sqlite3_finalize(stmt_);
}

void SqliteStatement::bind(int index, const QVariant& value) {
    // Holds bytes that `bound` may point to, so it must live until the bind call; SQLITE_TRANSIENT
    // makes SQLite take its own copy before this goes away.
    QByteArray payload;
    const SqliteValue bound = SqliteValue::fromVariant(value, payload);
    int rc = SQLITE_OK;
    switch (bound.type) {
    case SqliteValue::Integer:
        rc = sqlite3_bind_int64(stmt_, index, bound.integer);
        break;
    case SqliteValue::Real:
        rc = sqlite3_bind_double(stmt_, index, bound.real);
        break;
    case SqliteValue::Text:
        rc = sqlite3_bind_text64(stmt_, index, static_cast<const char*>(bound.data), bound.length,
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    case SqliteValue::Blob:
        rc = sqlite3_bind_blob64(stmt_, index, bound.data, bound.length, SQLITE_TRANSIENT);
        break;
    default:
        rc = sqlite3_bind_null(stmt_, index);
    }
    // An index outside the statement's parameters ends here, as does binding after a step without
    // a reset between.
    if (rc != SQLITE_OK)
        db_->fail(rc);
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Ends the failed run before throwing, so that it does not stay active on the connection. The
    // reset reports the same error again, so the message `fail` reads is still the right one.
    sqlite3_reset(stmt_);
    db_->fail(rc);
}

// Bound values survive a reset, so a repeated run needs to bind only what changes. The result is
// ignored because it only repeats an error `step` has already thrown.
void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
}

int SqliteStatement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

QString SqliteStatement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

// Needs no row: the answers come from the compiled statement, so it can be asked before the first
// step.
std::vector<SqliteColumn> SqliteStatement::columns() const {
    std::vector<SqliteColumn> columns;
    sqlite3* db = sqlite3_db_handle(stmt_);
    for (int c = 0; c < columnCount(); ++c) {
        SqliteColumn column;
        column.name = columnName(c);
        const char* table = sqlite3_column_table_name(stmt_, c);
        const char* origin = sqlite3_column_origin_name(stmt_, c);
        const char* declared = sqlite3_column_decltype(stmt_, c);
        column.declaredType = declared ? QString::fromUtf8(declared) : QString();
        // Both are null for an expression. For `SELECT id, id + 1 FROM t` the first column gets
        // table `t` and origin `id`, while the second keeps only its name.
        if (table && origin) {
            column.table = QString::fromUtf8(table);
            column.originName = QString::fromUtf8(origin);
            int primaryKey = 0, autoinc = 0;
            // Naming the column's own database finds the right table when an attached or temporary
            // one has the same name. If the lookup fails, both flags stay false.
            if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(stmt_, c), table,
                                              origin, nullptr, nullptr, nullptr, &primaryKey,
                                              &autoinc) == SQLITE_OK) {
                column.primaryKey = primaryKey != 0;
                column.autoIncrement = autoinc != 0;
            }
        }
        columns.push_back(column);
    }
    return columns;
}

QVariant SqliteStatement::value(int column) const {
    return valueOf(sqlite3_column_value(stmt_, column)).toVariant();
}

std::vector<QVariant> SqliteStatement::rowValues() const {
    std::vector<QVariant> values;
    const int count = columnCount();
    values.reserve(std::size_t(count));
    for (int c = 0; c < count; ++c)
        values.push_back(value(c));
    return values;
}

std::vector<QVariant> SqliteStatement::storedRowValues() const {
    std::vector<QVariant> values;
    const int count = columnCount();
    values.reserve(std::size_t(count));
    for (int c = 0; c < count; ++c)
        values.push_back(valueOf(sqlite3_column_value(stmt_, c)).toStoredVariant());
    return values;
}

bool SqliteStatement::isBlob(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_BLOB;
}

QByteArrayView SqliteStatement::text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // A NULL cell gives a null pointer and length 0, thus an empty view. The text is fetched first
    // because that call may convert the value and change its length.
    return QByteArrayView(text, sqlite3_column_bytes(stmt_, column));
}

void SqliteStatement::readRow(int count, std::vector<SqliteValue>& values) const {
    // Each value is fetched from SQLite once and read through its value object: every
    // column call costs about as much as copying a short text, and a large table has
    // millions of them. The value stays valid until the next step; the connection is
    // used by one thread only, so reading it unprotected is safe.
    values.resize(std::size_t(count));
    // The cells borrow SQLite's memory, so a caller that keeps them past the next step must copy
    // them. `count` must not exceed the statement's column count.
    for (int c = 0; c < count; ++c)
        values[std::size_t(c)] = valueOf(sqlite3_column_value(stmt_, c));
}

qint64 SqliteStatement::integer(int column) const {
    // SQLite converts other types here: NULL reads as 0, so a caller that must tell them apart
    // needs `value`.
    return sqlite3_column_int64(stmt_, column);
}
