/*
 * Checks the scores page as a user works it: choosing a term, typing scores and remarks into the
 * grid, deleting, and reading the averages and the chart. Most tests build the page on a small
 * database, act through the grid or the term choice, then compare the widgets with what was
 * stored. The term choice decides which scores the query holds, which columns the grid has and
 * which term a new score gets. A typed score stays pending until its record is left, so tests end
 * the edit before reading it from the database. The last test opens the whole main window to check
 * sizes.
 */
#include "ScoresPage.h"
#include "DbGrid.h"
#include "MainWindow.h"
#include "PageFixture.h"
#include "ScoreChart.h"
#include "TestMain.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using Fixture = PageFixture<ScoresPage>;

// Both scores belong to 第一 and 第二 has none. The term box lists the newest term first, so in the
// tests index 0 is every term, 1 is 2025 第二 and 2 is 2025 第一.
const QString terms = QStringLiteral(
    "INSERT INTO student (myyear, term) VALUES (2025, '第一'), (2025, '第二');"
    "INSERT INTO score (myyear, term, subject, exam, score, fullmarks, examdate) VALUES "
    " (2025, '第一', '数学', '期中', 80, 100, '2025-04-20'),"
    " (2025, '第一', '语文', '期末', 45, 50, '2025-06-30');");

QStringList items(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Gives one string a row, its cells parted by blanks, so that a whole table compares in one step.
// item() is null for a cell that was never set, so each cell needs an item.
QStringList tableRows(const QTableWidget* table) {
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

// Types `text` into the grid's current cell, then Tab to the next.
void typeCell(Fixture& f, const QString& text) {
    // Empty text passes over the cell, which keeps the texts that follow in step with their
    // columns.
    f.type(f.page->grid(), text);
    f.press(QStringLiteral("Tab"));
}

} // namespace

class ScoresPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test starts from its own data, so a score added to the two in terms gets id 3, which
    // the queries below rely on.
    void termsAndTheirScores();
    void typedScoreIsStoredAveragedAndCharted();
    void refusedScoreKeepsItsTypingAndItsTerm();
    void everyTermShowsYearAndTerm();
    void newScoresTakeTheirTerm_data();
    void newScoresTakeTheirTerm();
    void remarksReadAndEdit_data();
    void remarksReadAndEdit();
    void chartFollowsTheSchoolOrder();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void everythingShowsAtTheDesignedSize();
};

void ScoresPageTest::termsAndTheirScores() {
    Fixture f(terms);
    QCOMPARE(items(f.page->termBox()), (QStringList{"All terms", "2025 第二", "2025 第一"}));
    QCOMPARE(f.data.scoresQuery.recordCount(), 2);
    f.page->chooseTerm(1);
    QCOMPARE(f.data.scoresQuery.recordCount(), 0);
    // A term without scores has no average to work out, so the label says that instead of giving a
    // percentage.
    QVERIFY(f.page->averagesLabel()->toolTip().startsWith(QStringLiteral("No scores")));
    f.page->chooseTerm(2);
    QCOMPARE(f.data.scoresQuery.recordCount(), 2);
    QCOMPARE(f.page->grid()->model()->index(1, 0).data().toString(), QStringLiteral("语文"));
    QCOMPARE(f.page->grid()->model()->columnCount(), 7);
    // Averages are kept apart by exam and count the score against its full marks: 80 of 100 is
    // 80.0%, and 45 of 50 is 90.0%, not 45.
    QVERIFY2(f.page->averagesLabel()->toolTip().contains(QStringLiteral("期中 80.0%")) &&
                 f.page->averagesLabel()->toolTip().contains(QStringLiteral("期末 90.0%")),
             qPrintable(f.page->averagesLabel()->toolTip()));
    QVERIFY(f.dialogs.errors.isEmpty());
}

void ScoresPageTest::typedScoreIsStoredAveragedAndCharted() {
    Fixture f(terms);
    f.page->chooseTerm(1); // 2025 第二, no scores yet
    typeCell(f, QStringLiteral("数学"));
    typeCell(f, QStringLiteral("期中"));
    typeCell(f, QStringLiteral("95"));
    // Two cells are passed over to reach the date. The full marks are never typed and still come
    // out as 100 in the stored row.
    typeCell(f, QString());
    typeCell(f, QString());
    typeCell(f, QStringLiteral("2025-11-12"));
    f.data.scoresQuery.leaveEditing();
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));

    // Year and term were not typed: 2025 and 第二 come from the chosen term.
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT myyear || term || subject || exam || score || "
                                        "'/' || fullmarks FROM score WHERE id = 3"))
                 .toString(),
             QStringLiteral("2025第二数学期中95/100"));
    // The averages may follow a little after the save, so this waits for them, and the checks on
    // the chart come after the wait.
    QTRY_VERIFY2(f.page->averagesLabel()->toolTip().contains(QStringLiteral("期中 95.0%")),
                 qPrintable(f.page->averagesLabel()->toolTip()));
    QCOMPARE(f.page->subjectBox()->currentText(), QStringLiteral("数学"));
    // The chart goes by subject and not by the chosen term: the April score of 第一 stands beside
    // the new one, oldest first, and 语文 is left out.
    QCOMPARE(tableRows(f.page->chart()->pointsTable()),
             (QStringList{"2025-04-20 期中 80.0%", "2025-11-12 期中 95.0%"}));
    QCOMPARE(f.page->chart()->chartView()->accessibleName(),
             QStringLiteral("数学 score trend chart"));
    // Drawn by Qt Charts from the chart module, not the message in its place.
    QVERIFY(f.page->chart()->chartView()->inherits("QChartView"));
}

