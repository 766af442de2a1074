/*
 * Runs a query, keeps the rows it gave in rows_, and lets one record at a time be edited or
 * inserted before it is written back to its table. While editing, the record's values live in
 * buffer_ and changed_ lists the columns stored into; rows_ keeps the values as last read until
 * the database has taken the new ones. Commands that move or start an edit go through
 * leaveEditing, which posts or drops the open one. post and remove write to the database, then to
 * rows_, then change the state and tell the data sources, so a failed write leaves state and rows
 * as they were.
 */
#include "RecordSet.h"

#include "Connection.h"
#include "DataError.h"
#include "DataSource.h"
#include "SqliteDatabase.h"

#include <QStringList>

#include <algorithm>

#include <sqlite3.h>

namespace {

const QString closedMessage = QStringLiteral("Cannot perform this operation on a closed dataset");

QString rowGoneMessage(const QString& action) {
    return QStringLiteral("The record was changed or deleted elsewhere (by another program, or "
                          "through a name search) after it was read, so it was not %1. Start "
                          "Pellomar again to see the stored record")
        .arg(action);
}

} // namespace

RecordSet::RecordSet(QString name, Connection& connection)
    : name_(std::move(name)), connection_(connection) {}

RecordSet::~RecordSet() {
    // Pending values go unsaved; the data sources stop pointing here.
    state_ = RecordState::Inactive;
    const auto sources = sources_;
    for (DataSource* source : sources)
        source->setRecordSet(nullptr);
}

// Declared fields stay across open and close and only have their columns bound and unbound;
// without them open makes one field for each column and close drops them. Replacing the list
// destroys the old Field objects, so pointers got from fieldByName end here.
void RecordSet::setFieldDefs(const std::vector<FieldDef>& defs) {
    fields_.clear();
    for (const FieldDef& def : defs)
        fields_.push_back(std::make_unique<Field>(*this, def));
    declared_ = true;
}

bool RecordSet::canModify() const {
    return isActive() && !readOnly_ && !writeTable().isEmpty();
}

Field* RecordSet::fieldByName(const QString& name) const {
    for (const auto& field : fields_)
        if (field->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

int RecordSet::indexOf(const Field* field) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].get() == field)
            return int(i);
    return -1;
}

// Moves one field and shifts those between: with A B C D, moving 1 to 3 gives A C D B, and 3 to 1
// gives A D B C. Only the order of fields_ changes; each field keeps its column number, so values
// and writes are unaffected.
void RecordSet::moveField(int from, int to) {
    const int count = int(fields_.size());
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return;
    auto first = fields_.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    const auto sources = sources_;
    for (DataSource* source : sources)
        source->notifyLayoutChanged();
}

int RecordSet::recordCount() const {
    return rows_.rowCount() + (state_ == RecordState::Insert ? 1 : 0);
}

// ---- opening and closing ----------------------------------------------------

void RecordSet::open() {
    if (isActive())
        return;
    connection_.open();
    SqliteStatement statement = prepareOpen();
    readColumns(statement);
    rows_.reset(int(columns_.size()));
    try {
        while (statement.step())
            rows_.appendFromStatement(statement.handle());
        bindFields();
    } catch (...) {
        rows_.reset(0);
        columns_.clear();
        if (!declared_)
            fields_.clear();
        throw;
    }
    state_ = RecordState::Browse;
    current_ = rows_.rowCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = rows_.rowCount() == 0;
    notifyActiveChanged();
}

void RecordSet::readColumns(const SqliteStatement& statement) {
    columns_.clear();
    sqlite3_stmt* stmt = statement.handle();
    sqlite3* db = connection_.database().handle();
    for (int c = 0; c < statement.columnCount(); ++c) {
        ColumnInfo column;
        column.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        // SQLite gives null for the table and origin of a computed column, which then keeps an
        // empty table and takes no part in finding the row or the table to write.
        const char* table = sqlite3_column_table_name(stmt, c);
        const char* origin = sqlite3_column_origin_name(stmt, c);
        const char* declared = sqlite3_column_decltype(stmt, c);
        column.declaredType = declared ? QString::fromUtf8(declared) : QString();
        bool autoIncrement = false;
        if (table && origin) {
            column.table = QString::fromUtf8(table);
            column.originName = QString::fromUtf8(origin);
            const char* type = nullptr;
            const char* collation = nullptr;
            int notNull = 0, primaryKey = 0, autoinc = 0;
            if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(stmt, c), table,
                                              origin, &type, &collation, &notNull, &primaryKey,
                                              &autoinc) == SQLITE_OK) {
                column.primaryKey = primaryKey != 0;
                autoIncrement = autoinc != 0;
            }
            column.updatable = !autoIncrement;
        }
        const ColumnType type = columnTypeFromDeclared(column.declaredType, autoIncrement);
        column.kind = type.kind;
        column.size = type.size;
        columns_.push_back(column);
    }
}

