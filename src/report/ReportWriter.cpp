/*
 * Works out each document's orientation and column widths once, then runs the same writing code
 * twice: first through a PageWriter without a painter, to count the pages, then through one that
 * paints and is given the total. Study records become short label and value rows followed by long
 * texts; the other kinds become a table with an optional chart. Both passes share the fitted
 * lists, which are matched to the documents by index. A document's row feed is called again for
 * each pass, so it has to give the same rows every time for the total to hold.
 */
#include "ReportWriter.h"

#include "PageWriter.h"
#include "ReportFont.h"
#include "ShortDate.h"
#include "UnbrokenCells.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

using Kind = ReportDocument::Kind;
using RowStyle = PageWriter::RowStyle;

// The study page's labels, as the page shows them.
const QStringList& studyLabels() {
    // A label and its value share an index, so this order has to follow the order of
    // ReportDocument::columns(Kind::Study).
    static const QStringList labels = {
        QStringLiteral("年份:"),     QStringLiteral("姓名:"),     QStringLiteral("学校:"),
        QStringLiteral("学费 :"),    QStringLiteral("学校类型:"), QStringLiteral("年级:"),
        QStringLiteral("学期:"),     QStringLiteral("课程表:"),   QStringLiteral("学期计划:"),
        QStringLiteral("学期总结:"), QStringLiteral("假期规划:")};
    return labels;
}

// The first seven values of a term are short and go in a table; the four texts follow whole.
constexpr int shortStudyValues = 7;

// Each row of the feed is one term. beginDocument has already been called for the document, so
// only the second and later terms ask for a new page. A row shorter than the labels prints empty
// values, since QStringList::value gives an empty string past the end.
void writeStudy(PageWriter& pages, const ReportDocument& document) {
    bool first = true;
    document.rows([&](const QStringList& term) {
        if (!first)
            pages.newPage();
        first = false;
        for (int i = 0; i < shortStudyValues; ++i)
            pages.addRow({studyLabels().at(i), term.value(i)}, {0.2, 0.8}, RowStyle::Grid);
        for (int i = shortStudyValues; i < studyLabels().size(); ++i) {
            pages.addRow({studyLabels().at(i)}, {1.0}, RowStyle::Heading);
            pages.addRow({term.value(i)}, {1.0}, RowStyle::Text);
        }
    });
}

// The column heads of the lists and their shares of the page width.
struct ListColumns {
    QStringList heads;
    std::vector<qreal> widths;
};

// A list's heads, each with its share of the page width.
ListColumns listColumns(Kind kind) {
    const TableCatalogue::Table& table = ReportDocument::catalogueTable(kind);
    ListColumns columns;
    for (const TableCatalogue::Column& column : table.values()) {
        columns.heads << table.printHeadOf(column);
        columns.widths.push_back(column.printShare);
    }
    return columns;
}

// A document's own heads and widths are taken as a pair: widths set without heads are ignored, and
// heads need one width each.
ListColumns columnsOf(const ReportDocument& document) {
    return document.heads.isEmpty() ? listColumns(document.kind)
                                    : ListColumns{document.heads, document.widths};
}

void writeList(PageWriter& pages, const ReportDocument& document,
               const std::vector<qreal>& widths) {
    const ListColumns columns = columnsOf(document);
    // The unbroken flags go by position in the kind's catalogue columns, so they would mark the
    // wrong cells in a document that brings its own heads.
    if (document.heads.isEmpty()) {
        std::vector<bool> unbroken;
        for (const QString& column : ReportDocument::columns(document.kind))
            unbroken.push_back(UnbrokenCells::isUnbroken(column));
        pages.setUnbrokenColumns(unbroken);
    }
    // The header takes the same fitted widths as the rows, not the designed ones in `columns`, so
    // that heads and cells line up.
    pages.setTableHeader(columns.heads, widths);
    document.rows([&](const QStringList& row) { pages.addRow(row, widths, RowStyle::Grid); });
    if (document.chart) {
        pages.setTableHeader({}, {}); // the header row does not come back over the chart
        pages.addChart(*document.chart);
    }
}

using Fitted = std::vector<UnbrokenCells::FittedList>;

// Each list's orientation and column widths, from one read of its rows before the passes.
Fitted fitted(const QPagedPaintDevice& device, const std::vector<ReportDocument>& documents,
              std::optional<QPageLayout::Orientation> chosen) {
    const QPageLayout::Orientation upright = chosen.value_or(QPageLayout::Portrait);
    Fitted lists;
    for (const ReportDocument& document : documents) {
        if (document.kind == Kind::Study) {
            // A study record has no list columns to fit, but it still needs an entry here to keep
            // `lists` in step with `documents`.
            lists.push_back({upright, {}});
            continue;
        }
        const ListColumns columns = columnsOf(document);
        // Only lists with the catalogue's columns are measured. A document with its own heads
        // keeps the widths it came with and prints upright unless an orientation was chosen.
        lists.push_back(document.heads.isEmpty()
                            ? UnbrokenCells::fit(device, ReportFont::body(),
                                                 PageWriter::padding(device), document,
                                                 columns.heads, columns.widths, chosen)
                            : UnbrokenCells::FittedList{upright, columns.widths});
    }
    return lists;
}

void writeAll(PageWriter& pages, const std::vector<ReportDocument>& documents,
              const Fitted& lists) {
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const ReportDocument& document = documents[i];
        pages.beginDocument(document.title.isEmpty() ? ReportWriter::title(document.kind)
                                                     : document.title,
                            lists[i].orientation);
        if (document.kind == Kind::Study)
            writeStudy(pages, document);
        else
            writeList(pages, document, lists[i].widths);
    }
}

} // namespace

QPageLayout ReportWriter::pageLayout() {
    const QPageSize size(QLocale().measurementSystem() == QLocale::ImperialUSSystem
                             ? QPageSize::Letter
                             : QPageSize::A4);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

QString ReportWriter::title(Kind kind) {
    switch (kind) {
    case Kind::Study:
        return tr("Study record");
    case Kind::Teachers:
        return tr("Teachers");
    case Kind::Classmates:
        return tr("Classmates");
    case Kind::Scores:
        return tr("Scores");
    }
    return {};
}

int ReportWriter::write(QPagedPaintDevice& device, const std::vector<ReportDocument>& documents,
                        const QDate& printedOn, std::optional<QPageLayout::Orientation> chosen) {
    const QString date = ShortDate::toText(printedOn);
    // Fitting comes before both passes because the widths and orientations decide where pages
    // break; the two passes must use the same ones to reach the same count.
    const Fitted lists = fitted(device, documents, chosen);
    // The first page is begun with the painter, turned as its document needs.
    if (!lists.empty())
        device.setPageOrientation(lists.front().orientation);
    PageWriter counting(device, nullptr, 0, date);
    writeAll(counting, documents, lists);
    // Set again in case the counting pass left the device turned for a later document: the painter
    // begins the first page at once, and a change of orientation after that would only reach the
    // next page.
    if (!lists.empty())
        device.setPageOrientation(lists.front().orientation);
    QPainter painter(&device);
    // The total for the page feet is known only now; the counting pass was given 0 in its place.
    PageWriter drawing(device, &painter, counting.pageCount(), date);
    writeAll(drawing, documents, lists);
    painter.end();
    return drawing.pageCount();
}
