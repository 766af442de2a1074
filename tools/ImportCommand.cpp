#include "ImportCommand.h"

#include "AccessImport.h"
#include "CodePageDecoder.h"
#include "DataError.h"

#include <cstdio>

namespace {

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
}

int wrongUse(const QString& message) {
    print(stderr, QStringLiteral("pellomar-db: %1\nTry \"pellomar-db --help\".").arg(message));
    return 2;
}

QString tableLine(const ImportedTable& table) {
    if (!table.found)
        return QStringLiteral("  %1: not in the Access file; left empty").arg(table.name);
    QString line = QStringLiteral("  %1: %2 %3 copied")
                       .arg(table.name)
                       .arg(table.rows)
                       .arg(table.rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"));
    if (!table.skipped.isEmpty())
        line += QStringLiteral("; columns skipped: ") + table.skipped.join(QStringLiteral(", "));
    if (!table.leftEmpty.isEmpty())
        line += QStringLiteral("; not in the Access table, left empty: ") +
                table.leftEmpty.join(QStringLiteral(", "));
    if (table.undecodableTexts > 0)
        line += QStringLiteral("; %1 texts hold bytes that are no character of the code page "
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
        if (arg == QLatin1String("--codepage")) {
            if (i + 1 == args.size())
                return wrongUse(QStringLiteral("--codepage needs a code page NAME"));
            codePage = args[++i];
        } else if (arg.startsWith(QLatin1String("--codepage="))) {
            codePage = arg.mid(int(qstrlen("--codepage=")));
        } else if (arg.startsWith(QLatin1Char('-'))) {
            return wrongUse(QStringLiteral("unknown option \"%1\"").arg(arg));
        } else if (arg.isEmpty()) {
            return wrongUse(QStringLiteral("FILE must not be empty"));
        } else {
            files << arg;
        }
    }
    if (files.size() != 2)
        return wrongUse(QStringLiteral("import needs the ACCESS_FILE to read and the NEW_FILE to "
                                       "create"));
    try {
        const CodePageDecoder known(codePage);
    } catch (const DataError& error) {
        return wrongUse(error.message());
    }

    ImportReport report;
    try {
        report = importAccessFile(files[0], files[1], codePage);
    } catch (const DataError& error) {
        print(stderr, QStringLiteral("pellomar-db: %1").arg(error.message()));
        return 1;
    }
    print(stdout,
          QStringLiteral("Created \"%1\" from the Access file \"%2\":").arg(files[1], files[0]));
    for (const ImportedTable& table : report.tables)
        print(stdout, tableLine(table));
    if (!report.otherTables.isEmpty())
        print(stdout, QStringLiteral("  not copied: the tables %1")
                          .arg(report.otherTables.join(QStringLiteral(", "))));
    return 0;
}
