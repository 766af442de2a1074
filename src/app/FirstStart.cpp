/*
 * Tells a first start from a lost database by a flag in the settings. While the flag is unset,
 * prepareDefaultDatabase may make an empty file; once it is set, a missing default file leads to
 * the offer of a backup instead. rememberDefaultDatabaseOpened therefore belongs after a
 * successful opening.
 */
#include "FirstStart.h"

#include "ApplicationTitle.h"
#include "Backups.h"
#include "DataError.h"
#include "Dialogs.h"
#include "NewDatabase.h"
#include "Schema.h"
#include "SettingsFile.h"
#include "SqliteDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>

namespace FirstStart {

namespace {

const QString openedKey = QStringLiteral("database/defaultOpened");

} // namespace

void prepareDefaultDatabase(const QString& path) {
    const QFileInfo info(path);
    // exists() follows a symbolic link and is false when its target is missing, so the link itself
    // is asked for too; otherwise a new database could be made in place of one that is only out of
    // reach.
    if (info.exists() || info.isSymLink() || SettingsFile::open().value(openedKey).toBool())
        return;
    if (!QDir().mkpath(info.absolutePath()))
        throw DataError(QCoreApplication::translate("FirstStart",
                                                    "Cannot create the folder \"%1\" for the "
                                                    "database; check that the home folder can "
                                                    "be written")
                            .arg(info.absolutePath()));
    createNewDatabase(path, Schema::createTables());
}

bool offerBackupOfLostDefault(const QString& path, const QString& backupFolder) {
    if (!SettingsFile::open().value(openedKey).toBool())
        return false;
    return offerBackupOfLostFile(path, backupFolder);
}

bool offerBackupOfLostFile(const QString& path, const QString& backupFolder) {
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        return false;
    const QString backup = Backups::newestSound(backupFolder, path);
    if (backup.isEmpty())
        return false;
    // Opened only to describe its contents in the question, and closed again before it is copied.
    SqliteDatabase copy;
    copy.open(backup, SqliteDatabase::OpenMode::ReadOnly);
    const QString holds = Backups::contents(copy);
    copy.close();
    const QDateTime made = Backups::madeAt(backup);
    // One arg call fills all the places, so a "%1" within a path is not taken for a placeholder.
    const QString question =
        QCoreApplication::translate("FirstStart",
                                    "The database file \"%1\" is missing. Restore its newest "
                                    "sound backup (\"%2\")? It was made on %3 at %4 and holds: "
                                    "%5.")
            .arg(path, backup, QLocale().toString(made.date(), QLocale::LongFormat),
                 made.time().toString(QStringLiteral("HH:mm")), holds);
    if (!Dialogs::current().askToRestore(applicationTitle(), question))
        return false;
    // The folder may have gone with the file; an existing one is left as it is.
    QDir().mkpath(info.absolutePath());
    Backups::restore(backup, path);
    return true;
}

void rememberDefaultDatabaseOpened() {
    QSettings s = SettingsFile::open();
    // Once set, the flag is not written again.
    if (s.value(openedKey).toBool())
        return;
    s.setValue(openedKey, true);
    s.sync();
}

} // namespace FirstStart