void RecordSet::bindFields() {
    auto columnOf = [this](const QString& name) {
        for (std::size_t c = 0; c < columns_.size(); ++c)
            if (columns_[c].name.compare(name, Qt::CaseInsensitive) == 0)
                return int(c);
        return -1;
    };
    if (!declared_) {
        fields_.clear();
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const ColumnInfo& column = columns_[c];
            FieldDef def{name_ + column.name, column.name, column.kind, column.size,
                         QString(),           0,           true,        !column.updatable};
            fields_.push_back(std::make_unique<Field>(*this, def, int(c)));
        }
        return;
    }
    // Unbind all, check all, then bind: a missing column or a wrong kind throws while every field
    // is still unbound, so none keeps a column number from an earlier query or half of a new one.
    for (auto& field : fields_)
        field->bindColumn(-1);
    for (auto& field : fields_) {
        const int c = columnOf(field->fieldName());
        if (c < 0)
            throw DataError::headed(
                name_, QStringLiteral("Field '%1' not found").arg(field->displayName()));
        const FieldKind actual = columns_[std::size_t(c)].kind;
        if (!kindsCompatible(field->kind(), actual))
            throw DataError::headed(
                name_, QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3")
                           .arg(field->displayName(), fieldKindName(field->kind()),
                                fieldKindName(actual)));
    }
    for (auto& field : fields_)
        field->bindColumn(columnOf(field->fieldName()));
}

// Drops an open edit without posting it or asking the controls for their typing. Fields made by
// open are destroyed before the notice goes out, so a listener must not use a Field pointer it
// kept.
void RecordSet::close() {
    if (!isActive())
        return;
    state_ = RecordState::Inactive;
    buffer_.clear();
    changed_.clear();
    modified_ = false;
    insertPosition_ = currentBeforeInsert_ = -1;
    rows_.reset(0);
    columns_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    if (declared_) {
        for (auto& field : fields_)
            field->bindColumn(-1);
    } else {
        fields_.clear();
    }
    notifyActiveChanged();
}

// ---- the record commands ----------------------------------------------------

void RecordSet::ensureActive() const {
    if (!isActive())
        throw DataError::headed(name_, closedMessage);
}

void RecordSet::ensureModifiable() const {
    if (!canModify())
        throw DataError::headed(name_, QStringLiteral("Cannot modify a read-only dataset"));
}

void RecordSet::leaveEditing() {
    ensureActive();
    if (!isEditing())
        return;
    // The controls may still hold typing, and storing it sets modified_, so they are asked before
    // it is read. If they refuse or post fails, the exception leaves the edit open and the calling
    // command stops before it has moved.
    notifyUpdateData();
    if (modified_)
        post();
    else
        cancel();
}

void RecordSet::first() {
    leaveEditing();
    current_ = rows_.rowCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = rows_.rowCount() == 0;
    notifyScrolled();
}

void RecordSet::last() {
    leaveEditing();
    current_ = rows_.rowCount() - 1;
    eof_ = true;
    bof_ = rows_.rowCount() == 0;
    notifyScrolled();
}

// Arriving at the last row does not set eof_: with 3 rows, next from row 1 reaches row 2 with eof_
// false, and one more next sets it without moving or sending a notice. last sets it at once. prior
// treats row 0 and bof_ in the same way.
void RecordSet::next() {
    leaveEditing();
    if (eof_)
        return;
    bof_ = eof_ = false;
    if (current_ + 1 < rows_.rowCount()) {
        ++current_;
        notifyScrolled();
    } else {
        eof_ = true;
    }
}

