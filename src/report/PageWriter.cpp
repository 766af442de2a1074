/*
 * Turns rows and charts into pages by moving a cursor, y_, from top_ down to bottom_. addRow has
 * layOut break the cells into text lines, then draws the row, moves it to a new page or cuts it;
 * startPage puts the cursor back and repeats the table header. beginDocument has to come first, as
 * it starts the first page. Counting and painting run through the same steps, so the checks of
 * painter_ guard only output: if they also steered y_ or page_, the counted pages would no longer
 * match the painted ones.
 */
#include "PageWriter.h"

#include "ReportChart.h"
#include "ReportFont.h"
#include "UnbrokenCells.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <limits>

// One cell of a row after line breaking, in device units. The lines' y values start at 0 at the
// top of the text, without padding, and run on through the whole row even when it is spread over
// several pages; width includes the padding on both sides.
struct PageWriter::Cell {
    std::unique_ptr<QTextLayout> layout;
    qreal x = 0;
    qreal width = 0;
    qreal height = 0; // of its text lines
};

namespace {

// QTextLayout breaks lines only at the line separator.
QString withLineSeparators(QString text) {
    // The pair goes first: taken one by one, the two characters of "a\r\nb" would become two
    // breaks with an empty line between them.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

} // namespace

PageWriter::PageWriter(QPagedPaintDevice& device, QPainter* painter, int pageCount,
                       QString printedOn)
    : device_(device), painter_(painter), pageCount_(pageCount), printedOn_(std::move(printedOn)),
      bodyFont_(ReportFont::body()), boldFont_(ReportFont::body()),
      titleFont_(ReportFont::title()) {
    boldFont_.setBold(true);
    // Set before measurePage, which works it into top_ and bottom_.
    padding_ = padding(device_);
    measurePage();
}

qreal PageWriter::padding(const QPaintDevice& device) {
    // At 254 dots per inch, for example, this gives 12 units.
    return device.logicalDpiY() / 25.4 * 1.2; // 1.2 mm
}

void PageWriter::measurePage() {
    const QFontMetricsF title(titleFont_, &device_);
    const QFontMetricsF body(bodyFont_, &device_);
    // Title line, padding, rule, padding, then half a body line of air before the first row.
    top_ = title.height() + 2 * padding_ + body.height() / 2;
    // Keeps the last body line of the page for the page number, with two paddings above it.
    bottom_ = device_.height() - body.height() - 2 * padding_;
}

PageWriter::~PageWriter() = default;

qreal PageWriter::lineHeight() const {
    return QFontMetricsF(bodyFont_, &device_).height();
}

void PageWriter::beginDocument(const QString& title, QPageLayout::Orientation orientation) {
    title_ = title;
    // The old table's header and column flags go before startPage runs, or the new document's
    // first page would repeat that header.
    header_.clear();
    headerWidths_.clear();
    unbroken_.clear();
    // The device takes a new orientation for the pages begun after it.
    if (device_.pageLayout().orientation() != orientation) {
        device_.setPageOrientation(orientation);
        // The page height changes with the orientation, so the limits for rows are measured again
        // before a page uses them.
        measurePage();
    }
    startPage();
}

void PageWriter::newPage() {
    startPage();
}

void PageWriter::setTableHeader(const QStringList& cells, const std::vector<qreal>& widths) {
    header_ = cells;
    headerWidths_ = widths;
    // Drawn at once here and by startPage on later pages. With empty cells nothing is drawn and
    // there is nothing left to repeat.
    if (!header_.isEmpty())
        addRow(header_, headerWidths_, RowStyle::GridHeader);
}

void PageWriter::startPage() {
    // The device already stands on its first page when painting begins, so asking for one there
    // would leave a blank sheet in front.
    if (page_ > 0 && painter_)
        device_.newPage();
    ++page_;
    y_ = top_;
    pageHasRows_ = false;
    followsHeading_ = false;
    if (painter_)
        drawPageFrame();
    if (!header_.isEmpty()) {
        // The header row always fits on a new page, so this does not come back here.
        addRow(header_, headerWidths_, RowStyle::GridHeader);
    }
    // addRow has just set this for the repeated header. A page holding only that header still
    // counts as empty, otherwise a row too tall for it would be sent on to yet another page.
    pageHasRows_ = false;
}

void PageWriter::drawPageFrame() {
    const qreal width = device_.width();
    painter_->setPen(Qt::black);
    painter_->setFont(titleFont_);
    const QFontMetricsF title(titleFont_, &device_);
    painter_->drawText(QRectF(0, 0, width, title.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       title_);
    painter_->setFont(bodyFont_);
    // Shares the title's rectangle, aligned to the other side, so both stand on one line.
    painter_->drawText(QRectF(0, 0, width, title.height()), Qt::AlignRight | Qt::AlignVCenter,
                       tr("Printed on %1").arg(printedOn_));
    const qreal rule = title.height() + padding_;
    painter_->setPen(QPen(Qt::black, device_.logicalDpiY() / 150.0));
    painter_->drawLine(QPointF(0, rule), QPointF(width, rule));
    painter_->setPen(Qt::black);
    const QFontMetricsF body(bodyFont_, &device_);
    painter_->drawText(QRectF(0, device_.height() - body.height(), width, body.height()),
                       Qt::AlignCenter, tr("Page %1 of %2").arg(page_).arg(pageCount_));
}

// Breaks each cell's text into lines at the width its column has on this device. The cells stand
// side by side: shares of 0.25 and 0.75 on a page 1000 wide give x = 0 and x = 250. `widths` needs
// an entry for every cell, as at() throws when one is lacking.
std::vector<PageWriter::Cell> PageWriter::layOut(const QStringList& cells,
                                                 const std::vector<qreal>& widths,
                                                 const QFont& font) const {
    std::vector<Cell> laid;
    laid.reserve(std::size_t(cells.size()));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal x = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        Cell cell;
        cell.x = x;
        cell.width = device_.width() * widths.at(std::size_t(i));
        x += cell.width;
        // At least 1, so that a column narrower than its padding still gets a usable line width.
        const qreal lineWidth = std::max<qreal>(cell.width - 2 * padding_, 1);
        QString text = cells.at(i);
        QTextOption cellOption = option;
        // The flags may be fewer than the cells; cells beyond them wrap as usual.
        if (i < qsizetype(unbroken_.size()) && unbroken_[std::size_t(i)]) {
            // Its values kept whole, one under the other where they do not fit side by side.
            const QFontMetricsF metrics(font, &device_);
            const QString packed = UnbrokenCells::packed(text, metrics, lineWidth);
            const QStringList lines = packed.split(QChar::LineSeparator);
            // The packed text is taken only if all its lines fit. Wrapping is then off, so a wider
            // line would run into the next cell; such a cell keeps its ordinary wrapping instead.
            if (std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
                    return metrics.horizontalAdvance(line) <= lineWidth;
                })) {
                text = packed;
                cellOption.setWrapMode(QTextOption::NoWrap);
            }
        }
        cell.layout = std::make_unique<QTextLayout>(withLineSeparators(text), font, &device_);
        cell.layout->setTextOption(cellOption);
        cell.layout->setCacheEnabled(true);
        cell.layout->beginLayout();
        for (QTextLine line = cell.layout->createLine(); line.isValid();
             line = cell.layout->createLine()) {
            line.setLineWidth(lineWidth);
            // Lines are stacked by their own heights, so a line in a fallback font may be taller
            // than its neighbours and the lines of two cells need not be level.
            line.setPosition(QPointF(0, cell.height));
            cell.height += line.height();
        }
        cell.layout->endLayout();
        laid.push_back(std::move(cell));
    }
    return laid;
}

