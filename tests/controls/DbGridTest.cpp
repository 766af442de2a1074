/*
 * Drives a DbGrid with real key, mouse and focus events and checks the outcome in three places:
 * the grid and its model, the record set behind it, and the rows of a test database. Apart from
 * two tests about destruction, the tests build a GridFixture, which fills a database, opens the
 * data components on it and shows the grid in an active window. Keys then go to whatever widget
 * has the focus, so one list of keys can pass from the grid into its cell editor and back. Error
 * messages and questions land in RecordingDialogs, where the tests read them. Typing passes
 * through three stages that the tests tell apart: the cell editor, the record buffer, and the
 * database once the record is posted.
 */
#include "DbGrid.h"
#include "Appearance.h"
#include "DataComponents.h"
#include "DbEdit.h"
#include "DbGridModel.h"
#include "FieldDataLink.h"
#include "NameSearch.h"
#include "RecordStateName.h"
#include "RecordingDialogs.h"
#include "ScoreHistory.h"
#include "ScoreRules.h"
#include "ScoresPage.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <type_traits>

namespace {

// The tests count on the ids following this order, so that id=2 is 李老师. The school is left NULL in
// all three rows; goingAwayMidEditWritesAndReportsNothing relies on that when it counts the
// schools stored.
const QString threeTeachers = QStringLiteral(
    "INSERT INTO teacher (name, sex, lecture, mymemo) VALUES "
    "('张老师', '男', '语文', '很好'), ('李老师', '女', '数学', NULL), ('王老师', '女', '英语', "
    "NULL);");

// Puts a comma before each row but the first: a count of 2 gives ('老师0'),('老师1'); with a semicolon
// at the end. The count must be at least 1, since VALUES without a row is not valid SQL.
QString manyTeachers(int count) {
    QString sql = QStringLiteral("INSERT INTO teacher (name) VALUES ");
    for (int i = 0; i < count; ++i)
        sql += QStringLiteral("%1('老师%2')").arg(i ? QStringLiteral(",") : QString()).arg(i);
    return sql + QLatin1Char(';');
}

// Three scores of a term, as the scores page shows them with that term chosen; its grid has
// seven columns too, the date sixth.
const QString threeScores = QStringLiteral(
    "INSERT INTO score (myyear, term, subject, exam, score, examdate) VALUES "
    "(2025, '第一', '语文', '期中', 88, '2025-04-20'), (2025, '第一', '数学', '期中', 92, NULL), "
    "(2025, '第一', '英语', '期末', 75, '2025-06-30');");

// The grids that keep the same rules: the teachers grid, the class list's and the scores
// page's.
enum class Grid { Teachers, Classmates, Scores };

// Starts the names of data rows, so that a case run on two grids gives two rows that can be told
// apart in the test output.
const char* nameOf(Grid grid) {
    return grid == Grid::Teachers ? "teachers" : grid == Grid::Classmates ? "classmates" : "scores";
}

// A database, the data components on it, and a grid with a plain edit box beside it
// to take the focus away. The model tester watches every change of the grid's rows. The
// scores grid gets the columns, the choices and the record check of its page with a term
// chosen: the year and term hidden, a new score taking the term.
struct GridFixture {
    // The comma expression runs the SQL before it hands over the path, so the rows are already
    // stored when the data components are built and opened.
    explicit GridFixture(const QString& rows = threeTeachers, Grid which = Grid::Teachers)
        : data((db.exec(rows), db.path())) {
        // QFAIL returns from the lambda only: the test is marked as failed, but the constructor
        // goes on.
        data.open([](const DataError& error) { QFAIL(qPrintable(error.message())); });
        // Set before anything calls records(), which goes through this pointer.
        source = which == Grid::Classmates ? &data.classmatesSource
                 : which == Grid::Scores   ? &data.scoresSource
                                           : &data.teachersSource;
        if (which == Grid::Scores) {
            // takeTerm comes before check, so the rules see a new score that already has its year
            // and term. The term is the one the rows of threeScores belong to.
            data.scoresQuery.setRecordCheck([](RecordSet& scores) {
                ScoreRules::takeTerm(scores, {2025, QStringLiteral("第一")});
                ScoreRules::check(scores);
            });
            // With these two hidden the scores grid has seven columns like the teachers grid,
            // which is why one table of key cases can expect column 6 after End on both.
            for (const char* name : {"myyear", "term"})
                data.scoresQuery.setFieldVisible(
                    *data.scoresQuery.fieldByName(QLatin1String(name)), false);
        }
        window.setFont(Appearance::window());
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        grid = new DbGrid(&window);
        // pagesAndVisibleRows needs room for more than one row but for fewer than its forty; a
        // fixed size keeps that independent of the layout.
        grid->setFixedSize(585, 153);
        layout->addWidget(other);
        layout->addWidget(grid);
        grid->setDataSource(source);
        if (which == Grid::Scores) {
            grid->setChoices(QStringLiteral("subject"), ScoresPage::commonSubjects());
            grid->setChoices(QStringLiteral("exam"), ScoreHistory::examKinds());
        }
        // Attached once the grid has its source and choices. In the QtTest mode a broken model
        // rule, such as rows changing without the matching signals, fails the test that is
        // running.
        tester = std::make_unique<QAbstractItemModelTester>(
            grid->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        window.show();
        // QApplication::focusWidget(), which press() asks for its target, is null while no window
        // of the program is active.
        QApplication::setActiveWindow(&window);
        grid->setFocus();
    }

    // Asks the source each time, because a name search or setRecordSet can put another record set
    // behind it in the middle of a test.
    RecordSet& records() const { return *source->recordSet(); }
    // Finds a column by its title, since the same title can stand elsewhere during a search or
    // after a drag. Gives -1 when the title is not shown.
    int column(const QString& title) const {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        return -1;
    }
    QString cell(int row, int column) const {
        return grid->model()->index(row, column).data().toString();
    }
    // Sends a key to whatever has the focus: the grid or its cell editor.
    void press(const QString& key) const {
        // Looked up anew for each key, since the key before may have opened or closed an editor.
        // In "x,Return" the x goes to the grid and Return to the editor that x opened.
        QWidget* target = QApplication::focusWidget();
        // A single printable character such as x, 9 or 物 is sent as text without a key code, so
        // characters that no key stands for can be typed too. A capital letter is left to the
        // branch below, where it names a key.
        if (key.size() == 1 && key.front().isPrint() && !key.front().isUpper()) {
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, key, Qt::NoModifier);
            return;
        }
        // Names such as Down or Ctrl+Del are read as a key sequence, of which the first
        // combination is pressed.
        const QKeyCombination combination = QKeySequence::fromString(key)[0];
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }
    // The comma separates the keys, so "1,2,0" types 120 and a comma itself cannot be typed this
    // way.
    void pressAll(const QString& keys) const {
        for (const QString& key : keys.split(QLatin1Char(','), Qt::SkipEmptyParts))
            press(key);
    }

