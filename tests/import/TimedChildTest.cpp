/*
 * Checks the outcome of a function run in a child with a time limit: its exit code, its standard
 * error text and whether it finished. Both tests flood standard error, one in a child that ends
 * and one in a child that does not, and expect at most 64 KiB to be kept.
 */
#include "TimedChild.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QtTest>

#include <cstdio>

class TimedChildTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A library that repeats one warning without end fills no more than a bound of memory.
    void complaintsAreKeptUpToABound() {
        const TimedChildOutcome outcome = runInTimedChild(
            [] {
                // That is 100,000 * 35 = 3,500,000 bytes; the child still has to reach its return,
                // so the surplus must not hold it up.
                for (int i = 0; i < 100000; ++i)
                    std::fputs("warning: page 7 is not a data page\n", stderr);
                return 3;
            },
            20000);

        QVERIFY(outcome.finished);
        QCOMPARE(outcome.exitCode, 3);
        QVERIFY(outcome.complaints.startsWith("warning: page 7 is not a data page\n"));
        QVERIFY2(outcome.complaints.size() <= 64 * 1024,
                 qPrintable(QString::number(outcome.complaints.size())));
    }

    void childThatNeverEndsIsStoppedAtTheLimit() {
        QElapsedTimer took;
        took.start();
        const TimedChildOutcome outcome = runInTimedChild(
            [] {
                for (;;)
                    std::fputs("again\n", stderr);
                // Not reached, but it makes the lambda return int.
                return 0;
            },
            300);

        QVERIFY(!outcome.finished);
        QVERIFY(took.elapsed() < 5000);
        QVERIFY(!outcome.complaints.isEmpty() && outcome.complaints.size() <= 64 * 1024);
    }
};

PELLOMAR_GUILESS_TEST_MAIN(TimedChildTest)
#include "TimedChildTest.moc"
