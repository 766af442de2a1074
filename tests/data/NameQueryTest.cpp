/*
 * Checks how searching by name behaves and how a query and a table on the same rows keep up with
 * each other's writes. Each test makes a TestDatabase and then a DataComponents on its path, so
 * the components are destroyed before the database they use. Searches run through one helper that
 * closes the query, sets its parameter and opens it again. The tests then write through one record
 * set and compare three views: the rows of the query, the rows of the table and what plain SQL
 * finds stored. Two small data links stand in for controls, one logging notices and one holding
 * typed text.
 */
#include "DataComponents.h"
#include "DataError.h"
#include "DataLink.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QtTest>

namespace {

// Closing first ends the previous result and drops an edit still pending in it, without an error.
// The text is set while the query is closed, and opening runs the command with it. To keep typed
// values, call leaveEditing() before this.
void search(Query& query, const QString& text) {
    query.close();
    query.setParameterText(QStringLiteral("name"), text);
    query.open();
}

// What a test does through the record set that writes.
enum class Command { Edit, Insert, Delete };
// What the table is doing at the moment the query writes to the same rows.
enum class TableState { Browse, Edit, Insert };

// The telephones of a record set's rows, joined by commas.
QString shownPhones(RecordSet& set) {
    QStringList phones;
    Field* telephone = set.fieldByName(QStringLiteral("telephone"));
    // displayTextAt reads a row by its index, so the current record stays where it is and the
    // tests can still check it afterwards.
    for (int row = 0; row < set.recordCount(); ++row)
        phones << telephone->displayTextAt(row);
    return phones.join(QLatin1Char(','));
}

// Gives the names in row order and keeps duplicates, so a comparison checks order and count as
// well as content.
QStringList shownNames(RecordSet& set) {
    QStringList names;
    Field* name = set.fieldByName(QStringLiteral("name"));
    for (int row = 0; row < set.recordCount(); ++row)
        names << name->displayTextAt(row);
    return names;
}

// Records what a data source tells its controls.
class NoticeLog : public DataLink {
public:
    void activeChanged() override { notices << QStringLiteral("active"); }
    void dataSetChanged() override { notices << QStringLiteral("dataset"); }
    void scrolled() override { notices << QStringLiteral("scrolled"); }
    void editingChanged() override { notices << QStringLiteral("editing"); }
    // The field's name goes into the notice, so that changes to different fields can be told apart
    // in the log.
    void fieldChanged(const Field& field) override {
        notices << QStringLiteral("field ") + field.fieldName();
    }
    void updateData() override { notices << QStringLiteral("update"); }
    QStringList notices;
};

// A control holding typed text that it hands to its field when asked for it.
class TypingControl : public DataLink {
public:
    // Hands the text over once: it is cleared afterwards, so a later request cannot overwrite a
    // value set on the field in the meantime. Empty text counts as nothing typed, so this control
    // cannot blank a field.
    void updateData() override {
        if (!typed.isEmpty())
            field->setText(typed);
        typed.clear();
    }
    // Not owned. It must be set before text is typed, because updateData() uses it without a check
    // as soon as typed is not empty.
    Field* field = nullptr;
    QString typed;
};

// SQL literals, one per teacher. The test splits this list at comma and space, so no name may
// contain that pair. The doubled apostrophe stands for a single one in SQL. 'x ' next to 'x' shows
// whether a trailing space counts, and '' next to NULL shows whether empty text also finds null.
const QString oddNames =
    QStringLiteral("'它''s', '100%', 'a*', 'b?', 'x ', 'x', '', NULL, 'same', 'same'");

} // namespace

// Test columns carry their values in Qt's meta-type system, which is why the enums used as columns
// are declared to it. The macro specialises a Qt template and therefore stands outside the
// namespace.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(TableState)

class NameQueryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storedTextsBindTheMarker();
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once for
    // each row it added.
    void searchTextIsComparedLiterally_data();
    void searchTextIsComparedLiterally();
    void longTextGrowsTheParameter();
    void unknownParameterIsReported();
    void writesThroughTheQueryReachTheTableAndItsSnapshot();
    void writesThroughOneRecordSetShowInTheOther_data();
    void writesThroughOneRecordSetShowInTheOther();
    void tableFollowsWhatTheSearchWroteWhileItBrowsesEditsOrInserts_data();
    void tableFollowsWhatTheSearchWroteWhileItBrowsesEditsOrInserts();
    void tableEditAfterAQueryEditIsStored();
    void newSearchDropsAPendingEditSilently();
    void leavingEditingBeforeANewSearchKeepsTheTypedValues();
    void rebindingTellsControlsAndChangesNoRecordSet();
    void declaredFieldsFollowTheQuery();
};

// Looks at the components before anything is opened: each command text holds a ? where the name
// goes, and the parameter is already there with a size and a null value.
void NameQueryTest::storedTextsBindTheMarker() {
    TestDatabase db;
    DataComponents data(db.path());
    QCOMPARE(data.teachersQuery.commandText(),
             QStringLiteral("select * from teacher\r\nwhere name=?\r\n"));
    QCOMPARE(data.classmatesQuery.commandText(),
             QStringLiteral("select * from mystudents\r\nwhere name =?\r\n\r\n"));
    // Asked for in capitals on purpose; the other tests use "name", so the lookup must ignore
    // case.
    const Parameter& p = data.teachersQuery.parameter(QStringLiteral("NAME"));
    QCOMPARE(p.size, 510);
    QVERIFY(p.value.isNull());
    QVERIFY(!data.teachersQuery.isActive());
    QVERIFY(!data.classmatesQuery.isActive());
}

void NameQueryTest::searchTextIsComparedLiterally_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("apostrophe") << QStringLiteral("它's") << QStringList{QStringLiteral("它's")};
    QTest::newRow("percent") << QStringLiteral("100%") << QStringList{QStringLiteral("100%")};
    QTest::newRow("asterisk") << QStringLiteral("a*") << QStringList{QStringLiteral("a*")};
    QTest::newRow("question mark") << QStringLiteral("b?") << QStringList{QStringLiteral("b?")};
    // 'x' is stored too, so a comparison that ignored trailing spaces would find two rows.
    QTest::newRow("trailing space") << QStringLiteral("x ") << QStringList{QStringLiteral("x ")};
    // As a pattern, % would match the names that are not null; as plain text it equals none of
    // them.
    QTest::newRow("wildcard finds nothing") << QStringLiteral("%") << QStringList{};
    // The search text is a null QString, yet it must be bound as empty text: it finds the '' row
    // and leaves the NULL row out. The expected QString() compares equal to an empty string.
    QTest::newRow("empty text is not null") << QString() << QStringList{QString()};
    QTest::newRow("two rows, one name")
        << QStringLiteral("same") << QStringList{QStringLiteral("same"), QStringLiteral("same")};
    // The whole text, quotes included, is one name, and no teacher has it.
    QTest::newRow("injection stays text") << QStringLiteral("x' OR '1'='1") << QStringList{};
}

void NameQueryTest::searchTextIsComparedLiterally() {
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QStringList values;
    // Turns the list into rows for one INSERT: 'a*' becomes ('a*'). The % in '100%' does no harm,
    // since arg() replaces markers only in the "(%1)" it is called on.
    for (const QString& n : oddNames.split(QStringLiteral(", ")))
        values << QStringLiteral("(%1)").arg(n);
    TestDatabase db(Schema::createTables() + QStringLiteral("INSERT INTO teacher (name) VALUES ") +
                    values.join(QLatin1Char(',')) + QLatin1Char(';'));
    DataComponents data(db.path());
    search(data.teachersQuery, text);
    QCOMPARE(shownNames(data.teachersQuery), found);
    // An open query without rows has no current record and reports -1; otherwise it starts on the
    // first row.
    QCOMPARE(data.teachersQuery.currentIndex(), found.isEmpty() ? -1 : 0);
}

