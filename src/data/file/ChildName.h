#pragma once

#include <QString>

class SqliteDatabase;

// Whose records a database file holds: the name the parent gave in the study records.
namespace ChildName {

// The 姓名 of the newest study record (the latest year, then the last entered) whose name
// is not blank; empty when there is none. Only reads the file.
QString newest(const SqliteDatabase& db);

// What the window calls the file: `childName`, or the file's own name without its folder
// when the child has none yet.
QString shown(const QString& childName, const QString& databasePath);

} // namespace ChildName
