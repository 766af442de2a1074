#pragma once

#include "ReportChart.h"
#include "TableCatalogue.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// One document of a printed report: the study record, the teachers list, the class list or
// the scores.
// Its rows are read afresh for each pass over them, so a large table is never held whole.
struct ReportDocument {
    enum class Kind { Study, Teachers, Classmates, Scores };

    // Hands one row's values, in the order of `columns(kind)`, to the printing.
    using RowSink = std::function<void(const QStringList& values)>;
    // Calls the sink with every row, in the order they are printed.
    using RowFeed = std::function<void(const RowSink& sink)>;

    Kind kind = Kind::Teachers;
    RowFeed rows;
    // Drawn after the rows: the scores page's chart of the subject it shows.
    std::optional<ReportChart> chart;
    // A title of its own (a report card's, naming the child and the term) in place of the
    // kind's; column heads and their shares of the width in place of the kind's.
    QString title = {};
    QStringList heads = {};
    std::vector<qreal> widths = {};

    // The catalogue's table the rows come from.
    static const TableCatalogue::Table& catalogueTable(Kind kind);
    // The table's columns whose values a row holds: all but the key, in their stored order.
    // A classmate's birthday is handed over as the text to print.
    static QStringList columns(Kind kind);
    // The table the rows come from: student, teacher, mystudents or score.
    static QString table(Kind kind);
};
