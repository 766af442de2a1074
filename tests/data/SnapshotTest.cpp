#include "Snapshot.h"
#include "StoredText.h"
#include "TestMain.h"

#include <QtTest>

#include <limits>

class SnapshotTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Texts whose lengths sit on either side of where a length takes another byte in the
    // snapshot's row format, each followed by another row, so a length written short would
    // show as a changed last byte.
    void textsReadBackExactly_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("asRead"); // as the engine hands a row over, else as posted
        for (const int bytes : {0, 127, 128, 129, 242, 243, 16383, 16384}) {
            QTest::addRow("%d bytes as read", bytes) << bytes << true;
            QTest::addRow("%d bytes as posted", bytes) << bytes << false;
        }
    }
    void textsReadBackExactly() {
        QFETCH(int, bytes);
        QFETCH(bool, asRead);
        QByteArray text(bytes, 'x');
        if (bytes > 0)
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
    void valuesReadBackExactly_data();
    void valuesReadBackExactly();
    void replacedRowsDoNotGrowMemory();
    void rowsOfMegabytesSurviveCompaction();
    void rowsTakeAboutTheirValuesRoom();
};

// Every kind of value, each beside a row of others, read back as it went in: numbers at
// the edges of each width, the rowid's own number, text that is not UTF-8.
void SnapshotTest::valuesReadBackExactly_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint64>("rowId");
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    const qint64 integers[] = {
        0,         1,          -1,           127,           128,       -128,
        -129,      255,        32767,        32768,         -32769,    8388607,
        8388608,   2147483647, 2147483648LL, -2147483649LL, 1LL << 40, -(1LL << 47),
        1LL << 55, largest,    smallest,     smallest + 1};
    for (const qint64 n : integers)
        QTest::addRow("integer %lld", n) << QVariant(n) << qint64(7);
    QTest::addRow("integer equal to the rowid") << QVariant(qint64(7)) << qint64(7);
    QTest::addRow("negative rowid") << QVariant(qint64(-5)) << qint64(-5);
    QTest::addRow("largest rowid") << QVariant(qint64(3)) << largest;
    QTest::addRow("real") << QVariant(2.5) << qint64(1);
    QTest::addRow("null") << QVariant() << qint64(1);
    QTest::addRow("empty text") << QVariant(QStringLiteral("")) << qint64(1);
    QTest::addRow("Chinese text") << QVariant(QStringLiteral("王丽华")) << qint64(1);
    QTest::addRow("bytes") << QVariant(QByteArray("\0\1\xff", 3)) << qint64(1);
    QTest::addRow("not UTF-8") << QVariant::fromValue(StoredText{QByteArray("\xcd\xf5 GB2312")})
                               << qint64(1);
}

void SnapshotTest::valuesReadBackExactly() {
    QFETCH(QVariant, value);
    QFETCH(qint64, rowId);
    for (const bool keepsRowIds : {true, false}) {
        Snapshot rows;
        rows.reset(3, keepsRowIds);
        const std::vector<QVariant> before{QVariant(qint64(rowId)), QStringLiteral("前"),
                                           QVariant()};
        const std::vector<QVariant> row{QVariant(qint64(-1)), value, QStringLiteral("后")};
        rows.insertRow(0, before, rowId + 1);
        rows.insertRow(1, row, rowId);
        rows.insertRow(2, before);
        for (const int r : {0, 2})
            QCOMPARE(rows.storedRowValues(r), before);
        QCOMPARE(rows.storedRowValues(1), row);
        QCOMPARE(rows.rowId(1), keepsRowIds ? std::optional<qint64>(rowId) : std::nullopt);
        QCOMPARE(rows.rowId(2), std::nullopt);
        if (keepsRowIds)
            QCOMPARE(rows.findRowId(rowId), 1);
        // A post keeps the row's rowid.
        rows.replaceRow(1, before);
        QCOMPARE(rows.storedRowValues(1), before);
        QCOMPARE(rows.rowId(1), keepsRowIds ? std::optional<qint64>(rowId) : std::nullopt);
    }
}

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