void ScoresPageTest::refusedScoreKeepsItsTypingAndItsTerm() {
    Fixture f(terms);
    f.page->chooseTerm(1);
    typeCell(f, QStringLiteral("数学"));
    typeCell(f, QStringLiteral("期末"));
    typeCell(f, QStringLiteral("120"));
    // 120 is over the 100 full marks a new score gets, so the save that a change of term sets off
    // is refused. The error has to come before the term changes, or the typed record would be lost
    // or end up in another term.
    QVERIFY_THROWS_EXCEPTION(DataError, f.page->chooseTerm(2));
    QCOMPARE(f.page->termBox()->currentIndex(), 1);
    // The record is still a new, unsaved one with its typing untouched, and the table holds just
    // the two scores it began with.
    QCOMPARE(f.data.scoresQuery.state(), RecordState::Insert);
    QCOMPARE(f.data.scoresQuery.fieldByName(QStringLiteral("score"))->editText(),
             QStringLiteral("120"));
    QCOMPARE(f.data.scoresQuery.fieldByName(QStringLiteral("subject"))->editText(),
             QStringLiteral("数学"));
    QCOMPARE(f.db.count(QStringLiteral("score")), 2);
    // Corrected, it goes with the term it was typed in.
    f.data.scoresQuery.fieldByName(QStringLiteral("score"))->setText(QStringLiteral("99"));
    // The save comes before the switch to 第一, so the score is stored under 第二.
    f.page->chooseTerm(2);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT term FROM score WHERE score = 99")).toString(),
             QStringLiteral("第二"));
}

void ScoresPageTest::everyTermShowsYearAndTerm() {
    Fixture f(terms);
    const QAbstractItemModel* grid = f.page->grid()->model();
    // The page opens on every term without a choice being made, with Year and Term ahead of the
    // seven columns a single term shows.
    QCOMPARE(grid->columnCount(), 9);
    QCOMPARE(grid->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Year"));
    QCOMPARE(grid->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Term"));
    QCOMPARE(grid->index(1, 0).data().toString(), QStringLiteral("2025"));
    QCOMPARE(grid->index(1, 1).data().toString(), QStringLiteral("第一"));
    // For a single term the two columns go and Subject becomes column 0. The model read here stays
    // the same object, so its columns have to change in place.
    f.page->chooseTerm(2);
    QCOMPARE(grid->columnCount(), 7);
    QCOMPARE(grid->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Subject"));
    f.page->chooseTerm(0);
    QCOMPARE(grid->columnCount(), 9);
}

void ScoresPageTest::newScoresTakeTheirTerm_data() {
    QTest::addColumn<int>("term"); // the term choice's index
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("refusal");
    // Under every term the newest (2025 第二); full-width digits as input methods type them.
    QTest::newRow("every term") << 0 << QStringList{"", "", "数学", "期中", "９５分"}
                                << "2025第二数学期中95"
                                << "";
    // A typed year and term win over the newest term, and 2024 第二 is accepted although the student
    // table holds only 2025.
    QTest::newRow("every term, year and term typed")
        << 0 << QStringList{"2024", "第二", "语文", "期末", "88.5"} << "2024第二语文期末88.5"
        << "";
    // A single term shows no Year and Term cells, so the texts begin with the subject.
    QTest::newRow("a term") << 2 << QStringList{"数学", "月考", "４５"} << "2025第一数学月考45"
                            << "";
    // Numbers written in Chinese characters are refused, while full-width digits are read as
    // numbers.
    QTest::newRow("letters for a score")
        << 2 << QStringList{"数学", "月考", "九十五"} << ""
        << "'九十五' is not a number for field 'Score'. Type a number such as 95 or 88.5";
}

void ScoresPageTest::newScoresTakeTheirTerm() {
    QFETCH(int, term);
    QFETCH(QStringList, cells);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    Fixture f(terms);
    f.page->chooseTerm(term);
    f.page->grid()->setFocus();
    // Starts a new row. The texts then go in from its first column, which is Year under every term
    // and Subject under a single one.
    f.press(QStringLiteral("Ins"));
    for (const QString& cell : cells)
        typeCell(f, cell);
    // The refusal comes on tabbing out of the score cell, so it is already recorded here and no
    // row is left to check.
    if (!refusal.isEmpty()) {
        // Refused as typed, with an example that fits a score; nothing stored.
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors.front().startsWith(refusal),
                 qPrintable(f.dialogs.errors.front()));
        QCOMPARE(f.db.count(QStringLiteral("score")), 2);
        return;
    }
    f.data.scoresQuery.leaveEditing();
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT myyear || term || subject || exam || score "
                                        "FROM score WHERE id = 3"))
                 .toString(),
             stored);
}

