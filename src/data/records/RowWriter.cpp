/*
 * Writes single rows of a record set back to the one SQLite table they come from. columnsChanged
 * settles the table, its key columns and its rowid name, and the other methods build their SQL
 * from these. update and remove open a transaction, let find turn the row as read into a WHERE
 * clause, and commit only when exactly one row was touched; no row gives an empty result, several
 * rows throw. insert returns the new row, from which inserted then builds the change that
 * describes it.
 */
#include "RowWriter.h"

#include "DataError.h"
#include "FileName.h"
#include "NullValue.h"
#include "SqliteDatabase.h"
#include "SqliteTransaction.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

RowWriter::RowWriter(const SqliteDatabase& db, const std::vector<ColumnInfo>& columns)
    : db_(db), columns_(columns) {}

// Has to run again whenever the column list changes, since the key positions index into it.
// Columns without a table, such as expressions, do not count: tables "", "a", "a" give "a", while
// "a", "b" leave table, keys and rowid name all empty.
void RowWriter::columnsChanged() {
    table_.clear();
    keys_.clear();
    rowIdName_.clear();
    for (const ColumnInfo& column : columns_) {
        if (column.table.isEmpty())
            continue;
        if (table_.isEmpty()) {
            table_ = column.table;
        } else if (table_ != column.table) {
            table_.clear(); // a join: no single table to write to
            return;
        }
    }
    if (table_.isEmpty())
        return;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].primaryKey && columns_[c].table == table_)
            keys_.push_back(c);
    rowIdName_ = db_.rowId(table_).name;
}

// Picks the columns whose values as read identify the row. With the key in column 0, a read value
// of 5 gives just column 0, while NULL there gives every column of the table.
std::vector<std::size_t> RowWriter::identityColumns(const std::vector<QVariant>& read) const {
    // A key holding NULL tells nothing: SQLite lets several rows share it.
    const bool keyHoldsNull = std::any_of(keys_.begin(), keys_.end(),
                                          [&](std::size_t c) { return isNullValue(read[c]); });
    if (!keys_.empty() && !keyHoldsNull)
        return keys_;
    std::vector<std::size_t> all;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].table == table_)
            all.push_back(c);
    return all;
}

// A column selected twice is counted once, so that the sizes can be compared: reading a, A and b
// from a table of three columns counts 2, not 3.
bool RowWriter::readsEveryColumn() const {
    QStringList read;
    for (const ColumnInfo& column : columns_)
        if (column.table == table_ && !read.contains(column.originName, Qt::CaseInsensitive))
            read << column.originName;
    return read.size() == db_.columnNames(table_).size();
}

// Builds the condition and its values for one write. The columns in alsoColumns must still hold
// what was read, so a change made to them meanwhile makes the condition match nothing. Callers
// hold a transaction around this and the write, which keeps a rowid found here valid until it is
// used.
std::optional<RowWriter::Target> RowWriter::find(const ReadRow& read,
                                                 const std::vector<int>& alsoColumns) const {
    std::vector<std::size_t> checked = identityColumns(read.values);
    // Decided before alsoColumns joins the list, because the longer list would no longer equal the
    // key.
    const bool byKey = !keys_.empty() && checked == keys_;
    for (int c : alsoColumns)
        if (std::find(checked.begin(), checked.end(), std::size_t(c)) == checked.end())
            checked.push_back(std::size_t(c));
    Target target;
    QStringList conditions;
    if (read.rowId) {
        conditions << rowIdName_ + QStringLiteral(" = ?");
        target.values.push_back(*read.rowId);
        target.rowId = read.rowId;
    }
    for (std::size_t c : checked) {
        // IS lets a NULL that was read match a stored NULL, where = would never be true.
        conditions << quoteIdentifier(columns_[c].originName) + QStringLiteral(" IS ?");
        target.values.push_back(read.values[c]);
    }
    target.where = conditions.join(QStringLiteral(" AND "));
    if (read.rowId || byKey || rowIdName_.isEmpty())
        return target; // the rows the statement touches tell the rest

    // Found by its values alone: find its rowid now, and write the one row it names.
    SqliteStatement statement =
        db_.prepareCached(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 2")
                              .arg(rowIdName_, quoteIdentifier(table_), target.where));
    for (std::size_t i = 0; i < target.values.size(); ++i)
        statement.bind(int(i) + 1, target.values[i]);
    if (!statement.step())
        return std::nullopt;
    // Taken before the second step below, which moves the statement on to another matching row if
    // there is one.
    const qint64 rowId = statement.value(0).toLongLong();
    // Rows equal in every column of the table are alike: change exactly one of them.
    if (statement.step() && !readsEveryColumn())
        refuseAmbiguous();
    // The rowid alone is enough from here on, as the query above has already checked the values in
    // the same transaction.
    return Target{rowIdName_ + QStringLiteral(" = ?"), {rowId}, rowId};
}

