#include "TeachersPage.h"
#include "DbEdit.h"
#include "DbGrid.h"
#include "DbGridModel.h"
#include "DbMemo.h"
#include "FormPlacements.h"
#include "PageFixture.h"
#include "TestMain.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Fixture = PageFixture<TeachersPage>;

const QString teachers = QStringLiteral(
    "INSERT INTO teacher (name, sex, lecture, school, telephone) VALUES "
    "('张老师', '男', '语文', '一小', '111'), ('李老师', '女', '数学', '二小', '222'), "
    "('王老师', '女', '英语', '三小', '333');");

QStringList gridColumn(const DbGrid* grid, int column) {
    QStringList texts;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texts << grid->model()->index(row, column).data().toString();
    return texts;
}

} // namespace

class TeachersPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controlsStandAsDesigned_data();
    void controlsStandAsDesigned();
    void fonts();
    void tabOrderGoesRoundThePage();
    void buttonsActOnTheRecordSetHeldAtThePress();
    void boundControlsAndGridFollowEachOther();
    void searchFindsNamesLiterally_data();
    void searchFindsNamesLiterally();
    void searchEditKeepsItsTextAndEnterSearches();
    void editThroughTheQueryReachesTheTableAndItsSnapshot();
    void pendingTableChangesWaitOutASearch();
    void leavingTheQuerySavesItsPendingChanges_data();
    void leavingTheQuerySavesItsPendingChanges();
    void failedSearchLeavesThePageAsItWas();
    void sexEditTakesOneChineseCharacter();
};

void TeachersPageTest::controlsStandAsDesigned_data() {
    QTest::addColumn<Placement>("placement");
    for (const Placement& p : formPlacements(QStringLiteral(PAGE_FORMS "/TeachersPage.ui")))
        QTest::newRow(qPrintable(p.name)) << p;
}

void TeachersPageTest::controlsStandAsDesigned() {
    QFETCH(Placement, placement);
    Fixture f;
    QWidget* widget = f.child(qPrintable(placement.name));
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->pos(), placement.geometry.topLeft());
        QCOMPARE(label->text(), placement.caption);
        QCOMPARE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
        return;
    }
    QCOMPARE(widget->geometry(), placement.geometry);
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), placement.caption);
        QVERIFY(!button->autoDefault() && !button->isDefault());
    } else if (auto* edit = qobject_cast<DbEdit*>(widget)) {
        QCOMPARE(edit->dataField(), placement.caption);
        QCOMPARE(edit->dataSource(), &f.data.teachersSource);
    } else if (auto* memo = qobject_cast<DbMemo*>(widget)) {
        QCOMPARE(memo->dataField(), placement.caption);
        QCOMPARE(memo->dataSource(), &f.data.teachersSource);
    } else if (auto* grid = qobject_cast<DbGrid*>(widget)) {
        QCOMPARE(grid->dataSource(), &f.data.teachersSource);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        QVERIFY(edit->text().isEmpty());
    }
}

void TeachersPageTest::fonts() {
    Fixture f;
    const auto pixels = [](const QWidget* w) { return w->font().pixelSize(); };
    for (const char* name : {"DBEdit5", "DBMemo5", "Label13", "nameEdit", "DBGrid1"})
        QCOMPARE(pixels(f.child(name)), 16);
    QCOMPARE(f.child<DbGrid>("DBGrid1")->titleFont().pixelSize(), 16);
    QCOMPARE(f.child<DbGrid>("DBGrid1")->horizontalHeader()->palette().color(QPalette::ButtonText),
             Appearance::purple());
    for (const char* name : {"tpriorbtn", "querybtn", "BitBtn1"}) {
        QCOMPARE(pixels(f.child(name)), 14);
        QCOMPARE(f.child(name)->palette().color(QPalette::ButtonText), Appearance::blue());
    }
}

void TeachersPageTest::tabOrderGoesRoundThePage() {
    Fixture f(teachers);
    QCOMPARE(f.focusWalk("DBEdit5", QStringLiteral("Tab"), 16),
             QString("DBEdit6 DBEdit7 DBEdit8 DBEdit9 DBEdit10 DBEdit11 DBMemo5 tpriorbtn "
                     "tnextbtn tnewbyn teditbtn tconfrmbtn nameEdit querybtn DBGrid1 DBGrid1")
                 .split(' '));
    // Tab stays in the grid; the exit-search button follows it, reached backwards.
    QCOMPARE(f.focusWalk("DBEdit5", QStringLiteral("Shift+Tab"), 3),
             QString("BitBtn1 DBGrid1 DBGrid1").split(' '));
}

