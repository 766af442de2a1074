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
namespace ScoreHistory {

// A term as the study table holds it: the year (myyear) and the term, either may be null.
struct Term {
    QVariant year;
    QVariant term;
};

// How a school counts its terms. Most Chinese schools: a school year runs from autumn, and
// the year of a term (myyear) is the year it starts in; 第一学期 runs from September of
// myyear to January, 第二学期 from February to July of myyear + 1. Some count by the
// calendar year instead: 第一 in the spring of myyear, 第二 in its autumn.
enum class SchoolOrder { FromAutumn, FromSpring };

// Which half of a school year a term's name names: 第一, 1, 上 or 秋 the first; 第二, 2, 下 or
// 春 the second; a name with both or neither is unknown.
enum class TermHalf { First, Second, Unknown };
TermHalf termHalf(const QString& name);

// Whether `db` holds the score table (letter case ignored): files made before it came
// hold only the other three.
bool hasScoreTable(const SqliteDatabase& db);

// The study table's terms, each once, newest first.
std::vector<Term> studyTerms(const SqliteDatabase& db);

// The newest of the study table's terms that has both a year and a term, if any.
std::optional<Term> newestTerm(const SqliteDatabase& db);

// How many scores `term` holds (every score without one).
int scoreCount(const SqliteDatabase& db, const std::optional<Term>& term);

// How many study records name `term`.
int studyRecordCount(const SqliteDatabase& db, const Term& term);

// Deletes the scores of `term`, all or none.
void deleteScores(const SqliteDatabase& db, const Term& term);

// The kinds of exam the page offers, in the order the averages list them.
QStringList examKinds();

struct ExamAverage {
    QString exam; // empty for scores without a kind of exam
    double percent = 0;
    int scores = 0;
};

// The subjects entered so far, by name.
QStringList enteredSubjects(const SqliteDatabase& db);

struct Point {
    QString exam;
    QDate when;         // the exam's date, or its term's stand-in date
    bool dated = false; // whether `when` is the exam's own date
    Term term;
    double percent = 0;
    double score = 0;
    int ranking = 0; // the place in the class (名次), 0 when none was given
};

// The scores of `subject`, oldest first. A score without a date stands at its term: the
// middle of that term's dated scores, or without any, the middle of the term in `order`
// (from autumn: 1 November of myyear for the first term, 1 April of myyear + 1 for the
// second, 1 September of myyear for a term of another name). A score with neither a date
// nor a year is left out.
std::vector<Point> trend(const SqliteDatabase& db, const QString& subject,
                         SchoolOrder order = SchoolOrder::FromAutumn);

struct SubjectAverage {
    QString subject;
    double percent = 0;
    int scores = 0;
};

// One exam of a term over every subject: its points and full marks added up (总分).
struct ExamTotal {
    Term term;
    QString exam;
    double points = 0;
    double fullMarks = 0;
    int subjects = 0;
    QDate when; // the first of its subjects' dates, or its term's stand-in date
    double percent() const { return fullMarks > 0 ? points * 100 / fullMarks : 0; }
};

// The figures of `term` (every score without one), from one read of the table: the average
// per kind of exam (the offered kinds first in their order, then the others by name), each
// subject's average (by subject) and each exam's totals (oldest first).
struct TermFigures {
    std::vector<ExamAverage> exams;
    std::vector<SubjectAverage> subjects;
    std::vector<ExamTotal> totals;
};
TermFigures termFigures(const SqliteDatabase& db, const std::optional<Term>& term,
                        SchoolOrder order = SchoolOrder::FromAutumn);

// Where a value axis of percentages runs: fitted to `percents` with a margin, never below
// the lowest minus 10 points nor above 100; `step` apart between its marks.
struct AxisRange {
    double low = 0;
    double high = 100;
    double step = 25;
};
AxisRange percentAxis(const std::vector<double>& percents);

// The first days of months from `first` to `last`, every one, two, three, six or twelve
// months so that at most `most` of them are given: even marks along a time axis.
std::vector<QDate> monthMarks(const QDate& first, const QDate& last, int most);

} // namespace ScoreHistory