    // The order of the members matters, as they are destroyed in reverse. The dialogs are there
    // before the data opens and after it has gone; the database comes before the data components
    // that open its path; the window, which owns the edit box and the grid, goes before the data;
    // and the tester goes first, while the grid's model still exists.
    RecordingDialogs dialogs;
    TestDatabase db;
    DataComponents data;
    // Points into data, and so does not own what it points to.
    DataSource* source = nullptr;
    QWidget window;
    QLineEdit* other = nullptr;
    DbGrid* grid = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// What runs while a data source or a control goes away cannot raise.
static_assert(std::is_nothrow_destructible_v<FieldDataLink>);
// The operand of noexcept is not evaluated, so declval can stand for an object without building
// one. What is tested is the declaration: taking noexcept off one of these functions stops the
// compile.
static_assert(noexcept(std::declval<FieldDataLink&>().dataSourceDestroyed()));
static_assert(std::is_nothrow_destructible_v<DbGridModel>);
static_assert(noexcept(std::declval<DbGridModel&>().dataSourceDestroyed()));
// release is held to the same rule as dataSourceDestroyed.
static_assert(noexcept(std::declval<DbGridModel&>().release()));

// One column as a test expects it. The width is counted in digits, not pixels;
// columnsFollowTheDeclaredFields does the conversion.
struct Column {
    QString title;
    int displayWidth;
};

// The teachers grid's three records, or the scores grid's.
QString threeRecords(Grid grid) {
    return grid == Grid::Scores ? threeScores : threeTeachers;
}

} // namespace

// Lets data rows carry a Grid. It stands outside the unnamed namespace because the macro
// specializes a Qt template, which has to be done from global scope.
Q_DECLARE_METATYPE(Grid)

class DbGridTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, and thus before a fixture sets the window's
    // font.
    void initTestCase() { Appearance::installSubstitutes(); }

    // Qt Test runs the slots in the order they are declared. A slot ending in _data fills the
    // table of rows for the slot of the same name without the ending, which then runs once for
    // each row.
    void columnsFollowTheDeclaredFields_data();
    void columnsFollowTheDeclaredFields();
    void cellsShowDisplayTexts();
    void emptyAndClosedRecordSets();
    void keys_data();
    void keys();
    void pagesAndVisibleRows();
    void clickSelectsTheRecord();
    void ctrlDeleteAsksFirst_data();
    void ctrlDeleteAsksFirst();
    void ctrlDeleteOfARowChangedElsewhereIsRefused_data();
    void ctrlDeleteOfARowChangedElsewhereIsRefused();
    void nothingIsAskedOrBrokenOnEmptyOrClosedSets();
    void untouchedNewRecordIsDroppedWhenTheGridIsLeft();
    void typedRecordIsKeptWhenTheGridIsLeft_data();
    void typedRecordIsKeptWhenTheGridIsLeft();
    void refusedScoreKeepsTheTyping();
    void cellTypingReachesTheDatabase();
    void rowsSharingANullKeyAreWrittenOneByOne();
    void cellEditorKeepsTheByteLimit();
    void cellEditorShowsALongStoredTextWhole();
    void typingThatChangesNothingIsNoTyping();
    void memoCellsCannotBeEdited();
    void refusedDateKeepsTheEditorOpen_data();
    void refusedDateKeepsTheEditorOpen();
    void dateCellIsWrittenInTheShortFormat();
    void draggedWidthSurvivesSearchAndExit();
    void draggedTitleMovesTheColumnForGood();
    void gridFollowsMovesMadeElsewhere();
    void gridOutlivesItsDataSource();
    void goingAwayMidEditWritesAndReportsNothing_data();
    void goingAwayMidEditWritesAndReportsNothing();
};

// A table and its search query declare their own columns. For teachers the search adds 备注, puts 地址
// last and gives 姓名 a width of 8 instead of 10, so a grid that kept the table's columns would fail
// the search rows.
void DbGridTest::columnsFollowTheDeclaredFields_data() {
    QTest::addColumn<bool>("classmates");
    QTest::addColumn<bool>("search");
    QTest::addColumn<QList<Column>>("columns");
    QTest::newRow("teachers, table")
        << false << false
        << QList<Column>{{"姓名", 10}, {"性别", 2},  {"所教课程", 10}, {"学校", 10},
                         {"电话", 20}, {"地址", 30}, {"email", 25}};
    QTest::newRow("teachers, search")
        << false << true
        << QList<Column>{{"姓名", 8},  {"性别", 2},   {"所教课程", 10}, {"学校", 50},
                         {"电话", 20}, {"email", 50}, {"备注", 15},     {"地址", 25}};
    QTest::newRow("classmates, table")
        << true << false << QList<Column>{{"姓名", 8},  {"性别", 3},  {"生日", 10}, {"电话", 18},
                                          {"地址", 30}, {"学校", 20}, {"班级", 8},  {"email", 20}};
    QTest::newRow("classmates, search")
        << true << true
        << QList<Column>{{"姓名", 10}, {"性别", 4},  {"生日", 15},  {"电话", 25}, {"地址", 35},
                         {"学校", 30}, {"班级", 10}, {"email", 50}, {"备注", 10}};
}

void DbGridTest::columnsFollowTheDeclaredFields() {
    QFETCH(bool, classmates);
    QFETCH(bool, search);
    QFETCH(QList<Column>, columns);
    GridFixture f(QString(), classmates ? Grid::Classmates : Grid::Teachers);
    if (search) {
        // The name matches nobody, as only the columns matter here. The search object goes out of
        // scope before the columns are read, so the test also counts on the source staying on the
        // query afterwards.
        NameSearch names(*f.source,
                         classmates ? static_cast<RecordSet&>(f.data.classmatesTable)
                                    : f.data.teachersTable,
                         classmates ? f.data.classmatesQuery : f.data.teachersQuery);
        names.search(QStringLiteral("nobody"));
    }
    // The titles have a font of their own, so each of the two widths below must be measured with
    // its own metrics.
    const QFontMetrics cells(f.grid->font());
    const QFontMetrics titles(f.grid->titleFont());
    QCOMPARE(f.grid->model()->columnCount(), columns.size());
    for (int c = 0; c < columns.size(); ++c) {
        const Column& column = columns[c];
        QCOMPARE(f.grid->model()->headerData(c, Qt::Horizontal).toString(), column.title);
        // The wider of the two wins. If a digit is 8 pixels wide, a display width of 10 asks for
        // 84 pixels and one of 2 for 20; a title 26 pixels wide asks for 30 and so decides the
        // second column but not the first.
        const int expected =
            std::max(cells.horizontalAdvance(QLatin1Char('0')) * column.displayWidth + 4,
                     titles.horizontalAdvance(column.title) + 4);
        QCOMPARE(f.grid->columnWidth(c), expected);
    }
    // The title decides the width of a narrow column: "性别" is wider than two digits.
    const int sex = f.column(QStringLiteral("性别"));
    // This runs for all four data rows, so the title has to be at least as wide as four digits
    // too, the width 性别 has in the classmates search.
    QCOMPARE(f.grid->columnWidth(sex), titles.horizontalAdvance(QStringLiteral("性别")) + 4);
}

