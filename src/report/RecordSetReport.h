#pragma once

#include "ReportDocument.h"

class RecordSet;

// The printed documents over what the window's record sets hold: a list prints the rows
// the page shows (a name query's result while a search is on), the study record the term
// shown. Values appear as the page's controls show them.
namespace RecordSetReport {

// The teachers or the classmates in `recordSet`; the classmates by name in the Chinese
// order. `recordSet` must stay as it is while the document is written.
ReportDocument list(const RecordSet& recordSet, ReportDocument::Kind kind);
// The study record of the current term of `studyTable` alone; without terms when it has
// none.
ReportDocument currentTerm(const RecordSet& studyTable);

} // namespace RecordSetReport
