#include "ExportCommand.h"

#include "CsvExport.h"
#include "DataError.h"
#include "ToolOutput.h"

using ToolOutput::print;

int runExport(const QStringList& args) {
    if (args.size() != 2)
        return ToolOutput::usageError(
            ToolText::tr("export needs the database FILE and the FOLDER to write to"));
    try {
        const std::vector<CsvExport::Written> written =
            CsvExport::exportTables(args.at(0), args.at(1));
        print(stdout, ToolText::tr("Exported \"%1\":").arg(args.at(0)));
        for (const CsvExport::Written& file : written)
            print(stdout, ToolText::tr("  %1 (%2 rows)").arg(file.path).arg(file.rows));
    } catch (const DataError& error) {
        // A lock is told in the tool's words: the window's advice is to start Pellomar again.
        return ToolOutput::cannotOpen(args.at(0), error);
    }
    return 0;
}