// Pairs each remark with the text its cell shows. The null QVariant is a remark never written,
// which the test stores as NULL and not as an empty string.
void ScoresPageTest::remarksReadAndEdit_data() {
    QTest::addColumn<QVariant>("remark");
    QTest::addColumn<QString>("shown");
    const QString longRemark = QString(120, QChar(0x597D));
    QTest::newRow("short") << QVariant(QStringLiteral("应用题全对。")) << "应用题全对。";
    QTest::newRow("long") << QVariant(longRemark) << longRemark; // the view cuts it with …
    QTest::newRow("multi-line") << QVariant(QStringLiteral("第一行\n第二行")) << "第一行…";
    QTest::newRow("empty") << QVariant() << "";
}

void ScoresPageTest::remarksReadAndEdit() {
    QFETCH(QVariant, remark);
    QFETCH(QString, shown);
    Fixture f(terms);
    // This goes to the database behind the query's back, which is why the query is closed and
    // opened again. The remark is put between single quotes as it is, so a data row may not
    // contain one.
    f.db.exec(QStringLiteral("UPDATE score SET mymemo = %1 WHERE id = 1")
                  .arg(remark.isNull()
                           ? QStringLiteral("NULL")
                           : QLatin1Char('\'') + remark.toString() + QLatin1Char('\'')));
    f.data.scoresQuery.close();
    f.data.scoresQuery.open();
    f.page->chooseTerm(2);
    DbGrid* grid = f.page->grid();
    const QAbstractItemModel* model = grid->model();
    // Remarks is the last column, which is also why the End key below reaches it.
    const int column = model->columnCount() - 1;
    QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), QStringLiteral("Remarks"));
    // Row 0 is the score with id 1, the one given the remark above.
    const QModelIndex cell = model->index(0, column);
    QCOMPARE(cell.data().toString(), shown);
    // The whole text to the mouse and to screen readers.
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), remark.toString());
    QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), remark.toString());

    // F2 opens the multi-line editor on the whole text; Enter adds a line, Tab leaves.
    grid->setFocus();
    f.press(QStringLiteral("End"));
    f.press(QStringLiteral("F2"));
    auto* editor = qobject_cast<QPlainTextEdit*>(grid->activeEditor());
    QVERIFY(editor);
    QCOMPARE(editor->toPlainText(), remark.toString());
    // Typing has to go on after the text already there: the short remark becomes 应用题全对。甲, a line
    // break and 乙, and the empty one 甲, a line break and 乙.
    f.type(editor, QStringLiteral("甲"));
    f.press(QStringLiteral("Return"));
    // Had Enter closed the editor, 乙 would have nowhere to go.
    QVERIFY(grid->activeEditor());
    f.type(editor, QStringLiteral("乙"));
    f.press(QStringLiteral("Tab"));
    f.data.scoresQuery.leaveEditing();
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT mymemo FROM score WHERE id = 1")).toString(),
             remark.toString() + QStringLiteral("甲\n乙"));
}