// The parameter starts with size 510, so a text of 600 characters has to enlarge it instead of
// being cut.
void NameQueryTest::longTextGrowsTheParameter() {
    const QString name(600, QChar(u'长'));
    TestDatabase db(Schema::createTables());
    // The second name is the first one less its last character. Comparing only the shared
    // beginning would count two rows.
    db.exec(QStringLiteral("INSERT INTO teacher (name) VALUES ('%1'), ('%2')")
                .arg(name, name.left(599)));
    DataComponents data(db.path());
    search(data.teachersQuery, name);
    QCOMPARE(data.teachersQuery.parameter(QStringLiteral("name")).size, 600);
    QCOMPARE(data.teachersQuery.recordCount(), 1);
    search(data.teachersQuery, QStringLiteral("short"));
    // The size only grows here: a text of five characters leaves it at 600.
    QCOMPARE(data.teachersQuery.parameter(QStringLiteral("name")).size, 600);
}

void NameQueryTest::unknownParameterIsReported() {
    TestDatabase db;
    DataComponents data(db.path());
    // The exception is caught by hand because its message is checked too: it names both the query
    // and the parameter that was asked for.
    try {
        data.classmatesQuery.setParameterText(QStringLiteral("nome"), QStringLiteral("x"));
        QFAIL("an unknown parameter must be reported");
    } catch (const DataError& e) {
        QCOMPARE(e.message(), QStringLiteral("mystuADOQuery: Parameter 'nome' not found"));
    }
}

// The table is opened before the query writes and is never reopened, so what it shows at the end
// has come to it through the query's posts.
void NameQueryTest::writesThroughTheQueryReachTheTableAndItsSnapshot() {
    TestDatabase db(
        Schema::createTables() +
        QStringLiteral(
            "INSERT INTO teacher (name, telephone) VALUES ('王丽华', '1'), ('张', '2');"));
    DataComponents data(db.path());
    data.teachersTable.open();
    search(data.teachersQuery, QStringLiteral("王丽华"));
    data.teachersQuery.edit();
    data.teachersQuery.fieldByName(QStringLiteral("telephone"))->setText(QStringLiteral("9"));
    data.teachersQuery.post();
    // The new teacher's name does not match the search, yet the record joins the query's rows,
    // which makes two there and three in the database.
    data.teachersQuery.insert();
    data.teachersQuery.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("新老师"));
    data.teachersQuery.post();

    QCOMPARE(
        db.scalar(QStringLiteral("SELECT telephone FROM teacher WHERE name='王丽华'")).toString(),
        QStringLiteral("9"));
    QCOMPARE(db.count(QStringLiteral("teacher")), 3);
    // The new record stays among the query's rows until the next search.
    QCOMPARE(data.teachersQuery.recordCount(), 2);
    // The table shows what is stored.
    QCOMPARE(data.teachersTable.recordCount(), 3);
    // The table has not been moved since it was opened, so this reads its first row, the teacher
    // edited through the query.
    QCOMPARE(data.teachersTable.fieldByName(QStringLiteral("telephone"))->asString(),
             QStringLiteral("9"));
    QCOMPARE(
        shownNames(data.teachersTable),
        (QStringList{QStringLiteral("王丽华"), QStringLiteral("张"), QStringLiteral("新老师")}));
    // A new search reads the database afresh.
    search(data.teachersQuery, QStringLiteral("王丽华"));
    QCOMPARE(data.teachersQuery.fieldByName(QStringLiteral("telephone"))->asString(),
             QStringLiteral("9"));
}

void NameQueryTest::writesThroughOneRecordSetShowInTheOther_data() {
    QTest::addColumn<bool>("throughQuery");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("tablePhones");
    QTest::addColumn<QString>("queryPhones");
    // Whether the source of the record set that did not write passes on a "dataset" notice.
    QTest::addColumn<bool>("otherTold");
    // Teachers 王 (1), 张 (2), 王 (3); the query found 王 1 and 3. Both are on the first row.
    QTest::newRow("query edit") << true << Command::Edit << "9,2,3"
                                << "9,3" << true;
    // The two sets place the new row differently. The query, which inserted it, keeps it before
    // the row it stood on, giving 4,1,3; the table receives it at the end, giving 1,2,3,4.
    QTest::newRow("query insert") << true << Command::Insert << "1,2,3,4"
                                  << "4,1,3" << true;
    QTest::newRow("query delete") << true << Command::Delete << "2,3"
                                  << "3" << true;
    QTest::newRow("table edit") << false << Command::Edit << "9,2,3"
                                << "9,3" << true;
    // The query does not take in a row inserted through the table, even though its name matches
    // the search. Its rows stay 1,3 and its source sends no "dataset" notice.
    QTest::newRow("table insert") << false << Command::Insert << "4,1,2,3"
                                  << "1,3" << false;
    QTest::newRow("table delete") << false << Command::Delete << "2,3"
                                  << "3" << true;
}

