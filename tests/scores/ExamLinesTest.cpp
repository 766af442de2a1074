/*
 * Splits hand-made score points into chart lines, one for each exam name, and shortens figures to
 * labels; no database is involved. The slot ending in _data fills a table of rows, and the slot of
 * the same name then runs once for each row.
 */
#include "ExamLines.h"

#include <QtTest>

// The window's chart and the printed one draw the same lines from the same points.
class ExamLinesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pointsGoOnALinePerKindOfExamInTheOrderTheyFirstCome() {
        auto point = [](const QString& exam, int month, double percent, int ranking) {
            ScoreHistory::Point p;
            p.exam = exam;
            p.when = QDate(2025, month, 1);
            p.percent = percent;
            p.ranking = ranking;
            return p;
        };
        const std::vector<ScoreHistory::Point> points{
            point(QStringLiteral("期末"), 1, 90, 3), point(QString(), 2, 80, 0),
            point(QStringLiteral("期中"), 3, 88.333333, 5),
            point(QStringLiteral("期末"), 4, 95, 1)};
        // A line takes its place from its first point, so April's 期末 joins January's, and the
        // point without an exam name stays between the two named kinds as Other.
        const std::vector<ExamLines::Line> lines = ExamLines::of(points);
        QCOMPARE(lines.size(), std::size_t(3));
        QCOMPARE(lines[0].name, QStringLiteral("期末"));
        QCOMPARE(lines[0].dates, (std::vector<QDate>{QDate(2025, 1, 1), QDate(2025, 4, 1)}));
        QCOMPARE(lines[0].values, (std::vector<double>{90, 95}));
        QCOMPARE(lines[1].name, QStringLiteral("Other"));
        QCOMPARE(lines[2].name, QStringLiteral("期中"));

        // The second argument picks the value to draw; without it the percentage is taken. Here 期末
        // gives its rankings, 3 and then 1.
        const std::vector<ExamLines::Line> places =
            ExamLines::of(points, [](const ScoreHistory::Point& p) { return double(p.ranking); });
        QCOMPARE(places[0].values, (std::vector<double>{3, 1}));
    }

    void aFigureShowsToOneDecimal_data() {
        QTest::addColumn<double>("figure");
        QTest::addColumn<QString>("label");
        QTest::newRow("whole") << 93.0 << "93";
        QTest::newRow("half") << 88.5 << "88.5";
        QTest::newRow("thirds") << 88.333333 << "88.3";
        QTest::newRow("full marks") << 100.0 << "100";
    }
    void aFigureShowsToOneDecimal() {
        QFETCH(double, figure);
        QTEST(ExamLines::label(figure), "label");
    }
};

QTEST_GUILESS_MAIN(ExamLinesTest)
#include "ExamLinesTest.moc"
