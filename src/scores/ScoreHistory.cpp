/*
 * Reads the student and score tables with SQL and turns the rows into terms, dated points,
 * averages and totals, and works out value ranges and month marks for chart axes. The functions
 * keep nothing between calls: each works on the database or values it is handed. An exam's own
 * stored date comes first; where it is missing, a date is derived from the term, so that sorting
 * by date can follow. Term filters compare with IS, so that a null year or term matches null.
 */
#include "ScoreHistory.h"

#include "SqliteDatabase.h"
#include "SqliteTransaction.h"
#include "TableCatalogue.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace ScoreHistory {

namespace {

// A key that tells terms apart, null from empty included.
QString termKey(const QVariant& year, const QVariant& term) {
    // The letters keep a stored "-" apart from null: null gives "-", the text gives "y-". The year
    // 2024 with a null term gives "y2024|-".
    return (year.isNull() ? QStringLiteral("-") : QLatin1Char('y') + year.toString()) +
           QLatin1Char('|') +
           (term.isNull() ? QStringLiteral("-") : QLatin1Char('t') + term.toString());
}

// The day the exam's date names, as stored: a date alone, or with a time after it.
QDate storedDate(const QVariant& value) {
    const QString text = value.toString().trimmed();
    // "2024-11-05 08:30" is cut to its first ten characters. Null or unreadable text gives an
    // invalid date, which the callers take as no date.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

QDate guessedTermDate(const Term& term, SchoolOrder order) {
    bool ok = false;
    const int year = term.year.toInt(&ok);
    // Without a whole number for a year there is nothing to reckon from. The invalid date makes
    // trend drop the point, while termFigures keeps the total undated.
    if (!ok || term.year.isNull())
        return {};
    switch (termHalf(term.term.toString())) {
    case TermHalf::First:
        // For 2024 counted from spring, the first term gives 1 April 2024 and the second 1
        // November 2024; counted from autumn, the second falls in 2025.
        return order == SchoolOrder::FromAutumn ? QDate(year, 11, 1) : QDate(year, 4, 1);
    case TermHalf::Second:
        return order == SchoolOrder::FromAutumn ? QDate(year + 1, 4, 1) : QDate(year, 11, 1);
    case TermHalf::Unknown:
        break;
    }
    // A term of another name stands at the start of its school year.
    return order == SchoolOrder::FromAutumn ? QDate(year, 9, 1) : QDate(year, 1, 1);
}

int examRank(const QString& exam) {
    const qsizetype known = examKinds().indexOf(exam);
    // Kinds outside the list share the rank after the last one, so a sort by rank alone leaves
    // them tied.
    return known < 0 ? int(examKinds().size()) : int(known);
}

// Only numbers count: a percentage of a score stored as text is no figure.
const char* const counted = "typeof(score) IN ('integer', 'real') AND "
                            "typeof(fullmarks) IN ('integer', 'real') AND fullmarks > 0";

// Binds the term filter "?1 OR (myyear IS ?2 AND term IS ?3)": without `term` every
// score, else the scores of that term.
void bindTerm(SqliteStatement& statement, const std::optional<Term>& term) {
    // With ?1 at 1 the OR holds for every row and the nulls in ?2 and ?3 do not matter. A query
    // using this filter must keep these three parameter numbers.
    statement.bind(1, term ? 0 : 1);
    statement.bind(2, term ? term->year : QVariant());
    statement.bind(3, term ? term->term : QVariant());
}

} // namespace

TermHalf termHalf(const QString& name) {
    // 第一学期, 1, 上学期 and 秋季学期 open a school year; 第二, 2, 下 and 春季 close it.
    const QString trimmed = name.trimmed();
    static const QString first = QStringLiteral("一1１上秋");
    static const QString second = QStringLiteral("二2２下春");
    bool isFirst = false;
    bool isSecond = false;
    // A character counts wherever it stands. "第2学期" sets only isSecond, while "2021上" holds both 2
    // and 1, sets both flags and so comes out Unknown.
    for (const QChar c : trimmed) {
        isFirst = isFirst || first.contains(c);
        isSecond = isSecond || second.contains(c);
    }
    if (isFirst == isSecond)
        return TermHalf::Unknown;
    return isFirst ? TermHalf::First : TermHalf::Second;
}

bool hasScoreTable(const SqliteDatabase& db) {
    return TableCatalogue::holds(db, QString::fromUtf8(TableCatalogue::score().name));
}

std::vector<Term> studyTerms(const SqliteDatabase& db) {
    // SQLite sorts nulls lowest, so descending order puts terms without a year last. Under its
    // default collation 第二学期 comes before 第一学期 of the same year.
    SqliteStatement statement = db.prepare(QStringLiteral(
        "SELECT DISTINCT myyear, term FROM student ORDER BY myyear DESC, term DESC"));
    std::vector<Term> terms;
    while (statement.step())
        terms.push_back({statement.value(0), statement.value(1)});
    return terms;
}

std::optional<Term> newestTerm(const SqliteDatabase& db) {
    // Relies on the newest-first order of studyTerms: the first complete term is the answer. A
    // term name of spaces alone counts as missing.
    for (const Term& term : studyTerms(db))
        if (!term.year.isNull() && !term.term.toString().trimmed().isEmpty())
            return term;
    return std::nullopt;
}

int scoreCount(const SqliteDatabase& db, const std::optional<Term>& term) {
    SqliteStatement statement = db.prepare(
        QStringLiteral("SELECT count(*) FROM score WHERE ?1 OR (myyear IS ?2 AND term IS ?3)"));
    bindTerm(statement, term);
    return statement.step() ? statement.value(0).toInt() : 0;
}

int studyRecordCount(const SqliteDatabase& db, const Term& term) {
    SqliteStatement statement = db.prepare(
        QStringLiteral("SELECT count(*) FROM student WHERE myyear IS ?1 AND term IS ?2"));
    statement.bind(1, term.year);
    statement.bind(2, term.term);
    return statement.step() ? statement.value(0).toInt() : 0;
}

void deleteScores(const SqliteDatabase& db, const Term& term) {
    SqliteTransaction transaction(db);
    // IS also matches nulls: a term with a null year and a null name deletes the scores that have
    // neither, where = would match no row.
    SqliteStatement statement =
        db.prepare(QStringLiteral("DELETE FROM score WHERE myyear IS ?1 AND term IS ?2"));
    statement.bind(1, term.year);
    statement.bind(2, term.term);
    statement.step();
    transaction.commit();
}

QStringList examKinds() {
    // The position in this list is the rank that examRank sorts by, so reordering it reorders both
    // the averages and the totals of one day.
    return {QStringLiteral("期中"), QStringLiteral("期末"), QStringLiteral("月考"),
            QStringLiteral("单元测验")};
}

QStringList enteredSubjects(const SqliteDatabase& db) {
    SqliteStatement statement = db.prepare(QStringLiteral(
        "SELECT DISTINCT subject FROM score WHERE subject IS NOT NULL AND subject <> '' "
        "ORDER BY subject"));
    QStringList subjects;
    while (statement.step())
        subjects << statement.value(0).toString();
    return subjects;
}

std::vector<Point> trend(const SqliteDatabase& db, const QString& subject, SchoolOrder order) {
    // The middle of each term's dated scores, of every subject.
    QHash<QString, QDate> termMiddle;
    // julianday gives null for a date it cannot read, and the WHERE leaves those rows out of the
    // mean.
    SqliteStatement middles =
        db.prepare(QStringLiteral("SELECT myyear, term, avg(julianday(examdate)) FROM score "
                                  "WHERE julianday(examdate) IS NOT NULL GROUP BY myyear, term"));
    // A Julian day begins at noon, so midnight of a date lies half a day below QDate's whole
    // number. Midnight of 2024-11-05 is 2460619.5; adding 0.5 gives 2460620, that same day. A mean
    // falling between two days drops to the earlier one.
    while (middles.step())
        termMiddle.insert(termKey(middles.value(0), middles.value(1)),
                          QDate::fromJulianDay(qint64(middles.value(2).toDouble() + 0.5)));

    // The factor 100.0 forces real arithmetic: 45 of 60 gives 75, where whole-number division of
    // 45 by 60 would give 0. The shared condition keeps fullmarks above 0, so the division always
    // has a divisor.
    SqliteStatement statement =
        db.prepare(QStringLiteral("SELECT coalesce(exam, ''), examdate, myyear, term, "
                                  "score * 100.0 / fullmarks, score, ranking FROM score "
                                  "WHERE subject = ?1 AND %1 ORDER BY id")
                       .arg(QLatin1String(counted)));
    statement.bind(1, subject);
    std::vector<Point> points;
    while (statement.step()) {
        Point point;
        point.exam = statement.value(0).toString();
        point.term = {statement.value(2), statement.value(3)};
        point.percent = statement.value(4).toDouble();
        point.score = statement.value(5).toDouble();
        point.ranking = statement.value(6).toInt();
        point.when = storedDate(statement.value(1));
        point.dated = point.when.isValid();
        if (!point.dated)
            point.when = termMiddle.value(termKey(point.term.year, point.term.term),
                                          guessedTermDate(point.term, order));
        if (point.when.isValid())
            points.push_back(point);
    }
    // Being stable, the sort leaves scores of the same day in the id order of the query.
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& a, const Point& b) { return a.when < b.when; });
    return points;
}

