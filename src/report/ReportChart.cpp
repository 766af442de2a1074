/*
 * Draws exam results as lines over time inside a given box. The constructor sorts the points into
 * lines once; draw then works downwards from the title and key to the plot, whose edges set the
 * scale for grid, dates and points. Each length derives from the font's line height, so the chart
 * keeps its proportions on any device. draw saves the painter first and restores it on every way
 * out, leaving the caller's pen, brush and font as they were.
 */
#include "ReportChart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Told apart in colour and, printed in black and white, by the dash of the line.
struct LineLook {
    QColor colour;
    Qt::PenStyle dash;
};

LineLook lookOf(std::size_t index) {
    static const LineLook looks[] = {
        {QColor(0x1f, 0x5f, 0xbf), Qt::SolidLine},      {QColor(0xd0, 0x40, 0x20), Qt::DashLine},
        {QColor(0x20, 0x90, 0x40), Qt::DotLine},        {QColor(0x80, 0x30, 0xa0), Qt::DashDotLine},
        {QColor(0x90, 0x70, 0x10), Qt::DashDotDotLine},
    };
    // The looks repeat after five lines: the sixth, index 5, is solid blue again like the first.
    return looks[index % std::size(looks)];
}

} // namespace

ReportChart::ReportChart(QString title, const std::vector<ScoreHistory::Point>& points)
    : title_(std::move(title)), lines_(ExamLines::of(points)) {}

