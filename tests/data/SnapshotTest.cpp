#include "Snapshot.h"

#include <QtTest>

class SnapshotTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replacedRowsDoNotGrowMemory();
};

// Every post replaces a row; the bytes of the row it replaced are taken back, so memory
// stays near the rows' own size after any number of posts, and the rows keep their values.
void SnapshotTest::replacedRowsDoNotGrowMemory() {
    Snapshot snapshot;
    snapshot.reset(3, true);
    const QString memo(100 * 1024, QLatin1Char('m'));
    snapshot.insertRow(0, {QVariant(qint64(1)), QVariant(memo), QVariant(QStringLiteral("0"))}, 11);
    snapshot.insertRow(1, {QVariant(qint64(2)), QVariant(QStringLiteral("李")), QVariant()}, 12);
    const std::size_t first = snapshot.memoryUsed();
    for (int post = 1; post <= 100; ++post) {
        snapshot.replaceRow(0,
                            {QVariant(qint64(1)), QVariant(memo), QVariant(QString::number(post))});
        QVERIFY2(snapshot.memoryUsed() <= 2 * first,
                 qPrintable(QStringLiteral("post %1: %2 bytes, first %3")
                                .arg(post)
                                .arg(snapshot.memoryUsed())
                                .arg(first)));
    }
    QCOMPARE(snapshot.value(0, 1).toString(), memo);
    QCOMPARE(snapshot.value(0, 2).toString(), QStringLiteral("100"));
    QCOMPARE(snapshot.rowId(0), std::optional<qint64>(11));
    QCOMPARE(snapshot.value(1, 1).toString(), QStringLiteral("李"));
    QVERIFY(snapshot.isNull(1, 2));
    // Removed rows are taken back the same way.
    for (int post = 0; post < 100; ++post) {
        snapshot.insertRow(1, {QVariant(qint64(3)), QVariant(memo), QVariant()});
        snapshot.removeRow(1);
    }
    QVERIFY(snapshot.memoryUsed() <= 2 * first);
    QCOMPARE(snapshot.rowCount(), 2);
    QCOMPARE(snapshot.value(1, 1).toString(), QStringLiteral("李"));
    QCOMPARE(snapshot.findRowId(12), 1);
}

QTEST_GUILESS_MAIN(SnapshotTest)
#include "SnapshotTest.moc"
