/*
 * Turns the columns of the table catalogue into the field definitions of the record sets. Each
 * public function picks a table, an owner's name and a grid; fieldsOf walks the table's value
 * columns and has fieldOf convert them one by one.
 */
#include "DeclaredFields.h"

#include "TableCatalogue.h"

#include <QCoreApplication>

namespace {

using TableCatalogue::Column;
using TableCatalogue::Table;

// Which of a table's grids the fields are for.
enum class Grid { Table, NameQuery };

// The owner's name goes before the column's, as in "teachADOTablename", which keeps the object
// names of two record sets on one table apart.
FieldDef fieldOf(const Table& table, const Column& column, const QString& owner, Grid grid) {
    const QString name = QString::fromUtf8(column.name);
    // The catalogue holds a width for each grid. The value `hidden` in its place is a mark and no
    // width, so displayWidth becomes 0 then.
    const int width = grid == Grid::Table ? column.grid : column.nameGrid;
    const bool visible = width != TableCatalogue::hidden;
    FieldDef def;
    def.objectName = owner + name;
    def.fieldName = name;
    def.kind = columnTypeFromDeclared(QString::fromUtf8(column.sqlType), false).kind;
    def.size = Table::sizeOf(column);
    // A hidden column keeps no label; one without a label shows its name.
    if (visible && *column.label != '\0')
        def.displayLabel = table.labelOf(column);
    def.displayWidth = visible ? width : 0;
    def.visible = visible;
    def.unit = QString::fromUtf8(column.unit);
    if (*column.example != '\0')
        def.example = QCoreApplication::translate(table.labelContext, column.example);
    return def;
}

// The fields of `table`'s values in the order `grid` shows them.
std::vector<FieldDef> fieldsOf(const Table& table, const QString& owner, Grid grid) {
    // Marked columns are set aside and appended in their own order: of A, B, C with B marked, the
    // name query gets A, C, B and the table grid A, B, C.
    std::vector<FieldDef> fields;
    std::vector<FieldDef> last;
    for (const Column& column : table.values())
        (grid == Grid::NameQuery && column.lastInNameGrid ? last : fields)
            .push_back(fieldOf(table, column, owner, grid));
    fields.insert(fields.end(), last.begin(), last.end());
    return fields;
}

} // namespace

namespace DeclaredFields {

std::vector<FieldDef> teachTable() {
    return fieldsOf(TableCatalogue::teacher(), QStringLiteral("teachADOTable"), Grid::Table);
}

std::vector<FieldDef> teachQuery() {
    return fieldsOf(TableCatalogue::teacher(), QStringLiteral("teachADOQuery"), Grid::NameQuery);
}

std::vector<FieldDef> mystuTable() {
    return fieldsOf(TableCatalogue::mystudents(), QStringLiteral("mystuADOTable"), Grid::Table);
}

std::vector<FieldDef> mystuQuery() {
    return fieldsOf(TableCatalogue::mystudents(), QStringLiteral("mystuADOQuery"), Grid::NameQuery);
}

// A query, yet laid out with Grid::Table: the grid chooses widths and order, not the kind of
// record set.
std::vector<FieldDef> scoreQuery() {
    return fieldsOf(TableCatalogue::score(), QStringLiteral("scoreADOQuery"), Grid::Table);
}

} // namespace DeclaredFields
