#pragma once

#include <QString>

#include <functional>

// Restoring a backup from the window: the parent sees the sound copies of the open file,
// newest first, each with the day and time it was made and what it holds, and brings one
// back without losing the current file, which is kept as a copy of its own first.
namespace BackupRestore {

// Asks through the dialogs which copy of `databasePath` in `folder` to restore; its path,
// or empty when none was chosen. A file without sound copies is reported.
QString chooseCopy(const QString& databasePath, const QString& folder);

// Puts the chosen copy `copyPath` in the place of `databasePath`, which no one has open,
// keeping the current file as a copy of its own in `folder` first. Throws DataError, with
// the file as it was, when it cannot.
void restoreChosen(const QString& copyPath, const QString& databasePath, const QString& folder);

// Asks through the dialogs which copy of `databasePath` in `folder` to restore. On a
// choice, `closeFile` lets go of the file (the window has saved or dropped its edits
// before), the copy takes the file's place, and `reopenFile` opens it again, also when
// restoring failed, so the window goes on with what the file holds. Failures and a file
// without sound copies are reported. True when a copy was restored.
bool restoreFromWindow(const QString& databasePath, const QString& folder,
                       const std::function<void()>& closeFile,
                       const std::function<void()>& reopenFile);

} // namespace BackupRestore
