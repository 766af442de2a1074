#include "DataComponents.h"
#include "DataError.h"
#include "DataLink.h"
#include "RecordStateName.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QtTest>

namespace {

const QString threeTeachers = Schema::createTables() + QStringLiteral(R"(
INSERT INTO teacher (id, name, telephone) VALUES (1, 'A', '111'), (2, 'B', '222'), (3, 'C', '333');
)");

enum class Setup {
    Browse,
    EditModified,
    EditUntouched,
    InsertModified,
    InsertUntouched,
    Empty,
    Inactive
};
enum class Command { First, Prior, Next, Last, Insert, Edit, Post, Delete };

void run(RecordSet& set, Command command) {
    switch (command) {
    case Command::First:
        set.first();
        break;
    case Command::Prior:
        set.prior();
        break;
    case Command::Next:
        set.next();
        break;
    case Command::Last:
        set.last();
        break;
    case Command::Insert:
        set.insert();
        break;
    case Command::Edit:
        set.edit();
        break;
    case Command::Post:
        set.post();
        break;
    case Command::Delete:
        set.remove();
        break;
    }
}

// Counts the moves a data source passes on.
class MoveCounter : public DataLink {
public:
    void scrolled() override { ++moves; }
    int moves = 0;
};

QString shown(const Field* field) {
    if (!field || field->isNull())
        return QStringLiteral("<null>");
    return field->asString();
}

} // namespace

Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Command)

class RecordCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandInEveryState_data();
    void commandInEveryState();
    void movesStopAtTheEndsWithoutWrapping();
    void movesWalkPastEitherEndFromTheMiddle_data();
    void movesWalkPastEitherEndFromTheMiddle();
    void clickAroundAnUntouchedNewRecordSelectsTheClickedOne_data();
    void clickAroundAnUntouchedNewRecordSelectsTheClickedOne();
    void deleteWalksToTheFollowingThenThePrecedingRecord();
    void refusedPostKeepsTheTypedValues();
    void moveRepeatsARefusedPostAndStays();
    void anotherWriterDeletedTheRowBeforeDelete();
    void anotherWriterChangedTheRow_data();
    void anotherWriterChangedTheRow();
    void aChangeOfAnotherColumnIsKept();
    void lockedDatabaseIsReportedNotAwaitedForever();
    void insertReadsBackKeyAndDefaults();
    void rowsWithoutAKeyChangeOneAtATime();
    void postSendsOnlyTheChangedColumns();
    void snapshotIsNeverReadAgain();
    void repeatedWritesEachLandWithTheirOwnValues();
    void fileChangedElsewhereIsReadAgain_data();
    void fileChangedElsewhereIsReadAgain();
};

