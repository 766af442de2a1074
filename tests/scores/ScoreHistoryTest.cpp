/*
 * Runs the score history queries on a database built anew for each test or data row, and compares
 * most results as lists of text. TestDatabase writes the rows by SQL; a SqliteDatabase then opens
 * the same path, and the queries read through that. Being declared later, it is destroyed before
 * the database it opened. Several tests share one fixture, so a row added to it can change several
 * expected lists at once.
 */
#include "ScoreHistory.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QtTest>

namespace {

// Two terms of 2025 and one of 2026; a score stored as text and one without full marks
// count nowhere.
const QString fixture = QStringLiteral(R"(
INSERT INTO student (myyear, term) VALUES (2025, '第一'), (2025, '第二'), (2026, '第一'),
 (2025, '第一'), (NULL, NULL);
INSERT INTO score (myyear, term, subject, exam, score, fullmarks, examdate) VALUES
 (2025, '第一', '数学', '期中', 90, 100, '2025-04-20'),
 (2025, '第一', '数学', '期末', 40, 50, '2025-06-30'),
 (2025, '第一', '语文', '期中', 80, 100, '2025-04-10'),
 (2025, '第一', '数学', '月考', 27, 30, NULL),
 (2025, '第二', '数学', '期中', 120, 150, '2025-11-12'),
 (2025, '第二', '数学', '期末', 'ninety', 100, '2026-01-15'),
 (2025, '第二', '语文', NULL, 70, 0, NULL),
 (2026, '第一', '数学', '单元测验', 18, 20, NULL),
 (NULL, NULL, '数学', '期中', 50, 100, NULL);
)");

using ScoreHistory::Term;

} // namespace

class ScoreHistoryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each year and term comes back once, although 2025 第一 is entered twice. The entry without
    // year and term comes last; both parts turn into empty text, so only the joining space is
    // left.
    void termsNewestFirst() {
        TestDatabase db;
        db.exec(fixture);
        SqliteDatabase read;
        read.open(db.path());
        QStringList shown;
        for (const Term& term : ScoreHistory::studyTerms(read))
            shown << term.year.toString() + QLatin1Char(' ') + term.term.toString();
        QCOMPARE(shown, (QStringList{"2026 第一", "2025 第二", "2025 第一", " "}));
    }

    // An exam's figure is the mean of percentages, not of raw scores: for 2025 第一, 期中 is (90 + 80)
    // / 2 = 85.0, and 期末 is 40 of 50, so 80.0. The last number in each expected string is how many
    // scores went in.
    void averages_data() {
        QTest::addColumn<bool>("everyTerm");
        QTest::addColumn<QVariant>("year");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("2025 第一") << false << QVariant(2025) << "第一"
                                   << QStringList{"期中 85.0 2", "期末 80.0 1", "月考 90.0 1"};
        // Only 120 of 150 is left, which is 80.0: 'ninety' is text, and the 语文 score has full
        // marks of 0, which nothing can be divided by.
        QTest::newRow("2025 第二: text and no full marks left out")
            << false << QVariant(2025) << "第二" << QStringList{"期中 80.0 1"};
        QTest::newRow("a term without scores")
            << false << QVariant(2024) << "第一" << QStringList{};
        // The four 期中 percentages are 90, 80, 80 and 50, so 300 / 4 = 75.0. The 50 belongs to the
        // score without year and term, which counts here too.
        QTest::newRow("every term")
            << true << QVariant() << ""
            << QStringList{"期中 75.0 4", "期末 80.0 1", "月考 90.0 1", "单元测验 90.0 1"};
    }
    void averages() {
        QFETCH(bool, everyTerm);
        QFETCH(QVariant, year);
        QFETCH(QString, term);
        QFETCH(QStringList, expected);
        TestDatabase db;
        db.exec(fixture);
        SqliteDatabase read;
        read.open(db.path());
        // No value means every term, while a Term is a filter even when its parts are null. The
        // year and term of the every-term row are therefore not used.
        const std::optional<Term> chosen =
            everyTerm ? std::nullopt : std::optional<Term>(Term{year, term});
        QStringList shown;
        for (const ScoreHistory::ExamAverage& average :
             ScoreHistory::termFigures(read, chosen).exams)
            shown << QStringLiteral("%1 %2 %3")
                         .arg(average.exam, QString::number(average.percent, 'f', 1))
                         .arg(average.scores);
        QCOMPARE(shown, expected);
    }

    // The middle of a term is the mean of its dates, not the point halfway between first and last.
    // In 2025 第一 the dates 10 April, 20 April and 30 June lie 0, 10 and 81 days after the first;
    // 91 / 3 is 30 whole days, which gives 10 May, where halfway would be 20 May. The 10 April
    // date belongs to 语文, yet it moves the 数学 point.
    void trendByDateAndTerm() {
        TestDatabase db;
        db.exec(fixture);
        SqliteDatabase read;
        read.open(db.path());
        QStringList shown;
        for (const ScoreHistory::Point& point : ScoreHistory::trend(read, QStringLiteral("数学")))
            shown << QStringLiteral("%1 %2 %3 %4")
                         .arg(point.when.toString(Qt::ISODate), point.exam,
                              QString::number(point.percent, 'f', 1),
                              point.dated ? QStringLiteral("dated") : QStringLiteral("term"));
        // The 月考 without a date stands in the middle of its term's dated scores (of every
        // subject); the 2026 test, in a term without dated scores, in the middle of the
        // autumn term 2026 opens; the score without year or date, and the one stored as
        // text, nowhere.
        QCOMPARE(shown, (QStringList{"2025-04-20 期中 90.0 dated", "2025-05-10 月考 90.0 term",
                                     "2025-06-30 期末 80.0 dated", "2025-11-12 期中 80.0 dated",
                                     "2026-11-01 单元测验 90.0 term"}));
        QVERIFY(ScoreHistory::trend(read, QStringLiteral("英语")).empty());
    }

    // The "(no term)" choice: the scores stored without a year and a term.
    void averagesOfNoTerm() {
        TestDatabase db;
        db.exec(fixture);
        SqliteDatabase read;
        read.open(db.path());
        QStringList shown;
        for (const ScoreHistory::ExamAverage& average :
             ScoreHistory::termFigures(read, Term{QVariant(), QVariant()}).exams)
            shown << QStringLiteral("%1 %2 %3")
                         .arg(average.exam, QString::number(average.percent, 'f', 1))
                         .arg(average.scores);
        QCOMPARE(shown, QStringList{"期中 50.0 1"});
        QCOMPARE(ScoreHistory::scoreCount(read, Term{QVariant(), QVariant()}), 1);
    }

    // Where an undated score of a term without dated scores stands.
    void undatedScoresFollowTheSchoolOrder_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("fromSpring");
        QTest::addColumn<QString>("when");
        // A school year from autumn: 第一学期 September to January, 第二 February to July.
        QTest::newRow("第一") << "第一" << false << "2015-11-01";
        // The second term of school year 2015 falls in the next calendar year: the middle of
        // February to July is 1 April 2016.
        QTest::newRow("第二") << "第二" << false << "2016-04-01";
        QTest::newRow("1") << "1" << false << "2015-11-01";
        QTest::newRow("2") << "2" << false << "2016-04-01";
        QTest::newRow("full-width 2") << "２" << false << "2016-04-01";
        QTest::newRow("上学期") << "上学期" << false << "2015-11-01";
        QTest::newRow("下学期") << "下学期" << false << "2016-04-01";
        QTest::newRow("第二学期") << "第二学期" << false << "2016-04-01";
        QTest::newRow("秋季") << "秋季" << false << "2015-11-01";
        QTest::newRow("春季") << "春季" << false << "2016-04-01";
        // A name that fits neither half, or both as "12" does, cannot be placed in a term, so the
        // point stands at 1 September, where the school year starts.
        QTest::newRow("another name") << "暑期" << false << "2015-09-01";
        QTest::newRow("both halves") << "12" << false << "2015-09-01";
        // A school that counts by the calendar year.
        QTest::newRow("第一 from spring") << "第一" << true << "2015-04-01";
        // Counted from spring, both terms stay within 2015, and 第二 takes the autumn months.
        QTest::newRow("第二 from spring") << "第二" << true << "2015-11-01";
    }
    void undatedScoresFollowTheSchoolOrder() {
        QFETCH(QString, term);
        QFETCH(bool, fromSpring);
        TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO score (myyear, term, subject, score) VALUES "
                               "(2015, '%1', '数学', 90)")
                    .arg(term));
        SqliteDatabase read;
        read.open(db.path());
        const std::vector<ScoreHistory::Point> points =
            ScoreHistory::trend(read, QStringLiteral("数学"),
                                fromSpring ? ScoreHistory::SchoolOrder::FromSpring
                                           : ScoreHistory::SchoolOrder::FromAutumn);
        QCOMPARE(points.size(), std::size_t(1));
        QTEST(points.front().when.toString(Qt::ISODate), "when");
        QVERIFY(!points.front().dated);
    }

    // Dated and undated scores of both terms, across school years, in the order they were
    // written.
    void termsInSchoolOrder() {
        TestDatabase db;
        // The rows go in as d, b, a, c. By date, a has its own day in December 2015, b and c both
        // fall on 1 April 2016, and d on 1 November 2016. Since b and c tie, the order they were
        // written in must decide between them.
        db.exec(QStringLiteral(
            "INSERT INTO score (myyear, term, subject, exam, score, examdate) VALUES "
            " (2016, '第一', '数学', 'd', 70, NULL),"
            " (2015, '第二', '数学', 'b', 90, NULL),"
            " (2015, '第一', '数学', 'a', 80, '2015-12-20'),"
            " (2015, '第二', '数学', 'c', 85, NULL);"));
        SqliteDatabase read;
        read.open(db.path());
        QStringList order;
        for (const ScoreHistory::Point& point : ScoreHistory::trend(read, QStringLiteral("数学")))
            order << point.exam;
        QCOMPARE(order, (QStringList{"a", "b", "c", "d"}));
    }

    void enteredSubjects() {
        TestDatabase db;
        // The fixture ends with a semicolon, so another statement can be appended to it. Blank and
        // null subjects are left out, and repeated ones come back once.
        db.exec(fixture + QStringLiteral("INSERT INTO score (subject) VALUES (''), (NULL);"));
        SqliteDatabase read;
        read.open(db.path());
        QCOMPARE(ScoreHistory::enteredSubjects(read), (QStringList{"数学", "语文"}));
    }
};

PELLOMAR_GUILESS_TEST_MAIN(ScoreHistoryTest)
#include "ScoreHistoryTest.moc"