// Checks the text a cell shows where it differs from the stored value: a memo shows a marker
// instead of its text, and a date follows the locale.
void DbGridTest::cellsShowDisplayTexts() {
    // Under this locale 2012-03-04 shows as 2012/3/4. The default holds for the whole process, so
    // it is put back at the end for the tests that follow.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    GridFixture f(QStringLiteral("INSERT INTO teacher (name, mymemo) VALUES ('甲', '备注文字'), "
                                 "('乙', NULL);"
                                 "INSERT INTO mystudents (name, birthday) VALUES "
                                 "('丙', '2012-03-04'), ('丁', NULL);"));
    NameSearch teachers(f.data.teachersSource, f.data.teachersTable, f.data.teachersQuery);
    teachers.search(QStringLiteral("甲"));
    // Only the case of the letters tells the two apart: (MEMO) stands for a memo with text, (Memo)
    // for NULL.
    QCOMPARE(f.cell(0, f.column(QStringLiteral("备注"))), QStringLiteral("(MEMO)"));
    teachers.search(QStringLiteral("乙"));
    QCOMPARE(f.cell(0, f.column(QStringLiteral("备注"))), QStringLiteral("(Memo)"));

    // The same grid is handed another source while the teachers search is still on, so its columns
    // and rows must be replaced as a whole.
    f.grid->setDataSource(&f.data.classmatesSource);
    QCOMPARE(f.cell(0, f.column(QStringLiteral("生日"))), QStringLiteral("2012/3/4"));
    QCOMPARE(f.cell(1, f.column(QStringLiteral("生日"))), QString());
    QLocale::setDefault(QLocale::c());
}

void DbGridTest::emptyAndClosedRecordSets() {
    // The braces matter: with round brackets, GridFixture f(QString()) would declare a function
    // instead of an object.
    GridFixture f{QString()};
    // Empty: the titles and one blank row.
    QCOMPARE(f.grid->model()->columnCount(), 7);
    // The blank row is no record, so on an empty set the model's row count is one more than the
    // number of records.
    QCOMPARE(f.grid->model()->rowCount(), 1);
    QCOMPARE(f.cell(0, 0), QString());

    // Closed (a search that failed in search mode): one untitled column, one blank row.
    f.data.teachersQuery.open();
    // The source takes the query while it is open and the close comes afterwards, so the grid has
    // to react to the closing itself rather than find a set already closed.
    f.data.teachersSource.setRecordSet(&f.data.teachersQuery);
    f.data.teachersQuery.close();
    QCOMPARE(f.grid->model()->columnCount(), 1);
    QCOMPARE(f.grid->model()->rowCount(), 1);
    QCOMPARE(f.grid->model()->headerData(0, Qt::Horizontal).toString(), QString());
    QCOMPARE(f.cell(0, 0), QString());
}

// Each row gives the keys and what must hold after the last one: the current record counted from
// zero, the number of records including a new one not yet posted, the state, the grid column, and
// whether a cell editor is open.
void DbGridTest::keys_data() {
    QTest::addColumn<Grid>("grid");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("editor");

    // Three records, seven columns; the grid starts on the first cell. Each case runs on the
    // teachers grid and on the scores grid, which keep the same keys.
    struct Case {
        const char* name;
        const char* keys;
        int current;
        int count;
        const char* state;
        int column;
        bool editor;
    };
    // Writing a cell and posting the record are separate steps: "x,Return" closes the editor but
    // leaves the record in edit, while "x,Down" moves on and so posts it. A new record outlives a
    // move only when something was typed. In "Ctrl+End,Down,x,Down" the first Down appends record
    // 3, x fills it, and the second Down posts it and appends record 4, which makes five. Without
    // the x, a further Down stays on record 3 of four.
    const Case cases[] = {
        {"down", "Down", 1, 3, "browse", 0, false},
        {"up on the first record", "Up", 0, 3, "browse", 0, false},
        {"down past the last appends", "Down,Down,Down", 3, 4, "insert", 0, false},
        {"down on the untouched new record", "Down,Down,Down,Down", 3, 4, "insert", 0, false},
        {"up drops the untouched new record", "Down,Down,Down,Up", 2, 3, "browse", 0, false},
        {"ctrl+end", "Ctrl+End", 2, 3, "browse", 0, false},
        {"ctrl+home", "Ctrl+End,Ctrl+Home", 0, 3, "browse", 0, false},
        {"right", "Right", 0, 3, "browse", 1, false},
        {"left on the first column", "Left", 0, 3, "browse", 0, false},
        {"end", "End", 0, 3, "browse", 6, false},
        {"home", "End,Home", 0, 3, "browse", 0, false},
        {"tab", "Tab", 0, 3, "browse", 1, false},
        {"tab past the last column", "End,Tab", 1, 3, "browse", 0, false},
        {"shift+tab on the first cell", "Shift+Tab", 0, 3, "browse", 0, false},
        {"shift+tab past the first column", "Down,Shift+Tab", 0, 3, "browse", 6, false},
        {"tab past the end appends", "Ctrl+End,End,Tab", 3, 4, "insert", 0, false},
        {"insert", "Down,Insert", 1, 4, "insert", 0, false},
        {"down drops an untouched inserted record", "Down,Insert,Down", 1, 3, "browse", 0, false},
        {"escape drops the new record", "Down,Insert,Esc", 1, 3, "browse", 0, false},
        {"f2 edits", "F2", 0, 3, "edit", 0, true},
        {"enter opens the editor", "Return", 0, 3, "edit", 0, true},
        {"typing edits", "x", 0, 3, "edit", 0, true},
        {"enter writes and closes", "x,Return", 0, 3, "edit", 0, false},
        {"escape undoes the cell", "x,Esc", 0, 3, "edit", 0, false},
        {"second escape cancels the record", "x,Esc,Esc", 0, 3, "browse", 0, false},
        {"escape without typing cancels", "F2,Esc", 0, 3, "browse", 0, false},
        {"tab in the editor moves on", "x,Tab", 0, 3, "edit", 1, false},
        {"down in the editor posts", "x,Down", 1, 3, "browse", 0, false},
        {"typing into a new record", "Ctrl+End,Down,x,Down", 4, 5, "insert", 0, false},
    };
    for (const Grid grid : {Grid::Teachers, Grid::Scores})
        for (const Case& c : cases)
            QTest::addRow("%s: %s", nameOf(grid), c.name)
                << grid << QString::fromLatin1(c.keys) << c.current << c.count
                << QString::fromLatin1(c.state) << c.column << c.editor;
}