void RecordCommandsTest::commandInEveryState_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("name"); // shown name of the current record
    QTest::addColumn<int>("rowsInFile");
    QTest::addColumn<QString>("nameOfB"); // row 2 in the file, "<gone>" when deleted
    QTest::addColumn<QString>("error");

    const QString closed =
        QStringLiteral("teachADOTable: Cannot perform this operation on a closed dataset");
    const QString notEditing = QStringLiteral("teachADOTable: Dataset not in edit or insert mode");
    const QString empty =
        QStringLiteral("teachADOTable: Cannot perform this operation on an empty dataset");
    const QString none;
    const QString null = QStringLiteral("<null>");

    // Browse on B (index 1).
    QTest::newRow("browse first") << Setup::Browse << Command::First << "browse" << 0 << "A" << 3
                                  << "B" << none;
    QTest::newRow("browse prior") << Setup::Browse << Command::Prior << "browse" << 0 << "A" << 3
                                  << "B" << none;
    QTest::newRow("browse next") << Setup::Browse << Command::Next << "browse" << 2 << "C" << 3
                                 << "B" << none;
    QTest::newRow("browse last") << Setup::Browse << Command::Last << "browse" << 2 << "C" << 3
                                 << "B" << none;
    QTest::newRow("browse insert")
        << Setup::Browse << Command::Insert << "insert" << 1 << null << 3 << "B" << none;
    QTest::newRow("browse edit") << Setup::Browse << Command::Edit << "edit" << 1 << "B" << 3 << "B"
                                 << none;
    QTest::newRow("browse post") << Setup::Browse << Command::Post << "browse" << 1 << "B" << 3
                                 << "B" << notEditing;
    QTest::newRow("browse delete")
        << Setup::Browse << Command::Delete << "browse" << 1 << "C" << 2 << "<gone>" << none;

    // B edited to B2, not yet posted.
    QTest::newRow("edited first") << Setup::EditModified << Command::First << "browse" << 0 << "A"
                                  << 3 << "B2" << none;
    QTest::newRow("edited prior") << Setup::EditModified << Command::Prior << "browse" << 0 << "A"
                                  << 3 << "B2" << none;
    QTest::newRow("edited next") << Setup::EditModified << Command::Next << "browse" << 2 << "C"
                                 << 3 << "B2" << none;
    QTest::newRow("edited last") << Setup::EditModified << Command::Last << "browse" << 2 << "C"
                                 << 3 << "B2" << none;
    QTest::newRow("edited insert")
        << Setup::EditModified << Command::Insert << "insert" << 1 << null << 3 << "B2" << none;
    QTest::newRow("edited edit") << Setup::EditModified << Command::Edit << "edit" << 1 << "B2" << 3
                                 << "B" << none;
    QTest::newRow("edited post") << Setup::EditModified << Command::Post << "browse" << 1 << "B2"
                                 << 3 << "B2" << none;
    QTest::newRow("edited delete")
        << Setup::EditModified << Command::Delete << "browse" << 1 << "C" << 2 << "<gone>" << none;

    // Edit begun, nothing stored: every move cancels, nothing is sent.
    QTest::newRow("untouched edit next")
        << Setup::EditUntouched << Command::Next << "browse" << 2 << "C" << 3 << "B" << none;
    QTest::newRow("untouched edit post")
        << Setup::EditUntouched << Command::Post << "browse" << 1 << "B" << 3 << "B" << none;
    QTest::newRow("untouched edit delete")
        << Setup::EditUntouched << Command::Delete << "browse" << 1 << "C" << 2 << "<gone>" << none;

    // New record N inserted before B, not yet posted.
    QTest::newRow("inserted first")
        << Setup::InsertModified << Command::First << "browse" << 0 << "A" << 4 << "B" << none;
    QTest::newRow("inserted prior")
        << Setup::InsertModified << Command::Prior << "browse" << 0 << "A" << 4 << "B" << none;
    QTest::newRow("inserted next")
        << Setup::InsertModified << Command::Next << "browse" << 2 << "B" << 4 << "B" << none;
    QTest::newRow("inserted last")
        << Setup::InsertModified << Command::Last << "browse" << 3 << "C" << 4 << "B" << none;
    QTest::newRow("inserted insert")
        << Setup::InsertModified << Command::Insert << "insert" << 1 << null << 4 << "B" << none;
    QTest::newRow("inserted edit")
        << Setup::InsertModified << Command::Edit << "insert" << 1 << "N" << 3 << "B" << none;
    QTest::newRow("inserted post")
        << Setup::InsertModified << Command::Post << "browse" << 1 << "N" << 4 << "B" << none;
    QTest::newRow("inserted delete")
        << Setup::InsertModified << Command::Delete << "browse" << 1 << "B" << 3 << "B" << none;

    // New record with nothing stored: a move or a post drops it, nothing is sent.
    QTest::newRow("blank first") << Setup::InsertUntouched << Command::First << "browse" << 0 << "A"
                                 << 3 << "B" << none;
    QTest::newRow("blank next") << Setup::InsertUntouched << Command::Next << "browse" << 2 << "C"
                                << 3 << "B" << none;
    QTest::newRow("blank insert") << Setup::InsertUntouched << Command::Insert << "insert" << 1
                                  << null << 3 << "B" << none;
    QTest::newRow("blank post") << Setup::InsertUntouched << Command::Post << "browse" << 1 << "B"
                                << 3 << "B" << none;
    QTest::newRow("blank delete") << Setup::InsertUntouched << Command::Delete << "browse" << 1
                                  << "B" << 3 << "B" << none;

    // No records.
    QTest::newRow("empty first") << Setup::Empty << Command::First << "browse" << -1 << null << 0
                                 << "<gone>" << none;
    QTest::newRow("empty prior") << Setup::Empty << Command::Prior << "browse" << -1 << null << 0
                                 << "<gone>" << none;
    QTest::newRow("empty next") << Setup::Empty << Command::Next << "browse" << -1 << null << 0
                                << "<gone>" << none;
    QTest::newRow("empty last") << Setup::Empty << Command::Last << "browse" << -1 << null << 0
                                << "<gone>" << none;
    QTest::newRow("empty insert") << Setup::Empty << Command::Insert << "insert" << 0 << null << 0
                                  << "<gone>" << none;
    QTest::newRow("empty edit") << Setup::Empty << Command::Edit << "insert" << 0 << null << 0
                                << "<gone>" << none;
    QTest::newRow("empty post") << Setup::Empty << Command::Post << "browse" << -1 << null << 0
                                << "<gone>" << notEditing;
    QTest::newRow("empty delete") << Setup::Empty << Command::Delete << "browse" << -1 << null << 0
                                  << "<gone>" << empty;

    // Closed.
    for (auto [label, command] : {std::pair{"first", Command::First},
                                  {"prior", Command::Prior},
                                  {"next", Command::Next},
                                  {"last", Command::Last},
                                  {"insert", Command::Insert},
                                  {"edit", Command::Edit},
                                  {"delete", Command::Delete}})
        QTest::newRow(qPrintable(QStringLiteral("closed ") + QLatin1String(label)))
            << Setup::Inactive << command << "inactive" << -1 << null << 3 << "B" << closed;
    QTest::newRow("closed post") << Setup::Inactive << Command::Post << "inactive" << -1 << null
                                 << 3 << "B" << notEditing;
}

