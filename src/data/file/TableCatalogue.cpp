/*
 * Describes the program's four tables in one place: column names and SQL types, labels, grid
 * widths and print shares. Table's methods derive CREATE TABLE statements, headings and field
 * sizes from these descriptions, and the free functions list the tables or look one up in an open
 * database. Each table is a function-local static built on first use, so references and pointers
 * to it stay valid while the program runs. Every table must begin with the key column, since
 * values() skips the first entry without looking at it.
 */
#include "TableCatalogue.h"

#include "FieldKind.h"
#include "SqliteDatabase.h"

#include <QCoreApplication>

namespace TableCatalogue {

namespace {

// Shared as the first column of each table. AUTOINCREMENT keeps SQLite from giving the id of a
// deleted row to a new one.
const Column key{.name = "id", .sqlType = "INTEGER", .constraint = "PRIMARY KEY AUTOINCREMENT"};

} // namespace

std::vector<Column> Table::values() const {
    // Returns copies without the id. An empty column list would make begin() + 1 invalid.
    return std::vector<Column>(columns.begin() + 1, columns.end());
}

QStringList Table::valueNames() const {
    QStringList names;
    for (const Column& column : values())
        names << QString::fromUtf8(column.name);
    return names;
}

QString Table::labelOf(const Column& column) const {
    // Tests the first character, so a label must be an empty string rather than a null pointer.
    // The email columns, which have no label, show as "email".
    if (*column.label == '\0')
        return QString::fromUtf8(column.name);
    // The label is the source text of the translation, looked up in the table's own context; Qt
    // returns it unchanged when it finds no translation.
    return QCoreApplication::translate(labelContext, column.label);
}

QString Table::printHeadOf(const Column& column) const {
    // A print heading of its own is used untranslated: score's myyear has the label "Year",
    // translatable on screen, but prints as "年份". Tables without print headings print their
    // labels.
    return *column.printHead == '\0' ? labelOf(column) : QString::fromUtf8(column.printHead);
}

int Table::sizeOf(const Column& column) {
    // Read from the declared type, so the sqlType text is the one place to change a column's size.
    // SQLite itself does not enforce the length in a type such as VARCHAR(20).
    return columnTypeFromDeclared(QString::fromUtf8(column.sqlType), false).size;
}

QString Table::createStatement() const {
    QStringList lines;
    for (const Column& column : columns) {
        // The name goes in unquoted, so a new column needs a plain identifier that is not an SQL
        // keyword.
        QString line = QStringLiteral("    %1 %2")
                           .arg(QString::fromUtf8(column.name), QString::fromUtf8(column.sqlType));
        // The constraint follows the type, as in "fullmarks DECIMAL(6,2) DEFAULT 100"; without one
        // the line ends at the type, leaving no trailing space.
        if (*column.constraint != '\0')
            line += QLatin1Char(' ') + QString::fromUtf8(column.constraint);
        lines << line;
    }
    // Joining puts commas only between the columns; SQLite rejects one after the last.
    return QStringLiteral("\nCREATE TABLE %1 (\n%2\n);\n")
        .arg(QString::fromUtf8(name), lines.join(QStringLiteral(",\n")));
}

// One row per column, as the file declares it.
// clang-format off

// The study page's labels stand in for the study table's columns through the translation of
// their names (it declares no fields).
const Table& student() {
    // QT_TRANSLATE_NOOP only marks the text for the translation tools and leaves it as it is;
    // labelOf does the lookup at run time. The context in the macro must therefore equal
    // labelContext, or the translation is not found.
    static const Table table{.name = "student", .labelContext = "ColumnName", .columns = {
        key,
        {.name = "myyear", .sqlType = "SMALLINT", .label = QT_TRANSLATE_NOOP("ColumnName", "myyear")},
        {.name = "name", .sqlType = "VARCHAR(20)", .label = QT_TRANSLATE_NOOP("ColumnName", "name")},
        {.name = "school", .sqlType = "VARCHAR(50)", .label = QT_TRANSLATE_NOOP("ColumnName", "school")},
        {.name = "tuition", .sqlType = "DECIMAL(10,2)", .label = QT_TRANSLATE_NOOP("ColumnName", "tuition")},
        {.name = "class", .sqlType = "VARCHAR(10)", .label = QT_TRANSLATE_NOOP("ColumnName", "class")},
        {.name = "grade", .sqlType = "VARCHAR(10)", .label = QT_TRANSLATE_NOOP("ColumnName", "grade")},
        {.name = "term", .sqlType = "VARCHAR(10)", .label = QT_TRANSLATE_NOOP("ColumnName", "term")},
        {.name = "schedual", .sqlType = "TEXT", .label = QT_TRANSLATE_NOOP("ColumnName", "schedual")},
        {.name = "startplan", .sqlType = "TEXT", .label = QT_TRANSLATE_NOOP("ColumnName", "startplan")},
        {.name = "endsumrize", .sqlType = "TEXT", .label = QT_TRANSLATE_NOOP("ColumnName", "endsumrize")},
        {.name = "vocationplan", .sqlType = "TEXT", .label = QT_TRANSLATE_NOOP("ColumnName", "vocationplan")},
    }};
    return table;
}

// The name query shows the remarks, which the table's grid hides, and the address last.
const Table& teacher() {
    // The print shares add up to 1.00 over the columns after the key, so widening one means
    // narrowing another.
    static const Table table{.name = "teacher", .labelContext = "TableCatalogue", .columns = {
        key,
        {.name = "name", .sqlType = "VARCHAR(50)", .label = "姓名", .grid = 10, .nameGrid = 8, .printShare = 0.10},
        {.name = "sex", .sqlType = "VARCHAR(2)", .label = "性别", .printShare = 0.06},
        {.name = "lecture", .sqlType = "VARCHAR(50)", .label = "所教课程", .grid = 10, .nameGrid = 10, .printShare = 0.10},
        {.name = "school", .sqlType = "VARCHAR(50)", .label = "学校", .grid = 10, .printShare = 0.14},
        {.name = "telephone", .sqlType = "VARCHAR(50)", .label = "电话", .grid = 20, .nameGrid = 20, .printShare = 0.13},
        {.name = "address", .sqlType = "VARCHAR(50)", .label = "地址", .grid = 30, .nameGrid = 25, .lastInNameGrid = true, .printShare = 0.15},
        {.name = "email", .sqlType = "VARCHAR(50)", .grid = 25, .printShare = 0.15},
        {.name = "mymemo", .sqlType = "TEXT", .label = "备注", .grid = hidden, .nameGrid = 15, .printShare = 0.17},
    }};
    return table;
}

const Table& mystudents() {
    // The print shares again add up to 1.00. mymemo is hidden in the table's grid but still has a
    // share of the printed width, 0.16.
    static const Table table{.name = "mystudents", .labelContext = "TableCatalogue", .columns = {
        key,
        {.name = "name", .sqlType = "VARCHAR(10)", .label = "姓名", .grid = 8, .printShare = 0.09},
        {.name = "sex", .sqlType = "VARCHAR(6)", .label = "性别", .grid = 3, .nameGrid = 4, .printShare = 0.06},
        {.name = "birthday", .sqlType = "DATE", .label = "生日", .nameGrid = 15, .printShare = 0.11},
        {.name = "telephone", .sqlType = "VARCHAR(30)", .label = "电话", .grid = 18, .nameGrid = 25, .printShare = 0.12},
        {.name = "address", .sqlType = "VARCHAR(50)", .label = "地址", .grid = 30, .nameGrid = 35, .printShare = 0.13},
        {.name = "school", .sqlType = "VARCHAR(50)", .label = "学校", .grid = 20, .nameGrid = 30, .printShare = 0.12},
        {.name = "class", .sqlType = "VARCHAR(10)", .label = "班级", .grid = 8, .printShare = 0.08},
        {.name = "email", .sqlType = "VARCHAR(50)", .grid = 20, .printShare = 0.13},
        {.name = "mymemo", .sqlType = "TEXT", .label = "备注", .grid = hidden, .printShare = 0.16},
    }};
    return table;
}

// Shown through a query only, whose grid has the widths of `grid`; the year and the term
// show while every term's scores do.
const Table& score() {
    // `required = false` keeps this table out of requiredTables(), so a database without it still
    // passes requireProgramTables. The default of 100 for fullmarks applies when an INSERT leaves
    // the column out; an explicit NULL is stored as NULL. The print shares add up to 1.00 here
    // too.
    static const Table table{.name = "score", .required = false, .labelContext = "ScoreFields", .columns = {
        key,
        {.name = "myyear", .sqlType = "SMALLINT", .label = QT_TRANSLATE_NOOP("ScoreFields", "Year"), .grid = 6, .printShare = 0.07, .printHead = "年份",
         .example = QT_TRANSLATE_NOOP("ScoreFields", "2025")},
        {.name = "term", .sqlType = "VARCHAR(10)", .label = QT_TRANSLATE_NOOP("ScoreFields", "Term"), .grid = 6, .printShare = 0.08, .printHead = "学期"},
        {.name = "subject", .sqlType = "VARCHAR(20)", .label = QT_TRANSLATE_NOOP("ScoreFields", "Subject"), .grid = 12, .printShare = 0.12, .printHead = "科目"},
        {.name = "exam", .sqlType = "VARCHAR(20)", .label = QT_TRANSLATE_NOOP("ScoreFields", "Exam"), .grid = 10, .printShare = 0.10, .printHead = "考试"},
        {.name = "score", .sqlType = "DECIMAL(6,2)", .label = QT_TRANSLATE_NOOP("ScoreFields", "Score"), .grid = 8, .printShare = 0.08, .printHead = "分数",
         .unit = "分", .example = QT_TRANSLATE_NOOP("ScoreFields", "95 or 88.5")},
        {.name = "fullmarks", .sqlType = "DECIMAL(6,2)", .constraint = "DEFAULT 100", .label = QT_TRANSLATE_NOOP("ScoreFields", "Full marks"),
         .grid = 8, .printShare = 0.08, .printHead = "满分", .unit = "分", .example = QT_TRANSLATE_NOOP("ScoreFields", "95 or 88.5")},
        {.name = "ranking", .sqlType = "INTEGER", .label = QT_TRANSLATE_NOOP("ScoreFields", "Ranking"), .grid = 6, .printShare = 0.07, .printHead = "名次",
         .example = QT_TRANSLATE_NOOP("ScoreFields", "1 or 12")},
        {.name = "examdate", .sqlType = "DATE", .label = QT_TRANSLATE_NOOP("ScoreFields", "Date"), .grid = 12, .printShare = 0.12, .printHead = "日期"},
        {.name = "mymemo", .sqlType = "TEXT", .label = QT_TRANSLATE_NOOP("ScoreFields", "Remarks"), .grid = 25, .printShare = 0.28, .printHead = "备注"},
    }};
    return table;
}

// clang-format on

std::vector<const Table*> tables() {
    // This order is passed on to Schema::createTables and, through requiredTables(), to the table
    // names in error messages. A new table has to be added here to be created at all.
    return {&student(), &teacher(), &mystudents(), &score()};
}

QStringList requiredTables() {
    QStringList names;
    // With the present catalogue this leaves student, teacher and mystudents.
    for (const Table* table : tables())
        if (table->required)
            names << QString::fromUtf8(table->name);
    return names;
}

bool holds(const SqliteDatabase& db, const QString& name) {
    // Both sides are lowered, so "Score" in the file matches "score"; SQLite's built-in lower()
    // folds ASCII letters only. Views are not counted, as their type differs.
    SqliteStatement statement = db.prepare(QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)"));
    statement.bind(1, name);
    // count(*) gives a row even when nothing matches, so the count decides, not the presence of a
    // row.
    return statement.step() && statement.value(0).toInt() > 0;
}

} // namespace TableCatalogue
