#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What an import did with one of Pellomar's tables.
struct ImportedTable {
    QString name;             // Pellomar's name
    bool found = false;       // the Access file has a table of this name
    qint64 rows = 0;          // rows copied
    QStringList skipped;      // Access columns not copied, each with the reason
    QStringList leftEmpty;    // Pellomar columns the Access table lacks
    int undecodableTexts = 0; // Jet 3 texts with bytes that are no character of the code page
};

struct ImportReport {
    std::vector<ImportedTable> tables; // student, teacher, mystudents
    QStringList otherTables;           // Access tables that are not copied
};

// Makes the new Pellomar database `newPath` (built under a temporary name and given its
// name when complete, never over an existing file) and copies into it the rows of the
// tables student, teacher and mystudents of the Access file `accessPath`: tables and
// columns matched by name without regard to case, keys kept. Jet 3 text is decoded from
// `jet3CodePage`. Throws DataError naming the file when the Access file cannot be read
// whole, holds none of the three tables, or `newPath` cannot be made; then nothing is left
// at `newPath`.
ImportReport importAccessFile(const QString& accessPath, const QString& newPath,
                              const QString& jet3CodePage);