void RecordCommandsTest::commandInEveryState() {
    QFETCH(Setup, setup);
    QFETCH(Command, command);

    TestDatabase db(setup == Setup::Empty ? Schema::createTables() : threeTeachers);
    DataComponents data(db.path());
    data.teachersTable.open();
    RecordSet& set = data.teachersTable;
    Field* name = set.fieldByName(QStringLiteral("name"));
    if (set.recordCount() > 0)
        set.moveTo(1);

    switch (setup) {
    case Setup::EditModified:
        set.edit();
        name->setText(QStringLiteral("B2"));
        break;
    case Setup::EditUntouched:
        set.edit();
        break;
    case Setup::InsertModified:
        set.insert();
        name->setText(QStringLiteral("N"));
        break;
    case Setup::InsertUntouched:
        set.insert();
        break;
    case Setup::Inactive:
        set.close();
        break;
    default:
        break;
    }

    QString error;
    try {
        run(set, command);
    } catch (const DataError& e) {
        error = e.message();
    }

    QTEST(error, "error");
    QTEST(stateName(set.state()), "state");
    QTEST(set.currentIndex(), "current");
    QTEST(shown(name), "name");
    QTEST(int(db.count(QStringLiteral("teacher"))), "rowsInFile");
    const QVariant b = db.scalar(QStringLiteral("SELECT name FROM teacher WHERE id=2"));
    QTEST(b.isValid() ? b.toString() : QStringLiteral("<gone>"), "nameOfB");
}

