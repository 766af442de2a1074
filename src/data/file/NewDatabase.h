#pragma once

#include "DataError.h"

#include <QString>

#include <functional>

class SqliteDatabase;

// Creates the database file `path`, which must not exist yet, holding what `sql` builds.
// The file is built under a temporary name in the same folder and appears under `path`
// only when complete; an existing file (or link) at `path` is never opened, changed or
// replaced. Throws DataError naming the file when it cannot be created.
void createNewDatabase(const QString& path, const QString& sql);

// Creates the file `path` in the same way, its content written by `fill` into the
// temporary file it is given (an empty file that exists). Throws DataError naming
// `path` when it cannot be created; DataErrors that `fill` throws pass through as they
// are, so it words its own (cannotCreate below, or a reason of its own), except that the
// temporary file, which means nothing to the reader, is named as `path` in them and an
// error of the engine becomes cannotCreate (a full disk told as such). Leftover temporary
// files of makers that were killed are removed from the folder first; one still being
// built is locked by its maker and stays.
void createNewFile(const QString& path, const std::function<void(const QString&)>& fill);

// The same, except that the finished file takes the place of whatever file is at `path`, in
// one rename: `path` holds either the old file or the whole new one, never a part.
void replaceFile(const QString& path, const std::function<void(const QString&)>& fill);

// The same, with the file filled by `fill` inside one transaction before it is given its
// name. DataErrors that `fill` throws pass through as they are, so it words its own.
void createNewDatabase(const QString& path, const std::function<void(SqliteDatabase&)>& fill);

// The error saying that `path` cannot be created, and why.
DataError cannotCreate(const QString& path, const QString& reason);