// Undated scores stand where the school's terms are; a school counting by the calendar year
// is remembered once ticked.
void ScoresPageTest::chartFollowsTheSchoolOrder() {
    // The remembered tick is kept under XDG_CONFIG_HOME, so the test points that at an empty
    // folder, away from the user's own settings. The folder is declared first and so outlives both
    // pages.
    QTemporaryDir config;
    // A null value means the variable was not set, which differs from set but empty; the end of
    // the test puts back whichever it was.
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // 第二 is inserted before 第一, so following the order of the rows would give the wrong chart.
    // With no full marks in the rows, 90 counts as 90.0%.
    const QString undated =
        QStringLiteral("INSERT INTO student (myyear, term) VALUES (2015, '第一'), (2015, '第二');"
                       "INSERT INTO score (myyear, term, subject, exam, score) VALUES "
                       "(2015, '第二', '数学', '期末', 90), (2015, '第一', '数学', '期中', 80);");
    {
        // The block destroys this page before the next one is built, so the next can know of the
        // tick only from the stored setting.
        Fixture f(undated);
        QCOMPARE(tableRows(f.page->chart()->pointsTable()),
                 (QStringList{"2015 第一 (term) 期中 80.0%", "2015 第二 (term) 期末 90.0%"}));
        QVERIFY(!f.page->springFirstBox()->isChecked());
        f.page->springFirstBox()->click();
        QCOMPARE(f.page->schoolOrder(), ScoreHistory::SchoolOrder::FromSpring);
    }
    {
        Fixture f(undated);
        QVERIFY(f.page->springFirstBox()->isChecked());
        f.page->springFirstBox()->click();
    }
    if (before.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", before);
}

void ScoresPageTest::deleteAsksFirst_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<qint64>("left");
    // qint64 is written out because a value needs exactly its column's type. Of the two scores,
    // yes leaves one and no leaves both.
    QTest::newRow("yes") << true << qint64(1);
    QTest::newRow("no") << false << qint64(2);
}

void ScoresPageTest::deleteAsksFirst() {
    QFETCH(bool, answer);
    QFETCH(qint64, left);
    Fixture f(terms);
    // Set before the key press, since the question is asked and answered while the key is being
    // handled.
    f.dialogs.answer = answer;
    f.page->grid()->setFocus();
    QTest::keyClick(f.page->grid(), Qt::Key_Delete, Qt::ControlModifier);
    // Expected for either answer: on the yes row a delete that never asked would leave the right
    // count of scores.
    QCOMPARE(f.dialogs.questions.size(), 1);
    QCOMPARE(f.db.count(QStringLiteral("score")), left);
}

// In the window at its designed size (590 x 470 inside its frame) the page needs no
// scrolling: the term choice, the grid, the averages, the chart and its subject choice lie
// inside the part of the page shown, the chart big enough to read, and the grid shows five
// rows.
void ScoresPageTest::everythingShowsAtTheDesignedSize() {
    // The current folder belongs to the whole process, so it is kept here to be put back at the
    // end.
    const QString before = QDir::currentPath();
    QTemporaryDir folder;
    QDir::setCurrent(folder.path()); // no readme.txt: one error report, recorded
    // Made before the window, so that it is there to take the error report whenever the window
    // raises it.
    RecordingDialogs dialogs;
    TestDatabase db(Schema::createTables() + terms);
    MainWindow window(db.path());
    window.resize(590, 470);
    window.findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(3);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ScoresPage* page = window.scoresPage();
    // QScrollArea places its widget inside its viewport, so the page's grandparent is the scroll
    // area. The cast gives null if the page is ever placed another way.
    auto* scroller = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
    QVERIFY(scroller);
    QTRY_VERIFY(page->isVisible());
    // The viewport's rectangle starts at 0,0 and the controls are mapped to the same viewport, so
    // one that could be reached only by scrolling falls outside it.
    const QRect shown = scroller->viewport()->rect();
    const QList<QWidget*> controls{page->termBox(),
                                   page->grid(),
                                   page->averagesLabel(),
                                   page->subjectBox(),
                                   page->chart()->chartView(),
                                   page->chart()->pointsTable()};
    for (QWidget* control : controls) {
        const QRect place(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
        QVERIFY2(shown.contains(place), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside %6x%7")
                                                       .arg(control->objectName())
                                                       .arg(place.x())
                                                       .arg(place.y())
                                                       .arg(place.width())
                                                       .arg(place.height())
                                                       .arg(shown.width())
                                                       .arg(shown.height())));
    }
    const QSize chart = page->chart()->chartView()->size();
    QVERIFY2(chart.width() >= 280 && chart.height() >= 170,
             qPrintable(QStringLiteral("%1 x %2").arg(chart.width()).arg(chart.height())));
    // The averages take one line, so the grid shows rows enough to work in.
    QLabel* averages = page->averagesLabel();
    // A label wrapped to a second line would be at least two font heights tall; at a font height
    // of 16 it has to stay under 32.
    QVERIFY2(averages->height() < 2 * averages->fontMetrics().height(),
             qPrintable(QString::number(averages->height())));
    // Integer division drops a row shown in part: 130 pixels at 25 a row make 5. Row 0 has to
    // exist to have a height, and the scores in terms provide it.
    const int rows = page->grid()->viewport()->height() / page->grid()->rowHeight(0);
    QVERIFY2(rows >= 5, qPrintable(QString::number(rows)));
    // Done before the temporary folder is removed at the end of the scope, so that the process is
    // not left in a folder that is gone.
    QDir::setCurrent(before);
}

// As the class lives in this .cpp file, its moc code is included below, after the declaration it
// needs.
PELLOMAR_TEST_MAIN(ScoresPageTest)
#include "ScoresPageTest.moc"
