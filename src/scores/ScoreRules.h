#pragma once

#include "ScoreHistory.h"

class RecordSet;

// What a score record must hold before it is written: its year and term; a score from 0 to
// its full marks, full marks above 0 and a ranking of 1 or more, each when given.
namespace ScoreRules {

// Refuses the pending record of `scores` (a record set over the score table) with a
// DataError naming the field and saying what to type; the typed values stay pending.
void check(const RecordSet& scores);

// A new record of `scores` takes `term` where its year or its term is empty.
void takeTerm(RecordSet& scores, const ScoreHistory::Term& term);

} // namespace ScoreRules
