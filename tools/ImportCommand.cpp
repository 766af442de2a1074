/*
 * Reads the words of the import command, has importAccessFile make the new database, and prints
 * what became of each table. Wrong usage, an unknown code page included, is settled before the
 * import starts. A failed import prints its error and returns before the report.
 */
#include "ImportCommand.h"

#include "AccessImport.h"
#include "CodePageDecoder.h"
#include "DataError.h"
#include "ToolOutput.h"

namespace {

using ToolOutput::print;

// Builds one table's line and adds a clause only for what did not copy fully: one row and a
// skipped column Photo end in "1 row copied; columns skipped: Photo".
QString tableLine(const ImportedTable& table) {
    if (!table.found)
        return ToolText::tr("  %1: not in the Access file; left empty").arg(table.name);
    QString line = ToolText::tr("  %1: %2 %3 copied")
                       .arg(table.name)
                       .arg(table.rows)
                       .arg(table.rows == 1 ? ToolText::tr("row") : ToolText::tr("rows"));
    if (!table.skipped.isEmpty())
        line += ToolText::tr("; columns skipped: ") + table.skipped.join(QStringLiteral(", "));
    if (!table.leftEmpty.isEmpty())
        line += ToolText::tr("; not in the Access table, left empty: ") +
                table.leftEmpty.join(QStringLiteral(", "));
    if (table.undecodableTexts > 0)
        line += ToolText::tr("; %1 texts hold bytes that are no character of the code page "
                             "(shown as \uFFFD; try another --codepage)")
                    .arg(table.undecodableTexts);
    return line;
}

} // namespace

int runImport(const QStringList& args) {
    QString codePage = QStringLiteral("GBK");
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Both spellings of the option must be tested before the general test for a leading dash,
        // which would refuse them. The option may stand before, between or after the files, and
        // the last one given wins.
        if (arg == QLatin1String("--codepage")) {
            if (i + 1 == args.size())
                return ToolOutput::usageError(ToolText::tr("--codepage needs a code page NAME"));
            // Stepping i here keeps the name from being taken for a file on the next round.
            codePage = args[++i];
        } else if (arg.startsWith(QLatin1String("--codepage="))) {
            codePage = arg.mid(int(qstrlen("--codepage=")));
        } else if (arg.startsWith(QLatin1Char('-'))) {
            return ToolOutput::usageError(ToolText::tr("unknown option \"%1\"").arg(arg));
        } else if (arg.isEmpty()) {
            return ToolOutput::usageError(ToolText::tr("FILE must not be empty"));
        } else {
            files << arg;
        }
    }
    if (files.size() != 2)
        return ToolOutput::usageError(
            ToolText::tr("import needs the ACCESS_FILE to read and the NEW_FILE to "
                         "create"));
    try {
        // The object is made only for its constructor, which throws on a name it does not know.
        // Caught here, that counts as wrong use and not as a failed import.
        const CodePageDecoder known(codePage);
    } catch (const DataError& error) {
        return ToolOutput::usageError(error.message());
    }

    ImportReport report;
    try {
        report = importAccessFile(files[0], files[1], codePage);
    } catch (const DataError& error) {
        return ToolOutput::failure(error.message());
    }
    print(stdout,
          ToolText::tr("Created \"%1\" from the Access file \"%2\":").arg(files[1], files[0]));
    for (const ImportedTable& table : report.tables)
        print(stdout, tableLine(table));
    if (!report.otherTables.isEmpty())
        print(stdout, ToolText::tr("  not copied: the tables %1")
                          .arg(report.otherTables.join(QStringLiteral(", "))));
    return 0;
}