void RecordSet::prior() {
    leaveEditing();
    if (bof_)
        return;
    bof_ = eof_ = false;
    if (current_ > 0) {
        --current_;
        notifyScrolled();
    } else {
        bof_ = true;
    }
}

void RecordSet::moveTo(int index) {
    ensureActive();
    if (index == current_)
        return;
    // index counts the new record as a row. With 5 stored rows and an insert at 2, index 4 is
    // stored row 3: if the untouched insert is dropped, the count falls from 6 to 5 and index
    // becomes 3; if it was posted, the count stays 6 and 4 is right.
    const bool wasInsert = state_ == RecordState::Insert;
    const int insertPosition = insertPosition_;
    const int countBefore = recordCount();
    leaveEditing();
    if (wasInsert && index > insertPosition && recordCount() < countBefore)
        --index; // the untouched new record above was dropped
    if (rows_.rowCount() == 0)
        return;
    current_ = std::clamp(index, 0, rows_.rowCount() - 1);
    bof_ = eof_ = false;
    notifyScrolled();
}

void RecordSet::edit() {
    if (isEditing())
        return;
    if (!isActive() || rows_.rowCount() == 0) {
        insert();
        return;
    }
    leaveEditing();
    ensureModifiable();
    // The edit works on a copy, as locateRow later needs the values as read from rows_.
    buffer_ = rows_.rowValues(current_);
    changed_.clear();
    modified_ = false;
    state_ = RecordState::Edit;
    notifyEditingChanged();
}

void RecordSet::insert() {
    leaveEditing();
    ensureModifiable();
    // The new record takes the current one's place and pushes it down; with no rows current_ is -1
    // and it goes to 0. current_ is read after leaveEditing, which may change it.
    beginInsert(current_ < 0 ? 0 : current_);
}

void RecordSet::append() {
    leaveEditing();
    ensureModifiable();
    beginInsert(rows_.rowCount());
}

void RecordSet::beginInsert(int position) {
    currentBeforeInsert_ = current_;
    insertPosition_ = position;
    // Every value starts as an invalid QVariant with changed_ empty, so writeInsert names just the
    // columns stored into and the table's defaults fill the rest.
    buffer_.assign(columns_.size(), QVariant());
    changed_.clear();
    modified_ = false;
    state_ = RecordState::Insert;
    current_ = position;
    bof_ = eof_ = false;
    notifyEditingChanged();
    notifyDataSetChanged();
}

void RecordSet::cancel() {
    if (!isEditing())
        return;
    if (state_ == RecordState::Insert)
        current_ = currentBeforeInsert_;
    state_ = RecordState::Browse;
    buffer_.clear();
    changed_.clear();
    modified_ = false;
    insertPosition_ = currentBeforeInsert_ = -1;
    reread();
    notifyEditingChanged();
    notifyDataSetChanged();
}

// The controls' typing is stored first, then the database is written, then rows_. A refused write
// leaves state_, buffer_ and changed_ in place, so the user can correct the values and post again.
// An edit with nothing in changed_ writes nothing.
void RecordSet::post() {
    if (!isEditing())
        throw DataError::headed(name_, QStringLiteral("Dataset not in edit or insert mode"));
    notifyUpdateData();
    if (state_ == RecordState::Edit) {
        if (!changed_.empty()) {
            writeUpdate();
            rows_.replaceRow(current_, buffer_);
        }
    } else {
        writeInsert();
        current_ = insertPosition_;
    }
    state_ = RecordState::Browse;
    buffer_.clear();
    changed_.clear();
    modified_ = false;
    insertPosition_ = currentBeforeInsert_ = -1;
    reread();
    notifyEditingChanged();
    notifyDataSetChanged();
}

void RecordSet::remove() {
    ensureActive();
    if (state_ == RecordState::Insert) {
        cancel();
        return;
    }
    if (rows_.rowCount() == 0)
        throw DataError::headed(
            name_, QStringLiteral("Cannot perform this operation on an empty dataset"));
    // The row is deleted in the database first; if that throws, the rows and an open edit are
    // unchanged. It also needs the row still in rows_, where locateRow reads its values.
    writeDelete();
    rows_.removeRow(current_);
    const bool wasEditing = isEditing();
    state_ = RecordState::Browse;
    buffer_.clear();
    changed_.clear();
    modified_ = false;
    reread();
    if (wasEditing)
        notifyEditingChanged();
    notifyDataSetChanged();
}