// Places one row, going round the loop once for each page tried or filled. The row is as tall as
// its tallest cell, and `from` marks how much of that height earlier pages have taken.
void PageWriter::addRow(const QStringList& cells, const std::vector<qreal>& widths,
                        RowStyle style) {
    const bool bold = style == RowStyle::GridHeader || style == RowStyle::Heading;
    const std::vector<Cell> laid = layOut(cells, widths, bold ? boldFont_ : bodyFont_);
    qreal textHeight = 0;
    for (const Cell& cell : laid)
        textHeight = std::max(textHeight, cell.height);
    // A heading stays on a page only with room for two lines of what follows; and what
    // follows it is cut across the page's foot rather than moved, which would leave the
    // heading alone there.
    const qreal kept = style == RowStyle::Heading ? 2 * lineHeight() : 0;
    const bool followsHeading = followsHeading_;

    qreal from = 0; // the part of the text lines not yet drawn starts here
    while (true) {
        // Room for text alone; the padding above and below the row is already taken off.
        const qreal room = bottom_ - y_ - 2 * padding_;
        if (textHeight - from + kept <= room) {
            drawCells(laid, from, textHeight, textHeight - from, style);
            y_ += textHeight - from + 2 * padding_;
            pageHasRows_ = true;
            followsHeading_ = style == RowStyle::Heading;
            return;
        }
        // What does not fit here goes to a new page whole when the rest fits on one.
        const qreal pageRoom = bottom_ - top_ - 2 * padding_;
        // startPage clears pageHasRows_, so a row is moved whole at most once. If it still does
        // not fit there, it is cut instead of being moved again.
        if (pageHasRows_ && !followsHeading && from == 0 && textHeight + kept <= pageRoom) {
            startPage();
            continue;
        }
        // Longer than a page: the lines that fit, cut before the first line that does not.
        qreal cut = std::numeric_limits<qreal>::max();
        qreal drawnBottom = from;
        for (const Cell& cell : laid) {
            for (int i = 0; i < cell.layout->lineCount(); ++i) {
                const QTextLine line = cell.layout->lineAt(i);
                if (line.y() < from)
                    continue;
                if (line.y() + line.height() - from > room) {
                    cut = std::min(cut, line.y());
                    break;
                }
            }
        }
        for (const Cell& cell : laid)
            for (int i = 0; i < cell.layout->lineCount(); ++i) {
                const QTextLine line = cell.layout->lineAt(i);
                // A line that starts above the cut may end below it where cells have lines of
                // different heights. The box has to reach its bottom, so this is kept apart from
                // the cut itself.
                if (line.y() >= from && line.y() < cut)
                    drawnBottom = std::max(drawnBottom, line.y() + line.height());
            }
        if (cut <= from) {
            // Not one line fits below what the page holds: go on on a new page.
            if (!pageHasRows_) {
                // Cannot happen with a body font smaller than a page; drawn cut rather than
                // looping.
                cut = textHeight;
                drawnBottom = textHeight;
            } else {
                startPage();
                continue;
            }
        }
        drawCells(laid, from, cut, drawnBottom - from, style);
        // The next part starts with the very line that did not fit, so no line is lost or printed
        // twice.
        from = cut;
        startPage();
    }
}

