/*
 * Offers the newest backup that passes the check and swaps it in for the database file. These are
 * two separate calls: chooseBackup only asks, and the path it returns is what restoreChosenBackup
 * takes. An empty path means the offer was declined, so there is nothing to pass on.
 */
#include "RestoreHooks.h"

#include "ApplicationTitle.h"
#include "Backups.h"
#include "DataError.h"
#include "Dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>

namespace RestoreHooks {

QString chooseBackup(const QString& databasePath) {
    const QString folder = Backups::defaultFolder();
    const QString backup = Backups::newestSound(folder, databasePath);
    if (backup.isEmpty())
        throw DataError(QCoreApplication::translate(
                            "RestoreHooks", "No backup of \"%1\" in \"%2\" passes the database "
                                            "check, so there is none to restore; the file stays "
                                            "as it is")
                            .arg(databasePath, folder));
    // One arg call fills all three places, so a "%1" inside a path is not taken for a placeholder.
    const QString question =
        QCoreApplication::translate("RestoreHooks",
                                    "Put the newest sound backup of \"%1\", made on %2 (\"%3\"), "
                                    "in its place? The file as it is now is kept beside it.")
            .arg(databasePath, QLocale().toString(Backups::madeOn(backup), QLocale::LongFormat),
                 backup);
    return Dialogs::current().askToRestore(applicationTitle(), question) ? backup : QString();
}

void restoreChosenBackup(const QString& backupPath, const QString& databasePath) {
    // The current file steps aside under a name of its own and comes back when the backup
    // cannot take its place.
    const QString kept = databasePath + QDateTime::currentDateTime().toString(
                                            QStringLiteral("'.before-restore-'yyyyMMdd-HHmmss"));
    // A missing database file needs no setting aside. QFile::rename does not overwrite, so a kept
    // file already bearing this name, which is exact to the second, stops the restore before
    // anything has moved.
    if (QFile::exists(databasePath) && !QFile::rename(databasePath, kept))
        throw DataError(QCoreApplication::translate(
                            "RestoreHooks", "The backup was not restored: \"%1\" cannot be kept "
                                            "as \"%2\"; check that its folder can be written")
                            .arg(databasePath, kept));
    try {
        Backups::restore(backupPath, databasePath);
    } catch (...) {
        // With no file set aside this rename just fails, and the restore's own error is still
        // passed on.
        QFile::rename(kept, databasePath);
        throw;
    }
}

void makeCloseCopy(const QString&) {}

} // namespace RestoreHooks
