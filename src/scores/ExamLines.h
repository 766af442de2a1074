#pragma once

#include "ScoreHistory.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>

#include <functional>
#include <vector>

// A subject's points drawn as lines, one per kind of exam, as the scores page's chart and
// the printed chart both show them.
class ExamLines {
    Q_DECLARE_TR_FUNCTIONS(ExamLines)
public:
    struct Line {
        QString name; // the kind of exam, or "Other" for points without one
        std::vector<QDate> dates;
        std::vector<double> values;
    };

    // The figure a point shows: its percentage of full marks, or its place in the class.
    using Figure = std::function<double(const ScoreHistory::Point&)>;
    static double percent(const ScoreHistory::Point& point) { return point.percent; }

    // `points` a line per kind of exam, in the order the kinds first come, each point's
    // `figure` at its day.
    static std::vector<Line> of(const std::vector<ScoreHistory::Point>& points,
                                const Figure& figure = &ExamLines::percent);

    // A point's figure as its label shows it: to one decimal, without trailing zeros
    // (93, 88.5).
    static double shown(double figure);
    static QString label(double figure);
};