void PageWriter::addChart(const ReportChart& chart) {
    // 80 mm high, or the whole room of a page where that is less.
    const qreal height = std::min(device_.logicalDpiY() / 25.4 * 80, bottom_ - top_);
    // On a page without rows a new page would give no more room, so the chart is drawn where it
    // is.
    if (y_ + height > bottom_ && pageHasRows_)
        startPage();
    // Half a line of air above the chart. It is taken off the chart's height as well, so the chart
    // ends within the height checked above, and the same half line is left below it.
    y_ += lineHeight() / 2;
    if (painter_)
        chart.draw(*painter_, QRectF(0, y_, device_.width(), height - lineHeight() / 2), bodyFont_);
    y_ += height;
    pageHasRows_ = true;
}

// Draws the text lines whose top lies in [from, to), with the row's top edge at y_. `height` is
// that of the text drawn and sizes the boxes, so in a row cut in parts each part gets a closed
// box.
void PageWriter::drawCells(const std::vector<Cell>& cells, qreal from, qreal to, qreal height,
                           RowStyle style) {
    if (!painter_)
        return;
    const qreal rowHeight = height + 2 * padding_;
    const bool boxed = style == RowStyle::Grid || style == RowStyle::GridHeader;
    for (const Cell& cell : cells) {
        const QRectF box(cell.x, y_, cell.width, rowHeight);
        if (style == RowStyle::GridHeader)
            painter_->fillRect(box, QColor(0xe8, 0xe8, 0xe8));
        painter_->setPen(Qt::black);
        for (int i = 0; i < cell.layout->lineCount(); ++i) {
            const QTextLine line = cell.layout->lineAt(i);
            if (line.y() < from)
                continue;
            if (line.y() >= to)
                break;
            // Taking off `from` brings a later part back to the top: with from = 30, the line at
            // 30 is drawn just below the padding.
            line.draw(painter_, QPointF(cell.x + padding_, y_ + padding_ - from));
        }
        if (boxed) {
            painter_->setPen(QPen(Qt::black, device_.logicalDpiY() / 300.0));
            painter_->setBrush(Qt::NoBrush);
            painter_->drawRect(box);
        }
    }
}