void TeachersPageTest::buttonsActOnTheRecordSetHeldAtThePress() {
    Fixture f(teachers);
    f.click("tnextbtn");
    QCOMPARE(f.data.teachersTable.currentIndex(), 1);
    f.click("tpriorbtn");
    QCOMPARE(f.data.teachersTable.currentIndex(), 0);
    f.click("teditbtn");
    QCOMPARE(f.data.teachersTable.state(), RecordState::Edit);
    f.type(f.child("DBEdit9"), QStringLiteral("9"));
    f.click("tconfrmbtn");
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT telephone FROM teacher WHERE id=1")).toString(),
             QStringLiteral("1119"));
    f.click("tnewbyn");
    QCOMPARE(f.data.teachersTable.state(), RecordState::Insert);
    f.click("tconfrmbtn"); // nothing typed: nothing stored
    QCOMPARE(f.db.count(QStringLiteral("teacher")), qint64(3));
    f.click("tconfrmbtn");
    QCOMPARE(f.dialogs.errors,
             QStringList{QStringLiteral("teachADOTable: Dataset not in edit or insert mode.")});

    // In search mode the same buttons work on the query.
    f.child<QLineEdit>("nameEdit")->setText(QStringLiteral("李老师"));
    f.click("querybtn");
    f.click("teditbtn");
    QCOMPARE(f.data.teachersQuery.state(), RecordState::Edit);
    QCOMPARE(f.data.teachersTable.state(), RecordState::Browse);
    f.click("tnextbtn");
    QCOMPARE(f.data.teachersQuery.state(), RecordState::Browse);
}

void TeachersPageTest::boundControlsAndGridFollowEachOther() {
    Fixture f(teachers);
    auto* grid = f.child<DbGrid>("DBGrid1");
    auto* name = f.child<QLineEdit>("DBEdit5");
    QCOMPARE(name->text(), QStringLiteral("张老师"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(2, 1)).center());
    QCOMPARE(name->text(), QStringLiteral("王老师"));
    QCOMPARE(f.child<QLineEdit>("DBEdit6")->text(), QStringLiteral("女"));
    f.click("tpriorbtn");
    QCOMPARE(grid->currentIndex().row(), 1);
    // A text typed above shows in the grid once written back.
    f.type(name, QStringLiteral("甲"));
    f.child("nameEdit")->setFocus();
    QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("李老师甲"));
}

void TeachersPageTest::searchFindsNamesLiterally_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    const QString long600(600, QChar(u'长'));
    QTest::newRow("found") << QStringLiteral("李老师") << QStringList{"李老师"};
    QTest::newRow("not found") << QStringLiteral("赵老师") << QStringList{};
    QTest::newRow("empty text finds the empty name, not null") << QString() << QStringList{""};
    QTest::newRow("apostrophe") << QStringLiteral("O'Neil") << QStringList{"O'Neil"};
    QTest::newRow("percent is no wildcard") << QStringLiteral("%") << QStringList{"%"};
    QTest::newRow("star is no wildcard") << QStringLiteral("*") << QStringList{"*"};
    QTest::newRow("question mark is no wildcard") << QStringLiteral("?") << QStringList{"?"};
    // Blanks that input methods leave around a name are not searched for.
    QTest::newRow("trailing space is dropped")
        << QStringLiteral("李老师 ") << QStringList{"李老师"};
    QTest::newRow("full-width spaces are dropped")
        << QStringLiteral("\u3000李老师\u3000") << QStringList{"李老师"};
    QTest::newRow("600 characters") << long600 << QStringList{long600};
    QTest::newRow("quote and semicolon")
        << QStringLiteral("'; DROP TABLE teacher; --") << QStringList{};
}

void TeachersPageTest::searchFindsNamesLiterally() {
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    Fixture f(teachers +
              QStringLiteral("INSERT INTO teacher (name) VALUES ('O''Neil'), ('%'), "
                             "('*'), ('?'), ('李老师 '), (''), (NULL), ('") +
              QString(600, QChar(u'长')) + QStringLiteral("');"));
    f.child<QLineEdit>("nameEdit")->setText(text);
    f.click("querybtn");
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
    QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersQuery);
    auto* grid = f.child<DbGrid>("DBGrid1");
    QCOMPARE(grid->model()->columnCount(), 8);
    QCOMPARE(f.data.teachersQuery.recordCount(), found.size());
    if (found.isEmpty()) {
        QCOMPARE(gridColumn(grid, 0), QStringList{QString()}); // the blank row
        QVERIFY(f.child<QLineEdit>("DBEdit5")->text().isEmpty());
        f.click("tnextbtn");
        f.click("tpriorbtn");
        QVERIFY(f.dialogs.errors.isEmpty());
    } else {
        QCOMPARE(gridColumn(grid, 0), found);
        QCOMPARE(f.child<QLineEdit>("DBEdit5")->text(), found.front());
    }
    QCOMPARE(f.db.count(QStringLiteral("teacher")), qint64(11));
}