void NameQueryTest::writesThroughOneRecordSetShowInTheOther() {
    QFETCH(bool, throughQuery);
    QFETCH(Command, command);
    TestDatabase db(Schema::createTables() +
                    QStringLiteral("INSERT INTO teacher (name, telephone) VALUES "
                                   "('王', '1'), ('张', '2'), ('王', '3');"));
    DataComponents data(db.path());
    data.teachersTable.open();
    search(data.teachersQuery, QStringLiteral("王"));
    // Gives the query a source of its own for the log to link to. It is declared after data and so
    // is destroyed before the query it points at.
    DataSource querySource(QStringLiteral("querySource"), &data.teachersQuery);
    NoticeLog tableLog;
    NoticeLog queryLog;
    // The logs are linked only after both sets are open, so notices from opening cannot be
    // mistaken for notices about the write.
    tableLog.linkTo(&data.teachersSource);
    queryLog.linkTo(&querySource);

    // The casts give both branches the type RecordSet&, so writer refers to the component itself
    // and the commands below are the same for either one.
    RecordSet& writer = throughQuery ? static_cast<RecordSet&>(data.teachersQuery)
                                     : static_cast<RecordSet&>(data.teachersTable);
    switch (command) {
    case Command::Edit:
        writer.edit();
        writer.fieldByName(QStringLiteral("telephone"))->setText(QStringLiteral("9"));
        writer.post();
        break;
    case Command::Insert:
        writer.insert();
        // The name the query searched for, so a row that does not appear in the query is not left
        // out because of its name.
        writer.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("王"));
        writer.fieldByName(QStringLiteral("telephone"))->setText(QStringLiteral("4"));
        writer.post();
        break;
    case Command::Delete:
        // Removes the current record, which is the first row in either set: 王 with telephone 1.
        writer.remove();
        break;
    }
    QTEST(shownPhones(data.teachersTable), "tablePhones");
    QTEST(shownPhones(data.teachersQuery), "queryPhones");
    const NoticeLog& other = throughQuery ? tableLog : queryLog;
    QTEST(other.notices.contains(QStringLiteral("dataset")), "otherTold");
    QCOMPARE(data.teachersTable.state(), RecordState::Browse);
    // Holds in all six cases: an inserted row takes index 0 itself, and after a delete the next
    // row moves up to it.
    QCOMPARE(data.teachersTable.currentIndex(), 0);
}

