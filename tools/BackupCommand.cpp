#include "BackupCommand.h"

#include "DataError.h"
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
    try {
        createNewFile(destination, [&](const QString& copy) {
            try {
                source.backupTo(copy);
            } catch (const DataError& error) {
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
