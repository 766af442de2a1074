/*
 * Tries out a database file before it is used and words the refusal. checkDatabaseToOpen goes from
 * the offer of a backup through the test for a file to a read-only opening; engine errors get
 * their text from withBackupAdvice.
 */
#include "DatabaseToOpen.h"

#include "Backups.h"
#include "DataError.h"
#include "DatabaseCheck.h"
#include "FirstStart.h"
#include "SqliteDatabase.h"
#include "SqliteError.h"

#include <QCoreApplication>
#include <QFileInfo>

void checkDatabaseToOpen(const QString& path) {
    // The answer is not needed: restored or not, the next test sees what is on disk.
    FirstStart::offerBackupOfLostFile(path, Backups::defaultFolder());
    if (!QFileInfo(path).isFile())
        throw DataError(QCoreApplication::translate("RunProgram",
                                                    "The file \"%1\" does not exist; check "
                                                    "its name and folder")
                            .arg(path));
    try {
        SqliteDatabase db;
        db.open(path, SqliteDatabase::OpenMode::ReadOnly);
        DatabaseCheck::requireProgramTables(db);
    } catch (const SqliteError& error) {
        // The class name is carried over, so a report still names the original error.
        throw DataError(withBackupAdvice(error, path), error.className());
    }
}

QString withBackupAdvice(const DataError& error, const QString& path) {
    const auto* engine = dynamic_cast<const SqliteError*>(&error);
    const bool damaged = engine && (engine->kind() == SqliteError::Kind::Damaged ||
                                    engine->kind() == SqliteError::Kind::NotADatabase);
    // Paths are compared as text: the error must name the file just as `path` does.
    if (!damaged || path.isEmpty() || engine->path() != path)
        return error.message();
    return QCoreApplication::translate("RunProgram", "%1. %2")
        .arg(error.message(), Backups::restoreAdvice(Backups::defaultFolder(), path));
}
