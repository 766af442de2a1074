#include "ExportCommand.h"

#include "CsvExport.h"
#include "DataError.h"

#include <cstdio>

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

} // namespace

int runExport(const QStringList& args) {
    if (args.size() != 2) {
        print(stderr, QStringLiteral("pellomar-db: export needs the database FILE and the FOLDER "
                                     "to write to\nTry \"pellomar-db --help\"."));
        return 2;
    }
    try {
        const std::vector<CsvExport::Written> written =
            CsvExport::exportTables(args.at(0), args.at(1));
        print(stdout, QStringLiteral("Exported \"%1\":").arg(args.at(0)));
        for (const CsvExport::Written& file : written)
            print(stdout, QStringLiteral("  %1 (%2 rows)").arg(file.path).arg(file.rows));
    } catch (const DataError& error) {
        print(stderr, QStringLiteral("pellomar-db: %1").arg(error.message()));
        return 1;
    }
    return 0;
}
