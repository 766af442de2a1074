#pragma once

#include "ExamLines.h"
#include "ScoreHistory.h"

#include <QWidget>

class QTableWidget;
class TrendChart;

// One subject's scores as a percentage of full marks over time, a line per kind of exam,
// or the exams' totals, or one subject's places in the class; beside the chart the same
// points as a small table for those who cannot see it. The chart itself is drawn by the chart
// module, loaded with the first chart; without it the page says why in the chart's place.
class ScoreChart : public QWidget {
    Q_OBJECT
public:
    explicit ScoreChart(QWidget* parent = nullptr);

    // Draws `points` of `subject` as percentages of full marks, replacing what was drawn.
    void showPoints(const QString& subject, const std::vector<ScoreHistory::Point>& points);
    // Draws each exam's total (总分) as a percentage of its total full marks.
    void showTotals(const std::vector<ScoreHistory::ExamTotal>& totals);
    // Draws the places in the class (名次) of `subject`, the first at the top.
    void showRankings(const QString& subject, const std::vector<ScoreHistory::Point>& points);

    // What the chart shows, as its title says it (数学成绩趋势图).
    QString title() const { return title_; }
    // The chart, or the message in its place when the chart module could not be loaded.
    QWidget* chartView() const { return view_; }
    QTableWidget* pointsTable() const { return table_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void followPalette();
    void fillTable(const std::vector<ScoreHistory::Point>& points);
    enum class Measure { Percent, Ranking };
    void draw(const QString& name, const std::vector<ExamLines::Line>& lines, Measure measure);

    TrendChart* chart_ = nullptr;
    QWidget* view_;
    QTableWidget* table_;
    QString title_;
};