void DbGridTest::keys() {
    QFETCH(Grid, grid);
    QFETCH(QString, keys);
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(QString, state);
    QFETCH(int, column);
    QFETCH(bool, editor);
    GridFixture f(threeRecords(grid), grid);
    f.pressAll(keys);
    // Comes first and prints the messages, because an unexpected error would also upset the
    // comparisons below and hide the cause.
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
    QCOMPARE(f.records().currentIndex(), current);
    QCOMPARE(f.records().recordCount(), count);
    QCOMPARE(stateName(f.records().state()), state);
    QCOMPARE(f.grid->currentIndex().column(), column);
    // The grid's own current row must agree with the record set, whichever of the two moved first.
    QCOMPARE(f.grid->currentIndex().row(), current);
    QCOMPARE(f.grid->cellEditor() != nullptr, editor);
    // Tab and the arrows must not let the focus slip to the edit box beside the grid. An open
    // editor is a child of the grid, so the focus may be there instead.
    QVERIFY(f.grid->hasFocus() || f.grid->isAncestorOf(QApplication::focusWidget()));
}

void DbGridTest::pagesAndVisibleRows() {
    GridFixture f(manyTeachers(40));
    const int rowHeight = f.grid->verticalHeader()->defaultSectionSize();
    // The whole rows that fit: a viewport 130 pixels high with rows of 20 gives 6, so PgDown goes
    // from record 0 to record 6.
    const int page = f.grid->viewport()->height() / rowHeight;
    QVERIFY(page > 1);
    f.press(QStringLiteral("PgDown"));
    QCOMPARE(f.records().currentIndex(), page);
    f.press(QStringLiteral("PgUp"));
    QCOMPARE(f.records().currentIndex(), 0);

    f.press(QStringLiteral("Ctrl+End"));
    QCOMPARE(f.records().currentIndex(), 39);
    f.press(QStringLiteral("PgDown")); // no append at the end of a page move
    QCOMPARE(f.records().recordCount(), 40);
    // The topmost and the lowest record wholly in view.
    auto lowestInView = [&] {
        // Starts at the top row and goes down as long as the next row's lower edge is still inside
        // the viewport; a row cut off at the bottom does not count. The test calls it after the
        // key, as the key may have scrolled the grid.
        int row = f.grid->rowAt(0);
        while (row + 1 < 40 &&
               f.grid->rowViewportPosition(row + 1) + rowHeight <= f.grid->viewport()->height())
            ++row;
        return row;
    };
    // Read before the key is pressed. It must be above 0, or Ctrl+Up to the topmost visible record
    // could not be told from a jump to the first record.
    const int top = f.grid->rowAt(0);
    QVERIFY(top > 0);
    f.press(QStringLiteral("Ctrl+Up"));
    QCOMPARE(f.records().currentIndex(), top);
    f.press(QStringLiteral("Ctrl+Down"));
    QCOMPARE(f.records().currentIndex(), lowestInView());
    f.press(QStringLiteral("Ctrl+Home"));
    f.press(QStringLiteral("Ctrl+PgDown"));
    QCOMPARE(f.records().currentIndex(), lowestInView());
    // Shows that Ctrl+PgDown really left the first record, since a view holding a single row would
    // make the comparison above pass without a move.
    QVERIFY(f.records().currentIndex() > 0);
    f.press(QStringLiteral("Ctrl+PgUp"));
    QCOMPARE(f.records().currentIndex(), 0);
}

void DbGridTest::clickSelectsTheRecord() {
    GridFixture f;
    // visualRect is in the coordinates of the viewport, so the click has to be sent to the
    // viewport and not to the grid.
    const QRect cell = f.grid->visualRect(f.grid->model()->index(2, 3));
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(f.records().currentIndex(), 2);
    QCOMPARE(f.grid->currentIndex().column(), 3);

    // A click on the indicator selects the record too.
    QHeaderView* indicator = f.grid->verticalHeader();
    // The header takes its clicks in its own viewport. The point lies four pixels inside the
    // section of the second row, clear of its edge.
    QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {},
                      QPoint(4, indicator->sectionViewportPosition(1) + 4));
    QCOMPARE(f.records().currentIndex(), 1);

    // Clicking another row leaves the edited record as every move does: posted.
    f.pressAll(QStringLiteral("x"));
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(f.records().currentIndex(), 2);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT school FROM teacher WHERE id=2")).toString(),
             QStringLiteral("x"));
}

// After a delete the next record moves up into the free place, so index 1 then shows what the
// third row held. After Cancel it still shows the old second row.
void DbGridTest::ctrlDeleteAsksFirst_data() {
    QTest::addColumn<Grid>("grid");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<QString>("second"); // the second row's first cell afterwards
    QTest::newRow("teachers: OK") << Grid::Teachers << true << qint64(2) << "王老师";
    QTest::newRow("teachers: Cancel") << Grid::Teachers << false << qint64(3) << "李老师";
    QTest::newRow("scores: OK") << Grid::Scores << true << qint64(2) << "英语";
    QTest::newRow("scores: Cancel") << Grid::Scores << false << qint64(3) << "数学";
}

void DbGridTest::ctrlDeleteAsksFirst() {
    QFETCH(Grid, grid);
    QFETCH(bool, answer);
    QFETCH(qint64, left);
    QFETCH(QString, second);
    GridFixture f(threeRecords(grid), grid);
    // Set before the key is pressed, because the question is asked and answered while the key is
    // being handled.
    f.dialogs.answer = answer;
    f.press(QStringLiteral("Down"));
    f.press(QStringLiteral("Ctrl+Del"));
    // Comparing the whole list also shows that the question came once, whichever answer it got.
    QCOMPARE(f.dialogs.questions, QStringList{QStringLiteral("Confirm: Delete record?")});
    QCOMPARE(f.db.count(grid == Grid::Scores ? QStringLiteral("score") : QStringLiteral("teacher")),
             left);
    QCOMPARE(f.records().recordCount(), int(left));
    QCOMPARE(f.records().currentIndex(), 1);
    QCOMPARE(f.cell(1, 0), second);
    QVERIFY(f.dialogs.errors.isEmpty());
}

