#pragma once

#include <QString>

class DataError;

// Checks the database file `path` before a window is built on it in place of another:
// a missing file with a sound backup is offered its newest one first. Throws DataError,
// a damaged file's naming the backup to restore, when `path` cannot be opened as a
// Pellomar database. Only reads the file.
void checkDatabaseToOpen(const QString& path);

// The message of `error`; when it tells that the database file `path` is damaged or no
// database, followed by which of its backups to restore.
QString withBackupAdvice(const DataError& error, const QString& path);
