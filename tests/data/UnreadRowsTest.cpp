/*
 * Checks that a table which reads a few rows at open and the rest later behaves like one read
 * whole. Each test makes its own file of a thousand teachers, and openedLazily() opens it with
 * most rows unread. The rest is then read by a command that needs it, by readRest(), or by an
 * UnreadRowsReader that works while the event loop runs. Until that read ends or is closed it
 * holds the file, which decides whether another program can write, so the tests look at both the
 * rows and the file's locks.
 */
#include "DataComponents.h"
#include "DataError.h"
#include "Field.h"
#include "SqliteDatabase.h"
#include "TableDump.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "UnreadRowsReader.h"

#include <QFile>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

constexpr int teacherCount = 1000;
// Indexes 0 to 9 are read at open, so index 10 is the first row left unread.
constexpr int firstRows = 10;

// A thousand teachers t0001 to t1000, inserted last so that their pages end the file.
const QString teachers =
    Schema::createTables() +
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   "INSERT INTO teacher (id, name, telephone, mymemo) "
                   "SELECT i, printf('t%04d', i), printf('010-%08d', i), "
                   "printf('%.200c', 'x') FROM n;")
        .arg(teacherCount);

// The record set as a parent would see it: where it stands, on what, and how many.
QString standing(const RecordSet& set) {
    // recordCount() reads every row still unread, so a test that looks at hasUnreadRows() must do
    // so before calling this. The index counts from 0: the last of a thousand teachers stands at
    // 999 of 1000.
    return QStringLiteral("%1 of %2 on %3%4%5")
        .arg(set.currentIndex())
        .arg(set.recordCount())
        .arg(set.fieldByName(QStringLiteral("name"))->asString(),
             set.atStart() ? QStringLiteral(", at the start") : QString(),
             set.atEnd() ? QStringLiteral(", at the end") : QString());
}

// Another program adds a teacher, not waiting for a lock; false when it could not.
bool writtenElsewhere(const TestDatabase& db) {
    return db.ranAtOnce(QStringLiteral("INSERT INTO teacher (name) VALUES ('late')"));
}

// Components over `path` whose tables read their first rows at open, and the rest later.
std::unique_ptr<DataComponents> openedLazily(const QString& path) {
    // The limit has to be set before open(), which does the first read. The pointer lets a test
    // destroy the components in the middle of a read.
    auto data = std::make_unique<DataComponents>(path);
    data->connection.setFirstRows(firstRows);
    data->teachersTable.open();
    return data;
}

using Command = std::function<void(DataComponents&)>;

void setText(RecordSet& set, const char* field, const QString& text) {
    set.fieldByName(QLatin1String(field))->setText(text);
}

} // namespace

// QFETCH and addColumn need the type known to Qt's meta-type system, and the macro must stand
// outside any namespace.
Q_DECLARE_METATYPE(Command)

class UnreadRowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandsSeeTheWholeTable_data();
    void commandsSeeTheWholeTable();
    void anotherProgramsWriteDuringTheRead_data();
    void anotherProgramsWriteDuringTheRead();
    void closingDuringTheReadLetsTheFileGo_data();
    void closingDuringTheReadLetsTheFileGo();
    void theReaderReadsEveryRowWhileIdle();
    void aFailedReadKeepsTheRowsBeforeAndIsReportedOnce();
};

void UnreadRowsTest::commandsSeeTheWholeTable_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("readsEveryRow");
    QTest::addColumn<bool>("readBefore"); // every row read before the command

    // The flag tells whether the command has to read the table to its end. Moves read no further
    // than they need, while the count, last() and the changes leave nothing unread.
    const std::vector<std::tuple<const char*, Command, bool>> commands{
        {"first", [](DataComponents& d) { d.teachersTable.first(); }, false},
        {"prior at the start", [](DataComponents& d) { d.teachersTable.prior(); }, false},
        {"next at the end of what is read",
         [](DataComponents& d) {
             // Index 9 is the last row read at open, so next() must fetch more rows, but not all
             // of them.
             d.teachersTable.moveTo(firstRows - 1);
             d.teachersTable.next();
         },
         false},
        {"last", [](DataComponents& d) { d.teachersTable.last(); }, true},
        {"a move beyond what is read", [](DataComponents& d) { d.teachersTable.moveTo(700); },
         false},
        {"the count", [](DataComponents& d) { d.teachersTable.recordCount(); }, true},
        {"a name search",
         [](DataComponents& d) {
             // The search opens a second record set on the same connection while the table's read
             // is still under way. Index 998 is t0999, one row short of the end, so unread rows
             // are still expected afterwards.
             d.teachersQuery.setParameterText(QStringLiteral("name"), QStringLiteral("t0999"));
             d.teachersQuery.open();
             QCOMPARE(d.teachersQuery.recordCount(), 1);
             d.teachersTable.moveTo(998);
         },
         false},
        {"a post of an edit",
         [](DataComponents& d) {
             // The edited row is among the first ten, yet its post must still read the table to
             // the end.
             d.teachersTable.moveTo(3);
             d.teachersTable.edit();
             setText(d.teachersTable, "telephone", QStringLiteral("999"));
             d.teachersTable.post();
         },
         true},
        {"a post of a new record at the end",
         [](DataComponents& d) {
             d.teachersTable.append();
             setText(d.teachersTable, "name", QStringLiteral("new"));
             d.teachersTable.post();
         },
         true},
        {"a post through the name search",
         [](DataComponents& d) {
             // The change goes through the other record set, and the table's own unread rows must
             // be read all the same.
             d.teachersQuery.setParameterText(QStringLiteral("name"), QStringLiteral("t0002"));
             d.teachersQuery.open();
             d.teachersQuery.edit();
             setText(d.teachersQuery, "telephone", QStringLiteral("888"));
             d.teachersQuery.post();
         },
         true},
        {"a delete",
         [](DataComponents& d) {
             // Removing index 5, t0006, moves each later row up by one, so index 10 then holds
             // t0012.
             d.teachersTable.moveTo(5);
             d.teachersTable.remove();
         },
         true},
    };
    // Each command runs in both states, since its result must not depend on how far the read had
    // come.
    for (const auto& [name, command, readsEveryRow] : commands) {
        QTest::addRow("%s, before the read ends", name) << command << readsEveryRow << false;
        QTest::addRow("%s, after the read ended", name) << command << readsEveryRow << true;
    }
}

