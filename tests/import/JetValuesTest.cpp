/*
 * Checks how raw Jet values are converted: a count of days becomes a date text, and an amount in
 * ten-thousandths becomes a number. The text gets a time when the fraction of the day is not
 * midnight, and a count outside the years 100 to 9999 gives an empty text.
 */
#include "JetValues.h"
#include "TestMain.h"

#include <QtTest>

class JetValuesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dates_data() {
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("day 0") << 0.0 << "1899-12-30";
        // Day 2 is 1900-01-01 and day 32 is 1900-01-31, which puts 28 February at day 60.
        QTest::newRow("1900 is no leap year") << 60.0 << "1900-02-28";
        QTest::newRow("before 1970") << 25568.0 << "1969-12-31";
        QTest::newRow("two-digit year 69 stays 1969") << 25385.0 << "1969-07-01";
        QTest::newRow("leap day") << 42429.0 << "2016-02-29";
        QTest::newRow("noon") << 42429.5 << "2016-02-29 12:00:00";
        QTest::newRow("a second before midnight")
            << 42429.0 + 86399.0 / 86400.0 << "2016-02-29 23:59:59";
        // This is less than 0.01 seconds short of midnight, so rounding to seconds carries into
        // the next date and no time is shown.
        QTest::newRow("rounds up to the next day") << 42429.9999999 << "2016-03-01";
        // Before day 0 the whole part counts back, the fraction still forward.
        QTest::newRow("day before day 0") << -1.0 << "1899-12-29";
        // Day -1 plus a quarter day forward; rounding down to -2 would give 18:00 on 28 December.
        QTest::newRow("six in the morning before day 0") << -1.25 << "1899-12-29 06:00:00";
        QTest::newRow("first day Access holds") << -657434.0 << "0100-01-01";
        QTest::newRow("last day Access holds") << 2958465.0 << "9999-12-31";
        QTest::newRow("before it") << -657435.0 << QString();
        QTest::newRow("after it") << 2958466.0 << QString();
        QTest::newRow("no number") << qQNaN() << QString();
    }
    void dates() {
        QFETCH(double, days);
        QFETCH(QString, text);
        QCOMPARE(JetValues::dateText(days), text);
    }

    void currency_data() {
        QTest::addColumn<qint64>("tenThousandths");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("whole") << qint64(12000000) << QVariant(qint64(1200));
        QTest::newRow("zero") << qint64(0) << QVariant(qint64(0));
        QTest::newRow("cents") << qint64(12005000) << QVariant(1200.5);
        QTest::newRow("four places") << qint64(35001) << QVariant(3.5001);
        QTest::newRow("negative") << qint64(-25000) << QVariant(-2.5);
    }
    void currency() {
        QFETCH(qint64, tenThousandths);
        QFETCH(QVariant, value);
        const QVariant got = JetValues::currency(tenThousandths);
        // 12000000 has to give the integer 1200; comparing the values alone would let 1200.0 pass.
        QCOMPARE(got.typeId(), value.typeId());
        QCOMPARE(got, value);
    }
};

PELLOMAR_GUILESS_TEST_MAIN(JetValuesTest)
#include "JetValuesTest.moc"
