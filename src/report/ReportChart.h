#pragma once

#include "ExamLines.h"

#include <QCoreApplication>
#include <QDate>
#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

// A subject's scores as a percentage of full marks over time, drawn on paper as a plain line
// chart: a line per kind of exam, the percentages up the side, the months along the foot, a
// key of the lines above. The same figures as the scores page's chart, without its widgets.
class ReportChart {
    Q_DECLARE_TR_FUNCTIONS(ReportChart)
public:
    using Line = ExamLines::Line;

    ReportChart() = default;
    // The points of a subject's trend, a line per kind of exam in the order they first come.
    ReportChart(QString title, const std::vector<ScoreHistory::Point>& points);

    const QString& title() const { return title_; }
    const std::vector<Line>& lines() const { return lines_; }

    // Draws the title, the key, the axes and the lines inside `box`, in `font` and sizes
    // derived from it.
    void draw(QPainter& painter, const QRectF& box, const QFont& font) const;

private:
    QString title_;
    std::vector<Line> lines_;
};