// Rows of one to sixteen megabytes (long memos, here as bytes) beside rows just under and
// far under the size that gets a block of its own, posted and deleted again and again: every row
// reads back whole, and memory stays near what the rows hold.
void SnapshotTest::rowsOfMegabytesSurviveCompaction() {
    auto textOf = [](int bytes, int version) {
        QByteArray text(bytes, char('a' + version % 26));
        text.back() = '!';
        return text;
    };
    constexpr int justUnder = 200 << 10;
    const int sizes[] = {1 << 20,   justUnder, 16 << 20,  40,        justUnder, 4 << 20,  justUnder,
                         justUnder, 40,        justUnder, justUnder, justUnder, justUnder};
    constexpr int rowCount = int(std::size(sizes));
    Snapshot rows;
    rows.reset(2, true);
    std::vector<QByteArray> held;
    auto heldBytes = [&] {
        std::size_t bytes = 0;
        for (const QByteArray& text : held)
            bytes += std::size_t(text.size());
        return bytes;
    };
    auto check = [&](const char* when) {
        for (int r = 0; r < int(held.size()); ++r) {
            const QByteArray text = rows.value(r, 1).toByteArray();
            QVERIFY2(text == held[std::size_t(r)],
                     qPrintable(QStringLiteral("%1: row %2 has %3 bytes, %4 wanted")
                                    .arg(when)
                                    .arg(r)
                                    .arg(text.size())
                                    .arg(held[std::size_t(r)].size())));
            QCOMPARE(rows.rowId(r), std::optional<qint64>(100 + sizes[r % rowCount] % 97));
        }
        QVERIFY2(rows.memoryUsed() <= 2 * heldBytes() + (4 << 20),
                 qPrintable(QStringLiteral("%1: %2 bytes held for rows of %3")
                                .arg(when)
                                .arg(rows.memoryUsed())
                                .arg(heldBytes())));
    };
    for (int r = 0; r < rowCount; ++r) {
        held.push_back(textOf(sizes[r], 0));
        rows.insertRow(r, {qint64(r), held.back()}, 100 + sizes[r] % 97);
    }
    check("read");
    for (int version = 1; version <= 4; ++version) {
        for (int r = 0; r < rowCount; ++r) {
            // The large rows change size: sixteen megabytes become one and back.
            const int bytes = sizes[r] > (1 << 20) && version % 2 ? 1 << 20 : sizes[r];
            held[std::size_t(r)] = textOf(bytes, version);
            rows.replaceRow(r, {qint64(r), held[std::size_t(r)]});
        }
        check("posted");
    }
    // A row inserted and deleted again gives its room back as well.
    for (int i = 0; i < 3; ++i) {
        rows.insertRow(1, {qint64(-1), textOf(16 << 20, i)}, 1);
        rows.removeRow(1);
        check("deleted");
    }
}

// A table of the size parents keep, and far larger, is held in about the room of its
// values: a row is one run of bytes, not an object per value.
void SnapshotTest::rowsTakeAboutTheirValuesRoom() {
    const QByteArray name("王丽华"), sex("女"), lecture("数学"), school("北京市海淀区实验小学"),
        telephone("13800138000"), address("海淀区中关村南大街12号3号楼2单元1002室"),
        email("wanglihua1234@163.com"), memo("班主任，周三下午可以约谈。");
    constexpr int rowCount = 50000;
    Snapshot rows;
    rows.reset(9, true);
    std::size_t valueBytes = 0;
    for (int r = 0; r < rowCount; ++r) {
        Snapshot::Cell cells[9];
        cells[0].type = Snapshot::Cell::Integer;
        cells[0].integer = r + 1;
        valueBytes += 8;
        const QByteArray* texts[] = {&name,    &sex,   &lecture,   &school,
                                     &address, &email, &telephone, &memo};
        for (int c = 1; c < 9; ++c) {
            cells[c].type = Snapshot::Cell::Text;
            cells[c].data = texts[c - 1]->constData();
            cells[c].length = std::size_t(texts[c - 1]->size());
            valueBytes += cells[c].length;
        }
        rows.appendRow(cells, r + 1);
    }
    QCOMPARE(rows.value(rowCount - 1, 0), QVariant(qint64(rowCount)));
    QCOMPARE(rows.value(rowCount - 1, 8).toString(), QString::fromUtf8(memo));
    const double ratio = double(rows.memoryUsed()) / double(valueBytes);
    QVERIFY2(ratio < 1.5, qPrintable(QStringLiteral("%1 bytes held for %2 bytes of values")
                                         .arg(rows.memoryUsed())
                                         .arg(valueBytes)));
}

PELLOMAR_GUILESS_TEST_MAIN(SnapshotTest)
#include "SnapshotTest.moc"