void RowWriter::refuseAmbiguous() const {
    throw DataError(QCoreApplication::translate(
                        "RowWriter",
                        "Table \"%1\" of the database file \"%2\" holds more than one row that "
                        "matches this record (the same key, or no key and the same values), and "
                        "they cannot be told apart here; nothing was changed. Leave the name "
                        "search (退出查询) and make the change in the rows of the whole table, "
                        "which are told apart")
                        .arg(table_, FileName::readable(db_.path())));
}

// Columns from elsewhere are selected as NULL to hold their place, so that result positions equal
// column indexes: a, an expression and b become "a",NULL,"b".
QString RowWriter::selectList() const {
    QStringList selected;
    for (const ColumnInfo& column : columns_)
        selected << (column.table == table_ ? quoteIdentifier(column.originName)
                                            : QStringLiteral("NULL"));
    return selected.join(QLatin1Char(','));
}

// Binds the values in the order of the placeholders and returns the number of rows touched. That
// number belongs to the latest write on the connection, so it is read straight after the step.
int RowWriter::run(const QString& sql, const std::vector<QVariant>& values) const {
    SqliteStatement statement = db_.prepareCached(sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.bind(int(i) + 1, values[i]);
    statement.step();
    return db_.changes();
}

// Expects at least one changed column, since SET cannot be empty. Only the identity and the
// changed columns are compared with what was read, so another writer's change to a different
// column neither blocks this update nor is overwritten by it.
std::optional<RowChange> RowWriter::update(const ReadRow& read, const std::vector<QVariant>& values,
                                           const std::vector<int>& changed) const {
    SqliteTransaction transaction(db_);
    const std::optional<Target> target = find(read, changed);
    if (!target)
        return std::nullopt;
    QStringList assignments;
    std::vector<QVariant> bound;
    for (int c : changed) {
        assignments << quoteIdentifier(columns_[std::size_t(c)].originName) + QStringLiteral("=?");
        bound.push_back(values[std::size_t(c)]);
    }
    // Placeholders bind by position, and SET comes before WHERE. With no rowid, key 7 and one
    // changed column, the order is the new value, 7, then the old value.
    bound.insert(bound.end(), target->values.begin(), target->values.end());
    const int rows =
        run(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                .arg(quoteIdentifier(table_), assignments.join(QLatin1Char(',')), target->where),
            bound);
    // The row is gone, or a compared column no longer holds the value read; the transaction ends
    // without a commit.
    if (rows == 0)
        return std::nullopt;
    if (rows > 1)
        refuseAmbiguous(); // rolled back as the transaction ends
    transaction.commit();
    // The identity uses the values as read, because other snapshots still hold those. When a key
    // goes from 7 to 9, the row is named by 7 and the new values carry 9.
    RowChange change{RowChange::Updated, table_, identity(read), {}, target->rowId};
    for (int c : changed)
        change.values.emplace_back(columns_[std::size_t(c)].originName, values[std::size_t(c)]);
    return change;
}

ReadRow RowWriter::insert(const std::vector<QVariant>& values,
                          const std::vector<int>& changed) const {
    QStringList names;
    std::vector<QVariant> bound;
    // Unchanged columns are left out of the statement instead of being sent as NULL, so the
    // table's own defaults apply to them.
    for (int c : changed) {
        if (columns_[std::size_t(c)].table != table_)
            continue;
        names << quoteIdentifier(columns_[std::size_t(c)].originName);
        bound.push_back(values[std::size_t(c)]);
    }
    SqliteTransaction transaction(db_);
    // SQLite accepts no empty column list, so a record with nothing filled in needs the DEFAULT
    // VALUES form.
    run(names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table_))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteIdentifier(table_), names.join(QLatin1Char(',')),
                       QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
        bound);
    // This stands when the table has no rowid or the read-back finds nothing: the values as passed
    // in, without any defaults the database filled in.
    ReadRow stored{values, std::nullopt};
    if (!rowIdName_.isEmpty()) {
        // Read back in the same transaction: the row exactly as it went in.
        const qint64 rowId = db_.lastInsertRowId();
        SqliteStatement statement =
            db_.prepareCached(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                  .arg(selectList(), quoteIdentifier(table_), rowIdName_));
        statement.bind(1, rowId);
        if (statement.step())
            stored = ReadRow{statement.storedRowValues(), rowId};
    }
    transaction.commit();
    return stored;
}

