/*
 * Checks the word count, leaves the copy to Backups::restore and turns the outcome into a message
 * and an exit code; the success line is reached only when restore throws nothing.
 */
#include "RestoreCommand.h"

#include "Backups.h"
#include "DataError.h"
#include "ToolOutput.h"

int runRestore(const QStringList& args) {
    if (args.size() != 2)
        return ToolOutput::usageError(
            ToolText::tr("restore needs the BACKUP to copy and the FILE to create"));
    const QString& backup = args[0];
    const QString& file = args[1];
    try {
        Backups::restore(backup, file);
    } catch (const DataError& error) {
        return ToolOutput::cannotOpen(backup, error);
    }
    ToolOutput::print(
        stdout,
        ToolText::tr("Restored the backup \"%1\" as the new file \"%2\"").arg(backup, file));
    return 0;
}
