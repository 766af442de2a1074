#pragma once

#include <QString>

// The tables a new database holds, and sample records for trying the program.
namespace Schema {

QString createTables();
QString sampleRecords();

} // namespace Schema