void UnreadRowsTest::commandsSeeTheWholeTable() {
    QFETCH(Command, command);
    QFETCH(bool, readsEveryRow);
    QFETCH(bool, readBefore);
    // The same commands on the same file, read whole at open.
    TestDatabase wholeFile(teachers);
    // No limit is set here, so this side is the reference for the rows, the position and the file.
    DataComponents whole(wholeFile.path());
    whole.teachersTable.open();
    command(whole);

    TestDatabase lazyFile(teachers);
    std::unique_ptr<DataComponents> lazy = openedLazily(lazyFile.path());
    RecordSet& set = lazy->teachersTable;
    // Without unread rows at this point, the comparison below would prove nothing about a partial
    // read.
    QVERIFY(set.hasUnreadRows());
    QCOMPARE(set.currentIndex(), 0);
    if (readBefore)
        lazy->connection.readRest();
    command(*lazy);
    // Rows stay unread only if neither readRest() nor the command read them all: true for a move
    // to 700 before the read ends, false for last(). This comes before standing(), whose count
    // would read the rest.
    QCOMPARE(set.hasUnreadRows(), !readBefore && !readsEveryRow);

    QCOMPARE(standing(set), standing(whole.teachersTable));
    // The indexes cover rows read at open, the first one left unread and the thousandth. After a
    // delete index 999 is past the end, and both sides must still answer alike.
    for (int row : {0, 3, 5, firstRows, teacherCount - 1})
        QCOMPARE(set.valueAt(row, 1), whole.teachersTable.valueAt(row, 1));
    QCOMPARE(tableDump(lazyFile.path(), QStringLiteral("teacher")),
             tableDump(wholeFile.path(), QStringLiteral("teacher")));
}

void UnreadRowsTest::anotherProgramsWriteDuringTheRead_data() {
    QTest::addColumn<bool>("writeAheadLog");
    QTest::newRow("rollback journal: the write waits") << false;
    QTest::newRow("write-ahead log: the write comes after the snapshot") << true;
}