TermFigures termFigures(const SqliteDatabase& db, const std::optional<Term>& term,
                        SchoolOrder order) {
    // One pass over the table, grouped finely; the three kinds of figure are added up from
    // the groups, which are few.
    SqliteStatement statement = db.prepare(
        QStringLiteral("SELECT myyear, term, coalesce(subject, ''), coalesce(exam, ''), "
                       "sum(score * 100.0 / fullmarks), count(*), sum(score), sum(fullmarks), "
                       "min(substr(examdate, 1, 10)) FROM score WHERE %1 "
                       "AND (?1 OR (myyear IS ?2 AND term IS ?3)) "
                       "GROUP BY myyear, term, coalesce(subject, ''), coalesce(exam, '')")
            .arg(QLatin1String(counted)));
    bindTerm(statement, term);
    // Sums are kept instead of averages so that groups weigh by their scores: two scores at 90 and
    // one at 60 give 240 / 3 = 80, not the 75 of averaging two averages.
    struct Sum {
        double percents = 0;
        int scores = 0;
    };
    QHash<QString, Sum> byExam;
    QHash<QString, Sum> bySubject;
    QHash<QString, std::size_t> totalOf; // the term and exam to its place in `totals`
    TermFigures figures;
    while (statement.step()) {
        const Term groupTerm{statement.value(0), statement.value(1)};
        const QString subject = statement.value(2).toString();
        const QString exam = statement.value(3).toString();
        const double percents = statement.value(4).toDouble();
        const int scores = statement.value(5).toInt();
        Sum& examSum = byExam[exam];
        examSum.percents += percents;
        examSum.scores += scores;
        // A score without a subject still counts towards its exam's average and total; it only
        // gets no subject entry.
        if (!subject.isEmpty()) {
            Sum& subjectSum = bySubject[subject];
            subjectSum.percents += percents;
            subjectSum.scores += scores;
        }
        // The term is part of the key, so 期中 of two terms makes two totals, while byExam puts both
        // into one average.
        const QString key = termKey(groupTerm.year, groupTerm.term) + QLatin1Char('|') + exam;
        if (!totalOf.contains(key)) {
            totalOf.insert(key, figures.totals.size());
            ExamTotal total;
            total.term = groupTerm;
            total.exam = exam;
            figures.totals.push_back(total);
        }
        ExamTotal& total = figures.totals[totalOf.value(key)];
        total.points += statement.value(6).toDouble();
        total.fullMarks += statement.value(7).toDouble();
        // This adds the group's number of scores, so two scores of one subject in the same exam
        // add 2.
        total.subjects += scores;
        // The query's min compares text, which for dates written year-month-day is also the order
        // of time. An unreadable date leaves total.when as it was.
        const QDate first = storedDate(statement.value(8));
        if (first.isValid() && (!total.when.isValid() || first < total.when))
            total.when = first;
    }
    // A group exists only where rows were counted, so scores is at least 1 here.
    for (auto it = byExam.cbegin(); it != byExam.cend(); ++it)
        figures.exams.push_back({it.key(), it->percents / it->scores, it->scores});
    // QHash has no dependable order. The name settles ties among kinds of equal rank, so that the
    // list comes out the same each time.
    std::sort(figures.exams.begin(), figures.exams.end(),
              [](const ExamAverage& a, const ExamAverage& b) {
                  const int ra = examRank(a.exam);
                  const int rb = examRank(b.exam);
                  return ra != rb ? ra < rb : a.exam < b.exam;
              });
    for (auto it = bySubject.cbegin(); it != bySubject.cend(); ++it)
        figures.subjects.push_back({it.key(), it->percents / it->scores, it->scores});
    std::sort(
        figures.subjects.begin(), figures.subjects.end(),
        [](const SubjectAverage& a, const SubjectAverage& b) { return a.subject < b.subject; });
    // This waits until every group is read, since a later subject may still bring a real date for
    // the exam.
    for (ExamTotal& total : figures.totals)
        if (!total.when.isValid())
            total.when = guessedTermDate(total.term, order);
    // Dates still invalid compare below valid ones and come first. On one day 期中 comes before 期末,
    // and kinds outside the list keep the order in which the query gave them.
    std::stable_sort(figures.totals.begin(), figures.totals.end(),
                     [](const ExamTotal& a, const ExamTotal& b) {
                         if (a.when != b.when)
                             return a.when < b.when;
                         return examRank(a.exam) < examRank(b.exam);
                     });
    return figures;
}