void RecordCommandsTest::movesStopAtTheEndsWithoutWrapping() {
    TestDatabase db(threeTeachers);
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    set.prior();
    set.prior();
    QCOMPARE(set.currentIndex(), 0);
    QVERIFY(set.atStart());
    set.last();
    set.next();
    set.next();
    QCOMPARE(set.currentIndex(), 2);
    QVERIFY(set.atEnd());
    set.prior();
    QCOMPARE(set.currentIndex(), 1);
    QVERIFY(!set.atStart() && !set.atEnd());
}

void RecordCommandsTest::movesWalkPastEitherEndFromTheMiddle_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QList<Command>>("commands");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<int>("moves"); // notices of a moved record

    using L = QList<Command>;
    const Command n = Command::Next;
    const Command p = Command::Prior;
    QTest::newRow("next to the last") << threeTeachers << L{n} << 2 << false << false << 1;
    QTest::newRow("next past the end") << threeTeachers << L{n, n} << 2 << false << true << 1;
    QTest::newRow("next again past the end")
        << threeTeachers << L{n, n, n} << 2 << false << true << 1;
    QTest::newRow("back from past the end")
        << threeTeachers << L{n, n, p} << 1 << false << false << 2;
    QTest::newRow("prior to the first") << threeTeachers << L{p} << 0 << false << false << 1;
    QTest::newRow("prior past the start") << threeTeachers << L{p, p} << 0 << true << false << 1;
    QTest::newRow("prior again past the start")
        << threeTeachers << L{p, p, p} << 0 << true << false << 1;
    QTest::newRow("forward from past the start")
        << threeTeachers << L{p, p, n} << 1 << false << false << 2;
    QTest::newRow("next without records")
        << Schema::createTables() << L{n} << -1 << true << true << 0;
    QTest::newRow("prior without records")
        << Schema::createTables() << L{p} << -1 << true << true << 0;
}

void RecordCommandsTest::movesWalkPastEitherEndFromTheMiddle() {
    QFETCH(QString, rows);
    QFETCH(QList<Command>, commands);
    TestDatabase db(rows);
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    if (!set.isEmpty())
        set.moveTo(1);
    MoveCounter counter;
    counter.linkTo(&data.teachersSource);
    for (Command command : commands)
        run(set, command);
    QTEST(set.currentIndex(), "current");
    QTEST(set.atStart(), "atStart");
    QTEST(set.atEnd(), "atEnd");
    QTEST(counter.moves, "moves");
}

void RecordCommandsTest::clickAroundAnUntouchedNewRecordSelectsTheClickedOne_data() {
    QTest::addColumn<int>("clicked"); // view row: A, new record, B, C, D
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("name");
    QTest::newRow("above") << 0 << 0 << "A";
    QTest::newRow("just below") << 2 << 1 << "B";
    QTest::newRow("further below") << 3 << 2 << "C";
    QTest::newRow("last") << 4 << 3 << "D";
}

void RecordCommandsTest::clickAroundAnUntouchedNewRecordSelectsTheClickedOne() {
    QFETCH(int, clicked);
    TestDatabase db(threeTeachers +
                    QStringLiteral("INSERT INTO teacher (id, name) VALUES (4, 'D');"));
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    set.moveTo(1);
    set.insert();
    QCOMPARE(set.recordCount(), 5);
    set.moveTo(clicked);
    QCOMPARE(set.state(), RecordState::Browse);
    QCOMPARE(set.recordCount(), 4);
    QTEST(set.currentIndex(), "current");
    QTEST(set.fieldByName(QStringLiteral("name"))->asString(), "name");
}

void RecordCommandsTest::deleteWalksToTheFollowingThenThePrecedingRecord() {
    TestDatabase db(threeTeachers);
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    Field* name = set.fieldByName(QStringLiteral("name"));
    set.last();
    set.remove();
    QCOMPARE(name->asString(), QStringLiteral("B"));
    set.first();
    set.remove();
    QCOMPARE(name->asString(), QStringLiteral("B"));
    set.remove();
    QVERIFY(set.isEmpty());
    QVERIFY(set.atStart() && set.atEnd());
    QCOMPARE(db.count(QStringLiteral("teacher")), 0);
    try {
        set.remove();
        QFAIL("a delete on an empty record set must fail");
    } catch (const DataError& e) {
        QCOMPARE(
            e.message(),
            QStringLiteral("teachADOTable: Cannot perform this operation on an empty dataset"));
    }
}

