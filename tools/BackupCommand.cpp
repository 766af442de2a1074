/*
 * Copies a database in three steps: it opens the source read-only, refuses it unless it passes the
 * integrity check and holds the program's tables, and then lets createNewFile make the destination
 * from a SQLite backup. A failure in one step returns its exit code at once, so the later steps do
 * not run. The success line is printed only after the copy is complete.
 */
#include "BackupCommand.h"

#include "DataError.h"
#include "DatabaseCheck.h"
#include "NewDatabase.h"
#include "SqliteDatabase.h"
#include "ToolOutput.h"

int runBackup(const QStringList& args) {
    if (args.size() != 2)
        return ToolOutput::usageError(
            ToolText::tr("backup needs the FILE to copy and the DEST to create"));
    const QString& file = args[0];
    const QString& destination = args[1];
    SqliteDatabase source;
    try {
        source.open(file, SqliteDatabase::OpenMode::ReadOnly);
    } catch (const DataError& error) {
        return ToolOutput::cannotOpen(file, error);
    }
    // A damaged file or one of another program is not copied, as the daily backup does not
    // copy one: its copy would pass for a good backup.
    try {
        const QStringList problems = DatabaseCheck::integrityProblems(source);
        if (!problems.isEmpty())
            return ToolOutput::failure(
                ToolText::tr("The file \"%1\" fails SQLite's integrity check (%2), so no copy was "
                             "made; \"pellomar-db check\" tells more")
                    .arg(file, problems.first()));
        DatabaseCheck::requireProgramTables(source);
    } catch (const DataError& error) {
        return ToolOutput::failure(ToolText::tr("%1. No copy was made").arg(error.message()));
    }
    try {
        createNewFile(destination, [&](const QString& copy) {
            try {
                source.backupTo(copy);
            } catch (const DataError& error) {
                // The error is thrown anew so that its message is built from the destination the
                // user typed, not from the path handed to this lambda.
                throw cannotCreate(destination, error.message());
            }
        });
    } catch (const DataError& error) {
        return ToolOutput::failure(error.message());
    }
    ToolOutput::print(stdout,
                      ToolText::tr("Copied \"%1\" to the new file \"%2\"").arg(file, destination));
    return 0;
}
