#pragma once

#include <QStringList>

// pellomar-db backup FILE DEST: a consistent copy of the database FILE as the new file
// DEST, made through SQLite's online backup so that it is safe while Pellomar has the
// file open. FILE is only read; DEST must not exist and is never replaced. Returns the
// exit code: 0 done, 1 failed, 2 wrong use.
int runBackup(const QStringList& args);
