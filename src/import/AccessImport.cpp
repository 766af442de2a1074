#include "AccessImport.h"

#include "AccessFile.h"
#include "AccessTable.h"
#include "DataError.h"
#include "DatabaseCheck.h"
#include "NewDatabase.h"
#include "Schema.h"
#include "SqliteDatabase.h"
#include "SqliteError.h"

#include <QCoreApplication>
#include <QVariant>

#include <algorithm>

namespace {

void copyTable(SqliteDatabase& db, AccessTable& source, ImportedTable& report,
               const QString& accessPath) {
    const QStringList ours = db.columnNames(report.name);
    // Where each Access column goes: its parameter in the insert below, or -1.
    std::vector<int> target;
    QStringList taken;
    for (const AccessColumn& column : source.columns()) {
        const auto match = std::find_if(ours.begin(), ours.end(), [&](const QString& name) {
            return name.compare(column.name, Qt::CaseInsensitive) == 0;
        });
        int parameter = -1;
        if (match == ours.end())
            report.skipped << QCoreApplication::translate("AccessImport",
                                                          "%1 (no such column in Pellomar)")
                                  .arg(column.name);
        else if (!column.readable)
            report.skipped << QCoreApplication::translate("AccessImport", "%1 (%2 is not copied)")
                                  .arg(column.name, column.typeName);
        else if (taken.contains(*match))
            report.skipped << QCoreApplication::translate("AccessImport",
                                                          "%1 (a second column of that name)")
                                  .arg(column.name);
        else {
            parameter = int(taken.size());
            taken << *match;
        }
        target.push_back(parameter);
    }
    for (const QString& column : ours)
        if (!taken.contains(column))
            report.leftEmpty << column;
    if (taken.isEmpty())
        return;

    QStringList names, markers;
    for (const QString& column : taken) {
        names << quoteIdentifier(column);
        markers << QStringLiteral("?");
    }
    SqliteStatement insert =
        db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(quoteIdentifier(report.name), names.join(QStringLiteral(", ")),
                            markers.join(QStringLiteral(", "))));
    std::vector<QVariant> values;
    while (source.readRow(values)) {
        for (size_t i = 0; i < target.size(); ++i)
            if (target[i] >= 0)
                insert.bind(target[i] + 1, values[i]);
        try {
            insert.step();
        } catch (const DataError& e) {
            // A full disk is told of the new file as a whole, not of one row.
            const auto* engine = dynamic_cast<const SqliteError*>(&e);
            if (engine && engine->kind() == SqliteError::Kind::DiskFull)
                throw;
            throw DataError(
                QCoreApplication::translate("AccessImport",
                                            "Row %1 of table \"%2\" in \"%3\" cannot be copied: %4")
                    .arg(report.rows + 1)
                    .arg(source.name(), accessPath, e.message()));
        }
        insert.reset();
        ++report.rows;
    }
    report.undecodableTexts = source.undecodableTexts();
}

} // namespace

ImportReport importAccessFile(const QString& accessPath, const QString& newPath,
                              const QString& jet3CodePage) {
    const AccessFile file(accessPath, jet3CodePage);
    ImportReport report;
    const QStringList pellomarTables = DatabaseCheck::programTables();
    for (const QString& name : pellomarTables) {
        ImportedTable table;
        table.name = name;
        table.found = file.tableNames().contains(name, Qt::CaseInsensitive);
        report.tables.push_back(table);
    }
    for (const QString& name : file.tableNames())
        if (!pellomarTables.contains(name, Qt::CaseInsensitive))
            report.otherTables << name;
    if (report.otherTables.size() == file.tableNames().size())
        throw DataError(QCoreApplication::translate(
                            "AccessImport", "\"%1\" holds none of the tables student, teacher and "
                                            "mystudents; nothing was imported")
                            .arg(accessPath));

    createNewDatabase(newPath, [&](SqliteDatabase& db) {
        db.execute(Schema::createTables());
        for (ImportedTable& table : report.tables) {
            if (!table.found)
                continue;
            const auto source = file.openTable(table.name);
            if (source)
                copyTable(db, *source, table, accessPath);
        }
        file.checkReadWhole();
    });
    return report;
}
