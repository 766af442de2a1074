#pragma once

#include <QString>

// Where the window reaches the backups when the parent leaves a file: choosing a backup
// to put in its place, putting it there, and the copy made as a file is closed.
namespace RestoreHooks {

// The backup of `databasePath` the parent chose to put in its place; empty when none.
// Throws DataError when there is none to choose.
QString chooseBackup(const QString& databasePath);

// Puts the backup `backupPath` in the place of `databasePath`, which no one has open,
// keeping the current file as a copy beside it. Throws DataError, with the file as it
// was, when it cannot.
void restoreChosenBackup(const QString& backupPath, const QString& databasePath);

// The copy of `databasePath` made as the window closes it to open another file.
void makeCloseCopy(const QString& databasePath);

} // namespace RestoreHooks
