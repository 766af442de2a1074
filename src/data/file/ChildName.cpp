/*
 * Reads a child's name from the student table with one query, and falls back to the file name for
 * display.
 */
#include "ChildName.h"

#include "SqliteDatabase.h"
#include "SqliteStatement.h"

#include <QFileInfo>

namespace ChildName {

QString newest(const SqliteDatabase& db) {
    SqliteStatement statement = db.prepare(
        QStringLiteral("SELECT trim(name) FROM student WHERE trim(coalesce(name, '')) <> '' "
                       "ORDER BY myyear DESC, id DESC LIMIT 1"));
    // With no matching row the result is empty, which makes shown() use the file name.
    return statement.step() ? statement.value(0).toString() : QString();
}

QString shown(const QString& childName, const QString& databasePath) {
    return childName.isEmpty() ? QFileInfo(databasePath).fileName() : childName;
}

} // namespace ChildName
