#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class ReportChart;
class QPainter;
class QTextLayout;

// Lays printed documents out on pages: a head with the document's title and the date
// printed, a foot with the page number out of the page count, and between them rows of
// cells. A row that fits on a page is never cut; one taller than a whole page (a long memo)
// goes on over the next pages, cut only between two of its text lines. A table's header row
// repeats at the top of every page. Without a painter it only counts the pages, so the
// count can be printed on every page of a second, painting pass.
class PageWriter {
    Q_DECLARE_TR_FUNCTIONS(PageWriter)
public:
    enum class RowStyle {
        Grid,       // a table row: cells in boxes
        GridHeader, // a table's header row: bold, shaded
        Heading,    // a bold line, kept on a page with two lines of what follows
        Text,       // a paragraph over the whole width
    };

    // `painter` null: nothing is drawn, pages are only counted. `pageCount` is printed in
    // each page's foot; `printedOn` in its head.
    PageWriter(QPagedPaintDevice& device, QPainter* painter, int pageCount, QString printedOn);
    ~PageWriter();
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    // Starts a document with `title` on a new page, turned as `orientation` says.
    void beginDocument(const QString& title,
                       QPageLayout::Orientation orientation = QPageLayout::Portrait);
    // Goes on on a new page of the same document.
    void newPage();
    // From here on `cells` in bold head the table and repeat on each new page; `widths`
    // are the columns' shares of the page width. Empty cells end the table.
    void setTableHeader(const QStringList& cells, const std::vector<qreal>& widths);
    // From here on the cells of the columns flagged are cut only between two of their values
    // (UnbrokenCells); empty: none.
    void setUnbrokenColumns(const std::vector<bool>& flags) { unbroken_ = flags; }
    // One row; `widths` are the cells' shares of the page width.
    void addRow(const QStringList& cells, const std::vector<qreal>& widths, RowStyle style);

    // A chart over the whole width, on a new page when the rest of this one is too low.
    void addChart(const ReportChart& chart);

    // The pages begun so far.
    int pageCount() const { return page_; }
    // A cell's margin on either side, in `device`'s units.
    static qreal padding(const QPaintDevice& device);

private:
    struct Cell;
    std::vector<Cell> layOut(const QStringList& cells, const std::vector<qreal>& widths,
                             const QFont& font) const;
    void startPage();
    void measurePage();
    void drawPageFrame();
    void drawCells(const std::vector<Cell>& cells, qreal from, qreal to, qreal height,
                   RowStyle style);
    qreal lineHeight() const;

    QPagedPaintDevice& device_;
    QPainter* painter_;
    int pageCount_;
    QString printedOn_;
    QString title_;
    QFont bodyFont_;
    QFont boldFont_;
    QFont titleFont_;
    qreal padding_ = 0;
    qreal top_ = 0;    // where rows start on a page, below the head
    qreal bottom_ = 0; // where they end, above the foot
    qreal y_ = 0;
    int page_ = 0;
    bool pageHasRows_ = false;
    bool followsHeading_ = false; // the row before was a heading, on this page
    QStringList header_;
    std::vector<qreal> headerWidths_;
    std::vector<bool> unbroken_;
};