void NameQueryTest::tableFollowsWhatTheSearchWroteWhileItBrowsesEditsOrInserts_data() {
    QTest::addColumn<TableState>("state"); // an edit types telephone T, an insert N and T
    QTest::addColumn<int>("row");          // where the table stands before it edits or inserts
    QTest::addColumn<QString>("searched");
    QTest::addColumn<Command>("command"); // through the search: an edit sets telephone Q
    QTest::addColumn<int>("current");     // the table's current record afterwards
    // Read before the table posts, so a new record still appears at the place where it was
    // inserted.
    QTest::addColumn<QString>("shown");   // the table's names afterwards
    QTest::addColumn<QString>("refusal"); // of the table's post; empty when stored
    QTest::addColumn<QString>("stored");  // after the table's post
    // Teachers A 1, B 2, C 3, D 4.
    const auto edit = Command::Edit;
    const auto remove = Command::Delete;
    // Both sides change B. The search stores Q first, so the table's post is refused and T never
    // reaches the database.
    QTest::newRow("edit, the search changes the same row")
        << TableState::Edit << 1 << "B" << edit << 1 << "A,B,C,D"
        << "was changed elsewhere"
        << "A 1, B Q, C 3, D 4";
    QTest::newRow("edit, the search changes another row")
        << TableState::Edit << 1 << "C" << edit << 1 << "A,B,C,D"
        << ""
        << "A 1, B T, C Q, D 4";
    // Inserting at row 1 gives A,N,B,C,D. Deleting B closes the gap below N, which stays at index
    // 1. Once posted, N comes last in the stored text, because that is ordered by id.
    QTest::newRow("insert, the search deletes the row just below the new record")
        << TableState::Insert << 1 << "B" << remove << 1 << "A,N,C,D"
        << ""
        << "A 1, C 3, D 4, N T";
    // Here A goes from above the new record, so N moves from index 1 to 0 and the current index
    // has to move with it.
    QTest::newRow("insert, the search deletes the row above the new record")
        << TableState::Insert << 1 << "A" << remove << 0 << "N,B,C,D"
        << ""
        << "B 2, C 3, D 4, N T";
    // The index stays at 1, which now means C, the row that followed the deleted one.
    QTest::newRow("browse, the search deletes the current row")
        << TableState::Browse << 1 << "B" << remove << 1 << "A,C,D"
        << ""
        << "A 1, C 3, D 4";
    // No row follows D, so the current index falls back from 3 to 2, the new last row.
    QTest::newRow("browse, the search deletes the current last row")
        << TableState::Browse << 3 << "D" << remove << 2 << "A,B,C"
        << ""
        << "A 1, B 2, C 3";
    // The table stays on the same teacher, C, whose index drops from 2 to 1.
    QTest::newRow("browse, the search deletes a row above the current one")
        << TableState::Browse << 2 << "A" << remove << 1 << "B,C,D"
        << ""
        << "B 2, C 3, D 4";
}

void NameQueryTest::tableFollowsWhatTheSearchWroteWhileItBrowsesEditsOrInserts() {
    QFETCH(TableState, state);
    QFETCH(int, row);
    QFETCH(QString, searched);
    QFETCH(Command, command);
    QFETCH(QString, refusal);
    TestDatabase db(Schema::createTables() +
                    QStringLiteral("INSERT INTO teacher (name, telephone) VALUES "
                                   "('A', '1'), ('B', '2'), ('C', '3'), ('D', '4');"));
    DataComponents data(db.path());
    RecordSet& table = data.teachersTable;
    table.open();
    // Must come before edit() or insert(): it picks the row to edit, or the place where the new
    // record goes in.
    table.moveTo(row);
    if (state == TableState::Edit) {
        table.edit();
        table.fieldByName(QStringLiteral("telephone"))->setText(QStringLiteral("T"));
    } else if (state == TableState::Insert) {
        table.insert();
        table.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("N"));
        table.fieldByName(QStringLiteral("telephone"))->setText(QStringLiteral("T"));
    }

    // Runs while the table's edit or insert is still pending, which is the situation under test.
    search(data.teachersQuery, searched);
    // The names are unique, so the search finds one row and the command below acts on the intended
    // teacher.
    QCOMPARE(data.teachersQuery.recordCount(), 1);
    if (command == Command::Edit) {
        data.teachersQuery.edit();
        data.teachersQuery.fieldByName(QStringLiteral("telephone"))->setText(QStringLiteral("Q"));
        data.teachersQuery.post();
    } else {
        data.teachersQuery.remove();
    }
    // Checked before the post, so these values show the effect of the search's write alone.
    QTEST(table.currentIndex(), "current");
    QTEST(shownNames(table).join(QLatin1Char(',')), "shown");

    QString error;
    // True while inserting as well as editing. In the browse cases nothing is posted and error
    // stays empty.
    if (table.isEditing()) {
        try {
            table.post();
        } catch (const DataError& e) {
            error = e.message();
        }
    }
    if (refusal.isEmpty())
        QVERIFY2(error.isEmpty(), qPrintable(error));
    else
        QVERIFY2(error.contains(refusal), qPrintable(error));
    // The inner select hands the rows over by id, so the joined text has a fixed order such as "A
    // 1, B T, C Q, D 4".
    QTEST(db.scalar(QStringLiteral("SELECT group_concat(name || ' ' || telephone, ', ') FROM "
                                   "(SELECT * FROM teacher ORDER BY id)"))
              .toString(),
          "stored");
}

