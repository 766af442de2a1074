/*
 * Groups points into one line per exam kind and rounds their figures for labels.
 */
#include "ExamLines.h"

#include <QHash>

#include <cmath>

std::vector<ExamLines::Line> ExamLines::of(const std::vector<ScoreHistory::Point>& points,
                                           const Figure& figure) {
    std::vector<Line> lines;
    QHash<QString, std::size_t> lineOf;
    for (const ScoreHistory::Point& point : points) {
        if (!lineOf.contains(point.exam)) {
            // An index, since a pointer into lines would dangle once push_back moves them.
            lineOf.insert(point.exam, lines.size());
            lines.push_back({point.exam.isEmpty() ? tr("Other") : point.exam, {}, {}});
        }
        Line& line = lines[lineOf.value(point.exam)];
        line.dates.push_back(point.when);
        line.values.push_back(figure(point));
    }
    return lines;
}

double ExamLines::shown(double figure) {
    // Halves round away from zero: 88.25 becomes 882.5, then 883, then 88.3.
    return std::round(figure * 10) / 10;
}

QString ExamLines::label(double figure) {
    return QString::number(shown(figure), 'g', 4);
}