bool RowWriter::tellsApart(const ReadRow& read) const {
    return read.rowId || (!keys_.empty() && identityColumns(read.values) == keys_);
}

// Looks the row up by rowid or key alone, without comparing other columns, so it returns the
// present values even after someone else changed them. An empty result means either that the row
// is gone or that it cannot be told apart.
std::optional<std::vector<QVariant>> RowWriter::reread(const ReadRow& read) const {
    QStringList conditions;
    std::vector<QVariant> bound;
    if (!tellsApart(read)) {
        return std::nullopt;
    } else if (read.rowId) {
        conditions << rowIdName_ + QStringLiteral("=?");
        bound.push_back(*read.rowId);
    } else {
        for (std::size_t c : keys_) {
            conditions << quoteIdentifier(columns_[c].originName) + QStringLiteral(" IS ?");
            bound.push_back(read.values[c]);
        }
    }
    SqliteStatement statement = db_.prepareCached(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(selectList(), quoteIdentifier(table_), conditions.join(QStringLiteral(" AND "))));
    for (std::size_t i = 0; i < bound.size(); ++i)
        statement.bind(int(i) + 1, bound[i]);
    if (!statement.step())
        return std::nullopt;
    return statement.storedRowValues();
}

RowChange::Values RowWriter::identity(const ReadRow& read) const {
    RowChange::Values row;
    for (std::size_t c : identityColumns(read.values))
        row.emplace_back(columns_[c].originName, read.values[c]);
    return row;
}

// Expects the row as insert returned it, so that the change carries stored values and the new
// rowid. Every column of the table is listed, as receivers have no earlier row to fill gaps from.
RowChange RowWriter::inserted(const ReadRow& stored) const {
    RowChange change{RowChange::Inserted, table_, identity(stored), {}, stored.rowId};
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].table == table_)
            change.values.emplace_back(columns_[c].originName, stored.values[c]);
    return change;
}

std::optional<RowChange> RowWriter::remove(const ReadRow& read) const {
    // A delete compares every column read from the table, where an update compares fewer. If key 7
    // still exists but its name was changed meanwhile, no row matches and nothing is deleted.
    std::vector<int> everyColumn;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].table == table_)
            everyColumn.push_back(int(c));
    SqliteTransaction transaction(db_);
    const std::optional<Target> target = find(read, everyColumn);
    if (!target)
        return std::nullopt;
    const int rows =
        run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(table_), target->where),
            target->values);
    if (rows == 0)
        return std::nullopt;
    if (rows > 1)
        refuseAmbiguous(); // rolled back as the transaction ends
    transaction.commit();
    return RowChange{RowChange::Deleted, table_, identity(read), {}, target->rowId};
}
