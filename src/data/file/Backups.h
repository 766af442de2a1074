#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QList>
#include <QStringList>

#include <functional>

class SqliteDatabase;

// The backups of a database file: a series per file in one folder, each copy named with the
// file's name, a short hash of its full path (so two files of the same name keep series of
// their own) and the day it was made: the copy at the first start of a day as
// studbs-3f9a2c1e-2026-12-15.db, one made at close (or while the program stays open, or
// before a restore) with the time as well, studbs-3f9a2c1e-2026-12-15-183000.db.
namespace Backups {

// One copy of a series.
struct BackupCopy {
    QString path;
    // When it was made: the time in its name, else the time stored with the file when
    // that falls on the day in its name, else the start of that day.
    QDateTime madeAt;
    // What it holds, e.g. "3 terms, 3 teachers, 2 classmates, 20 scores", or that it is
    // empty; filled by soundCopies and copies when it passes the database check.
    QString contents = {};
    // Whether it passes the database check.
    bool sound = false;
    // Dated after now: made while the clock was wrong.
    bool future = false;
};

// For how many days (the newest days with a copy) a file's backups are kept; of each
// day the first copy and the last one stay.
constexpr int kept = 10;

// $XDG_DATA_HOME/pellomar/backups.
QString defaultFolder();
// The name of the backup of `databasePath` made on `day`.
QString fileName(const QString& databasePath, QDate day);
// The name of the copy of `databasePath` made at `time` other than the first of a day.
QString timedFileName(const QString& databasePath, const QDateTime& time);
// The names of the backups of `databasePath` in `folder`, newest first by when each was
// made; those dated after `now` (made while the clock was wrong) come last.
QStringList series(const QString& folder, const QString& databasePath,
                   const QDateTime& now = QDateTime::currentDateTime());
// Whether the newest backup of `databasePath` in `folder` that is not dated after
// `now` was made before the day of `now`.
bool isDue(const QString& folder, const QString& databasePath, QDate today);
bool isDue(const QString& folder, const QString& databasePath, const QDateTime& now);

// The full path of the newest backup of `databasePath` in `folder`, not dated after `now`,
// that passes the database check; empty when there is none.
QString newestSound(const QString& folder, const QString& databasePath,
                    const QDateTime& now = QDateTime::currentDateTime());
// The copies of `databasePath` in `folder` that pass the database check and are not dated
// after `now`, newest first, each with what it holds.
QList<BackupCopy> soundCopies(const QString& folder, const QString& databasePath,
                              const QDateTime& now = QDateTime::currentDateTime());
// Every copy of `databasePath` in `folder`, in the order of series, each judged.
QList<BackupCopy> copies(const QString& folder, const QString& databasePath,
                         const QDateTime& now = QDateTime::currentDateTime());
// The day the backup `backupPath` was made, read from its name; invalid when the name
// holds none.
QDate madeOn(const QString& backupPath);
// When the backup `backupPath` was made (see BackupCopy::madeAt); invalid when its name
// holds no day.
QDateTime madeAt(const QString& backupPath);
// What the open database holds, as "3 terms, 3 teachers, 2 classmates, 20 scores", or
// that it is empty.
QString contents(const SqliteDatabase& database);
// "2026-12-18 17:30, 3 terms, ...": a copy named for a person choosing one.
QString describe(const BackupCopy& copy);
// Puts a copy of the backup `backupPath` in the place of the missing `databasePath`:
// through SQLite's backup into a temporary file, which takes the name only once it passes
// the database check (SQLite's integrity check and the program's tables). Never replaces
// or changes a file (or link) at `databasePath`; the backup is only read. Throws
// DataError in plain words when the backup fails the check or the copy cannot be made.
void restore(const QString& backupPath, const QString& databasePath);
// Puts a copy of the backup `backupPath` in the place of the existing `databasePath`, which
// nobody has open: the current file is first kept as a copy of its own in the series in
// `folder` (made at `now`), so restoring loses nothing; then the checked copy of the backup,
// built under a temporary name, takes the file's name in one rename. Throws DataError in
// plain words when the backup fails the check or a copy cannot be made; the file is then
// as it was.
void restoreOver(const QString& backupPath, const QString& databasePath, const QString& folder,
                 const QDateTime& now);
// What to do about a damaged `databasePath`: restore the newest sound backup in `folder`,
// named, or, when there is none, that no sound backup was found there.
QString restoreAdvice(const QString& folder, const QString& databasePath,
                      const QDateTime& now = QDateTime::currentDateTime());

// When a backup is due, copies the open `database` into `folder` (made when missing)
// and removes the oldest of its series beyond the ten newest, never the newest sound
// one; true when a copy was made. A half-written copy never takes a backup's name, and
// a database that fails SQLite's integrity check is not copied, so a damaged file never
// pushes the good copies out: DataError then says so, with restoreAdvice. Throws
// DataError in plain words, naming the folder, when the copy cannot be made; the
// database is only read.
// With `abandoned`, the copy stops once `abandoned` says so, leaving no file behind, and
// false is returned.
bool makeDailyBackup(const SqliteDatabase& database, const QString& folder, const QDateTime& now,
                     const std::function<bool()>& abandoned = {});

// When the open `database` changed since its newest backup in `folder` (or has none),
// copies it there as it is now, by the same judgement and rotation as the daily backup;
// true when a copy was made. The day's series thus holds the file as it was before the
// day's work and as it is after it. Throws DataError as makeDailyBackup does.
bool makeCloseCopy(const SqliteDatabase& database, const QString& folder, const QDateTime& now,
                   const std::function<bool()>& abandoned = {});

} // namespace Backups
