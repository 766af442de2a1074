#pragma once

#include <QString>
#include <QStringList>

class SqliteDatabase;

// Whether an open file is a Pellomar database and whether SQLite finds it sound. Both
// only read the file.
namespace DatabaseCheck {

// The tables student, teacher and mystudents, the ones the program reads.
QStringList programTables();
// Throws DataError in plain words, naming the file and the missing tables and saying
// how to make a database, when `db` is not a Pellomar database.
void requireProgramTables(const SqliteDatabase& db);
// What SQLite's integrity check finds wrong in `db`, one line each; empty when sound.
QStringList integrityProblems(const SqliteDatabase& db);

} // namespace DatabaseCheck