// The counterpart of the refused post in the test above: here the table starts its edit after the
// query's write, so it starts from the stored values and its post must go through.
void NameQueryTest::tableEditAfterAQueryEditIsStored() {
    TestDatabase db(Schema::createTables() +
                    QStringLiteral("INSERT INTO teacher (name, telephone, school) VALUES "
                                   "('张', '2', 'S'), ('王丽华', '1', 'S');"));
    DataComponents data(db.path());
    data.teachersTable.open();
    // Moves to the second teacher, id 2, the one the search will find and change.
    data.teachersTable.next();
    search(data.teachersQuery, QStringLiteral("王丽华"));
    data.teachersQuery.edit();
    data.teachersQuery.fieldByName(QStringLiteral("telephone"))->setText(QStringLiteral("9"));
    data.teachersQuery.fieldByName(QStringLiteral("school"))->setText(QStringLiteral("新学校"));
    data.teachersQuery.post();
    data.teachersQuery.close();

    // Back in the table, the same teacher shows what the search stored and takes an edit.
    QCOMPARE(data.teachersTable.fieldByName(QStringLiteral("telephone"))->asString(),
             QStringLiteral("9"));
    data.teachersTable.edit();
    data.teachersTable.fieldByName(QStringLiteral("telephone"))->setText(QStringLiteral("10"));
    data.teachersTable.fieldByName(QStringLiteral("school"))->setText(QStringLiteral("老学校"));
    data.teachersTable.post();
    QCOMPARE(db.scalar(QStringLiteral("SELECT telephone || ' ' || school FROM teacher WHERE id=2"))
                 .toString(),
             QStringLiteral("10 老学校"));
    // The other teacher keeps telephone 2, so the table's update reached only the row it was meant
    // for.
    QCOMPARE(db.scalar(QStringLiteral("SELECT telephone FROM teacher WHERE id=1")).toString(),
             QStringLiteral("2"));
}

void NameQueryTest::newSearchDropsAPendingEditSilently() {
    TestDatabase db(Schema::createTables() +
                    QStringLiteral("INSERT INTO mystudents (name) VALUES ('陈');"));
    DataComponents data(db.path());
    search(data.classmatesQuery, QStringLiteral("陈"));
    data.classmatesQuery.edit();
    data.classmatesQuery.fieldByName(QStringLiteral("class"))->setText(QStringLiteral("四(2)班"));
    // The close() inside search() discards the typed class; nothing is posted and no exception is
    // thrown.
    search(data.classmatesQuery, QStringLiteral("陈"));
    QCOMPARE(data.classmatesQuery.state(), RecordState::Browse);
    // The row was inserted without a class, so null shows that the typed value was not stored.
    QVERIFY(db.scalar(QStringLiteral("SELECT class FROM mystudents")).isNull());
}

void NameQueryTest::leavingEditingBeforeANewSearchKeepsTheTypedValues() {
    // The trigger refuses an update only when the class becomes X, so the first post below
    // succeeds and the second one fails inside the database.
    TestDatabase db(
        Schema::createTables() +
        QStringLiteral("INSERT INTO mystudents (name) VALUES ('陈'), ('李');"
                       "CREATE TRIGGER no_x BEFORE UPDATE ON mystudents WHEN NEW.class = 'X' "
                       "BEGIN SELECT RAISE(ABORT, 'class X is not allowed'); END;"));
    DataComponents data(db.path());
    Query& query = data.classmatesQuery;
    query.leaveEditing(); // closed: nothing to leave
    search(query, QStringLiteral("陈"));
    query.leaveEditing(); // browsing: nothing to leave

    // Typed into a control, not yet handed over: the step asks for it and posts.
    DataSource source(QStringLiteral("querySource"), &query);
    TypingControl control;
    control.field = query.fieldByName(QStringLiteral("class"));
    control.linkTo(&source);
    query.edit();
    // Only the control knows this text so far. leaveEditing() has to request it through
    // updateData() before posting, or the record would be stored without it.
    control.typed = QStringLiteral("四(2)班");
    query.leaveEditing();
    QCOMPARE(query.state(), RecordState::Browse);
    QCOMPARE(db.scalar(QStringLiteral("SELECT class FROM mystudents WHERE name='陈'")).toString(),
             QStringLiteral("四(2)班"));

    // A refused post stops the step with its error and keeps the values.
    query.edit();
    // Set directly on the field. The control's own text was cleared when it was handed over, so it
    // cannot replace this X.
    control.field->setText(QStringLiteral("X"));
    QVERIFY_THROWS_EXCEPTION(DataError, query.leaveEditing());
    QCOMPARE(query.state(), RecordState::Edit);
    QCOMPARE(control.field->asString(), QStringLiteral("X"));
    // Ends the refused edit, whose X would be refused again, so that the insert starts from
    // browsing.
    query.cancel();

    // An untouched new record is dropped.
    query.insert();
    query.leaveEditing();
    QCOMPARE(query.state(), RecordState::Browse);
    QCOMPARE(db.count(QStringLiteral("mystudents")), 2);
    control.linkTo(nullptr);
}

