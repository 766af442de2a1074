#pragma once

#include "ScoreFigures.h"

#include <QWidget>

class QChart;
class QChartView;
class QTableWidget;

// One subject's scores as a percentage of full marks over time, a line per kind of exam,
// beside the same points as a small table for those who cannot see the chart.
class ScoreChart : public QWidget {
    Q_OBJECT
public:
    explicit ScoreChart(QWidget* parent = nullptr);

    // Draws `points` of `subject`, replacing what was drawn.
    void showPoints(const QString& subject, const std::vector<ScoreFigures::Point>& points);

    QChart* chart() const;
    // What the chart shows, as its title says it (数学成绩趋势图).
    QString title() const;
    QChartView* chartView() const { return view_; }
    QTableWidget* pointsTable() const { return table_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void followPalette();
    void fillTable(const std::vector<ScoreFigures::Point>& points);

    QChartView* view_;
    QTableWidget* table_;
    bool themed_ = false;
};