void RecordCommandsTest::refusedPostKeepsTheTypedValues() {
    TestDatabase db(Schema::createTables() +
                    QStringLiteral("CREATE UNIQUE INDEX teacher_name ON teacher(name);"
                                   "INSERT INTO teacher (name) VALUES ('A'), ('B');"));
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    set.next();
    set.insert();
    set.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("A"));
    set.fieldByName(QStringLiteral("telephone"))->setText(QStringLiteral("555"));
    try {
        set.post();
        QFAIL("the duplicate name must be refused");
    } catch (const DataError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("UNIQUE constraint failed: teacher.name")),
                 qPrintable(e.message()));
        QVERIFY(!e.message().startsWith(QStringLiteral("teachADOTable")));
    }
    QCOMPARE(set.state(), RecordState::Insert);
    QCOMPARE(set.currentIndex(), 1);
    QCOMPARE(set.fieldByName(QStringLiteral("name"))->asString(), QStringLiteral("A"));
    QCOMPARE(set.fieldByName(QStringLiteral("telephone"))->asString(), QStringLiteral("555"));
    QCOMPARE(db.count(QStringLiteral("teacher")), 2);

    // The user mends the value and the same record goes in.
    set.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("D"));
    set.post();
    QCOMPARE(db.scalar(QStringLiteral("SELECT telephone FROM teacher WHERE name='D'")).toString(),
             QStringLiteral("555"));
}

void RecordCommandsTest::moveRepeatsARefusedPostAndStays() {
    TestDatabase db(
        Schema::createTables() +
        QStringLiteral("CREATE TRIGGER no_x BEFORE UPDATE ON teacher WHEN NEW.name = 'X' "
                       "BEGIN SELECT RAISE(ABORT, 'name X is not allowed'); END;"
                       "INSERT INTO teacher (name) VALUES ('A'), ('B'), ('C');"));
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    set.next();
    set.edit();
    set.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("X"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        QVERIFY_THROWS_EXCEPTION(DataError, set.next());
        QCOMPARE(set.state(), RecordState::Edit);
        QCOMPARE(set.currentIndex(), 1);
        QCOMPARE(set.fieldByName(QStringLiteral("name"))->asString(), QStringLiteral("X"));
    }
    QCOMPARE(db.scalar(QStringLiteral("SELECT name FROM teacher WHERE id=2")).toString(),
             QStringLiteral("B"));
}

void RecordCommandsTest::anotherWriterDeletedTheRowBeforeDelete() {
    TestDatabase db(threeTeachers);
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    set.next();
    db.exec(QStringLiteral("DELETE FROM teacher WHERE id=2"));
    try {
        set.remove();
        QFAIL("a delete of a row gone must say so");
    } catch (const DataError& e) {
        QCOMPARE(e.message(), QStringLiteral("The record was changed or deleted elsewhere (by "
                                             "another program, or through a name search) after "
                                             "it was read, so it was not deleted"));
    }
    // The row gone is no longer shown; the one that followed it is current, and stays.
    QCOMPARE(set.recordCount(), 2);
    QCOMPARE(set.fieldByName(QStringLiteral("name"))->asString(), QStringLiteral("C"));
    QCOMPARE(db.count(QStringLiteral("teacher")), 2);
}

