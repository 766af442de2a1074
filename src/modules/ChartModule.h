/*
 * Joins a Qt Charts view to the TrendChart interface and supplies the plugin object that creates
 * such views.
 */
#pragma once

#include "TrendChart.h"

#include <QChartView>
#include <QObject>

// The chart module (pellomar-chart): Qt Charts draws the scores page's trends.
class QtTrendChart : public QChartView, public TrendChart {
public:
    explicit QtTrendChart(QWidget* parent);
    QWidget* widget() override { return this; }
    void setLook(const Look& look) override;
    void draw(const Drawing& drawing) override;

private:
    // Kept because draw() makes new axes and point labels, which need the figures font again.
    Look look_;
    bool themed_ = false;
};

class ChartModule : public QObject, public TrendChartMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PellomarTrendChartMaker_iid)
    Q_INTERFACES(TrendChartMaker)
public:
    TrendChart* make(QWidget* parent) override { return new QtTrendChart(parent); }
};
