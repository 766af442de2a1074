/*
 * Turns a document kind into its catalogue table; the column names and the table name both come
 * from that one choice, and Scores is reached by leaving the switch.
 */
#include "ReportDocument.h"

const TableCatalogue::Table& ReportDocument::catalogueTable(Kind kind) {
    switch (kind) {
    case Kind::Study:
        return TableCatalogue::student();
    case Kind::Teachers:
        return TableCatalogue::teacher();
    case Kind::Classmates:
        return TableCatalogue::mystudents();
    case Kind::Scores:
        break;
    }
    return TableCatalogue::score();
}

QStringList ReportDocument::columns(Kind kind) {
    return catalogueTable(kind).valueNames();
}

QString ReportDocument::table(Kind kind) {
    return QString::fromUtf8(catalogueTable(kind).name);
}