// The two ways a row can change behind the grid's back differ in what is left to show: a saved row
// keeps its place with the new lecture, while a deleted one lets the third row move up.
void DbGridTest::ctrlDeleteOfARowChangedElsewhereIsRefused_data() {
    QTest::addColumn<QString>("otherWrite"); // by another program, on the second row
    QTest::addColumn<int>("rows");           // shown afterwards
    QTest::addColumn<QString>("second");     // the second row's lecture afterwards
    QTest::newRow("saved elsewhere")
        << "UPDATE teacher SET lecture='物理' WHERE id=2" << 3 << "物理";
    QTest::newRow("deleted elsewhere") << "DELETE FROM teacher WHERE id=2" << 2 << "英语";
}

void DbGridTest::ctrlDeleteOfARowChangedElsewhereIsRefused() {
    QFETCH(QString, otherWrite);
    QFETCH(int, rows);
    QFETCH(QString, second);
    GridFixture f;
    f.dialogs.answer = true;
    f.press(QStringLiteral("Down"));
    // Writes straight to the database, after the grid has read the row, so the record set still
    // holds the old values when Ctrl+Del comes.
    f.db.exec(otherWrite);
    f.press(QStringLiteral("Ctrl+Del"));
    QCOMPARE(f.dialogs.errors,
             QStringList{QStringLiteral("The record was changed or deleted elsewhere (by another "
                                        "program, or through a name search) after it was read, "
                                        "so it was not deleted.")});
    QCOMPARE(f.db.count(QStringLiteral("teacher")), qint64(rows));
    // The refusal also brings the grid up to date. After the other save it shows three records
    // with 物理 in the second; after the other delete it shows two, with 英语 in the second.
    QCOMPARE(f.records().recordCount(), rows);
    // valueAt wants the field's column in the record set, so the field is asked and not the grid.
    const int lecture = f.records().fieldByName(QStringLiteral("lecture"))->column();
    QCOMPARE(f.records().valueAt(1, lecture).toString(), second);
}

void DbGridTest::nothingIsAskedOrBrokenOnEmptyOrClosedSets() {
    GridFixture f{QString()};
    // The blank row of an empty set is no record, so there is nothing to confirm.
    f.press(QStringLiteral("Ctrl+Del"));
    QVERIFY(f.dialogs.questions.isEmpty());

    // Closed: every key passes without a question, a message or a change.
    f.data.teachersQuery.open();
    f.data.teachersSource.setRecordSet(&f.data.teachersQuery);
    f.data.teachersQuery.close();
    // The list takes in the keys that would begin or edit a record on an open set, such as Insert,
    // F2 and x, besides the moves.
    f.pressAll(QStringLiteral("Down,Up,PgDown,PgUp,Ctrl+Home,Ctrl+End,Ctrl+Up,Ctrl+Down,Left,"
                              "Right,Home,End,Tab,Shift+Tab,Insert,Ctrl+Del,F2,Return,Esc,x"));
    QVERIFY(f.dialogs.questions.isEmpty());
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
    QVERIFY(!f.grid->cellEditor());
    QCOMPARE(f.grid->model()->rowCount(), 1);
}

void DbGridTest::untouchedNewRecordIsDroppedWhenTheGridIsLeft() {
    GridFixture f;
    f.pressAll(QStringLiteral("Ctrl+End,Down"));
    QCOMPARE(f.records().state(), RecordState::Insert);
    // The state is checked right after the change of focus with no events processed in between, so
    // the record has to be dropped while the focus is moving.
    f.other->setFocus();
    QCOMPARE(f.records().state(), RecordState::Browse);
    QCOMPARE(f.records().recordCount(), 3);
    QCOMPARE(f.grid->model()->rowCount(), 3);
    QCOMPARE(f.db.count(QStringLiteral("teacher")), qint64(3));

    // Also with the editor opened but nothing typed.
    f.grid->setFocus();
    // An open editor alone does not count as typing, so this record must go as well, together with
    // its editor.
    f.pressAll(QStringLiteral("Insert,F2"));
    QVERIFY(f.grid->cellEditor());
    f.other->setFocus();
    QCOMPARE(f.records().recordCount(), 3);
    QCOMPARE(f.db.count(QStringLiteral("teacher")), qint64(3));
}

void DbGridTest::typedRecordIsKeptWhenTheGridIsLeft_data() {
    QTest::addColumn<Grid>("grid");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("firstField");
    QTest::newRow("teachers") << Grid::Teachers << "teacher"
                              << "name";
    QTest::newRow("scores") << Grid::Scores << "score"
                            << "subject";
}

void DbGridTest::typedRecordIsKeptWhenTheGridIsLeft() {
    QFETCH(Grid, grid);
    QFETCH(QString, table);
    QFETCH(QString, firstField);
    GridFixture f(threeRecords(grid), grid);
    f.pressAll(QStringLiteral("Ctrl+End,Down,n"));
    // Leaving the grid closes the editor and writes its text to the field, but does not post: the
    // record stays in insert until the post below stores it as the fourth row.
    f.other->setFocus();
    // The typing is written into the new record, which waits for a post.
    QCOMPARE(f.records().state(), RecordState::Insert);
    QVERIFY(!f.grid->cellEditor());
    QCOMPARE(f.records().fieldByName(firstField)->asString(), QStringLiteral("n"));
    f.records().post();
    QCOMPARE(f.db.count(table), qint64(4));
}

// A value the scores page's rules refuse is reported when the record is written; the
// record and every cell typed stay as typed, to be put right.
void DbGridTest::refusedScoreKeepsTheTyping() {
    GridFixture f(threeScores, Grid::Scores);
    // The typed 物 goes into the subject, the first Tab writes it and moves to the exam, and the
    // second leaves the exam empty and moves to the score. There 1, 2 and 0 make 120, which the
    // last Tab writes.
    f.pressAll(QStringLiteral("Ctrl+End,Down,物,Tab,Tab,1,2,0,Tab"));
    // Writing the cells did not set off the refusal: 120 is in the record buffer and the record is
    // still being inserted.
    QCOMPARE(f.records().state(), RecordState::Insert);
    // Moving off the record tries to post it, and this is where the rules are applied.
    f.press(QStringLiteral("Up"));
    QCOMPARE(f.dialogs.errors.size(), 1);
    QCOMPARE(f.records().state(), RecordState::Insert);
    QCOMPARE(f.records().fieldByName(QStringLiteral("subject"))->asString(), QStringLiteral("物"));
    QCOMPARE(f.records().fieldByName(QStringLiteral("score"))->editText(), QStringLiteral("120"));
    QCOMPARE(f.db.count(QStringLiteral("score")), qint64(3));
    // Put right, it is written.
    f.dialogs.errors.clear();
    f.records().fieldByName(QStringLiteral("score"))->setText(QStringLiteral("99"));
    f.records().post();
    QCOMPARE(f.db.count(QStringLiteral("score")), qint64(4));
    QVERIFY(f.dialogs.errors.isEmpty());
}

