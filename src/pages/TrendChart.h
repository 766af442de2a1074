#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <QtPlugin>

#include <utility>
#include <vector>

class QWidget;

// A trend over time as Qt Charts draws it, in the chart module (pellomar-chart), so that the
// program's start does without Qt Charts. The scores chart says what to draw; the module
// only draws it.
class TrendChart {
public:
    // The fonts and whether the window is dark.
    struct Look {
        bool dark = false;
        QFont title;
        QFont legend;
        QFont figures;
    };
    // A line of points: x in milliseconds since the epoch, y as drawn.
    struct Line {
        QString name;
        std::vector<QPointF> points;
    };
    struct Drawing {
        QString title;
        std::vector<Line> lines;
        bool labelPoints = true;
        // The time axis: its span (none when both are 0) and a label at each mark.
        double timeFrom = 0;
        double timeTo = 0;
        std::vector<std::pair<QString, double>> timeMarks;
        // The value axis.
        double low = 0;
        double high = 100;
        double tickAnchor = 0;
        double tickInterval = 10;
        bool reverse = false;
        QString labelFormat;
        QString valueTitle;
    };

    virtual ~TrendChart() = default;
    // The chart's widget (owned by the parent it was made with).
    virtual QWidget* widget() = 0;
    virtual void setLook(const Look& look) = 0;
    // Draws `drawing`, replacing what was drawn.
    virtual void draw(const Drawing& drawing) = 0;
};

// The chart module's plugin object.
class TrendChartMaker {
public:
    virtual ~TrendChartMaker() = default;
    // A new chart, owned by `parent`.
    virtual TrendChart* make(QWidget* parent) = 0;
};

#define PellomarTrendChartMaker_iid "org.example.pellomar.TrendChartMaker/1.0"
Q_DECLARE_INTERFACE(TrendChartMaker, PellomarTrendChartMaker_iid)
