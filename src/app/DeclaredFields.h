#pragma once

#include "FieldDef.h"

#include <vector>

// The fields that the teachers' and classmates' record sets declare. The tables hide
// the remarks; the name queries show them, in another order and other widths.
namespace DeclaredFields {

std::vector<FieldDef> teachTable();
std::vector<FieldDef> teachQuery();
std::vector<FieldDef> mystuTable();
std::vector<FieldDef> mystuQuery();

} // namespace DeclaredFields
