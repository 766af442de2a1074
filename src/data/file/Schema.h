#pragma once

#include <QString>

// The tables a new database holds, and sample records for trying the program.
namespace Schema {

// The four tables of the catalogue: student, teacher, mystudents and score, the score
// table last.
QString createTables();
QString sampleRecords();

} // namespace Schema
