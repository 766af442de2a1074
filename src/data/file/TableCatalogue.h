#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class SqliteDatabase;

// Every table of a Pellomar database with its columns, each written here once: the stored
// name and declared type (which a stored file keeps for good), the label a person reads,
// the widths of the grids that show it and its share of a printed list's width. The schema
// of a new file, the database check, the CSV export, the declared fields of the record sets
// and the printed lists are all read from here.
namespace TableCatalogue {

// A grid width that hides the column.
constexpr int hidden = -1;

struct Column {
    const char* name = "";
    // As a new file declares it; the size of a text column is read from it.
    const char* sqlType = "";
    // What follows the type in a new file's declaration: the key's, a default.
    const char* constraint = "";
    // Looked up in the table's label context, so a label in English is translated and a
    // Chinese one stands as it is; empty: the column's name is shown.
    const char* label = "";
    // Characters in the grid of the table's record set and in that of its name query: 0 the
    // kind's default width, `hidden` not shown.
    int grid = 0;
    int nameGrid = 0;
    // The name query's grid shows this column after all others.
    bool lastInNameGrid = false;
    // Its share of the page width in a printed list, and its head there when that is not
    // its label: a printed list's heads are Chinese in every language.
    double printShare = 0;
    const char* printHead = "";
    // Number columns: a unit the typing may end with, and an example of a number to type
    // (looked up in the label context).
    const char* unit = "";
    const char* example = "";
};

struct Table {
    const char* name = "";
    // Whether every Pellomar database holds it; files made before the score table came
    // hold only the others.
    bool required = true;
    // The translation context of the labels and examples.
    const char* labelContext = "";
    // The first column is the key.
    std::vector<Column> columns;

    // The columns after the key, in their stored order.
    std::vector<Column> values() const;
    // The names of values().
    QStringList valueNames() const;
    // `column`'s label as a person reads it: translated, or its name when it has none.
    QString labelOf(const Column& column) const;
    // `column`'s head in a printed list.
    QString printHeadOf(const Column& column) const;
    // The column's declared size (a text's characters), 0 for a type without one.
    static int sizeOf(const Column& column);
    // The statement that makes the table in a new file.
    QString createStatement() const;
};

const Table& student();
const Table& teacher();
const Table& mystudents();
const Table& score();

// The four tables, in the order a new file makes them.
std::vector<const Table*> tables();
// The names of the tables every Pellomar database holds: student, teacher and mystudents.
QStringList requiredTables();
// Whether `db` holds the table `name` (letter case ignored).
bool holds(const SqliteDatabase& db, const QString& name);

} // namespace TableCatalogue