void TeachersPageTest::searchEditKeepsItsTextAndEnterSearches() {
    Fixture f(teachers);
    auto* search = f.child<QLineEdit>("nameEdit");
    f.type(search, QStringLiteral("李老师"));
    f.press(QStringLiteral("Return"));
    QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersQuery);
    QCOMPARE(f.child<QLineEdit>("DBEdit5")->text(), QStringLiteral("李老师"));
    f.click("BitBtn1");
    f.click("querybtn");
    QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersQuery);
    QCOMPARE(search->text(), QStringLiteral("李老师"));
    f.click("BitBtn1");
    QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersTable);
    QCOMPARE(search->text(), QStringLiteral("李老师"));
    QCOMPARE(f.child<DbGrid>("DBGrid1")->model()->columnCount(), 7);
    // Exit again, or before any search: table mode as it was.
    f.click("BitBtn1");
    QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersTable);
    QCOMPARE(f.child<QLineEdit>("DBEdit5")->text(), QStringLiteral("张老师"));
}

void TeachersPageTest::editThroughTheQueryReachesTheTableAndItsSnapshot() {
    Fixture f(teachers);
    f.click("tnextbtn"); // the table's current record: 李老师
    f.child<QLineEdit>("nameEdit")->setText(QStringLiteral("李老师"));
    f.click("querybtn");
    auto* telephone = f.child<QLineEdit>("DBEdit9");
    f.retype(telephone, QStringLiteral("888"));
    f.click("tconfrmbtn");
    QCOMPARE(
        f.db.scalar(QStringLiteral("SELECT telephone FROM teacher WHERE name='李老师'")).toString(),
        QStringLiteral("888"));
    // A new teacher through the query lands in the table too.
    f.click("tnewbyn");
    f.type(f.child("DBEdit5"), QStringLiteral("赵老师"));
    f.click("tconfrmbtn");
    QCOMPARE(f.db.count(QStringLiteral("teacher")), qint64(4));

    f.click("BitBtn1");
    QCOMPARE(telephone->text(), QStringLiteral("888"));
    QCOMPARE(gridColumn(f.child<DbGrid>("DBGrid1"), 0),
             (QStringList{"张老师", "李老师", "王老师", "赵老师"}));
}

void TeachersPageTest::pendingTableChangesWaitOutASearch() {
    Fixture f(teachers);
    auto* school = f.child<QLineEdit>("DBEdit7");
    f.retype(school, QStringLiteral("四小"));
    f.child<QLineEdit>("nameEdit")->setText(QStringLiteral("王老师"));
    f.click("querybtn");
    QCOMPARE(school->text(), QStringLiteral("三小"));
    f.click("BitBtn1");
    QCOMPARE(f.data.teachersTable.state(), RecordState::Edit);
    QCOMPARE(school->text(), QStringLiteral("四小"));
    f.click("tconfrmbtn");
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT school FROM teacher WHERE id=1")).toString(),
             QStringLiteral("四小"));
}

void TeachersPageTest::leavingTheQuerySavesItsPendingChanges_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("button"); // pressed in search mode before the typing
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("leave");   // the button that leaves the query's rows
    QTest::addColumn<qint64>("teachers"); // in the file afterwards
    QTest::addColumn<QString>("school");  // of 王老师 in the file
    QTest::addColumn<int>("found");       // rows of the query afterwards

    const QString locked =
        teachers + QStringLiteral("CREATE TRIGGER locked BEFORE UPDATE ON teacher "
                                  "BEGIN SELECT RAISE(ABORT, 'teacher is locked'); END;");
    // A new search and the exit to the table both save first.
    for (const char* leave : {"querybtn", "BitBtn1"}) {
        const QByteArray by = QByteArray(" by ") + leave;
        QTest::newRow("new record typed into" + by)
            << teachers << "tnewbyn"
            << "DBEdit5"
            << "王老师" << leave << qint64(4) << "三小" << 2;
        QTest::newRow("new record, nothing typed" + by) << teachers << "tnewbyn"
                                                        << ""
                                                        << "" << leave << qint64(3) << "三小" << 1;
        QTest::newRow("record typed over" + by) << teachers << ""
                                                << "DBEdit7"
                                                << "四小" << leave << qint64(3) << "四小" << 1;
        QTest::newRow("refused" + by) << locked << ""
                                      << "DBEdit7"
                                      << "四小" << leave << qint64(3) << "三小" << 1;
    }
}

