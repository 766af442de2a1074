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
};

QTEST_GUILESS_MAIN(SnapshotTest)
#include "SnapshotTest.moc"
