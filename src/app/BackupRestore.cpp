#include "BackupRestore.h"

#include "ApplicationTitle.h"
#include "Backups.h"
#include "DataError.h"
#include "Dialogs.h"
#include "ErrorReport.h"

#include <QCoreApplication>
#include <QDateTime>

namespace BackupRestore {

bool restoreFromWindow(const QString& databasePath, const QString& folder,
                       const std::function<void()>& closeFile,
                       const std::function<void()>& reopenFile) {
    const QList<Backups::BackupCopy> copies = Backups::soundCopies(folder, databasePath);
    if (copies.isEmpty()) {
        reportError(QCoreApplication::translate(
                        "BackupRestore", "No backup of \"%1\" in \"%2\" passes the check, so "
                                         "there is none to restore")
                        .arg(databasePath, folder));
        return false;
    }
    QStringList descriptions;
    for (const Backups::BackupCopy& copy : copies)
        descriptions << Backups::describe(copy);
    const int chosen = Dialogs::current().chooseBackup(
        applicationTitle(),
        QCoreApplication::translate("BackupRestore",
                                    "Choose the backup of \"%1\" to restore. The file as it "
                                    "is now is kept as a backup of its own first.")
            .arg(databasePath),
        descriptions);
    if (chosen < 0 || chosen >= copies.size())
        return false;
    closeFile();
    const bool restored = guarded([&] {
        Backups::restoreOver(copies[chosen].path, databasePath, folder,
                             QDateTime::currentDateTime());
    });
    reopenFile();
    return restored;
}

} // namespace BackupRestore