void UnreadRowsTest::anotherProgramsWriteDuringTheRead() {
    QFETCH(bool, writeAheadLog);
    TestDatabase db(teachers);
    // The journal mode is kept in the file, so it can be set through a connection that closes
    // before the components open.
    if (writeAheadLog) {
        SqliteDatabase setting;
        setting.open(db.path());
        setting.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    std::unique_ptr<DataComponents> data = openedLazily(db.path());
    RecordSet& set = data->teachersTable;

    // The open's read holds the file as it was; a write either waits for it or is not seen.
    QCOMPARE(writtenElsewhere(db), writeAheadLog);
    QCOMPARE(db.isFreeToWrite(), writeAheadLog);
    // Reading the rest must continue the view taken at open: even where the late teacher is
    // already stored, the count stays 1000.
    set.last();
    QCOMPARE(standing(set), QStringLiteral("999 of 1000 on t1000, at the end"));

    // Once read, the snapshot catches up with the file as ever, and lets others write.
    data->connection.catchUp();
    // The first write succeeded just with the write-ahead log, so 1001 rows are expected there and
    // 1000 otherwise.
    QCOMPARE(set.recordCount(), writeAheadLog ? teacherCount + 1 : teacherCount);
    QVERIFY(writtenElsewhere(db));
}

void UnreadRowsTest::closingDuringTheReadLetsTheFileGo_data() {
    QTest::addColumn<bool>("destroy");
    QTest::newRow("the table closed") << false;
    QTest::newRow("the components destroyed") << true;
}

void UnreadRowsTest::closingDuringTheReadLetsTheFileGo() {
    QFETCH(bool, destroy);
    TestDatabase db(teachers);
    std::unique_ptr<DataComponents> data = openedLazily(db.path());
    QVERIFY(data->teachersTable.hasUnreadRows());
    if (destroy)
        data.reset();
    else
        data->teachersTable.close();
    // An abandoned read must let go of its lock, or this write would fail as it does during a
    // read.
    QVERIFY(writtenElsewhere(db));
    if (destroy)
        return;
    // Opened again, it reads the file as it is now.
    data->teachersTable.open();
    // The late teacher lies beyond the first rows, so last() is needed to reach it, at index 1000.
    data->teachersTable.last();
    QCOMPARE(standing(data->teachersTable), QStringLiteral("1000 of 1001 on late, at the end"));
}

void UnreadRowsTest::theReaderReadsEveryRowWhileIdle() {
    TestDatabase db(teachers);
    std::unique_ptr<DataComponents> data = openedLazily(db.path());
    QStringList reports;
    // The reader uses the connection and its callback uses the list, so it is declared after both
    // and destroyed before them.
    UnreadRowsReader reader(data->connection,
                            [&reports](const DataError& error) { reports << error.message(); });
    reader.start();
    // start() reads nothing to the end by itself; the waiting check that follows runs the event
    // loop in which the reader works.
    QVERIFY(data->teachersTable.hasUnreadRows());
    QTRY_VERIFY(!reader.isReading());
    QVERIFY(!data->teachersTable.hasUnreadRows());
    QCOMPARE(reports, QStringList());
    // Index 0 must hold t0001 and index 999 t1000, which shows that no row was skipped or read
    // twice where one part of the read meets the next.
    for (int row = 0; row < teacherCount; ++row)
        QCOMPARE(data->teachersTable.storedValueAt(row, 1).toString(),
                 QString::asprintf("t%04d", row + 1));
    // An open after the reader stopped leaves rows that it reads too.
    data->teachersTable.close();
    // start() is not called again: opening a table with unread rows is enough to set the reader
    // going.
    data->teachersTable.open();
    QVERIFY(data->teachersTable.hasUnreadRows());
    QVERIFY(reader.isReading());
    QTRY_VERIFY(!data->teachersTable.hasUnreadRows());
    QTRY_VERIFY(!reader.isReading());
}

void UnreadRowsTest::aFailedReadKeepsTheRowsBeforeAndIsReportedOnce() {
    TestDatabase db(teachers);
    {
        // The file's last page, a page of teachers, becomes unreadable.
        QFile file(db.path());
        // The block closes the file, and so writes out the change, before SQLite opens it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // SQLite keeps the page size in bytes 16 and 17 of the header, high byte first. Taking the
        // high byte is enough for a size whose low byte is 0, such as 4096, where 0x10 shifted by
        // 8 gives 4096.
        const qint64 pageSize = qint64(quint8(file.read(18).at(16))) << 8;
        QVERIFY(file.seek(file.size() - pageSize));
        // 0xff is no valid kind of b-tree page, so SQLite reports an error on reaching it. The
        // first ten rows lie on earlier pages, so the open still succeeds.
        file.write(QByteArray(pageSize, '\xff'));
    }
    std::unique_ptr<DataComponents> data = openedLazily(db.path());
    RecordSet& set = data->teachersTable;
    QStringList reports;
    UnreadRowsReader reader(data->connection,
                            [&reports](const DataError& error) { reports << error.message(); });
    reader.start();
    QTRY_VERIFY(!reader.isReading());

    // The reader must stop at the failure and not try again, which would add further reports.
    QCOMPARE(reports.size(), 1);
    const int read = set.recordCount();
    // The read got past the opening rows but lost at least those on the damaged page.
    QVERIFY2(read > firstRows && read < teacherCount, qPrintable(QString::number(read)));
    QVERIFY2(reports[0].startsWith(
                 QStringLiteral("teachADOTable: Only the first %1 rows could be read").arg(read)),
             qPrintable(reports[0]));
    QVERIFY2(reports[0].endsWith(QStringLiteral("Check the file with pellomar-db check")),
             qPrintable(reports[0]));
    set.last();
    // Names follow the row numbers, so the last row kept must carry the number of rows read, with
    // no gap before it.
    QCOMPARE(set.storedValueAt(read - 1, 1).toString(), QString::asprintf("t%04d", read));
    // What could be read stays in view, and the file is free for others.
    QVERIFY(db.isFreeToWrite());
}

PELLOMAR_GUILESS_TEST_MAIN(UnreadRowsTest)
#include "UnreadRowsTest.moc"