void DbGridTest::cellTypingReachesTheDatabase() {
    GridFixture f;
    f.pressAll(QStringLiteral("Right,Right"));
    f.pressAll(QStringLiteral("物,理,Return"));
    QCOMPARE(f.cell(0, 2), QStringLiteral("物理"));
    // Return has written 物理 to the record, so the grid shows it, but the database keeps 语文 until
    // the move below posts the record.
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT lecture FROM teacher WHERE id=1")).toString(),
             QStringLiteral("语文"));
    f.press(QStringLiteral("Down"));
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT lecture FROM teacher WHERE id=1")).toString(),
             QStringLiteral("物理"));

    // Typing in an empty record set begins a new record.
    GridFixture empty{QString()};
    // The blank row takes the typing by turning into a new record: the a begins an insert and
    // Return writes it to the field.
    empty.pressAll(QStringLiteral("a,Return"));
    QCOMPARE(empty.records().state(), RecordState::Insert);
    empty.records().post();
    QCOMPARE(empty.db.scalar(QStringLiteral("SELECT name FROM teacher")).toString(),
             QStringLiteral("a"));
}

void DbGridTest::rowsSharingANullKeyAreWrittenOneByOne() {
    // A file made by another tool, whose key lets two rows hold NULL.
    GridFixture f(QStringLiteral(
        "DROP TABLE teacher; CREATE TABLE teacher (id TEXT PRIMARY KEY, name VARCHAR(50), "
        "sex VARCHAR(2), lecture VARCHAR(50), school VARCHAR(50), telephone VARCHAR(50), "
        "address VARCHAR(50), email VARCHAR(50), mymemo TEXT);"
        "INSERT INTO teacher (name, telephone) VALUES ('张老师', '1'), ('李老师', '1');"));
    // Gives the names and telephones in the order the rows were stored, such as 张老师1,李老师1 at the
    // start. The order goes by rowid because id is NULL in both rows.
    const QString stored = QStringLiteral("SELECT group_concat(name || telephone, ',') FROM "
                                          "(SELECT * FROM teacher ORDER BY rowid)");
    f.press(QStringLiteral("Down"));
    for (int c = 0; c < f.column(QStringLiteral("电话")); ++c)
        f.press(QStringLiteral("Right"));
    // The Up posts the second record. Both rows share a NULL id, so a write that went by the id
    // alone could not tell them apart; only 李老师 may change to 9.
    f.pressAll(QStringLiteral("9,Return,Up"));
    QCOMPARE(f.db.scalar(stored).toString(), QStringLiteral("张老师1,李老师9"));
    f.dialogs.answer = true;
    // The Up has made 张老师 the current record, and the delete must take that row and leave the
    // other one with the same NULL key.
    f.press(QStringLiteral("Ctrl+Del"));
    QCOMPARE(f.db.scalar(stored).toString(), QStringLiteral("李老师9"));
    QCOMPARE(f.cell(0, f.column(QStringLiteral("电话"))), QStringLiteral("9"));
    QVERIFY(f.dialogs.errors.isEmpty());
}

void DbGridTest::cellEditorKeepsTheByteLimit() {
    GridFixture f;
    // The limit of 性别 counts bytes and not characters. The one character 男 fills it, so 女 is
    // refused; once the cell is emptied, a and b fit and c is refused.
    f.pressAll(QStringLiteral("Right,男"));
    QVERIFY(f.grid->cellEditor());
    f.press(QStringLiteral("女"));
    QCOMPARE(f.grid->cellEditor()->text(), QStringLiteral("男"));
    f.press(QStringLiteral("Backspace"));
    f.pressAll(QStringLiteral("a,b,c"));
    QCOMPARE(f.grid->cellEditor()->text(), QStringLiteral("ab"));
}

void DbGridTest::cellEditorShowsALongStoredTextWhole() {
    // Longer than Qt's own input limit of 32,767 characters and than the column's size.
    const QString stored(40000, QLatin1Char('x'));
    GridFixture f(QStringLiteral("INSERT INTO teacher (name) VALUES ('%1');").arg(stored));
    f.press(QStringLiteral("F2"));
    QVERIFY(f.grid->cellEditor());
    QCOMPARE(f.grid->cellEditor()->text(), stored);
    // F2 opens the editor with its text selected, and typing would replace it all. End drops the
    // selection first, so the x is a true addition and is refused.
    f.pressAll(QStringLiteral("End,x")); // nothing more fits
    QCOMPARE(f.grid->cellEditor()->text(), stored);
    // Typing that was refused is no change, so the single Escape below leaves both the editor and
    // the edit.
    QVERIFY(!f.grid->isCellModified());
    f.press(QStringLiteral("Escape"));
    QCOMPARE(f.records().state(), RecordState::Browse);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT name FROM teacher")).toString(), stored);
}

void DbGridTest::typingThatChangesNothingIsNoTyping() {
    // Typing 男 over the selected 男 leaves nothing to write back, so the first Escape
    // drops the edit as well, as it does in an edit box.
    GridFixture f;
    f.pressAll(QStringLiteral("Right,F2,Ctrl+A,男"));
    QVERIFY(f.grid->cellEditor());
    QCOMPARE(f.grid->cellEditor()->text(), QStringLiteral("男"));
    // Modified means that the text differs from what the field holds, not that keys were pressed.
    QVERIFY(!f.grid->isCellModified());
    f.press(QStringLiteral("Escape"));
    QVERIFY(!f.grid->cellEditor());
    QCOMPARE(f.records().state(), RecordState::Browse);
}

void DbGridTest::memoCellsCannotBeEdited() {
    GridFixture f;
    NameSearch search(f.data.teachersSource, f.data.teachersTable, f.data.teachersQuery);
    // 备注 is a column of the search query only, so the test needs a search to have a memo cell at
    // all.
    search.search(QStringLiteral("张老师"));
    f.grid->setFocus();
    const int memo = f.column(QStringLiteral("备注"));
    QVERIFY(!(f.grid->model()->flags(f.grid->model()->index(0, memo)) & Qt::ItemIsEditable));
    // The number of the column is also the number of steps to it from the first cell.
    for (int c = 0; c < memo; ++c)
        f.press(QStringLiteral("Right"));
    // Typing and F2 are the two ways into an editor tried here; neither may open one or put the
    // record in edit.
    f.pressAll(QStringLiteral("x,F2"));
    QVERIFY(!f.grid->cellEditor());
    QCOMPARE(f.records().state(), RecordState::Browse);
    QCOMPARE(f.cell(0, memo), QStringLiteral("(MEMO)"));
}

