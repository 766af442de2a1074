#include "ReportChart.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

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
    return looks[index % std::size(looks)];
}

} // namespace

ReportChart::ReportChart(QString title, const std::vector<ScoreFigures::Point>& points)
    : title_(std::move(title)) {
    QHash<QString, std::size_t> lineOf;
    for (const ScoreFigures::Point& point : points) {
        if (!lineOf.contains(point.exam)) {
            lineOf.insert(point.exam, lines_.size());
            lines_.push_back({point.exam.isEmpty() ? tr("Other") : point.exam, {}, {}});
        }
        Line& line = lines_[lineOf.value(point.exam)];
        line.dates.push_back(point.when);
        line.percents.push_back(point.percent);
    }
}

void ReportChart::draw(QPainter& painter, const QRectF& box, const QFont& font) const {
    painter.save();
    const QFontMetricsF metrics(font, painter.device());
    const qreal line = metrics.height();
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
        const qreal width = stroke + line / 3 + metrics.horizontalAdvance(lines_[i].name);
        if (keyX > box.left() && keyX + width > box.right())
            break; // more kinds of exam than the width holds: the lines speak for the rest
        painter.setPen(QPen(look.colour, pen * 1.5, look.dash));
        painter.drawLine(QPointF(keyX, keyY + line / 2), QPointF(keyX + stroke, keyY + line / 2));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(keyX + stroke + line / 3, keyY, width, line), Qt::AlignLeft,
                         lines_[i].name);
        keyX += width + line;
    }

    // The plot: 0 to 100 % up the left, the dates along the foot.
    const qreal labelWidth = metrics.horizontalAdvance(QStringLiteral("100%")) + line / 3;
    const QRectF plot(box.left() + labelWidth, keyY + line * 1.6, box.width() - labelWidth,
                      box.bottom() - (keyY + line * 1.6) - line * 1.4);
    if (plot.width() <= 0 || plot.height() <= 0) {
        painter.restore();
        return;
    }
    painter.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), pen / 2));
    for (int percent = 0; percent <= 100; percent += 25) {
        const qreal y = plot.bottom() - plot.height() * percent / 100;
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.save();
        painter.setPen(Qt::black);
        painter.drawText(QRectF(box.left(), y - line / 2, labelWidth - line / 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("%1%").arg(percent));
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
    if (!first.isValid()) {
        painter.restore();
        return;
    }
    // A single day still spans a little, so its point shows off the frame.
    first = first.addDays(-15);
    last = last.addDays(15);
    const qreal days = std::max<qint64>(1, first.daysTo(last));
    auto xOf = [&](const QDate& date) {
        return plot.left() + plot.width() * first.daysTo(date) / days;
    };
    auto yOf = [&](double percent) {
        return plot.bottom() - plot.height() * std::clamp(percent, 0.0, 100.0) / 100;
    };

    // The months at the ends of the foot, and between them as many as fit.
    painter.setPen(Qt::black);
    const qreal monthWidth = metrics.horizontalAdvance(QStringLiteral("0000-00")) + line;
    const int marks = std::max(2, int(plot.width() / (monthWidth * 1.5)));
    for (int i = 0; i < marks; ++i) {
        const QDate date = first.addDays(qint64(days * i / (marks - 1)));
        const qreal x = xOf(date);
        const Qt::Alignment side = i == 0           ? Qt::AlignLeft
                                   : i == marks - 1 ? Qt::AlignRight
                                                    : Qt::AlignHCenter;
        const qreal left = i == 0 ? x : i == marks - 1 ? x - monthWidth : x - monthWidth / 2;
        painter.drawText(QRectF(left, plot.bottom() + line / 5, monthWidth, line), side,
                         date.toString(QStringLiteral("yyyy-MM")));
    }

    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        const LineLook look = lookOf(i);
        QPainterPath path;
        for (std::size_t p = 0; p < l.dates.size(); ++p) {
            const QPointF at(xOf(l.dates[p]), yOf(l.percents[p]));
            if (p == 0)
                path.moveTo(at);
            else
                path.lineTo(at);
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(look.colour, pen * 1.5, look.dash));
        painter.drawPath(path);
        painter.setPen(QPen(look.colour, pen));
        painter.setBrush(look.colour);
        for (std::size_t p = 0; p < l.dates.size(); ++p)
            painter.drawEllipse(QPointF(xOf(l.dates[p]), yOf(l.percents[p])), line / 4, line / 4);
    }
    painter.restore();
}
