#pragma once

#include "FieldDef.h"

#include <vector>

// The fields that the teachers', classmates' and scores' record sets declare, read from the
// table catalogue. The tables hide the remarks; the name queries show them, in another order
// and other widths.
namespace DeclaredFields {

std::vector<FieldDef> teachTable();
std::vector<FieldDef> teachQuery();
std::vector<FieldDef> mystuTable();
std::vector<FieldDef> mystuQuery();
// The scores grid: subject, exam, score, full marks, ranking, date and remarks; the term
// it belongs to is kept but not shown.
std::vector<FieldDef> scoreQuery();

} // namespace DeclaredFields