void DbGridTest::refusedDateKeepsTheEditorOpen_data() {
    QTest::addColumn<Grid>("grid");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    // Both grids with a date column get three kinds of wrong date: a day that February lacks,
    // plain letters, and a month of 13. Each is tried with Enter and by leaving the grid.
    for (const Grid grid : {Grid::Classmates, Grid::Scores})
        for (const char* text : {"2026/2/31", "abc", "13/13/13"}) {
            QTest::addRow("%s: %s, Enter", nameOf(grid), text)
                << grid << QString::fromLatin1(text) << true;
            QTest::addRow("%s: %s, leaving the grid", nameOf(grid), text)
                << grid << QString::fromLatin1(text) << false;
        }
}

void DbGridTest::refusedDateKeepsTheEditorOpen() {
    QFETCH(Grid, grid);
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const bool scores = grid == Grid::Scores;
    GridFixture f(scores ? QStringLiteral("INSERT INTO score (subject, examdate) VALUES ('数学', "
                                          "'2012-03-04');")
                         : QStringLiteral("INSERT INTO mystudents (name, birthday) VALUES ('丙', "
                                          "'2012-03-04');"),
                  grid);
    const QString dateField = scores ? QStringLiteral("examdate") : QStringLiteral("birthday");
    const QString stored = scores ? QStringLiteral("SELECT examdate FROM score")
                                  : QStringLiteral("SELECT birthday FROM mystudents");
    // To the date column: 生日 is the third, the exam's date the sixth.
    for (int c = 0; c < (scores ? 5 : 2); ++c)
        f.press(QStringLiteral("Right"));
    // The first character opens the editor and replaces the old date, so the editor ends up
    // holding just the typed text.
    for (const QChar c : typed)
        f.press(QString(c));
    if (byEnter)
        f.press(QStringLiteral("Return"));
    else
        f.other->setFocus();
    // The whole list is compared, so the message must come once, even when the focus goes to the
    // other box and back.
    QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("'%1' is not a valid date.").arg(typed)});
    QVERIFY(f.grid->cellEditor());
    QCOMPARE(f.grid->cellEditor()->text(), typed);
    // The focus returns to the editor even when the other box had just taken it, with the typing
    // as it was.
    QCOMPARE(QApplication::focusWidget(), f.grid->cellEditor());
    // The refused text has not reached the field, which still holds the old date.
    QCOMPARE(f.records().fieldByName(dateField)->displayText(), QStringLiteral("2012/3/4"));

    // A move is refused the same way; the record stays where it is.
    f.dialogs.errors.clear();
    // The set has one record, so Down would post it and append another. The state still being edit
    // shows that neither happened.
    f.press(QStringLiteral("Down"));
    QCOMPARE(f.dialogs.errors.size(), 1);
    QCOMPARE(f.records().state(), RecordState::Edit);
    QCOMPARE(f.db.scalar(stored).toString(), QStringLiteral("2012-03-04"));
    QLocale::setDefault(QLocale::c());
}

void DbGridTest::dateCellIsWrittenInTheShortFormat() {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    GridFixture f(QStringLiteral("INSERT INTO mystudents (name, birthday) VALUES ('丙', "
                                 "'2012-03-04'), ('丁', '2013-01-01');"),
                  Grid::Classmates);
    f.pressAll(QStringLiteral("Right,Right,F2"));
    QCOMPARE(f.grid->cellEditor()->text(), QStringLiteral("2012/3/4"));
    // F2 selected the old date, so the first digit replaces it and the rest follows.
    for (const QChar c : QStringLiteral("2011/12/9"))
        f.press(QString(c));
    f.press(QStringLiteral("Down"));
    // The cell is typed and shown in the short format of the locale, while the database gets
    // year-month-day with zeros: 2011/12/9 is stored as 2011-12-09.
    QCOMPARE(
        f.db.scalar(QStringLiteral("SELECT birthday FROM mystudents WHERE name='丙'")).toString(),
        QStringLiteral("2011-12-09"));
    QCOMPARE(f.cell(0, 2), QStringLiteral("2011/12/9"));

    // An emptied cell stores no date.
    f.pressAll(QStringLiteral("F2,Backspace"));
    QCOMPARE(f.grid->cellEditor()->text(), QString());
    f.press(QStringLiteral("Up"));
    QVERIFY(
        f.db.scalar(QStringLiteral("SELECT birthday FROM mystudents WHERE name='丁'")).isNull());
    QLocale::setDefault(QLocale::c());
}

void DbGridTest::draggedWidthSurvivesSearchAndExit() {
    GridFixture f;
    NameSearch search(f.data.teachersSource, f.data.teachersTable, f.data.teachersQuery);
    QHeaderView* titles = f.grid->horizontalHeader();
    // The two measures are used in opposite directions: the average character turns dragged pixels
    // into a display width, and the digit turns a display width back into pixels.
    const int average = QFontMetrics(f.grid->font()).averageCharWidth();
    const int zero = QFontMetrics(f.grid->font()).horizontalAdvance(QLatin1Char('0'));

    // Drag the right border of "姓名" 37 pixels further.
    const int border = titles->sectionViewportPosition(0) + titles->sectionSize(0) - 1;
    const int y = titles->height() / 2;
    const int dragged = titles->sectionSize(0) + 37;
    QTest::mousePress(titles->viewport(), Qt::LeftButton, {}, QPoint(border, y));
    QTest::mouseMove(titles->viewport(), QPoint(border + 20, y));
    QTest::mouseMove(titles->viewport(), QPoint(border + 37, y));
    QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, QPoint(border + 37, y));
    // The field keeps the dragged width as a whole number of characters. With an average character
    // of 7 pixels, 200 pixels give (200 + 3 - 3) / 7 = 28.
    const int width = (dragged + average / 2 - 3) / average;
    QCOMPARE(f.data.teachersTable.field(0)->displayWidth(), width);
    // The column does not stay at the dragged pixels but is laid out again from the rounded width.
    // With digits 8 pixels wide, a width of 28 gives 228.
    QCOMPARE(f.grid->columnWidth(0), zero * width + 4);

    search.search(QStringLiteral("张老师"));
    QCOMPARE(f.grid->columnWidth(0), zero * 8 + 4); // the query's own width
    // Resizing from code must count like a drag. The width belongs to the query and so has to last
    // through the next search, which runs the query again.
    titles->resizeSection(0, 200);
    search.search(QStringLiteral("李老师"));
    const int queryWidth = (200 + average / 2 - 3) / average;
    QCOMPARE(f.grid->columnWidth(0), zero * queryWidth + 4);
    search.exit();
    // The table and the query keep separate widths: leaving the search brings back the one dragged
    // on the table, and the next search brings back the query's.
    QCOMPARE(f.grid->columnWidth(0), zero * width + 4);
    search.search(QStringLiteral("王老师"));
    QCOMPARE(f.grid->columnWidth(0), zero * queryWidth + 4);
}