// Fetches nothing, in spite of the name: it brings current_ back into range and resets the end
// flags. After deleting row 3 of 0 to 3, current_ 3 becomes 2; after deleting row 1, the following
// row has moved into its place.
void RecordSet::reread() {
    if (rows_.rowCount() == 0) {
        current_ = -1;
        bof_ = eof_ = true;
        return;
    }
    current_ = std::clamp(current_, 0, rows_.rowCount() - 1);
    bof_ = eof_ = false;
}

// ---- values -------------------------------------------------------------------

QVariant RecordSet::currentValue(int column) const {
    if (isEditing())
        return buffer_.at(std::size_t(column));
    if (current_ < 0 || current_ >= rows_.rowCount())
        return QVariant();
    return rows_.value(current_, column);
}

// Rows are numbered as shown, the new record included. With an insert at 2, row 2 comes from
// buffer_, row 3 is stored row 2, and row 1 is unshifted.
QVariant RecordSet::valueAt(int row, int column) const {
    if (state_ == RecordState::Insert) {
        if (row == insertPosition_)
            return buffer_.at(std::size_t(column));
        if (row > insertPosition_)
            --row;
    } else if (state_ == RecordState::Edit && row == current_) {
        return buffer_.at(std::size_t(column));
    }
    if (row < 0 || row >= rows_.rowCount())
        return QVariant();
    return rows_.value(row, column);
}

void RecordSet::storeValue(int column, const QVariant& value) {
    if (!isEditing())
        throw DataError::headed(name_, QStringLiteral("Dataset not in edit or insert mode"));
    buffer_.at(std::size_t(column)) = value;
    if (std::find(changed_.begin(), changed_.end(), column) == changed_.end())
        changed_.push_back(column);
    modified_ = true;
    for (const auto& field : fields_) {
        if (field->column() == column) {
            const auto sources = sources_;
            for (DataSource* source : sources)
                source->notifyFieldChanged(*field);
        }
    }
}

// ---- writing rows -------------------------------------------------------------

QString RecordSet::writeTable() const {
    QString table;
    for (const ColumnInfo& column : columns_) {
        if (column.table.isEmpty())
            continue;
        if (table.isEmpty())
            table = column.table;
        else if (table != column.table)
            return QString(); // a join: no single table to write to
    }
    return table;
}

// Builds the condition that finds the current row and appends its values in the order of the
// placeholders. They come from rows_, not buffer_, so a row whose key was edited is still found by
// the old key. With a key, only the key and alsoColumns are compared: a change made elsewhere to
// one of those makes the write match nothing, while a change to another column does not hinder it.
QString RecordSet::locateRow(const std::vector<int>& alsoColumns,
                             std::vector<QVariant>& values) const {
    const QString table = writeTable();
    QStringList conditions;
    auto condition = [&](std::size_t c) {
        // IS matches NULL with NULL, where = would never match.
        conditions << quoteIdentifier(columns_[c].originName) + QStringLiteral(" IS ?");
        values.push_back(rows_.value(current_, int(c)));
    };
    std::vector<std::size_t> keys;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].primaryKey && columns_[c].table == table)
            keys.push_back(c);
    if (!keys.empty()) {
        for (std::size_t c : keys)
            condition(c);
        for (int c : alsoColumns)
            if (!columns_[std::size_t(c)].primaryKey)
                condition(std::size_t(c));
        return conditions.join(QStringLiteral(" AND "));
    }
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].table == table)
            condition(c);
    // Without a key, equal rows are alike: change exactly one of them.
    return QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
        .arg(quoteIdentifier(table), conditions.join(QStringLiteral(" AND ")));
}

