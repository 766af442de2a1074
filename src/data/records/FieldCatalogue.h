#pragma once

#include "ColumnInfo.h"
#include "Field.h"
#include "FieldDef.h"

#include <memory>
#include <vector>

class RecordSet;

// The fields of a record set: declared ones, which last across every close and open so
// that what a user changes in them (a dragged width, the order) stays, or else one
// default field per column made at each open; and the check that the declared fields
// find columns of their kinds.
class FieldCatalogue {
public:
    explicit FieldCatalogue(RecordSet& owner) : owner_(owner) {}

    void declare(const std::vector<FieldDef>& defs);

    const std::vector<std::unique_ptr<Field>>& fields() const { return fields_; }
    // Letter case ignored; null when there is none.
    Field* fieldByName(const QString& name) const;
    Field* field(int index) const { return fields_.at(std::size_t(index)).get(); }
    int indexOf(const Field* field) const;
    // Puts the field at `from` in place `to`; false when nothing moved.
    bool move(int from, int to);

    // The record set opened with `columns`: makes the default fields, or binds each
    // declared field to its column; throws DataError when one has none or a column of
    // another kind, leaving the fields unbound.
    void bind(const std::vector<ColumnInfo>& columns);
    // The record set closed: declared fields stay, unbound; default ones go.
    void unbind();

private:
    RecordSet& owner_;
    bool declared_ = false;
    std::vector<std::unique_ptr<Field>> fields_;
};
