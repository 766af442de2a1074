#pragma once

#include <QString>

// The default database on a program installed from a package: the very first start
// finds no file there and makes an empty one; once the default file has been opened,
// a missing file means moved or lost data and is reported like any other.
namespace FirstStart {

// Makes the folder and an empty database at `path` when no file is there and the
// default file has never been opened. Throws DataError when it cannot be made.
void prepareDefaultDatabase(const QString& path);

// When the default file `path` has been opened before and is missing now, and a backup of
// it in `backupFolder` passes the database check, asks whether to put the newest such
// backup in its place, and on Restore does so; true when restored. Throws DataError when
// the copy cannot be made; the file then stays missing and is reported as such.
bool offerBackupOfLostDefault(const QString& path, const QString& backupFolder);

// When `path` is missing and a backup of it in `backupFolder` passes the database check,
// asks whether to put the newest such backup in its place, and on Restore does so; true
// when restored. Throws DataError when the copy cannot be made.
bool offerBackupOfLostFile(const QString& path, const QString& backupFolder);

// Notes in the settings that the default file has been opened.
void rememberDefaultDatabaseOpened();

} // namespace FirstStart