AxisRange percentAxis(const std::vector<double>& percents) {
    if (percents.empty())
        return {};
    const auto [lowest, highest] = std::minmax_element(percents.begin(), percents.end());
    // Whole fives inside the bounds: at most 10 below the lowest point, a little above the
    // highest, within 0 to 100.
    AxisRange range;
    // Points from 72 to 91 give a low of ceil(62 / 5) * 5 = 65 and a high of ceil(93 / 5) * 5 =
    // 95.
    range.low = std::clamp(std::ceil((*lowest - 10) / 5) * 5, 0.0, 100.0);
    range.high = std::clamp(std::ceil((*highest + 2) / 5) * 5, 0.0, 100.0);
    if (range.low > *lowest)
        range.low = std::max(0.0, std::floor(*lowest));
    // When every figure is well above 100, such as 120, both ends clamp to 100; starting at 95
    // keeps the axis from having no width.
    if (range.high - range.low < 5)
        range.low = std::max(0.0, range.high - 5);
    const double span = range.high - range.low;
    // The step grows with the span to keep the marks few: 65 to 95 spans 30 and takes 10, giving
    // 65, 75, 85 and 95.
    range.step = span <= 10 ? 1 : span <= 25 ? 5 : span <= 50 ? 10 : 25;
    return range;
}

