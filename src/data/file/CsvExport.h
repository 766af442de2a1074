#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;
class SqliteDatabase;

// The program's tables as CSV files (RFC 4180, UTF-8 with a byte-order mark), for a
// spreadsheet or a printed class list.
namespace CsvExport {

// One field: quoted when it holds a comma, a quote, CR or LF, with its quotes doubled.
QByteArray field(QByteArrayView utf8);

// A stored text as a spreadsheet is to show it: one beginning with =, +, -, @, TAB or CR
// (which a spreadsheet would run as a formula) gets a leading apostrophe, so that it shows
// as text, a telephone like +86 138 0000 0000 included; any other is left as it is.
QByteArray asSpreadsheetText(QByteArrayView utf8);

// A header row of `table`'s column names in their stored order, then every row in stored
// (rowid) order; values as stored (a text as asSpreadsheetText gives it), NULL as an empty field, a
// blob as its bytes in hexadecimal as SQLite's hex() gives them. Records end in CR LF. Returns the
// rows written. Throws DataError when the table cannot be read or `out` refuses a write.
qint64 writeTable(const SqliteDatabase& db, const QString& table, QIODevice& out);

// What one export wrote: per table, in the order student, teacher, mystudents, score (when
// the file holds it), its file and rows.
struct Written {
    QString path;
    qint64 rows = 0;
};

// Exports the program's three tables and the score table when present, each to a file named after it with ".csv", from the
// database file `databasePath`, opened read-only, to `folder` (made with its parents when
// missing). Writes nothing and throws DataError when the file cannot be read, lacks one of
// the tables, or when one of the CSV files is already in `folder` (named in the message).
// Each file is written under a temporary name first and put on the disk, so a failed export
// leaves no part of a file behind. Into a missing or empty `folder` the whole set is written
// in a hidden folder beside it, which takes its name in one rename: a kill at any moment
// leaves no folder or the whole set. `step`, when given, is called before each file and
// before the renames (for tests that stop an export there).
std::vector<Written> exportTables(const QString& databasePath, const QString& folder,
                                  const std::function<void()>& step = {});

} // namespace CsvExport
