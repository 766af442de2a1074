#pragma once

#include "ReportDocument.h"
#include "ScoreHistory.h"

#include <QCoreApplication>

#include <vector>

class SqliteDatabase;

// The scores on paper as a report card: for each term that holds scores, newest first, a
// table with a row per subject and a column per exam (each score with its remark under
// it), each subject's average at the end of its row and the exams' totals (总分) under them, and
// the chart of the term's subjects. Each card is named for the child (the name of the newest study
// record) and its term.
class ScoreCard {
    Q_DECLARE_TR_FUNCTIONS(ScoreCard)
public:
    // The cards of every term of `db`, or of `term` alone.
    static std::vector<ReportDocument>
    cards(const SqliteDatabase& db, const std::optional<ScoreHistory::Term>& term = std::nullopt,
          ScoreHistory::SchoolOrder order = ScoreHistory::SchoolOrder::FromAutumn);
    // The child's name as the newest study record gives it; empty without one.
    static QString childName(const SqliteDatabase& db);
};
