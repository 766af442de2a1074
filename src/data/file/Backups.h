#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class SqliteDatabase;

// The daily backups of a database file: a series per file in one folder, each copy named
// with the file's name, a short hash of its full path (so two files of the same name
// keep series of their own) and the day it was made, e.g. studbs-3f9a2c1e-2026-12-15.db.
namespace Backups {

// How many backups of one file are kept.
constexpr int kept = 10;

// $XDG_DATA_HOME/pellomar/backups.
QString defaultFolder();
// The name of the backup of `databasePath` made on `day`.
QString fileName(const QString& databasePath, QDate day);
// The names of the backups of `databasePath` in `folder`, newest first.
QStringList series(const QString& folder, const QString& databasePath);
// Whether the newest backup of `databasePath` in `folder` was made before `today`.
bool isDue(const QString& folder, const QString& databasePath, QDate today);

// The full path of the newest backup of `databasePath` in `folder` that passes SQLite's
// integrity check; empty when there is none.
QString newestSound(const QString& folder, const QString& databasePath);
// The day the backup `backupPath` was made, read from its name; invalid when the name
// holds none.
QDate madeOn(const QString& backupPath);
// Puts a copy of the backup `backupPath` in the place of the missing `databasePath`:
// through SQLite's backup into a temporary file, which takes the name only once it passes
// the database check (SQLite's integrity check and the program's tables). Never replaces
// or changes a file (or link) at `databasePath`; the backup is only read. Throws
// DataError in plain words when the backup fails the check or the copy cannot be made.
void restore(const QString& backupPath, const QString& databasePath);
// What to do about a damaged `databasePath`: restore the newest sound backup in `folder`,
// named, or, when there is none, that no sound backup was found there.
QString restoreAdvice(const QString& folder, const QString& databasePath);

// When a backup is due, copies the open `database` into `folder` (made when missing)
// and removes the oldest of its series beyond the ten newest, never the newest sound
// one; true when a copy was made. A half-written copy never takes a backup's name, and
// a database that fails SQLite's integrity check is not copied, so a damaged file never
// pushes the good copies out: DataError then says so, with restoreAdvice. Throws
// DataError in plain words, naming the folder, when the copy cannot be made; the
// database is only read.
bool makeDailyBackup(const SqliteDatabase& database, const QString& folder, const QDateTime& now);

} // namespace Backups
