/*
 * Draws trend lines over a labelled time axis and a numeric value axis. setLook() keeps the look
 * and restyles the chart with the axes it has at that moment; draw() discards the old series and
 * axes and builds new ones, taking their fonts from the kept look. A changed look therefore
 * reaches the point labels with the next draw().
 */
#include "ChartModule.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QValueAxis>

QtTrendChart::QtTrendChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setMargins(QMargins(2, 2, 2, 2));
    chart()->layout()->setContentsMargins(0, 0, 0, 0);
}

void QtTrendChart::setLook(const Look& look) {
    look_ = look;
    // A theme sets every colour and font anew.
    const QChart::ChartTheme theme = look.dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    // Light is also a new chart's default theme, so themed_ makes the first call apply it
    // regardless.
    if (chart()->theme() != theme || !themed_) {
        chart()->setTheme(theme);
        themed_ = true;
    }
    chart()->setBackgroundRoundness(0);
    chart()->setTitleFont(look.title);
    chart()->legend()->setFont(look.legend);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    for (QAbstractAxis* axis : chart()->axes()) {
        axis->setLabelsFont(look.figures);
        axis->setTitleFont(look.figures);
    }
}

void QtTrendChart::draw(const Drawing& drawing) {
    QChart* chart = this->chart();
    chart->removeAllSeries();
    // removeAxis() hands ownership back, so the axis is deleted here; removeAllSeries() deletes
    // its series itself.
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis), delete axis;
    chart->setTitle(drawing.title);

    std::vector<QLineSeries*> series;
    for (const Line& line : drawing.lines) {
        auto* drawn = new QLineSeries(chart);
        drawn->setName(line.name);
        drawn->setPointsVisible(true);
        drawn->setPointLabelsVisible(drawing.labelPoints);
        drawn->setPointLabelsClipping(false);
        drawn->setPointLabelsFormat(QStringLiteral("@yPoint"));
        drawn->setPointLabelsFont(look_.figures);
        for (const QPointF& point : line.points)
            drawn->append(point);
        series.push_back(drawn);
    }
    auto* time = new QCategoryAxis(chart);
    time->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    time->setLabelsFont(look_.figures);
    // Both ends at 0 stand for no time range: the axis then gets no marks.
    if (drawing.timeFrom != 0 || drawing.timeTo != 0) {
        time->setRange(drawing.timeFrom, drawing.timeTo);
        for (const auto& [label, at] : drawing.timeMarks)
            time->append(label, at);
    }
    auto* value = new QValueAxis(chart);
    value->setLabelsFont(look_.figures);
    value->setTitleFont(look_.figures);
    value->setRange(drawing.low, drawing.high);
    value->setReverse(drawing.reverse);
    // Ticks fall at the anchor plus multiples of the interval, not at the range's ends: anchor 0
    // and interval 10 over 5 to 35 give 10, 20 and 30.
    value->setTickType(QValueAxis::TicksDynamic);
    value->setTickAnchor(drawing.tickAnchor);
    value->setTickInterval(drawing.tickInterval);
    value->setLabelFormat(drawing.labelFormat);
    value->setTitleText(drawing.valueTitle);
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(value, Qt::AlignLeft);
    // A series can be attached only to axes its chart already holds, hence this order.
    for (QLineSeries* drawn : series) {
        chart->addSeries(drawn);
        drawn->attachAxis(time);
        drawn->attachAxis(value);
    }
}
