#include "TableNames.h"

#include "RecordSet.h"

TableNames::TableNames(RecordSet& table, QString column)
    : table_(&table), column_(std::move(column)) {
    table_->attach(this);
}

TableNames::~TableNames() {
    if (table_)
        table_->detach(this);
}

const NameIndex& TableNames::index() {
    if (stale_) {
        index_.setNames(readNames());
        stale_ = false;
    }
    return index_;
}

void TableNames::notify(const Notice& notice) {
    // A new open, a row written here or elsewhere, and an edit that ends (saved or not)
    // may change the stored names; moves and typing do not.
    switch (notice.kind) {
    case Notice::ActiveChanged:
    case Notice::DataSetChanged:
    case Notice::EditingChanged:
        stale_ = true;
        break;
    default:
        break;
    }
}

void TableNames::recordSetDestroyed() noexcept {
    table_ = nullptr;
    stale_ = true;
}

QStringList TableNames::readNames() const {
    if (!table_ || !table_->isActive())
        return {};
    const auto& columns = table_->columns();
    int column = -1;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column_, Qt::CaseInsensitive) == 0)
            column = int(i);
    if (column < 0)
        return {};
    // Only what the file holds: a name typed into a new record or an edit and not saved
    // is no one to find yet.
    QStringList names;
    const int count = table_->storedRowCount();
    names.reserve(count);
    for (int row = 0; row < count; ++row)
        names << table_->storedValueAt(row, column).toString();
    return names;
}