void RecordCommandsTest::anotherWriterChangedTheRow_data() {
    QTest::addColumn<QString>("otherWrite");
    QTest::addColumn<QString>("refusal"); // part of the message
    QTest::addColumn<QString>("schoolShown");
    QTest::addColumn<bool>("postAgain"); // else cancel
    QTest::addColumn<QString>("secondRefusal");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("telephoneShown");
    QTest::addColumn<QString>("stored"); // telephone and school in the file

    const QString changed =
        QStringLiteral("UPDATE teacher SET telephone='999', school='S9' WHERE id=2");
    const QString deleted = QStringLiteral("DELETE FROM teacher WHERE id=2");
    const QString pressAgain = QStringLiteral("press 确定 again to save your changes over them, or "
                                              "Escape to drop your changes");
    const QString gone = QStringLiteral("deleted elsewhere");
    QTest::newRow("changed the same column, saved over")
        << changed << pressAgain << "S9" << true << ""
        << "browse"
        << "123"
        << "123 S9";
    QTest::newRow("changed the same column, dropped")
        << changed << pressAgain << "S9" << false << ""
        << "browse"
        << "999"
        << "999 S9";
    QTest::newRow("deleted the row, refused again")
        << deleted << gone << "<null>" << true << gone << "edit"
        << "123"
        << "<gone>";
    QTest::newRow("deleted the row, dropped") << deleted << gone << "<null>" << false << ""
                                              << "browse"
                                              << "222"
                                              << "<gone>";
}

void RecordCommandsTest::anotherWriterChangedTheRow() {
    QFETCH(QString, otherWrite);
    QFETCH(QString, refusal);
    QFETCH(bool, postAgain);
    QFETCH(QString, secondRefusal);
    TestDatabase db(threeTeachers);
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    set.next();
    set.edit();
    Field* telephone = set.fieldByName(QStringLiteral("telephone"));
    Field* school = set.fieldByName(QStringLiteral("school"));
    telephone->setText(QStringLiteral("123"));
    db.exec(otherWrite);
    try {
        set.post();
        QFAIL("a row changed by another program must not be overwritten");
    } catch (const DataError& e) {
        QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("another program")), qPrintable(e.message()));
        QVERIFY2(!e.message().contains(QStringLiteral("Pellomar")), qPrintable(e.message()));
    }
    QCOMPARE(set.state(), RecordState::Edit);
    QCOMPARE(shown(telephone), QStringLiteral("123"));
    QTEST(shown(school), "schoolShown");
    QVERIFY(
        db.scalar(QStringLiteral("SELECT count(*) FROM teacher WHERE telephone='123'")).toInt() ==
        0);

    QString error;
    try {
        if (postAgain)
            set.post();
        else
            set.cancel();
    } catch (const DataError& e) {
        error = e.message();
    }
    QVERIFY2(secondRefusal.isEmpty() ? error.isEmpty() : error.contains(secondRefusal),
             qPrintable(error));
    QTEST(stateName(set.state()), "state");
    QTEST(shown(telephone), "telephoneShown");
    const QVariant stored =
        db.scalar(QStringLiteral("SELECT telephone || ' ' || school FROM teacher WHERE id=2"));
    QTEST(stored.isValid() ? stored.toString() : QStringLiteral("<gone>"), "stored");
}

void RecordCommandsTest::aChangeOfAnotherColumnIsKept() {
    TestDatabase db(threeTeachers);
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    set.next();
    set.edit();
    set.fieldByName(QStringLiteral("telephone"))->setText(QStringLiteral("123"));
    db.exec(QStringLiteral("UPDATE teacher SET school='其他学校' WHERE id=2"));
    set.post();
    QCOMPARE(db.scalar(QStringLiteral("SELECT telephone FROM teacher WHERE id=2")).toString(),
             QStringLiteral("123"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT school FROM teacher WHERE id=2")).toString(),
             QStringLiteral("其他学校"));
}

void RecordCommandsTest::lockedDatabaseIsReportedNotAwaitedForever() {
    TestDatabase db(threeTeachers);
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    data.connection.database().setBusyTimeout(20);
    set.open();
    set.edit();
    set.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("Z"));

    SqliteDatabase other;
    other.open(db.path());
    other.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    try {
        set.post();
        QFAIL("a locked database must be reported");
    } catch (const DataError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("locked")), qPrintable(e.message()));
        QVERIFY(e.message().contains(db.path()));
    }
    other.execute(QStringLiteral("ROLLBACK"));
    QCOMPARE(set.state(), RecordState::Edit);
    set.post();
    QCOMPARE(db.scalar(QStringLiteral("SELECT name FROM teacher WHERE id=1")).toString(),
             QStringLiteral("Z"));
}