void DbGridTest::draggedTitleMovesTheColumnForGood() {
    GridFixture f;
    NameSearch search(f.data.teachersSource, f.data.teachersTable, f.data.teachersQuery);
    // Reads the titles from the model at each call, so it gives the order of the moment and not
    // the one at the start.
    auto titles = [&f] {
        QStringList names;
        for (int c = 0; c < f.grid->model()->columnCount(); ++c)
            names << f.grid->model()->headerData(c, Qt::Horizontal).toString();
        return names;
    };
    const int zero = QFontMetrics(f.grid->font()).horizontalAdvance(QLatin1Char('0'));

    // "姓名" dragged behind "学校"; the titles keep their places and the fields move.
    f.grid->horizontalHeader()->moveSection(0, 3);
    const QStringList moved{"性别", "所教课程", "学校", "姓名", "电话", "地址", "email"};
    QCOMPARE(titles(), moved);
    // The header's own move has been taken back, so a section's number and its place on screen are
    // the same again. That is what lets cell() and columnWidth() go on counting columns from the
    // left.
    QCOMPARE(f.grid->horizontalHeader()->visualIndex(3), 3);
    // The values and the width of 10 must have moved along with the title.
    QCOMPARE(f.cell(0, 3), f.records().fieldByName(QStringLiteral("name"))->displayTextAt(0));
    QCOMPARE(f.grid->columnWidth(3), zero * 10 + 4);

    // "email" dragged to the front.
    f.grid->horizontalHeader()->moveSection(6, 0);
    QCOMPARE(titles().first(), QStringLiteral("email"));

    search.search(QStringLiteral("张老师"));
    // The query has an order of its own that the drags on the table leave alone; leaving the
    // search shows the table's moved columns again.
    QCOMPARE(titles(),
             (QStringList{"姓名", "性别", "所教课程", "学校", "电话", "email", "备注", "地址"}));
    search.exit();
    QCOMPARE(titles(), (QStringList{"email", "性别", "所教课程", "学校", "姓名", "电话", "地址"}));
}

void DbGridTest::gridFollowsMovesMadeElsewhere() {
    GridFixture f;
    // From here on the record set is called directly and not through keys, so the grid learns of
    // each change only from its source.
    f.records().last();
    QCOMPARE(f.grid->currentIndex().row(), 2);
    // The new record takes the place of the current one at index 2 and pushes 王老师 down to index 3;
    // the current row stays 2.
    f.records().insert();
    QCOMPARE(f.grid->model()->rowCount(), 4);
    QCOMPARE(f.grid->currentIndex().row(), 2);
    QCOMPARE(f.cell(2, 0), QString());
    QCOMPARE(f.cell(3, 0), QStringLiteral("王老师"));
    f.records().fieldByName(QStringLiteral("name"))->setText(QStringLiteral("赵老师"));
    // A value set on the field shows in the cell at once, before the record is posted.
    QCOMPARE(f.cell(2, 0), QStringLiteral("赵老师"));
    f.records().post();
    QCOMPARE(f.grid->model()->rowCount(), 4);
    f.records().remove();
    QCOMPARE(f.grid->model()->rowCount(), 3);
    QCOMPARE(f.cell(2, 0), QStringLiteral("王老师"));
    QCOMPARE(f.grid->currentIndex().row(), 2);
}

void DbGridTest::gridOutlivesItsDataSource() {
    TestDatabase db(Schema::createTables() +
                    QStringLiteral("INSERT INTO teacher (name) VALUES ('王老师');"));
    // Has no parent and is built outside the block below, so it is still there when the data
    // components have gone.
    auto grid = std::make_unique<DbGrid>();
    {
        // The end of this block destroys the data source while the grid is still attached to it.
        DataComponents data(db.path());
        data.teachersTable.open();
        grid->setDataSource(&data.teachersSource);
        QCOMPARE(grid->model()->columnCount(), 7);
    }
    // The grid lets go of what went and shows the closed look.
    QCOMPARE(grid->dataSource(), nullptr);
    QCOMPARE(grid->model()->columnCount(), 1);
    QCOMPARE(grid->model()->rowCount(), 1);
    // Destroying the grid is part of the test: it must not reach for the source that has gone.
    grid.reset();
}

void DbGridTest::goingAwayMidEditWritesAndReportsNothing_data() {
    QTest::addColumn<bool>("dataFirst");
    QTest::newRow("the data components go first") << true;
    QTest::newRow("the window goes first") << false;
}

void DbGridTest::goingAwayMidEditWritesAndReportsNothing() {
    QFETCH(bool, dataFirst);
    RecordingDialogs dialogs;
    TestDatabase db(Schema::createTables() + threeTeachers);
    // Both the data components and the window are held by pointers, so that the test can choose
    // which goes first; the members of GridFixture have a fixed order.
    auto data = std::make_unique<DataComponents>(db.path());
    data->open([](const DataError& error) { QFAIL(qPrintable(error.message())); });
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    auto* school = new DbEdit(window.get());
    school->setDataField(QStringLiteral("school"));
    school->setDataSource(&data->teachersSource);
    auto* grid = new DbGrid(window.get());
    grid->setDataSource(&data->teachersSource);
    layout->addWidget(school);
    layout->addWidget(grid);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    // A value written into the record buffer, and typing still in a cell editor.
    school->setFocus();
    // The typing puts the record in edit; moving the focus to the grid then leaves 甲 in the record
    // buffer without posting it.
    QTest::sendKeyEvent(QTest::Click, school, Qt::Key_unknown, QStringLiteral("甲"), {});
    grid->setFocus();
    // Opens a cell editor whose x has not been written to the field, so both kinds of unfinished
    // work are pending at once.
    QTest::sendKeyEvent(QTest::Click, grid, Qt::Key_X, QStringLiteral("x"), {});
    QVERIFY(grid->isCellModified());
    QCOMPARE(data->teachersTable.state(), RecordState::Edit);

    if (dataFirst) {
        // The grid and the edit box outlive their source here and must both let go of it before
        // the window is destroyed.
        data.reset();
        QCOMPARE(grid->dataSource(), nullptr);
        QCOMPARE(school->dataSource(), nullptr);
    }
    window.reset();
    // Does nothing when the data went first. In the other case the controls are gone by now, and
    // the record set closes in the middle of an edit.
    data.reset();
    QCOMPARE(dialogs.errors, QStringList());
    // All schools start as NULL, so a single one stored would mean that the edited record was
    // posted on the way out.
    QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM teacher WHERE school IS NOT NULL")),
             QVariant(qint64(0)));
}

// The .moc file is included below because the Q_OBJECT class is defined in a .cpp file, so its
// generated code must be compiled after the class in the same place.
PELLOMAR_TEST_MAIN(DbGridTest)
#include "DbGridTest.moc"