void ReportChart::draw(QPainter& painter, const QRectF& box, const QFont& font) const {
    painter.save();
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
    // A fourteenth of the text height, 2 units for a line of 28, but never under 1.
    const qreal pen = std::max<qreal>(1, line / 14);
    QFont bold = font;
    bold.setBold(true);

    // The title, then the key: a short stroke and the name of each line, side by side.
    painter.setPen(Qt::black);
    painter.setFont(bold);
    painter.drawText(QRectF(box.left(), box.top(), box.width(), line), Qt::AlignLeft, title_);
    painter.setFont(font);
    qreal keyX = box.left();
    const qreal keyY = box.top() + line * 1.3;
    const qreal stroke = line * 2;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const LineLook look = lookOf(i);
        // With a line height of 30 and a name 80 wide this is 60 + 10 + 80 = 150; the next entry
        // starts another 30 further on.
        const qreal width = stroke + line / 3 + metrics.horizontalAdvance(lines_[i].name);
        // The first entry is drawn even when it is too wide for the box. Stopping here shortens
        // only the key; all lines are still plotted.
        if (keyX > box.left() && keyX + width > box.right())
            break; // more kinds of exam than the width holds: the lines speak for the rest
        painter.setPen(QPen(look.colour, pen * 1.5, look.dash));
        painter.drawLine(QPointF(keyX, keyY + line / 2), QPointF(keyX + stroke, keyY + line / 2));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(keyX + stroke + line / 3, keyY, width, line), Qt::AlignLeft,
                         lines_[i].name);
        keyX += width + line;
    }

    // The plot: the percentages up the left, fitted to the points, the dates along the foot.
    std::vector<double> all;
    for (const Line& l : lines_)
        all.insert(all.end(), l.values.begin(), l.values.end());
    const ScoreHistory::AxisRange range = ScoreHistory::percentAxis(all);
    const qreal labelWidth = metrics.horizontalAdvance(QStringLiteral("100%")) + line / 3;
    // With a line height of 30 the plot starts 39 + 48 = 87 below the top of the box and ends 42
    // above its bottom, which leaves a strip for the dates.
    const QRectF plot(box.left() + labelWidth, keyY + line * 1.6, box.width() - labelWidth,
                      box.bottom() - (keyY + line * 1.6) - line * 1.4);
    // In a box too small for a plot only the title and the key appear.
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    // At least 1, so an axis without extent does not divide by zero.
    const double span = std::max(range.high - range.low, 1.0);
    auto yOf = [&](double percent) {
        // On an axis from 60 to 100, a value of 70 lies a quarter of the way up. Values outside
        // the axis are held at its edge.
        return plot.bottom() -
               plot.height() * (std::clamp(percent, range.low, range.high) - range.low) / span;
    };
    painter.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), pen / 2));
    // The small allowance keeps the top grid line when adding up fractional steps lands a hair
    // above range.high.
    for (double percent = range.low; percent <= range.high + 1e-9; percent += range.step) {
        const qreal y = yOf(percent);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        // The label needs black; restoring brings back the thin grey pen for the next grid line.
        painter.save();
        painter.setPen(Qt::black);
        painter.drawText(QRectF(box.left(), y - line / 2, labelWidth - line / 4, line),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1%").arg(QString::number(percent, 'g', 4)));
        painter.restore();
    }
    painter.setPen(QPen(Qt::black, pen));
    painter.drawRect(plot);

    QDate first;
    QDate last;
    for (const Line& l : lines_)
        for (const QDate& date : l.dates) {
            if (!first.isValid() || date < first)
                first = date;
            if (!last.isValid() || date > last)
                last = date;
        }
    // Without a date there is no time scale, so the empty frame with its percentages is all that
    // is drawn.
    if (!first.isValid()) {
        painter.restore();
        return;
    }
    // A single day still spans a little, so its point shows off the frame.
    first = first.addDays(-20);
    last = last.addDays(20);
    // For a single exam day the span is 40 days and its point lies at 20 / 40, the middle of the
    // plot.
    const qreal days = std::max<qint64>(1, first.daysTo(last));
    auto xOf = [&](const QDate& date) {
        return plot.left() + plot.width() * first.daysTo(date) / days;
    };

    // The first days of months, evenly, as many as fit.
    painter.setPen(Qt::black);
    const qreal monthWidth = metrics.horizontalAdvance(QStringLiteral("0000-00")) + line;
    // Each mark is allowed one and a half label widths: a plot 900 wide with labels of 100 takes
    // up to 6. Even a narrow plot asks for 2.
    const int most = std::max(2, int(plot.width() / (monthWidth * 1.5)));
    for (const QDate& month : ScoreHistory::monthMarks(first, last, most)) {
        const qreal x = xOf(month);
        painter.save();
        painter.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), pen / 2));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.restore();
        // A label is centred under its mark but pushed inwards near the edges, so it does not
        // leave the box.
        const qreal left = std::clamp(x - monthWidth / 2, box.left(), box.right() - monthWidth);
        painter.drawText(QRectF(left, plot.bottom() + line / 5, monthWidth, line), Qt::AlignHCenter,
                         month.toString(QStringLiteral("yyyy-MM")));
    }

    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        const LineLook look = lookOf(i);
        QPainterPath path;
        // dates and values run in parallel: entry p of both makes one point.
        for (std::size_t p = 0; p < l.dates.size(); ++p) {
            const QPointF at(xOf(l.dates[p]), yOf(l.values[p]));
            if (p == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        // The dots of the line before left a coloured brush, with which drawPath would fill the
        // area under this line.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(look.colour, pen * 1.5, look.dash));
        painter.drawPath(path);
        for (std::size_t p = 0; p < l.dates.size(); ++p) {
            const QPointF at(xOf(l.dates[p]), yOf(l.values[p]));
            // A solid pen again, since the dash pattern would break up the outline of so small a
            // dot.
            painter.setPen(QPen(look.colour, pen));
            painter.setBrush(look.colour);
            painter.drawEllipse(at, line / 4, line / 4);
            // Each point with its figure above it.
            painter.setPen(look.colour.darker(130));
            // The text box ends 0.3 of a line above the point while the dot reaches up only 0.25,
            // so the figure stays clear of it.
            painter.drawText(QRectF(at.x() - line * 2, at.y() - line * 1.3, line * 4, line),
                             Qt::AlignHCenter | Qt::AlignBottom, ExamLines::label(l.values[p]));
        }
    }
    painter.restore();
}