void RecordCommandsTest::insertReadsBackKeyAndDefaults() {
    TestDatabase db(Schema::createTables() +
                    QStringLiteral("CREATE TABLE extra (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "name VARCHAR(10), made VARCHAR(10) DEFAULT 'today');"));
    Connection connection(QStringLiteral("stucon"), db.path());
    Table table(QStringLiteral("extraTable"), connection, QStringLiteral("extra"));
    table.open();
    QVERIFY(table.fieldByName(QStringLiteral("id"))->isReadOnly());
    table.insert();
    table.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("x"));
    table.post();
    QCOMPARE(table.fieldByName(QStringLiteral("id"))->asString(), QStringLiteral("1"));
    QCOMPARE(table.fieldByName(QStringLiteral("made"))->asString(), QStringLiteral("today"));
    table.edit();
    QVERIFY_THROWS_EXCEPTION(DataError, table.fieldByName(QStringLiteral("id"))->setText("5"));
}

void RecordCommandsTest::rowsWithoutAKeyChangeOneAtATime() {
    TestDatabase db(QStringLiteral("CREATE TABLE plain (name VARCHAR(10), n INTEGER);"
                                   "INSERT INTO plain VALUES ('same', 1), ('same', 1);"));
    Connection connection(QStringLiteral("stucon"), db.path());
    Table table(QStringLiteral("plainTable"), connection, QStringLiteral("plain"));
    table.open();
    table.edit();
    table.fieldByName(QStringLiteral("n"))->setText(QStringLiteral("2"));
    table.post();
    QCOMPARE(db.scalar(QStringLiteral("SELECT sum(n) FROM plain")).toInt(), 3);
    table.remove();
    QCOMPARE(db.count(QStringLiteral("plain")), 1);
}

void RecordCommandsTest::postSendsOnlyTheChangedColumns() {
    TestDatabase db(threeTeachers);
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    set.edit();
    // Retyping the value it had still counts as a change and is sent.
    set.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("A"));
    QCOMPARE(set.changedColumns().size(), std::size_t(1));
    QVERIFY(set.isModified());
    db.exec(QStringLiteral("UPDATE teacher SET telephone='changed elsewhere' WHERE id=1"));
    set.next();
    QCOMPARE(db.scalar(QStringLiteral("SELECT telephone FROM teacher WHERE id=1")).toString(),
             QStringLiteral("changed elsewhere"));
}

void RecordCommandsTest::snapshotIsNeverReadAgain() {
    TestDatabase db(threeTeachers);
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    db.exec(QStringLiteral("INSERT INTO teacher (name) VALUES ('D');"
                           "UPDATE teacher SET name='A2' WHERE id=1;"));
    set.last();
    set.first();
    QCOMPARE(set.recordCount(), 3);
    QCOMPARE(set.fieldByName(QStringLiteral("name"))->asString(), QStringLiteral("A"));
}

void RecordCommandsTest::repeatedWritesEachLandWithTheirOwnValues() {
    // The same statements run again and again, with other values each time.
    TestDatabase db(threeTeachers);
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    for (int row = 0; row < 3; ++row) {
        set.edit();
        set.fieldByName(QStringLiteral("telephone"))->setText(QStringLiteral("t%1").arg(row));
        set.next();
    }
    set.insert();
    set.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("D"));
    set.post();
    set.insert();
    set.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("E"));
    set.post();
    set.remove();
    QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(telephone, ',') FROM "
                                      "(SELECT telephone FROM teacher ORDER BY id)"))
                 .toString(),
             QStringLiteral("t0,t1,t2"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(name, ',') FROM "
                                      "(SELECT name FROM teacher ORDER BY id)"))
                 .toString(),
             QStringLiteral("A,B,C,D"));
}

