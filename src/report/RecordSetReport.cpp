/*
 * Makes documents that hold no rows themselves, only a function that reads the record set when the
 * document is written. That function looks up the fields for the kind's columns, settles the row
 * order and hands each row's texts to the sink. The record set is captured by reference, so it has
 * to outlive the document.
 */
#include "RecordSetReport.h"

#include "ChineseOrder.h"
#include "Field.h"
#include "RecordSet.h"

#include <algorithm>
#include <memory>

namespace RecordSetReport {

namespace {

using Kind = ReportDocument::Kind;

// The fields of `columns` in `recordSet`; null where it declares none.
std::vector<const Field*> fieldsOf(const RecordSet& recordSet, const QStringList& columns) {
    // Nulls are kept so that the fields stay in step with the columns.
    std::vector<const Field*> fields;
    for (const QString& column : columns)
        fields.push_back(recordSet.fieldByName(column));
    return fields;
}

// A view row (or, with -1, the current record) as the controls show it: a memo whole,
// anything else as its edit box shows it.
QStringList rowOf(const RecordSet& recordSet, const std::vector<const Field*>& fields, int row) {
    QStringList values;
    for (const Field* field : fields) {
        // An empty text holds the place of a field that is not there, so later values stay under
        // their own headings.
        if (!field || field->column() < 0)
            values << QString();
        else if (field->kind() == FieldKind::Memo)
            values << (row < 0 ? field->asString()
                               : recordSet.valueAt(row, field->column()).toString());
        else
            values << (row < 0 ? field->displayText() : field->displayTextAt(row));
    }
    return values;
}

} // namespace

ReportDocument list(const RecordSet& recordSet, Kind kind) {
    ReportDocument::RowFeed rows = [&recordSet, kind](const ReportDocument::RowSink& sink) {
        if (!recordSet.isActive())
            return;
        const std::vector<const Field*> fields = fieldsOf(recordSet, ReportDocument::columns(kind));
        // Row numbers are sorted, not rows, which leaves the record set's own order and current
        // record alone.
        std::vector<int> order(std::size_t(recordSet.recordCount()));
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        if (kind == Kind::Classmates && fields.front()) {
            const Field& name = *fields.front();
            std::vector<QString> names;
            // `order` still counts up from 0 here, so names[r] belongs to row r, as the comparison
            // below needs.
            for (int row : order)
                names.push_back(name.displayTextAt(row));
            // For 王 and 李 the order becomes 1, 0. Rows with equal names stay in the record set's
            // order.
            std::stable_sort(order.begin(), order.end(), [&names](int a, int b) {
                return ChineseOrder::before(names[std::size_t(a)], names[std::size_t(b)]);
            });
        }
        for (int row : order)
            sink(rowOf(recordSet, fields, row));
    };
    return ReportDocument{kind, rows, std::nullopt};
}

ReportDocument currentTerm(const RecordSet& studyTable) {
    ReportDocument::RowFeed rows = [&studyTable](const ReportDocument::RowSink& sink) {
        if (!studyTable.isActive() || studyTable.isEmpty())
            return;
        sink(rowOf(studyTable, fieldsOf(studyTable, ReportDocument::columns(Kind::Study)), -1));
    };
    return ReportDocument{Kind::Study, rows, std::nullopt};
}

} // namespace RecordSetReport