void NameQueryTest::rebindingTellsControlsAndChangesNoRecordSet() {
    TestDatabase db(Schema::createTables() +
                    QStringLiteral("INSERT INTO teacher (name) VALUES ('A'), ('B');"));
    DataComponents data(db.path());
    data.teachersTable.open();
    data.teachersTable.next();
    data.teachersTable.edit();
    data.teachersTable.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("B2"));

    NoticeLog log;
    // The log is attached before the search. The exact list checked below therefore also shows
    // that opening the query sends nothing through a source still bound to the table.
    data.teachersSource.addLink(&log);
    search(data.teachersQuery, QStringLiteral("A"));
    data.teachersSource.setRecordSet(&data.teachersQuery);
    // One call to setRecordSet() gives two "active" notices.
    QCOMPARE(log.notices, (QStringList{QStringLiteral("active"), QStringLiteral("active")}));
    // The source reports the state of the set it is bound to now, although the table is still in
    // the middle of an edit.
    QCOMPARE(data.teachersSource.state(), RecordState::Browse);

    log.notices.clear();
    data.teachersSource.setRecordSet(&data.teachersTable);
    data.teachersSource.setRecordSet(&data.teachersTable);
    // Two notices for each of the two calls, so binding the set that is already bound tells the
    // controls again.
    QCOMPARE(log.notices.size(), 4);
    // The table's unsaved edit is still pending, out of sight and back again.
    QCOMPARE(data.teachersSource.state(), RecordState::Edit);
    QCOMPARE(data.teachersTable.currentIndex(), 1);
    QCOMPARE(data.teachersTable.fieldByName(QStringLiteral("name"))->asString(),
             QStringLiteral("B2"));
    QVERIFY(data.teachersQuery.isActive());
    // B2 exists only in the table's pending edit; rebinding the source has not posted it.
    QCOMPARE(db.scalar(QStringLiteral("SELECT name FROM teacher WHERE id=2")).toString(),
             QStringLiteral("B"));
    // The log is destroyed before data, so it is taken off the source while both still exist.
    data.teachersSource.removeLink(&log);
}

void NameQueryTest::declaredFieldsFollowTheQuery() {
    TestDatabase db(Schema::createTables());
    DataComponents data(db.path());
    // Finds no rows, which shows that the fields with their captions and widths do not depend on a
    // result.
    search(data.teachersQuery, QStringLiteral("nobody"));
    QStringList names;
    for (const auto& field : data.teachersQuery.fields())
        names << field->displayName() + QLatin1Char('/') + QString::number(field->displayWidth());
    // Caption and display width of each field, in order. The table's id column is not among them.
    QCOMPARE(names, (QStringList{"姓名/8", "性别/2", "所教课程/10", "学校/50", "电话/20",
                                 "email/50", "备注/15", "地址/25"}));
    // A width changed by the user survives the next search.
    data.teachersQuery.fieldByName(QStringLiteral("school"))->setDisplayWidth(33);
    // Closes and reopens the query. The width of 33 must still be there, so opening may not reset
    // the fields to their declared widths.
    search(data.teachersQuery, QStringLiteral("again"));
    QCOMPARE(data.teachersQuery.fieldByName(QStringLiteral("school"))->displayWidth(), 33);
}

PELLOMAR_GUILESS_TEST_MAIN(NameQueryTest)
#include "NameQueryTest.moc"