std::vector<QDate> monthMarks(const QDate& first, const QDate& last, int most) {
    std::vector<QDate> marks;
    if (!first.isValid() || !last.isValid() || last < first || most < 1)
        return marks;
    const QDate start(first.year(), first.month(), 1);
    // Both end months count: 15 September 2024 to 20 June 2025 is 12 + 6 - 9 + 1 = 10 months.
    const int months = (last.year() - start.year()) * 12 + last.month() - start.month() + 1;
    int every = 1;
    // Takes the smallest step that fits, rounding the count up. Ten months with at most 4 marks
    // need 10, 5, then 4 marks at steps 1, 2 and 3, so the step is 3.
    for (int step : {1, 2, 3, 6, 12, 24, 60}) {
        every = step;
        if ((months + step - 1) / step <= most)
            break;
    }
    // On months that divide the year evenly, so the marks read alike from year to year.
    QDate mark = start;
    // With a step of 3, September moves on to October, giving October, January and April. A step
    // of 12 or more stops only at January.
    while ((mark.month() - 1) % every != 0)
        mark = mark.addMonths(1);
    // The walk begins on the first of a month, which may lie before `first`: from 15 September,
    // the mark of 1 September is skipped.
    for (; mark <= last; mark = mark.addMonths(every))
        if (mark >= first)
            marks.push_back(mark);
    return marks;
}

} // namespace ScoreHistory
