/*
 * Adds the score table to a database that lacks it, taking the steps in a fixed order: recognise
 * the file, look for the table, back up, then create it in a transaction. The overload for a path
 * opens its own connection and hands over to the other.
 */
#include "ScoreUpgrade.h"

#include "Backups.h"
#include "DataError.h"
#include "DatabaseCheck.h"
#include "ScoreHistory.h"
#include "SqliteDatabase.h"
#include "SqliteTransaction.h"
#include "TableCatalogue.h"

#include <QCoreApplication>

namespace ScoreUpgrade {

QString scoreTable() {
    return TableCatalogue::score().createStatement();
}

bool addWhenMissing(SqliteDatabase& db, const QString& backupFolder, const QDateTime& now) {
    try {
        DatabaseCheck::requireProgramTables(db);
    } catch (const DataError&) {
        return false; // not ours: never written to
    }
    if (ScoreHistory::hasScoreTable(db))
        return false;
    // Outside the try below, so a failed backup ends the work with its own message before the
    // table is attempted.
    Backups::makeDailyBackup(db, backupFolder, now);
    try {
        SqliteTransaction transaction(db);
        db.execute(scoreTable());
        transaction.commit();
    } catch (const DataError& error) {
        throw DataError(QCoreApplication::translate(
                            "ScoreUpgrade", "The table score cannot be added to \"%1\" (%2); "
                                            "the file is unchanged. Check that the file and its "
                                            "folder can be written")
                            .arg(db.path(), error.message()));
    }
    return true;
}

bool addWhenMissing(const QString& path, const QString& backupFolder, const QDateTime& now) {
    SqliteDatabase db;
    try {
        db.open(path);
        // SQLite may read a file only at its first query, so a damaged one can fail here instead
        // of in open.
        if (ScoreHistory::hasScoreTable(db))
            return false;
    } catch (const DataError&) {
        return false; // reported by whoever opens it next
    }
    // Outside the try, so backup and creation errors reach the caller.
    return addWhenMissing(db, backupFolder, now);
}

} // namespace ScoreUpgrade
