/*
 * Restores a backup in a fixed order: choose a sound copy, close the file, put the copy in its
 * place, reopen. An empty path from chooseCopy, whether no sound copy exists or none was chosen,
 * ends the run before the file is closed.
 */
#include "BackupRestore.h"

#include "ApplicationTitle.h"
#include "Backups.h"
#include "DataError.h"
#include "Dialogs.h"
#include "ErrorReport.h"

#include <QCoreApplication>
#include <QDateTime>

namespace BackupRestore {

QString chooseCopy(const QString& databasePath, const QString& folder) {
    const QList<Backups::BackupCopy> copies = Backups::soundCopies(folder, databasePath);
    if (copies.isEmpty()) {
        reportError(QCoreApplication::translate(
                        "BackupRestore", "No backup of \"%1\" in \"%2\" passes the check, so "
                                         "there is none to restore")
                        .arg(databasePath, folder));
        return QString();
    }
    QStringList descriptions;
    // Descriptions follow the order of copies, so the index that comes back from the dialog picks
    // the matching copy.
    for (const Backups::BackupCopy& copy : copies)
        descriptions << Backups::describe(copy);
    const int chosen = Dialogs::current().chooseBackup(
        applicationTitle(),
        QCoreApplication::translate("BackupRestore",
                                    "Choose the backup of \"%1\" to restore. The file as it "
                                    "is now is kept as a backup of its own first.")
            .arg(databasePath),
        descriptions);
    // With three copies, 0 to 2 are choices; -1 or 3 counts as none.
    if (chosen < 0 || chosen >= copies.size())
        return QString();
    return copies[chosen].path;
}

void restoreChosen(const QString& copyPath, const QString& databasePath, const QString& folder) {
    Backups::restoreOver(copyPath, databasePath, folder, QDateTime::currentDateTime());
}

bool restoreFromWindow(const QString& databasePath, const QString& folder,
                       const std::function<void()>& closeFile,
                       const std::function<void()>& reopenFile) {
    const QString chosen = chooseCopy(databasePath, folder);
    if (chosen.isEmpty())
        return false;
    closeFile();
    // restoreChosen throws when it cannot restore; guarded turns that into false, so reopenFile
    // still runs and the window gets its file back.
    const bool restored = guarded([&] { restoreChosen(chosen, databasePath, folder); });
    reopenFile();
    return restored;
}

} // namespace BackupRestore
