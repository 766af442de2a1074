#include "Snapshot.h"

#include <QtTest>

// Texts whose lengths sit on either side of where a length takes another byte in the
// snapshot's row format, each followed by another row, so a length written short would
// show as a changed last byte.
class SnapshotTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textsReadBackExactly_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("asRead"); // as the engine hands a row over, else as posted
        for (const int bytes : {127, 128, 129, 16383, 16384}) {
            QTest::addRow("%d bytes as read", bytes) << bytes << true;
            QTest::addRow("%d bytes as posted", bytes) << bytes << false;
        }
    }
    void textsReadBackExactly() {
        QFETCH(int, bytes);
        QFETCH(bool, asRead);
        QByteArray text(bytes, 'x');
        text.back() = 'z';
        const QByteArray next("next row");
        const QList<QByteArray> texts{text, next, text};

        Snapshot rows(2);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QByteArray& t = texts[i];
            if (asRead) {
                Snapshot::Cell cells[2];
                cells[0].type = Snapshot::Cell::Text;
                cells[0].data = t.constData();
                cells[0].length = std::size_t(t.size());
                cells[1].type = Snapshot::Cell::Integer;
                cells[1].integer = i;
                rows.appendRow(cells);
            } else {
                rows.insertRow(int(i), {QString::fromUtf8(t), qint64(i)});
            }
        }
        for (int row = 0; row < int(texts.size()); ++row) {
            QCOMPARE(rows.value(row, 0).toString().toUtf8(), texts[row]);
            QCOMPARE(rows.value(row, 1), QVariant(qint64(row)));
        }
    }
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
    QVERIFY(snapshot.value(1, 2).isNull());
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
