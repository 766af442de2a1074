/*
 * Turns edits of a row into SQL for one table, and into the change records that describe them.
 * columnsChanged settles the state the rest depends on (the table, its key columns, whether it has
 * a rowid), so it has to run before a write and again when the columns change. A write then builds
 * its conditions or column list, gathers the values in the order of the placeholders and hands
 * both to run. Rows are matched to columns_ by position, so a row passed in must have a value for
 * each column.
 */
#include "RowWriter.h"

#include "SqliteDatabase.h"

#include <QStringList>

RowWriter::RowWriter(const SqliteDatabase& db, const std::vector<ColumnInfo>& columns)
    : db_(db), columns_(columns) {}

void RowWriter::columnsChanged() {
    // Cleared first, so that the early returns below leave no keys or rowid flag from the previous
    // table.
    table_.clear();
    keys_.clear();
    hasRowId_ = false;
    for (const ColumnInfo& column : columns_) {
        // A column that belongs to no table does not count against the others: the rest can still
        // agree on one.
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
    // Keys are collected in a second pass, once it is certain that all named tables agree.
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].primaryKey && columns_[c].table == table_)
            keys_.push_back(c);
    hasRowId_ = db_.hasRowId(table_);
}

// Appends to values instead of replacing them, so a caller can put the values of earlier
// placeholders in first. IS is used because "= NULL" matches nothing, while a NULL that was read
// must find a NULL that is stored.
QString RowWriter::locate(const std::vector<QVariant>& read, const std::vector<int>& alsoColumns,
                          std::vector<QVariant>& values) const {
    QStringList conditions;
    auto condition = [&](std::size_t c) {
        conditions << quoteIdentifier(columns_[c].originName) + QStringLiteral(" IS ?");
        values.push_back(read[c]);
    };
    if (!keys_.empty()) {
        for (std::size_t c : keys_)
            condition(c);
        // With a key, these columns must still hold what was read. Key columns are skipped, as
        // they already have a condition.
        for (int c : alsoColumns)
            if (!columns_[std::size_t(c)].primaryKey)
                condition(std::size_t(c));
        return conditions.join(QStringLiteral(" AND "));
    }
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].table == table_)
            condition(c);
    // Without a key, equal rows are alike: change exactly one of them.
    return QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)")
        .arg(quoteIdentifier(table_), conditions.join(QStringLiteral(" AND ")));
}

// Other columns are selected as NULL to hold their place, so the result still lines up with
// columns_.
QString RowWriter::selectList() const {
    QStringList selected;
    for (const ColumnInfo& column : columns_)
        selected << (column.table == table_ ? quoteIdentifier(column.originName)
                                            : QStringLiteral("NULL"));
    return selected.join(QLatin1Char(','));
}

int RowWriter::run(const QString& sql, const std::vector<QVariant>& values) const {
    SqliteStatement statement = db_.prepareCached(sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.bind(int(i) + 1, values[i]);
    // The change count is that of the latest write on the connection, so it is read right after
    // the step.
    statement.step();
    return db_.changes();
}

bool RowWriter::update(const std::vector<QVariant>& read, const std::vector<QVariant>& values,
                       const std::vector<int>& changed) const {
    // SET values are bound before those of WHERE. With key a in column 0 and c in column 2
    // changed, the text is SET "c"=? WHERE "a" IS ? AND "c" IS ?, and bound holds values[2],
    // read[0], read[2]. At least one column must be changed, since SET cannot be empty.
    QStringList assignments;
    std::vector<QVariant> bound;
    for (int c : changed) {
        assignments << quoteIdentifier(columns_[std::size_t(c)].originName) + QStringLiteral("=?");
        bound.push_back(values[std::size_t(c)]);
    }
    const QString where = locate(read, changed, bound);
    return run(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                   .arg(quoteIdentifier(table_), assignments.join(QLatin1Char(',')), where),
               bound) > 0;
}

std::vector<QVariant> RowWriter::insert(const std::vector<QVariant>& values,
                                        const std::vector<int>& changed) const {
    QStringList names;
    std::vector<QVariant> bound;
    for (int c : changed) {
        if (columns_[std::size_t(c)].table != table_)
            continue;
        names << quoteIdentifier(columns_[std::size_t(c)].originName);
        bound.push_back(values[std::size_t(c)]);
    }
    // SQL has no INSERT with an empty column list, so a row with nothing set needs the DEFAULT
    // VALUES form.
    run(names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table_))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoteIdentifier(table_), names.join(QLatin1Char(',')),
                       QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
        bound);
    if (!hasRowId_)
        return values; // nothing to read it back by: the values as sent
    SqliteStatement statement = db_.prepareCached(QStringLiteral("SELECT %1 FROM %2 WHERE rowid=?")
                                                      .arg(selectList(), quoteIdentifier(table_)));
    statement.bind(1, db_.lastInsertRowId());
    return statement.step() ? statement.rowValues() : values;
}

// Looks at the key alone, so the row is found even when its other values have changed. After a
// write that changed the key, the row passed in must carry the new one.
std::optional<std::vector<QVariant>> RowWriter::reread(const std::vector<QVariant>& read) const {
    if (keys_.empty())
        return std::nullopt;
    QStringList conditions;
    for (std::size_t c : keys_)
        conditions << quoteIdentifier(columns_[c].originName) + QStringLiteral(" IS ?");
    SqliteStatement statement = db_.prepareCached(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(selectList(), quoteIdentifier(table_), conditions.join(QStringLiteral(" AND "))));
    for (std::size_t i = 0; i < keys_.size(); ++i)
        statement.bind(int(i) + 1, read[keys_[i]]);
    if (!statement.step())
        return std::nullopt;
    return statement.rowValues();
}

RowChange::Values RowWriter::identity(const std::vector<QVariant>& read) const {
    RowChange::Values row;
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].table == table_ && (keys_.empty() || columns_[c].primaryKey))
            row.emplace_back(columns_[c].originName, read[c]);
    return row;
}

RowChange RowWriter::updated(const std::vector<QVariant>& read, const std::vector<QVariant>& values,
                             const std::vector<int>& changed) const {
    // The identity comes from the row as read, so a changed key is reported under its old value,
    // with the new one among the values.
    RowChange change{RowChange::Updated, table_, identity(read), {}};
    for (int c : changed)
        change.values.emplace_back(columns_[std::size_t(c)].originName, values[std::size_t(c)]);
    return change;
}

// Expects the row that insert returned, so that a key the database generated is part of the
// identity.
RowChange RowWriter::inserted(const std::vector<QVariant>& stored) const {
    RowChange change{RowChange::Inserted, table_, identity(stored), {}};
    for (std::size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c].table == table_)
            change.values.emplace_back(columns_[c].originName, stored[c]);
    return change;
}

RowChange RowWriter::deleted(const std::vector<QVariant>& read) const {
    return RowChange{RowChange::Deleted, table_, identity(read), {}};
}

bool RowWriter::remove(const std::vector<QVariant>& read) const {
    std::vector<QVariant> bound;
    // No further columns are checked: with a key, the row is deleted even if its other values have
    // changed since.
    const QString where = locate(read, {}, bound);
    return run(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(table_), where),
               bound) > 0;
}
