/*
 * Checks how extra grid width is split among columns by comparing ColumnShares::widths with
 * expected lists. Each row gives the designed widths, the columns that were dragged and the added
 * pixels. After the exact comparison the test also checks the sum, so that rounding can neither
 * lose a pixel nor invent one.
 */
#include "ColumnShares.h"
#include "TestMain.h"

#include <QtTest>

#include <numeric>

// Qt Test carries data columns as meta types, so the vectors have to be declared before they can
// be fetched.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(std::vector<bool>)

// A grid wider than designed gives the added width to its columns.
class ColumnSharesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sharesInProportion_data();
    void sharesInProportion();
};

void ColumnSharesTest::sharesInProportion_data() {
    QTest::addColumn<std::vector<int>>("designed");
    QTest::addColumn<std::vector<bool>>("dragged");
    QTest::addColumn<int>("added");
    QTest::addColumn<std::vector<int>>("widths");
    const std::vector<int> teachers{84, 44, 100, 60};
    QTest::newRow("designed size")
        << teachers << std::vector<bool>{} << 0 << std::vector<int>{84, 44, 100, 60};
    QTest::newRow("narrower than designed")
        << teachers << std::vector<bool>{} << -50 << std::vector<int>{84, 44, 100, 60};
    QTest::newRow("twice the columns' width")
        << teachers << std::vector<bool>{} << 288 << std::vector<int>{168, 88, 200, 120};
    // The first share is 84 * 695 / 288 = 202.7, hence 84 + 203 = 287; the four shares 203, 106,
    // 241 and 145 make up 695.
    QTest::newRow("maximised on 1280 x 1024")
        << teachers << std::vector<bool>{} << 695 << std::vector<int>{287, 150, 341, 205};
    // Each share is a third of a pixel and would round to nothing by itself. The running totals
    // 0.33, 0.67 and 1 round to 0, 1 and 1, which gives the pixel to the middle column.
    QTest::newRow("a pixel left over goes to a column")
        << std::vector<int>{10, 10, 10} << std::vector<bool>{} << 1 << std::vector<int>{10, 11, 10};
    // The three other columns are 84 + 100 + 60 = 244 wide together, so the added 244 doubles each
    // of them.
    QTest::newRow("a dragged column keeps its width")
        << teachers << std::vector<bool>{false, true, false, false} << 244
        << std::vector<int>{168, 44, 200, 120};
    QTest::newRow("every column dragged") << teachers << std::vector<bool>{true, true, true, true}
                                          << 244 << std::vector<int>{84, 44, 100, 60};
    QTest::newRow("no columns") << std::vector<int>{} << std::vector<bool>{} << 100
                                << std::vector<int>{};
}

void ColumnSharesTest::sharesInProportion() {
    QFETCH(std::vector<int>, designed);
    QFETCH(std::vector<bool>, dragged);
    QFETCH(int, added);
    QFETCH(std::vector<int>, widths);
    const std::vector<int> shared = ColumnShares::widths(designed, dragged, added);
    QCOMPARE(shared, widths);
    // The shares add up to the added width exactly, unless no column takes one.
    const int grown = std::accumulate(shared.begin(), shared.end(), 0) -
                      std::accumulate(designed.begin(), designed.end(), 0);
    // Columns past the end of the dragged list count as not dragged, so an empty list lets them
    // share; with no columns at all both conditions are false.
    const bool anyShares = std::find(dragged.begin(), dragged.end(), false) != dragged.end() ||
                           dragged.size() < designed.size();
    QCOMPARE(grown, added > 0 && anyShares ? added : 0);
}

PELLOMAR_GUILESS_TEST_MAIN(ColumnSharesTest)
#include "ColumnSharesTest.moc"
