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

// When a backup is due, copies the open `database` into `folder` (made when missing)
// and removes the oldest of its series beyond the `kept` newest; true when a copy was
// made. A half-written copy never takes a backup's name. Throws DataError in plain
// words, naming the folder, when the copy cannot be made; the database is only read.
bool makeDailyBackup(const SqliteDatabase& database, const QString& folder, const QDateTime& now);

} // namespace Backups
