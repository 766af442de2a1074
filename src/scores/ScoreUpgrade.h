#pragma once

#include <QDateTime>
#include <QString>

class SqliteDatabase;

// Files made before the score table came hold only student, teacher and mystudents. They
// get the empty score table when the program opens them, after that day's backup, so the
// copy holds the file as it was; those three tables are never touched.
namespace ScoreUpgrade {

// The statement that adds the score table, as a new file declares it.
QString scoreTable();

// Adds the score table to the open Pellomar database `db` when it has none: first the day's
// backup into `backupFolder`, then the table in one transaction. True when the table was
// added. A file that is not a Pellomar database is left alone. Throws DataError naming the
// file when the backup or the table cannot be made; the file is unchanged then.
bool addWhenMissing(SqliteDatabase& db, const QString& backupFolder, const QDateTime& now);

// The same for the file `path`, opened for the purpose. A file that cannot be opened is
// left to whoever opens it next, which reports it.
bool addWhenMissing(const QString& path, const QString& backupFolder, const QDateTime& now);

} // namespace ScoreUpgrade
