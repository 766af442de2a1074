/*
 * Turns an SqliteError into one translated sentence, chosen by the error's kind and filled with
 * its path, its detail or both. install hands describe to SqliteError as its describer, so code
 * that raises an error passes only facts and no wording. An error raised before install runs does
 * not get these sentences.
 */
#include "DatabaseMessages.h"

#include "DataError.h"
#include "FileName.h"
#include "SqliteError.h"

#include <QCoreApplication>
#include <QFileInfo>

void DatabaseMessages::install() {
    // Only a pointer to a static function is handed over, so no DatabaseMessages object has to
    // exist or outlive the errors.
    SqliteError::setDescriber(&DatabaseMessages::describe);
}

QString DatabaseMessages::describe(const SqliteError& error) {
    using Kind = SqliteError::Kind;
    // A name that is not UTF-8 shows U+FFFD where its bytes are not.
    const QString path = FileName::readable(error.path());
    const QString& detail = error.detail();
    // There is no default case, so a compiler that warns about unhandled enumerators points at a
    // Kind added without a sentence.
    switch (error.kind()) {
    case Kind::EngineNotStarted:
        return tr("The SQLite database engine could not be started (%1)").arg(detail);
    case Kind::EngineTooOld:
        return tr("The installed SQLite library (%1) lacks column metadata; Pellomar needs "
                  "SQLite 3.8 or later built with it")
            .arg(detail);
    case Kind::Missing:
        return tr("The database file \"%1\" does not exist; pellomar-db init makes a new one")
            .arg(path);
    case Kind::Folder:
        return tr("\"%1\" is a folder, not a database file").arg(path);
    case Kind::CannotOpen:
        // Both values go into one arg call, which fills the markers in a single pass: a path that
        // itself contains "%2" stays as it is. Two chained calls would put the detail into the
        // path.
        return tr("The database file \"%1\" cannot be opened (%2)").arg(path, detail);
    case Kind::LockedAtOpen:
        return tr("The database file \"%1\" is locked by another program; close that program "
                  "and start Pellomar again")
            .arg(path);
    case Kind::Locked:
        return tr("The database file \"%1\" is locked by another program; nothing was changed, "
                  "try again in a moment")
            .arg(path);
    case Kind::FolderReadOnly:
        // The folder is worked out from the path, so the error need not carry it: for /data/a.db,
        // %1 becomes /data and %2 the whole path.
        return tr("The folder \"%1\" holding the database file \"%2\" does not allow writing, so "
                  "the journal that a save keeps beside the file cannot be written; the change "
                  "was not saved. Make the folder writable and save again, or move the file to a "
                  "writable folder and start Pellomar with it there")
            .arg(QFileInfo(path).absolutePath(), path);
    case Kind::HalfChanged:
        // arg replaces every %1, so the one path fills both places: a.db also gives a.db-journal.
        return tr("The database file \"%1\" was left half-changed by a program that stopped "
                  "while saving (the journal \"%1-journal\" beside it undoes that), so it cannot "
                  "be read without writing to it. Start Pellomar with the file once, which undoes "
                  "the unfinished change, then try again")
            .arg(path);
    case Kind::Moved:
        return tr("The database file \"%1\" was deleted, moved or replaced by another program "
                  "after Pellomar opened it; the change was not saved, and nothing was written to "
                  "a file now at that place. Your typed values are still shown: note them, then "
                  "start Pellomar again to open the file that is there now")
            .arg(path);
    case Kind::ReadOnly:
        return tr("The database file \"%1\" is read-only; the change was not saved").arg(path);
    case Kind::NotADatabase:
        return tr("The file \"%1\" is not a database or is damaged").arg(path);
    case Kind::Damaged:
        return tr("The database file \"%1\" is damaged").arg(path);
    case Kind::DiskFull:
        return tr("The disk holding \"%1\" is full; the change was not saved").arg(path);
    case Kind::ReadWriteFailed:
        return tr("The database file \"%1\" cannot be read or written (%2)").arg(path, detail);
    case Kind::Refused:
        return tr("The database refused the change: %1").arg(detail);
    case Kind::CopyFailed:
        return tr("the copy could not be written (%1)").arg(detail);
    case Kind::Other:
        break;
    }
    // An error of no special kind shows its detail untranslated, without the path.
    return detail;
}
