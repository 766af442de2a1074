#pragma once

#include <QStringList>

// pellomar-db restore BACKUP FILE: a copy of the backup BACKUP as the new file FILE, once
// the backup and the copy pass the database check. An existing FILE is never replaced;
// BACKUP is only read. Returns the exit code: 0 done, 1 failed, 2 wrong use.
int runRestore(const QStringList& args);