void TeachersPageTest::leavingTheQuerySavesItsPendingChanges() {
    QFETCH(QString, sql);
    QFETCH(QString, button);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, leave);
    QFETCH(qint64, teachers);
    QFETCH(QString, school);
    QFETCH(int, found);
    Fixture f(sql);
    f.child<QLineEdit>("nameEdit")->setText(QStringLiteral("王老师"));
    f.click("querybtn");
    if (!button.isEmpty())
        f.click(qPrintable(button));
    if (!control.isEmpty())
        f.retype(f.child<QLineEdit>(qPrintable(control)), typed);

    f.click(qPrintable(leave));
    QCOMPARE(f.db.count(QStringLiteral("teacher")), teachers);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT school FROM teacher WHERE id=3")).toString(),
             school);
    QCOMPARE(f.data.teachersQuery.recordCount(), found);
    if (QString(QTest::currentDataTag()).startsWith(QLatin1String("refused"))) {
        // Neither the search nor the exit ran: the refusal is reported and the typing stays
        // pending in sight.
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY2(f.dialogs.errors.front().contains(QStringLiteral("teacher is locked")),
                 qPrintable(f.dialogs.errors.front()));
        QCOMPARE(f.data.teachersQuery.state(), RecordState::Edit);
        QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersQuery);
        QCOMPARE(f.child<QLineEdit>("DBEdit7")->text(), typed);
    } else {
        QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
        QCOMPARE(f.data.teachersQuery.state(), RecordState::Browse);
        const RecordSet* shown = leave == QLatin1String("querybtn")
                                     ? static_cast<RecordSet*>(&f.data.teachersQuery)
                                     : &f.data.teachersTable;
        QCOMPARE(f.data.teachersSource.recordSet(), shown);
        // The table shows what was saved through the query.
        QCOMPARE(f.data.teachersTable.recordCount(), int(teachers));
        QCOMPARE(f.data.teachersTable.fieldByName(QStringLiteral("school"))->displayTextAt(2),
                 school);
    }
}

void TeachersPageTest::failedSearchLeavesThePageAsItWas() {
    Fixture f(teachers);
    f.db.exec(QStringLiteral("ALTER TABLE teacher RENAME TO gone;"));
    f.click("querybtn");
    QCOMPARE(f.dialogs.errors.size(), 1);
    // Table mode is untouched.
    QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersTable);
    QCOMPARE(f.child<QLineEdit>("DBEdit5")->text(), QStringLiteral("张老师"));

    f.db.exec(QStringLiteral("ALTER TABLE gone RENAME TO teacher;"));
    f.click("querybtn");
    QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersQuery);
    f.db.exec(QStringLiteral("ALTER TABLE teacher RENAME TO gone;"));
    f.dialogs.errors.clear();
    f.click("querybtn");
    QCOMPARE(f.dialogs.errors.size(), 1);
    // In search mode the closed query stays: empty controls, an untitled grid, and the
    // commands report the closed record set.
    QVERIFY(!f.data.teachersQuery.isActive());
    QVERIFY(f.child<QLineEdit>("DBEdit5")->text().isEmpty());
    QCOMPARE(f.child<DbGrid>("DBGrid1")->model()->columnCount(), 1);
    f.click("tnextbtn");
    QCOMPARE(f.dialogs.errors.last(),
             QStringLiteral("teachADOQuery: Cannot perform this operation on a closed dataset."));
    f.click("BitBtn1");
    QCOMPARE(f.child<QLineEdit>("DBEdit5")->text(), QStringLiteral("张老师"));
}

void TeachersPageTest::sexEditTakesOneChineseCharacter() {
    Fixture f(teachers);
    auto* sex = f.child<QLineEdit>("DBEdit6");
    f.retype(sex, QStringLiteral("女男"));
    QCOMPARE(sex->text(), QStringLiteral("女"));
}

PELLOMAR_TEST_MAIN(TeachersPageTest)
#include "TeachersPageTest.moc"
