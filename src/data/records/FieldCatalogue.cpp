/*
 * Owns a record set's Field objects and ties them to the columns of an opened result. Fields come
 * either from declare, and then survive unbind and are matched to columns by name, or, if declare
 * was never called, from bind itself, which makes one for each column, and unbind destroys them.
 * Field pointers handed out in that second case are therefore good only until the next bind or
 * unbind.
 */
#include "FieldCatalogue.h"

#include "DataError.h"
#include "RecordSet.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// When two result columns share a name, the first one wins.
int columnNamed(const std::vector<ColumnInfo>& columns, const QString& name) {
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

} // namespace

void FieldCatalogue::declare(const std::vector<FieldDef>& defs) {
    // Fields held before are destroyed, so pointers to them end here; the new ones start unbound.
    fields_.clear();
    for (const FieldDef& def : defs)
        fields_.push_back(std::make_unique<Field>(owner_, def));
    declared_ = true;
}

Field* FieldCatalogue::fieldByName(const QString& name) const {
    for (const auto& field : fields_)
        if (field->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

int FieldCatalogue::indexOf(const Field* field) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].get() == field)
            return int(i);
    return -1;
}

bool FieldCatalogue::move(int from, int to) {
    const int count = int(fields_.size());
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return false;
    auto first = fields_.begin();
    // Rotating shifts the fields in between by one place and keeps their order: in A B C D, moving
    // 0 to 2 gives B C A D, and moving 2 to 0 gives C A B D.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    return true;
}

void FieldCatalogue::bind(const std::vector<ColumnInfo>& columns) {
    if (!declared_) {
        fields_.clear();
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const ColumnInfo& column = columns[c];
            FieldDef def{owner_.name() + column.name,
                         column.name,
                         column.kind,
                         column.size,
                         QString(),
                         0,
                         true,
                         !column.updatable,
                         QString(),
                         QString()};
            fields_.push_back(std::make_unique<Field>(owner_, def, int(c)));
        }
        return;
    }
    // Old bindings go first and new ones are made only after every field has passed both checks,
    // so a throw leaves all fields unbound rather than some tied to the new columns.
    unbind();
    for (auto& field : fields_) {
        const int c = columnNamed(columns, field->fieldName());
        if (c < 0)
            throw DataError::headed(owner_.name(),
                                    QCoreApplication::translate("RecordSet", "Field '%1' not found")
                                        .arg(field->displayName()));
        const FieldKind actual = columns[std::size_t(c)].kind;
        if (!kindsCompatible(field->kind(), actual))
            throw DataError::headed(
                owner_.name(),
                QCoreApplication::translate(
                    "RecordSet", "Type mismatch for field '%1', expecting: %2 actual: %3")
                    .arg(field->displayName(), fieldKindName(field->kind()),
                         fieldKindName(actual)));
    }
    for (auto& field : fields_)
        field->bindColumn(columnNamed(columns, field->fieldName()));
}

void FieldCatalogue::unbind() {
    if (!declared_) {
        fields_.clear();
        return;
    }
    for (auto& field : fields_)
        field->bindColumn(-1);
}