void RecordSet::writeUpdate() {
    const QString table = writeTable();
    QStringList assignments;
    std::vector<QVariant> values;
    for (int c : changed_) {
        assignments << quoteIdentifier(columns_[std::size_t(c)].originName) + QStringLiteral("=?");
        values.push_back(buffer_[std::size_t(c)]);
    }
    // The new values must be in the list before locateRow adds the old ones, as the SET
    // placeholders come first: changing a value from 80 to 90 in the row with key 7 binds 90, 7,
    // 80.
    const QString where = locateRow(changed_, values);
    SqliteDatabase& db = connection_.database();
    SqliteStatement statement = db.prepareCached(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3")
            .arg(quoteIdentifier(table), assignments.join(QLatin1Char(',')), where));
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.bind(int(i) + 1, values[i]);
    statement.step();
    if (db.changes() == 0)
        throw DataError(rowGoneMessage(QStringLiteral("overwritten")));
}

void RecordSet::writeInsert() {
    const QString table = writeTable();
    QStringList names;
    std::vector<QVariant> values;
    for (int c : changed_) {
        if (columns_[std::size_t(c)].table != table)
            continue;
        names << quoteIdentifier(columns_[std::size_t(c)].originName);
        values.push_back(buffer_[std::size_t(c)]);
    }
    SqliteDatabase& db = connection_.database();
    // SQLite takes no empty column list, so a record with nothing stored uses DEFAULT VALUES. Two
    // names give (?,?).
    const QString sql =
        names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteIdentifier(table), names.join(QLatin1Char(',')),
                       QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    SqliteStatement statement = db.prepareCached(sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.bind(int(i) + 1, values[i]);
    statement.step();
    // Read back so that rows_ holds the key and defaults the database filled in; locateRow needs
    // that key to find the row at the next edit.
    std::vector<QVariant> stored = readBack(db.lastInsertRowId());
    rows_.insertRow(insertPosition_, stored.empty() ? buffer_ : stored);
}

std::vector<QVariant> RecordSet::readBack(qint64 rowId) const {
    const QString table = writeTable();
    QStringList selected;
    // NULL stands in for columns from no table, so the values keep the count and order of
    // columns_.
    for (const ColumnInfo& column : columns_)
        selected << (column.table == table ? quoteIdentifier(column.originName)
                                           : QStringLiteral("NULL"));
    try {
        SqliteStatement statement = connection_.database().prepareCached(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                .arg(selected.join(QLatin1Char(',')), quoteIdentifier(table)));
        statement.bind(1, rowId);
        if (!statement.step())
            return {};
        std::vector<QVariant> values;
        for (int c = 0; c < statement.columnCount(); ++c)
            values.push_back(statement.value(c));
        return values;
    } catch (const DataError&) {
        return {}; // a table without rowid: keep the values as sent
    }
}

void RecordSet::writeDelete() {
    std::vector<QVariant> values;
    // With a key, only the key is compared, so the row is deleted even if its other values changed
    // elsewhere; without one, every column of the table is compared.
    const QString where = locateRow({}, values);
    SqliteDatabase& db = connection_.database();
    SqliteStatement statement = db.prepareCached(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(writeTable()), where));
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.bind(int(i) + 1, values[i]);
    statement.step();
    if (db.changes() == 0)
        throw DataError(rowGoneMessage(QStringLiteral("deleted")));
}

// ---- data sources -------------------------------------------------------------

void RecordSet::attach(DataSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void RecordSet::detach(DataSource* source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

// Goes over a copy because a listener may attach or detach sources meanwhile, which changes
// sources_.
void RecordSet::notifyActiveChanged() {
    const auto sources = sources_;
    for (DataSource* source : sources)
        source->notifyActiveChanged();
}

void RecordSet::notifyDataSetChanged() {
    const auto sources = sources_;
    for (DataSource* source : sources)
        source->notifyDataSetChanged();
}

void RecordSet::notifyScrolled() {
    const auto sources = sources_;
    for (DataSource* source : sources)
        source->notifyScrolled();
}

void RecordSet::notifyEditingChanged() {
    const auto sources = sources_;
    for (DataSource* source : sources)
        source->notifyEditingChanged();
}

// An exception passes straight out, past the remaining sources, so leaveEditing and post stop
// before writing.
void RecordSet::notifyUpdateData() {
    const auto sources = sources_;
    for (DataSource* source : sources)
        source->notifyUpdateData();
}
