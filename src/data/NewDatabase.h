#pragma once

#include <QString>

// Creates the database file `path`, which must not exist yet, holding what `sql` builds.
// The file is built under a temporary name in the same folder and appears under `path`
// only when complete; an existing file (or link) at `path` is never opened, changed or
// replaced. Throws DataError naming the file when it cannot be created.
void createNewDatabase(const QString& path, const QString& sql);
