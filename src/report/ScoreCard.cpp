/*
 * Builds report cards from the score table, one for each term asked for. For each card the term's
 * scores are read in one query, their distinct exams and subjects become the columns and rows of a
 * grid, and averages and totals are added while the grid is filled. The finished rows are held in
 * memory and replayed by the document's feed, so printing needs no further query. The chart comes
 * separately from ScoreHistory::trend, asked once per subject and cut down to the same term.
 */
#include "ScoreCard.h"

#include "SqliteDatabase.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace {

using ScoreHistory::Term;

// Up to ten significant digits without trailing zeros: 85.0 becomes "85" and 92.5 stays "92.5".
QString number(double value) {
    return QString::number(value, 'g', 10);
}

QString percentText(double percent) {
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

// A missing year or term becomes an empty string, and trimming removes the space it would leave at
// the edge.
QString termCaption(const Term& term) {
    return QStringLiteral("%1 %2").arg(term.year.toString(), term.term.toString()).trimmed();
}

// A score as the card shows it: the points, with the full marks when they are not 100.
QString scoreText(double score, double fullMarks) {
    // 85 of 100 prints as "85", 110 of 150 as "110/150".
    return fullMarks == 100 ? number(score) : number(score) + QLatin1Char('/') + number(fullMarks);
}

struct Score {
    QString subject;
    QString exam;
    double score = 0;
    double fullMarks = 0;
    QString remark;
};

// IS, unlike =, also matches NULL with NULL, so scores stored without a year or term can still be
// found. The typeof tests leave out text and missing marks, and fullmarks > 0 keeps the
// percentages from dividing by zero. Ordering by id fixes the order of several scores within one
// cell.
std::vector<Score> termScores(const SqliteDatabase& db, const Term& term) {
    SqliteStatement statement = db.prepare(QStringLiteral(
        "SELECT coalesce(subject, ''), coalesce(exam, ''), score, fullmarks, mymemo FROM score "
        "WHERE myyear IS ?1 AND term IS ?2 AND typeof(score) IN ('integer', 'real') AND "
        "typeof(fullmarks) IN ('integer', 'real') AND fullmarks > 0 ORDER BY id"));
    statement.bind(1, term.year);
    statement.bind(2, term.term);
    std::vector<Score> scores;
    while (statement.step())
        scores.push_back({statement.value(0).toString(), statement.value(1).toString(),
                          statement.value(2).toDouble(), statement.value(3).toDouble(),
                          statement.value(4).toString().trimmed()});
    return scores;
}

// The terms that hold scores, newest first as the study record prints them.
std::vector<Term> scoredTerms(const SqliteDatabase& db) {
    // SQLite sorts NULL lowest, so in this descending order a term without a year comes last.
    SqliteStatement statement = db.prepare(
        QStringLiteral("SELECT DISTINCT myyear, term FROM score ORDER BY myyear DESC, term DESC"));
    std::vector<Term> terms;
    while (statement.step())
        terms.push_back({statement.value(0), statement.value(1)});
    return terms;
}

ReportDocument card(const SqliteDatabase& db, const Term& term, const QString& child,
                    ScoreHistory::SchoolOrder order) {
    const std::vector<Score> scores = termScores(db, term);
    // The exams in the order the page offers them, then the others by name.
    QStringList exams;
    QStringList subjects;
    for (const Score& score : scores) {
        if (!exams.contains(score.exam))
            exams << score.exam;
        if (!subjects.contains(score.subject))
            subjects << score.subject;
    }
    const QStringList known = ScoreHistory::examKinds();
    std::stable_sort(exams.begin(), exams.end(), [&known](const QString& a, const QString& b) {
        // An exam that is not among the known kinds ranks as known.size(), behind all of them; two
        // such exams tie and are then compared by name.
        const qsizetype ra = known.contains(a) ? known.indexOf(a) : known.size();
        const qsizetype rb = known.contains(b) ? known.indexOf(b) : known.size();
        return ra != rb ? ra < rb : a < b;
    });
    subjects.sort();

    QStringList heads{ScoreCard::tr("Subject")};
    for (const QString& exam : exams)
        heads << (exam.isEmpty() ? ScoreCard::tr("Other") : exam);
    heads << ScoreCard::tr("Average");
    const qreal first = 0.16;
    const qreal last = 0.14;
    std::vector<qreal> widths{first};
    // The exams share equally what the first and last columns leave, 0.70 of the width: with four
    // exams each gets 0.175. Without exams the loop does not run, so there is no division by zero.
    for (qsizetype i = 0; i < exams.size(); ++i)
        widths.push_back((1 - first - last) / qreal(exams.size()));
    widths.push_back(last);

    std::vector<QStringList> rows;
    // Sums for the totals row, filled while the cells are written; an exam's entry starts at 0
    // when first added to.
    QHash<QString, double> examPoints;
    QHash<QString, double> examFull;
    double allPoints = 0;
    double allFull = 0;
    for (const QString& subject : subjects) {
        QStringList row{subject.isEmpty() ? ScoreCard::tr("(no subject)") : subject};
        double percents = 0;
        int counted = 0;
        for (const QString& exam : exams) {
            // A subject may have several scores for one exam: they share the cell, joined by 、,
            // and each counts in the average and the totals.
            QStringList cell;
            for (const Score& score : scores)
                if (score.subject == subject && score.exam == exam) {
                    // A remark goes with its score, under it.
                    cell << scoreText(score.score, score.fullMarks) +
                                (score.remark.isEmpty()
                                     ? QString()
                                     : QStringLiteral("\n（%1）").arg(score.remark));
                    // The subject's average is the mean of its percentages, whatever the full
                    // marks: 90 of 100 and 75 of 150 give (90 + 50) / 2 = 70.0%.
                    percents += score.score * 100 / score.fullMarks;
                    ++counted;
                    examPoints[exam] += score.score;
                    examFull[exam] += score.fullMarks;
                    allPoints += score.score;
                    allFull += score.fullMarks;
                }
            row << cell.join(QStringLiteral("、"));
        }
        row << (counted > 0 ? percentText(percents / counted) : QString());
        rows.push_back(row);
    }
    QStringList totals{ScoreCard::tr("Total (总分)")};
    for (const QString& exam : exams)
        totals << QStringLiteral("%1/%2").arg(number(examPoints.value(exam)),
                                              number(examFull.value(exam)));
    // Unlike the subject averages, this weighs scores by their full marks: 90 of 100 and 75 of 150
    // give 165 of 250, or 66.0%. A term without scores leaves the cell empty.
    totals << (allFull > 0 ? percentText(allPoints * 100 / allFull) : QString());
    rows.push_back(totals);

    // The feed captures the rows by value, because it is called after this function has returned
    // and more than once.
    ReportDocument document{ReportDocument::Kind::Scores,
                            [rows](const ReportDocument::RowSink& sink) {
                                for (const QStringList& row : rows)
                                    sink(row);
                            },
                            std::nullopt};
    const QString caption = termCaption(term);
    document.title = child.isEmpty() ? ScoreCard::tr("Report card, %1").arg(caption)
                                     : ScoreCard::tr("Report card of %1, %2").arg(child, caption);
    // Setting heads makes ReportWriter use these widths as they are instead of the catalogue's
    // columns, so both lists must have one entry per column.
    document.heads = heads;
    document.widths = widths;

    // The term's subjects as a line each, as a percentage of full marks.
    std::vector<ScoreHistory::Point> points;
    for (const QString& subject : subjects)
        for (ScoreHistory::Point point : ScoreHistory::trend(db, subject, order))
            if (point.term.year == term.year && point.term.term == term.term) {
                // ReportChart draws a line per exam, so putting the subject in that field gives a
                // line per subject.
                point.exam = subject;
                points.push_back(point);
            }
    // The points were gathered subject by subject and are put in time order here; a stable sort
    // keeps the subjects' order where `when` is equal.
    std::stable_sort(
        points.begin(), points.end(),
        [](const ScoreHistory::Point& a, const ScoreHistory::Point& b) { return a.when < b.when; });
    if (!points.empty())
        document.chart =
            ReportChart(ScoreCard::tr("%1: each subject, % of full marks").arg(caption), points);
    return document;
}

} // namespace

// Records with a blank name are passed over, so the name may come from an older record than the
// newest; rowid decides between records of the same term.
QString ScoreCard::childName(const SqliteDatabase& db) {
    SqliteStatement statement =
        db.prepare(QStringLiteral("SELECT name FROM student WHERE trim(coalesce(name, '')) <> '' "
                                  "ORDER BY myyear DESC, term DESC, rowid DESC LIMIT 1"));
    return statement.step() ? statement.value(0).toString().trimmed() : QString();
}

std::vector<ReportDocument> ScoreCard::cards(const SqliteDatabase& db,
                                             const std::optional<ScoreHistory::Term>& term,
                                             ScoreHistory::SchoolOrder order) {
    const QString child = childName(db);
    std::vector<ReportDocument> documents;
    // A given term gets its card even if it holds no scores, with the totals as its only row;
    // without one, an empty score table gives no cards.
    for (const Term& each : term ? std::vector<Term>{*term} : scoredTerms(db))
        documents.push_back(card(db, each, child, order));
    return documents;
}
