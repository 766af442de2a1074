#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class SqliteDatabase;

// What the scores page shows besides the grid, read from the score table: the terms to
// choose from, a term's average per kind of exam and one subject's course over time.
// Every figure is a score as a percentage of its full marks; a score without a number or
// without full marks above 0 counts nowhere.
namespace ScoreFigures {

// A term as the study table holds it: the year (myyear) and the term, either may be null.
struct Term {
    QVariant year;
    QVariant term;
};

// Whether `db` holds the score table (letter case ignored): files made before it came
// hold only the other three.
bool hasScoreTable(const SqliteDatabase& db);

// The study table's terms, each once, newest first.
std::vector<Term> studyTerms(const SqliteDatabase& db);

// The kinds of exam the page offers, in the order the averages list them.
QStringList examKinds();

struct ExamAverage {
    QString exam; // empty for scores without a kind of exam
    double percent = 0;
    int scores = 0;
};

// The average per kind of exam over the scores of `term` (every score without one): the
// offered kinds first in their order, then the others by name.
std::vector<ExamAverage> averages(const SqliteDatabase& db, const std::optional<Term>& term);

// The subjects entered so far, by name.
QStringList enteredSubjects(const SqliteDatabase& db);

struct Point {
    QString exam;
    QDate when;         // the exam's date, or its term's stand-in date
    bool dated = false; // whether `when` is the exam's own date
    Term term;
    double percent = 0;
};

// The scores of `subject`, oldest first. A score without a date stands at its term: the
// middle of that term's dated scores, or without any, 1 March of its year for a term
// named with 一 or 1 and 1 September for the others. A score with neither is left out.
std::vector<Point> trend(const SqliteDatabase& db, const QString& subject);

} // namespace ScoreFigures