void RecordCommandsTest::fileChangedElsewhereIsReadAgain_data() {
    QTest::addColumn<Setup>("setup"); // on the second teacher, B, typing a telephone
    QTest::addColumn<QString>("otherWrite");
    QTest::addColumn<QString>("shown"); // name and telephone of the current record
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("names");      // of every row, after the post
    QTest::addColumn<QString>("telephones"); // in the file, after the post

    const QString aGoneDAdded = QStringLiteral("DELETE FROM teacher WHERE id=1;"
                                               "INSERT INTO teacher (id, name) VALUES (4, 'D');");
    const QString bChanged = QStringLiteral("UPDATE teacher SET name='B2', telephone='999' "
                                            "WHERE id=2");
    QTest::newRow("browse, others changed") << Setup::Browse << aGoneDAdded << "B 222"
                                            << "browse"
                                            << "B C D"
                                            << "222 333 -";
    QTest::newRow("browse, the record changed") << Setup::Browse << bChanged << "B2 999"
                                                << "browse"
                                                << "A B2 C"
                                                << "111 999 333";
    QTest::newRow("browse, the record deleted") << Setup::Browse << "DELETE FROM teacher WHERE id=2"
                                                << "C 333"
                                                << "browse"
                                                << "A C"
                                                << "111 333";
    QTest::newRow("edit, others changed") << Setup::EditModified << aGoneDAdded << "B 123"
                                          << "edit"
                                          << "B C D"
                                          << "123 333 -";
    // Its telephone was changed elsewhere too: the post is refused, as ever, and shows it.
    QTest::newRow("edit, the record changed") << Setup::EditModified << bChanged << "B2 123"
                                              << "edit"
                                              << "A B2 C"
                                              << "111 999 333";
    QTest::newRow("insert, others changed") << Setup::InsertModified << aGoneDAdded << " 123"
                                            << "insert"
                                            << " B C D"
                                            << "222 333 - 123";
}

void RecordCommandsTest::fileChangedElsewhereIsReadAgain() {
    QFETCH(Setup, setup);
    QFETCH(QString, otherWrite);
    TestDatabase db(threeTeachers);
    DataComponents data(db.path());
    RecordSet& set = data.teachersTable;
    set.open();
    set.next();
    Field* name = set.fieldByName(QStringLiteral("name"));
    Field* telephone = set.fieldByName(QStringLiteral("telephone"));
    if (setup == Setup::EditModified) {
        set.edit();
        telephone->setText(QStringLiteral("123"));
    } else if (setup == Setup::InsertModified) {
        set.insert();
        telephone->setText(QStringLiteral("123"));
    }
    db.exec(otherWrite);
    data.connection.catchUp();
    QTEST(shown(name).replace(QStringLiteral("<null>"), QString()) + QLatin1Char(' ') +
              shown(telephone),
          "shown");
    QTEST(stateName(set.state()), "state");

    try {
        if (set.isEditing())
            set.post();
    } catch (const DataError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("changed elsewhere")),
                 qPrintable(e.message()));
        set.cancel();
    }
    QStringList names;
    for (int row = 0; row < set.recordCount(); ++row)
        names << set.valueAt(row, name->column()).toString();
    QTEST(names.join(QLatin1Char(' ')), "names");
    QTEST(db.scalar(QStringLiteral("SELECT group_concat(coalesce(telephone, '-'), ' ') "
                                   "FROM (SELECT telephone FROM teacher ORDER BY id)"))
              .toString(),
          "telephones");
}

PELLOMAR_GUILESS_TEST_MAIN(RecordCommandsTest)
#include "RecordCommandsTest.moc"
