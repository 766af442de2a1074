/*
 * Drives the study page through mouse clicks, key presses and wheel turns in an active window, and
 * checks what a user and the database would see afterwards. Each test builds a Study, which sets
 * up a database from an SQL script, the data components over it and the page bound to them.
 * Results are read along separate paths: the page's widgets, the state of studyTable, the rows in
 * the database, and the questions and errors that the recording dialogs caught. The `sent` table
 * adds a log of writes to `student`, so a test can tell a skipped write from one that stored the
 * same value again. The _data functions feed rows to the test of the same name.
 */
#include "StudyPage.h"
#include "Appearance.h"
#include "DataComponents.h"
#include "DataError.h"
#include "ErrorReport.h"
#include "RecordStateName.h"
#include "RecordingDialogs.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>
#include <qtestspontaneevent.h>

#include <memory>

namespace {

// Every UPDATE, INSERT and DELETE that reaches `student` leaves a line in `sent`.
const QString sentLog = QStringLiteral(R"(
CREATE TABLE sent (what TEXT);
CREATE TRIGGER student_updated AFTER UPDATE ON student BEGIN INSERT INTO sent VALUES ('update'); END;
CREATE TRIGGER student_added AFTER INSERT ON student BEGIN INSERT INTO sent VALUES ('insert'); END;
CREATE TRIGGER student_deleted AFTER DELETE ON student BEGIN INSERT INTO sent VALUES ('delete'); END;
)");

// The triggers come after the schema because they can only be created on a `student` table that
// exists. Constants in one file are initialised from top to bottom, so sentLog has to stay above
// this line and threeTerms below it.
const QString emptyStudent = Schema::createTables() + sentLog;

// Three records with fixed ids, so that a test can look one up by id after the page has moved on.
// Seeding them fires the insert trigger three times; the closing DELETE clears those lines, so
// sent() starts out empty.
const QString threeTerms = emptyStudent + QStringLiteral(R"(
INSERT INTO student (id, myyear, name, school, class, grade, term, schedual) VALUES
 (1, 2024, 'A', '一小', '小学', '三', '第一', '周一'),
 (2, 2024, 'B', '一小', '小学', '三', '第二', NULL),
 (3, 2025, 'C', '一中', '初中', '一', '第一', NULL);
DELETE FROM sent;
)");

// The student table without `myyear`.
const QString noYear = Schema::createTables() + QStringLiteral(R"(
DROP TABLE student;
CREATE TABLE student (id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(20), school VARCHAR(50),
    tuition DECIMAL(10,2), class VARCHAR(10), grade VARCHAR(10), term VARCHAR(10), schedual TEXT,
    startplan TEXT, endsumrize TEXT, vocationplan TEXT);
INSERT INTO student (name, school) VALUES ('A', '一小');
)");

// When the table is opened relative to the building of the page: before it, after it, or not at
// all.
enum class Binding { OpenFirst, PageFirst, NeverOpened };

// The study page on a database of its own, shown in an active window.
class Study {
public:
    // The defaults give the common case: three records, with the table open before the page binds
    // to it.
    explicit Study(const QString& sql = threeTerms, Binding binding = Binding::OpenFirst)
        : db(sql), data(db.path()) {
        auto report = [](const DataError& error) { reportError(error.message()); };
        if (binding == Binding::OpenFirst)
            data.open(report);
        // The page gets references into `data` in both orders; with PageFirst its controls are
        // bound while the table is still closed and have to fill in when it opens.
        page = std::make_unique<StudyPage>(data.studyTable, data.studySource);
        if (binding == Binding::PageFirst)
            data.open(report);
        page->show();
        // Keyboard focus needs an active window, and the tests read hasFocus() and focusWidget(),
        // so the constructor waits until the window has become active.
        QApplication::setActiveWindow(page.get());
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
    }

    // Looks a control up by object name and by type. A wrong name and a wrong T both end in
    // qFatal(), which stops the program, so callers use the result without a null check.
    template <typename T = QWidget> T* find(const char* name) const {
        T* widget = page->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }
    // Works for line edits only: a choice box or a memo asked for here would end in the qFatal()
    // of find(), so tests read those with their own type.
    QString text(const char* edit) const { return find<QLineEdit>(edit)->text(); }
    void click(const char* button) const { QTest::mouseClick(find(button), Qt::LeftButton); }
    // Replaces the content of a control as a user would who tabs into it and types. With "一小" in
    // DBEdit3, typing "二小" gives "二小" and not the two joined.
    void type(const char* control, const QString& text) const {
        QWidget* widget = find(control);
        if (widget->hasFocus()) // come in anew, so that the whole text is selected
            find("firstbtn")->setFocus(Qt::TabFocusReason);
        // A line edit selects its whole text when the focus arrives by Tab, but setFocus() does
        // nothing on a widget that already has the focus. That is why the focus is moved to
        // firstbtn first in that case.
        widget->setFocus(Qt::TabFocusReason);
        typeText(widget, text);
    }
    // The state as a word, such as "browse", "edit" or "insert", so that a failed comparison is
    // readable.
    QString state() const { return stateName(data.studyTable.state()); }
    // Asks the test database directly and not the page's table, so text that is typed but not yet
    // posted does not show up here.
    QVariant stored(const QString& sql) const { return db.scalar(sql); }
    // The writes to `student` since the script ended, one word per row written. It needs the
    // `sent` table, so it cannot be used on a page built from noYear.
    QStringList sent() const {
        QStringList lines;
        const qint64 n = db.count(QStringLiteral("sent"));
        // scalar() gives one value per query, so the lines are fetched singly by offset: two
        // writes are read with OFFSET 0 and OFFSET 1.
        for (qint64 i = 0; i < n; ++i)
            lines << db.scalar(QStringLiteral("SELECT what FROM sent LIMIT 1 OFFSET %1").arg(i))
                         .toString();
        return lines;
    }

    // Members are built in this order and destroyed in reverse. `data` takes its path from `db`,
    // so `db` must come before it, and `page` comes last so that it is gone before the table it
    // was given.
    RecordingDialogs dialogs;
    TestDatabase db;
    DataComponents data;
    std::unique_ptr<StudyPage> page;
};

// The eight buttons by object name. closedTable() presses each of them and counts on one error
// apiece, so a button added here changes the total it expects.
const char* const pageButtons[] = {"firstbtn", "previousbtn", "nextebtn", "lastbtn",
                                   "newbtn",   "editebtn",    "BitBtn3",  "confirmbtn"};

} // namespace

// Lets the enum travel through the test data tables, where addColumn() and QFETCH need a
// registered type. The macro has to stand at global scope, hence its place after the unnamed
// namespace.
Q_DECLARE_METATYPE(Binding)
Q_DECLARE_METATYPE(Dialogs::ScoresChoice)

class StudyPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the font substitutes are in place before a
    // page is built.
    void initTestCase() { Appearance::installSubstitutes(); }
    void layout();
    void fonts();
    void scrollBox();
    void wheelOverAChoiceBox_data();
    void wheelOverAChoiceBox();
    void tabOrderScrollsEachFieldIntoView();
    void buttons_data();
    void buttons();
    void emptyTable();
    void closedTable();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void deleteOfATermSavedElsewhereIsRefused();
    void deletingATermAsksAboutItsScores_data();
    void deletingATermAsksAboutItsScores();
    void nothingToDeleteAsksNothing_data();
    void nothingToDeleteAsksNothing();
    void typedTextIsPostedByAMove();
    void escapeThenMoveSendsNothing();
    void retypedValueIsSentAgain();
    void editAndPostWithNothingTypedSendsNothing();
    void insertAndPostWithNothingTypedStoresNothing();
    void termAndSchoolTypeTakeAnyText();
    void typingIntoAnEmptyTableStartsARecord();
    void yearOutOfRangeKeepsFocusAndText();
    void missingColumn_data();
    void missingColumn();
};

// Pins the static side of the page: positions, captions, lists, column bindings and the record
// shown at the start.
void StudyPageTest::layout() {
    Study study;
    struct Place {
        const char* name;
        QRect geometry;
    };
    // Positions are relative to the parent widget. Those of the fields are places in the scrolled
    // content, which is why DBMemo4 may end at 963 + 275 = 1238 although ScrollBox1 is 369 high;
    // scrolling does not change them.
    const Place places[] = {
        {"ScrollBox1", {0, 0, 481, 369}},   {"Bevel1", {488, 2, 89, 367}},
        {"Bevel2", {0, 376, 577, 33}},      {"DBEdit1", {64, 3, 121, 24}},
        {"DBEdit2", {306, 1, 131, 24}},     {"DBEdit3", {64, 32, 249, 24}},
        {"DBEdit4", {382, 29, 57, 24}},     {"DBComboBox1", {88, 64, 81, 24}},
        {"DBComboBox2", {232, 64, 81, 24}}, {"DBComboBox3", {368, 64, 73, 24}},
        {"DBMemo1", {8, 136, 449, 249}},    {"DBMemo2", {8, 412, 449, 261}},
        {"DBMemo3", {8, 700, 449, 237}},    {"DBMemo4", {8, 963, 449, 275}},
        {"firstbtn", {496, 24, 75, 25}},    {"previousbtn", {496, 56, 75, 25}},
        {"nextebtn", {496, 88, 75, 25}},    {"lastbtn", {496, 116, 75, 25}},
        {"newbtn", {496, 144, 75, 25}},     {"editebtn", {496, 176, 75, 25}},
        {"BitBtn3", {496, 208, 75, 25}},    {"confirmbtn", {496, 240, 75, 25}},
    };
    for (const Place& place : places)
        QCOMPARE(study.find(place.name)->geometry(), place.geometry);
    QCOMPARE(study.find("Label39")->pos(), QPoint(40, 384));
    QCOMPARE(study.find("Label40")->pos(), QPoint(424, 384));

    const std::pair<const char*, const char*> captions[] = {
        {"Label2", "年份:"},      {"Label3", "姓名:"},     {"Label4", "学校:"},
        {"Label8", "学费 :"},     {"Label5", "学校类型:"}, {"Label6", "年级:"},
        {"Label7", "学期:"},      {"Label9", "课程表:"},   {"Label10", "学期计划:"},
        {"Label11", "学期总结:"}, {"Label12", "假期规划:"}};
    for (const auto& [name, caption] : captions)
        QCOMPARE(study.find<QLabel>(name)->text(), QString::fromUtf8(caption));
    const std::pair<const char*, const char*> buttonCaptions[] = {
        {"firstbtn", "第一条"},  {"previousbtn", "上一条"}, {"nextebtn", "下一条"},
        {"lastbtn", "最后"},     {"newbtn", "新增记录"},    {"editebtn", "编辑记录"},
        {"BitBtn3", "删除记录"}, {"confirmbtn", "确定"}};
    for (const auto& [name, caption] : buttonCaptions) {
        auto* button = study.find<QPushButton>(name);
        QCOMPARE(button->text(), QString::fromUtf8(caption));
        // In a dialog, an auto-default or default button is pressed by Enter, so a key meant for a
        // field could move or delete a record.
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->isDefault());
    }

    auto items = [&study](const char* name) {
        auto* box = study.find<QComboBox>(name);
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    for (const char* name : {"DBComboBox1", "DBComboBox2", "DBComboBox3"}) {
        // Being editable is what lets a box hold text outside its list, which
        // termAndSchoolTypeTakeAnyText() relies on.
        QVERIFY(study.find<QComboBox>(name)->isEditable());
        QCOMPARE(study.find<QComboBox>(name)->maxVisibleItems(), 8);
    }
    QCOMPARE(items("DBComboBox1"), (QStringList{"小学", "初中", "高中"}));
    QCOMPARE(items("DBComboBox2"), (QStringList{"一", "二", "三", "四", "五", "六"}));
    // The third entry is empty; termAndSchoolTypeTakeAnyText() picks it by its index, 2, so the
    // order of this list matters there too.
    QCOMPARE(items("DBComboBox3"), (QStringList{"第一", "第二", ""}));

    const std::pair<const char*, const char*> fields[] = {
        {"DBEdit1", "myyear"},     {"DBEdit2", "name"},        {"DBEdit3", "school"},
        {"DBEdit4", "tuition"},    {"DBComboBox1", "class"},   {"DBComboBox2", "grade"},
        {"DBComboBox3", "term"},   {"DBMemo1", "schedual"},    {"DBMemo2", "startplan"},
        {"DBMemo3", "endsumrize"}, {"DBMemo4", "vocationplan"}};
    // The dataField property names the column that a control shows and edits. A wrong name would
    // put typed text into another column without looking wrong on the page.
    for (const auto& [name, field] : fields)
        QCOMPARE(study.find(name)->property("dataField").toString(), QString::fromUtf8(field));

    for (const char* name : {"Bevel1", "Bevel2"}) {
        auto* bevel = study.find<QFrame>(name);
        QCOMPARE(bevel->frameShape(), QFrame::Box);
        QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
    }

    // The contact labels are only shown: a click does nothing.
    for (const char* name : {"Label39", "Label40"}) {
        auto* label = study.find<QLabel>(name);
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(label, Qt::LeftButton);
    }
    QCOMPARE(study.find<QLabel>("Label39")->text(), QStringLiteral("https://pellomar.example.org"));
    QCOMPARE(study.find<QLabel>("Label40")->text(), QStringLiteral("pm@example.org"));
    // Read after the clicks on the two labels, so it also shows that they neither started an edit
    // nor raised an error.
    QCOMPARE(study.state(), QStringLiteral("browse"));
    QVERIFY(study.dialogs.errors.isEmpty());

    // The page shows the first record.
    QCOMPARE(study.text("DBEdit1"), QStringLiteral("2024"));
    QCOMPARE(study.text("DBEdit2"), QStringLiteral("A"));
    QCOMPARE(study.find<QComboBox>("DBComboBox3")->currentText(), QStringLiteral("第一"));
    QCOMPARE(study.find<QPlainTextEdit>("DBMemo1")->toPlainText(), QStringLiteral("周一"));
}

// Gives the page a new font after it is built and checks which widgets keep their own and which
// follow it.
void StudyPageTest::fonts() {
    Study study;
    QFont window = Appearance::window();
    study.page->setFont(window); // as the window gives it

    for (const char* name : pageButtons) {
        auto* button = study.find<QPushButton>(name);
        // The buttons stay at 14 pixels although the page around them now has 16, so their size is
        // set on the buttons themselves.
        QCOMPARE(button->font().pixelSize(), 14);
        QCOMPARE(button->font().family(), QStringLiteral("宋体"));
        QCOMPARE(button->palette().color(QPalette::ButtonText), Appearance::blue());
    }
    for (const char* name : {"Label39", "Label40"}) {
        auto* label = study.find<QLabel>(name);
        QCOMPARE(label->font().pixelSize(), 16);
        QVERIFY(label->font().underline());
        QCOMPARE(label->palette().color(QPalette::WindowText), Appearance::blue());
    }
    // Everything else takes the window's font.
    for (const char* name : {"Label2", "Label12", "DBEdit1", "DBComboBox1", "DBMemo4"}) {
        QWidget* widget = study.find(name);
        // The attribute is set on a widget that was given a font of its own. Checking the size
        // alone would not do: an own font of 16 pixels would look the same until the window's font
        // changed.
        QVERIFY2(!widget->testAttribute(Qt::WA_SetFont), name);
        QCOMPARE(widget->font().pixelSize(), 16);
    }
}

// Checks the range of the scroll box and how far it moves to show a focused field. The steps build
// on each other: each expected value starts from where the bar stood after the step before.
void StudyPageTest::scrollBox() {
    Study study;
    auto* box = study.find<QScrollArea>("ScrollBox1");
    QCOMPARE(box->frameShadow(), QFrame::Sunken);
    QCOMPARE(box->widget()->height(), 1250);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QScrollBar* bar = box->verticalScrollBar();
    // The bar can travel by the part of the content that does not fit, so at its maximum the last
    // pixel row of the 1250 meets the bottom edge.
    QCOMPARE(bar->maximum(), 1250 - box->viewport()->height());
    QCOMPARE(bar->singleStep(), 20);
    // Without tracking, the bar's value follows a dragged slider only when it is released.
    QVERIFY(!bar->hasTracking());
    // There is no sideways scrolling to fall back on, so the visible width has to hold the memos,
    // whose right edge lies at 8 + 449 = 457.
    QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
    // Nothing is cut off at the right: the widest field fits the visible width.
    QVERIFY(box->viewport()->width() >= 457);

    // A click into a field that shows only in part scrolls it just into view.
    QWidget* memo = study.find("DBMemo1");
    // Sent to the window and not to the memo, so that Qt finds the widget under the pointer and
    // gives it the focus. The point lies at 136 + 20 = 156 in the content, which is visible, while
    // the memo's bottom at 385 is not.
    QTest::mouseClick(memo->window()->windowHandle(), Qt::LeftButton, {},
                      memo->mapTo(memo->window(), QPoint(20, 20)));
    QVERIFY(memo->hasFocus());
    // Scrolled down by just enough: the memo's bottom edge, 385 in the content, lands on the
    // bottom edge of the viewport.
    QCOMPARE(bar->value(), 136 + 249 - box->viewport()->height());
    study.find("DBMemo3")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(bar->value(), 700 + 237 - box->viewport()->height());
    // Going back up, the bar stops at the field's own top, so the values are the y positions from
    // layout(): 32, then 3, then 1.
    study.find("DBEdit3")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(bar->value(), 32); // its top at the top edge
    study.find("DBEdit1")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(bar->value(), 3);
    study.find("DBEdit2")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(bar->value(), 1);
    // With the bar at 1 this field spans 31 to 55 in the view, so there is nothing to bring in and
    // the bar must stay.
    study.find("DBEdit3")->setFocus(Qt::MouseFocusReason); // fully visible: no scrolling
    QCOMPARE(bar->value(), 1);
}

void StudyPageTest::wheelOverAChoiceBox_data() {
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("shown"); // by the box afterwards
    QTest::addColumn<bool>("scrolls");
    // "小学" is what the first record holds, so the box is expected to be unchanged.
    QTest::newRow("not in the box: the page scrolls") << false << "小学" << true;
    // "初中" follows "小学" in the list of DBComboBox1, so one notch down moves on by one entry.
    QTest::newRow("in the box: it steps through its list") << true << "初中" << false;
}

// A wheel turn over a choice box may change a value only if the user has gone into that box;
// otherwise scrolling the page would alter the record unnoticed.
void StudyPageTest::wheelOverAChoiceBox() {
    QFETCH(bool, focused);
    QFETCH(QString, shown);
    QFETCH(bool, scrolls);
    Study study;
    auto* box = study.find<QComboBox>("DBComboBox1");
    QScrollBar* bar = study.find<QScrollArea>("ScrollBox1")->verticalScrollBar();
    study.find(focused ? "DBComboBox1" : "DBEdit1")->setFocus(Qt::TabFocusReason);
    // Both fields that can get the focus here lie at the top of the content, so focusing them does
    // not scroll. The later check for a value above 0 depends on this start.
    QCOMPARE(bar->value(), 0);

    // One notch down, as the window system sends it, with the pointer over the box. (The
    // application's own dispatch: sendEvent() would make it a synthetic event, which Qt
    // neither gives the focus by nor passes on to the parents.)
    QWidget* window = box->window();
    const QPointF at = box->mapTo(window, QPointF(5, 5));
    // Qt counts the wheel angle in eighths of a degree: 120 is the usual notch of 15 degrees, and
    // a negative y turns towards the user, which scrolls down.
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The flag has no public setter in QEvent; the Qt Test header included above provides this way
    // to it.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    // Delivered to the window's handle, so that Qt itself picks the widget at that position and
    // passes an unused event up to the scroll area.
    qApp->notify(window->windowHandle(), &wheel);
    QCOMPARE(box->currentText(), shown);
    QCOMPARE(box->hasFocus(), focused);
    QCOMPARE(bar->value() > 0, scrolls);
    // Stepping through the list changes the field and therefore puts the table into edit;
    // scrolling leaves it in browse.
    QCOMPARE(study.state(), focused ? QStringLiteral("edit") : QStringLiteral("browse"));
    QVERIFY(study.dialogs.errors.isEmpty());
    // StrongFocus takes the focus by Tab and by click but not by the wheel. With WheelFocus the
    // first notch would give the box the focus.
    for (const QComboBox* choice : study.page->findChildren<QComboBox*>())
        QCOMPARE(choice->focusPolicy(), Qt::StrongFocus);
}

// Walks once through the page with Tab and records, at each stop, the focused control and the
// position of the bar.
void StudyPageTest::tabOrderScrollsEachFieldIntoView() {
    Study study;
    auto* box = study.find<QScrollArea>("ScrollBox1");
    const int visible = box->viewport()->height();
    study.find("DBEdit1")->setFocus(Qt::TabFocusReason);
    QStringList order{QApplication::focusWidget()->objectName()};
    // Entry i belongs to entry i of `order`, so both lists start with DBEdit1 before the first key
    // press.
    QList<int> scrolled{box->verticalScrollBar()->value()};
    // Eighteen presses after the starting field make nineteen stops: eleven fields and eight
    // buttons. Tab must leave a memo and not type into it, or the walk would be stuck at DBMemo1.
    for (int i = 0; i < 18; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        order << focus->objectName();
        scrolled << box->verticalScrollBar()->value();
    }
    // The buttons do not come in their order on the page: firstbtn is the topmost, yet it follows
    // confirmbtn.
    QCOMPARE(order, (QStringList{"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4", "DBComboBox1",
                                 "DBComboBox2", "DBComboBox3", "DBMemo1", "DBMemo2", "DBMemo3",
                                 "DBMemo4", "previousbtn", "nextebtn", "newbtn", "editebtn",
                                 "confirmbtn", "firstbtn", "lastbtn", "BitBtn3"}));
    // Each memo comes in from below: its bottom meets the bottom edge.
    QCOMPARE(scrolled.mid(0, 7), QList<int>(7, 0));
    QCOMPARE(scrolled.at(7), 136 + 249 - visible);
    QCOMPARE(scrolled.at(8), 412 + 261 - visible);
    QCOMPARE(scrolled.at(9), 700 + 237 - visible);
    QCOMPARE(scrolled.at(10), 963 + 275 - visible);
    QCOMPARE(scrolled.last(), scrolled.at(10)); // the buttons leave it where it is
    QVERIFY(study.dialogs.errors.isEmpty());
}

void StudyPageTest::buttons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");  // shown after the press
    QTest::addColumn<QString>("state"); // of studyTable
    QTest::addColumn<qint64>("rows");   // in the file
    QTest::addColumn<QString>("error");

    // The table starts in browse on its second record, "B".
    QTest::newRow("first") << "firstbtn"
                           << "A"
                           << "browse" << qint64(3) << "";
    QTest::newRow("previous") << "previousbtn"
                              << "A"
                              << "browse" << qint64(3) << "";
    QTest::newRow("next") << "nextebtn"
                          << "C"
                          << "browse" << qint64(3) << "";
    QTest::newRow("last") << "lastbtn"
                          << "C"
                          << "browse" << qint64(3) << "";
    // Still three rows: a new record is not in the database until it is posted.
    QTest::newRow("insert") << "newbtn"
                            << ""
                            << "insert" << qint64(3) << "";
    QTest::newRow("edit") << "editebtn"
                          << "B"
                          << "edit" << qint64(3) << "";
    // Once "B" is gone the next record, "C", moves up into its place. buttons() sets no answer, so
    // this row counts on RecordingDialogs agreeing to a delete by default.
    QTest::newRow("delete") << "BitBtn3"
                            << "C"
                            << "browse" << qint64(2) << "";
    QTest::newRow("post in browse")
        << "confirmbtn"
        << "B"
        << "browse" << qint64(3) << "stuADOTable: Dataset not in edit or insert mode.";
}

void StudyPageTest::buttons() {
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, state);
    QFETCH(qint64, rows);
    QFETCH(QString, error);

    Study study;
    // From the middle record there is a neighbour on both sides, so each of the four moves has to
    // change the name shown.
    study.click("nextebtn");
    QCOMPARE(study.text("DBEdit2"), QStringLiteral("B"));
    study.click(button.toLatin1().constData());
    QCOMPARE(study.text("DBEdit2"), name);
    QCOMPARE(study.state(), state);
    QCOMPARE(study.db.count(QStringLiteral("student")), rows);
    // An empty text in the data row stands for no error at all; putting it into a list would
    // instead expect one error with an empty message.
    QCOMPARE(study.dialogs.errors, error.isEmpty() ? QStringList() : QStringList{error});
}

// Moves on an empty table do nothing and stay silent, while delete and post each report an error.
void StudyPageTest::emptyTable() {
    Study study(emptyStudent);
    for (const char* move : {"firstbtn", "previousbtn", "nextebtn", "lastbtn"}) {
        study.click(move);
        QCOMPARE(study.text("DBEdit2"), QString());
    }
    QVERIFY(study.dialogs.errors.isEmpty());
    study.click("BitBtn3");
    study.click("confirmbtn");
    QCOMPARE(study.dialogs.errors,
             (QStringList{"stuADOTable: Cannot perform this operation on an empty dataset.",
                          "stuADOTable: Dataset not in edit or insert mode."}));
    // One caption for each of the two errors, so both were shown in a dialog.
    QCOMPARE(study.dialogs.captions.size(), 2);
    study.click("editebtn"); // edit on no record begins one
    QCOMPARE(study.state(), QStringLiteral("insert"));
    // The record exists only as an unposted insert, so the delete button discards it: no row was
    // written and no third error appears.
    study.click("BitBtn3"); // drops it again
    QCOMPARE(study.state(), QStringLiteral("browse"));
    QCOMPARE(study.db.count(QStringLiteral("student")), 0);
    QCOMPARE(study.dialogs.errors.size(), 2);
}

// The file holds three records but the table is never opened, so the buttons have to report that
// and leave the page standing.
void StudyPageTest::closedTable() {
    Study study(threeTerms, Binding::NeverOpened);
    const QString closed =
        QStringLiteral("stuADOTable: Cannot perform this operation on a closed dataset.");
    QStringList expected;
    for (const char* button : pageButtons) {
        study.click(button);
        // Post is judged by the table's state and not by whether it is open, so confirmbtn gives
        // the same message as in browse.
        expected << (QByteArray(button) == "confirmbtn"
                         ? QStringLiteral("stuADOTable: Dataset not in edit or insert mode.")
                         : closed);
    }
    QCOMPARE(study.dialogs.errors, expected);
    study.type("DBEdit2", QStringLiteral("x")); // no column to edit: refused silently
    QCOMPARE(study.text("DBEdit2"), QString());
    QCOMPARE(study.dialogs.errors.size(), 8);
}

void StudyPageTest::deleteAsksFirst_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("name"); // shown afterwards
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<QString>("school");
    QTest::addColumn<QString>("state");
    // The table shows "B", its school typed over and not yet saved.
    QTest::newRow("OK") << true << "C" << qint64(2) << "一中"
                        << "browse";
    // Cancelling must keep the typed "二小" and the edit state, so that the user can go on where the
    // question interrupted.
    QTest::newRow("Cancel") << false << "B" << qint64(3) << "二小"
                            << "edit";
}

void StudyPageTest::deleteAsksFirst() {
    QFETCH(bool, answer);
    QFETCH(QString, name);
    QFETCH(qint64, rows);
    QFETCH(QString, school);
    QFETCH(QString, state);
    Study study;
    study.click("nextebtn");
    study.type("DBEdit3", QStringLiteral("二小"));
    // Set before the click, because the question is asked and answered while the click is being
    // handled.
    study.dialogs.answer = answer;
    study.click("BitBtn3");
    QCOMPARE(study.dialogs.questions, QStringList{QStringLiteral("Confirm: Delete record?")});
    QCOMPARE(study.text("DBEdit2"), name);
    QCOMPARE(study.text("DBEdit3"), school);
    QCOMPARE(study.state(), state);
    QCOMPARE(study.db.count(QStringLiteral("student")), rows);
    QVERIFY(study.dialogs.errors.isEmpty());
}

void StudyPageTest::deleteOfATermSavedElsewhereIsRefused() {
    // Another window saved a new school for the term shown here: the delete keeps it.
    Study study;
    study.click("nextebtn");
    // Written through the test database after the page has read the record, so the page still
    // holds the old school "一小".
    study.db.exec(QStringLiteral("UPDATE student SET school='三中' WHERE id=2"));
    study.dialogs.answer = true;
    study.click("BitBtn3");
    QCOMPARE(study.dialogs.errors,
             QStringList{QStringLiteral("The record was changed or deleted elsewhere (by another "
                                        "program, or through a name search) after it was read, "
                                        "so it was not deleted.")});
    QCOMPARE(study.db.count(QStringLiteral("student")), qint64(3));
    QCOMPARE(study.text("DBEdit2"), QStringLiteral("B"));
    // The page never typed this value: showing it means that the refused delete also read the
    // record again.
    QCOMPARE(study.text("DBEdit3"), QStringLiteral("三中"));
    QCOMPARE(study.state(), QStringLiteral("browse"));
}

void StudyPageTest::deletingATermAsksAboutItsScores_data() {
    QTest::addColumn<int>("record"); // the study record deleted, 0 the first
    QTest::addColumn<Dialogs::ScoresChoice>("choice");
    QTest::addColumn<QString>("question");
    QTest::addColumn<qint64>("students");
    QTest::addColumn<QString>("scoresLeft");
    // The six are the scores of 2024 "第一"; the seventh, of 2024 "第二", is neither counted nor
    // deleted in any of the rows.
    const QString sixScores = QStringLiteral(
        "Confirm: This term still has 6 score(s). Delete them with the term, or keep them? Kept "
        "scores stay under every term (全部) on the scores page.");
    QTest::newRow("delete the scores too")
        << 0 << Dialogs::ScoresChoice::Delete << sixScores << qint64(2) << "2024 第二";
    QTest::newRow("keep the scores")
        << 0 << Dialogs::ScoresChoice::Keep << sixScores << qint64(2)
        << "2024 第一,2024 第一,2024 第一,2024 第一,2024 第一,2024 第一,2024 第二";
    QTest::newRow("cancel")
        << 0 << Dialogs::ScoresChoice::Cancel << sixScores << qint64(3)
        << "2024 第一,2024 第一,2024 第一,2024 第一,2024 第一,2024 第一,2024 第二";
    // A term without scores asks the usual question.
    QTest::newRow("no scores")
        << 2 << Dialogs::ScoresChoice::Delete << "Confirm: Delete record?" << qint64(2)
        << "2024 第一,2024 第一,2024 第一,2024 第一,2024 第一,2024 第一,2024 第二";
}

// Deletes one term while the score table holds seven scores, then checks the question asked, the
// terms left and the scores left.
void StudyPageTest::deletingATermAsksAboutItsScores() {
    QFETCH(int, record);
    QFETCH(Dialogs::ScoresChoice, choice);
    QFETCH(qint64, students);
    Study study(threeTerms +
                QStringLiteral("INSERT INTO score (myyear, term, subject, score) VALUES "
                               "(2024, '第一', '语文', 90), (2024, '第一', '数学', 91), "
                               "(2024, '第一', '英语', 92), (2024, '第一', '语文', 93), "
                               "(2024, '第一', '数学', 94), (2024, '第一', '英语', 95), "
                               "(2024, '第二', '数学', 80);"));
    // Record 2 takes two moves and lands on id 3, the term "第一" of 2025. The scores of "第一" belong
    // to 2024, so a match on the term name without the year would wrongly find six.
    for (int i = 0; i < record; ++i)
        study.click("nextebtn");
    study.dialogs.scoresChoice = choice;
    study.click("BitBtn3");
    QTEST(study.dialogs.questions.join(QLatin1Char('|')), "question");
    QCOMPARE(study.db.count(QStringLiteral("student")), students);
    // Joins year and term of the remaining scores into one text with commas, in id order, so that
    // a single comparison shows both how many are left and which.
    QTEST(study
              .stored(QStringLiteral("SELECT group_concat(myyear || ' ' || term) FROM "
                                     "(SELECT myyear, term FROM score ORDER BY id)"))
              .toString(),
          "scoresLeft");
    QVERIFY(study.dialogs.errors.isEmpty());
}

void StudyPageTest::nothingToDeleteAsksNothing_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Binding>("binding");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << emptyStudent << Binding::OpenFirst
                           << "stuADOTable: Cannot perform this operation on an empty dataset.";
    QTest::newRow("closed") << threeTerms << Binding::NeverOpened
                            << "stuADOTable: Cannot perform this operation on a closed dataset.";
}

// The error has to come before the question: a user should not be asked to confirm a delete that
// cannot happen.
void StudyPageTest::nothingToDeleteAsksNothing() {
    QFETCH(QString, sql);
    QFETCH(Binding, binding);
    QFETCH(QString, error);
    Study study(sql, binding);
    study.click("BitBtn3");
    QCOMPARE(study.dialogs.questions, QStringList());
    QCOMPARE(study.dialogs.errors, QStringList{error});
}

// Leaving a record by a move saves it, without the confirm button.
void StudyPageTest::typedTextIsPostedByAMove() {
    Study study;
    study.type("DBEdit3", QStringLiteral("二小"));
    QCOMPARE(study.state(), QStringLiteral("edit"));
    study.type("DBMemo2", QStringLiteral("读书"));
    study.click("nextebtn");
    QCOMPARE(study.text("DBEdit2"), QStringLiteral("B"));
    QCOMPARE(study.stored(QStringLiteral("SELECT school FROM student WHERE id=1")).toString(),
             QStringLiteral("二小"));
    QCOMPARE(study.stored(QStringLiteral("SELECT startplan FROM student WHERE id=1")).toString(),
             QStringLiteral("读书"));
    // Two fields were changed but a single update is expected, so the changes are gathered and
    // written together when the record is posted.
    QCOMPARE(study.sent(), QStringList{"update"});
    study.click("previousbtn");
    QCOMPARE(study.text("DBEdit3"), QStringLiteral("二小"));
}

void StudyPageTest::escapeThenMoveSendsNothing() {
    Study study;
    study.type("DBEdit2", QStringLiteral("Z"));
    // Escape takes back the text of the field but does not end the edit, so the table is still in
    // edit when the move comes.
    QTest::keyClick(study.find("DBEdit2"), Qt::Key_Escape);
    QCOMPARE(study.text("DBEdit2"), QStringLiteral("A"));
    QCOMPARE(study.state(), QStringLiteral("edit"));
    study.click("nextebtn");
    QCOMPARE(study.text("DBEdit2"), QStringLiteral("B"));
    // The move posts the record, and since no field differs any more there is nothing to write.
    QVERIFY(study.sent().isEmpty());
    QCOMPARE(study.stored(QStringLiteral("SELECT name FROM student WHERE id=1")).toString(),
             QStringLiteral("A"));
}

// What counts is that the user typed into the field, not that the value differs: 2024 over 2024
// still sends an update.
void StudyPageTest::retypedValueIsSentAgain() {
    Study study;
    study.type("DBEdit1", QStringLiteral("2024")); // Tab focus selected the old 2024
    QCOMPARE(study.text("DBEdit1"), QStringLiteral("2024"));
    study.click("lastbtn");
    QCOMPARE(study.sent(), QStringList{"update"});
    QCOMPARE(study.stored(QStringLiteral("SELECT myyear FROM student WHERE id=1")).toLongLong(),
             2024);
}

void StudyPageTest::editAndPostWithNothingTypedSendsNothing() {
    Study study;
    study.click("editebtn");
    // The fields follow the table's state: open for typing in edit, read-only again once the post
    // returns to browse.
    QVERIFY(!study.find<QLineEdit>("DBEdit2")->isReadOnly());
    study.click("confirmbtn");
    QCOMPARE(study.state(), QStringLiteral("browse"));
    QVERIFY(study.find<QLineEdit>("DBEdit2")->isReadOnly());
    QVERIFY(study.sent().isEmpty());
    QVERIFY(study.dialogs.errors.isEmpty());
}

// Posting a new record that was left blank discards it, so no empty row is stored.
void StudyPageTest::insertAndPostWithNothingTypedStoresNothing() {
    Study study;
    study.click("newbtn");
    QCOMPARE(study.text("DBEdit1"), QString());
    QCOMPARE(study.find<QComboBox>("DBComboBox1")->currentText(), QString());
    QCOMPARE(study.find<QPlainTextEdit>("DBMemo1")->toPlainText(), QString());
    study.click("confirmbtn");
    QCOMPARE(study.sent(), QStringList{});
    // The ids 1 to 3 are taken, so a row stored here would have received 4.
    QCOMPARE(study.stored(QStringLiteral("SELECT count(*) FROM student WHERE id=4")).toLongLong(),
             0);
    QCOMPARE(study.state(), QStringLiteral("browse"));
    QVERIFY(study.dialogs.errors.isEmpty());
}

void StudyPageTest::termAndSchoolTypeTakeAnyText() {
    Study study;
    // "大学" is not among the entries of DBComboBox1.
    study.type("DBComboBox1", QStringLiteral("大学"));
    auto* term = study.find<QComboBox>("DBComboBox3");
    term->setFocus(Qt::MouseFocusReason);
    term->showPopup();
    QAbstractItemView* list = term->view();
    QTRY_VERIFY(list->isVisible());
    // Row 2 is the empty third entry. The popup has to be visible first, as the entry's place is
    // taken from the list as it is laid out.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(term->model()->index(2, 0)).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(term->currentText(), QString());
    study.click("confirmbtn");
    QCOMPARE(study.stored(QStringLiteral("SELECT class FROM student WHERE id=1")).toString(),
             QStringLiteral("大学"));
    const QVariant stored = study.stored(QStringLiteral("SELECT term FROM student WHERE id=1"));
    // Picking the empty entry stores an empty text and not NULL;
    // typingIntoAnEmptyTableStartsARecord() shows that an untouched field does become NULL.
    QVERIFY(!stored.isNull());
    QCOMPARE(stored.toString(), QString());
    QCOMPARE(study.find<QComboBox>("DBComboBox1")->currentText(), QStringLiteral("大学"));
    QVERIFY(study.dialogs.errors.isEmpty());
}

// With no record to edit, the first key starts a new one, as the edit button does in emptyTable().
void StudyPageTest::typingIntoAnEmptyTableStartsARecord() {
    Study study(emptyStudent);
    study.type("DBMemo3", QStringLiteral("好"));
    QCOMPARE(study.state(), QStringLiteral("insert"));
    study.click("confirmbtn");
    QCOMPARE(study.db.count(QStringLiteral("student")), 1);
    QCOMPARE(study.stored(QStringLiteral("SELECT endsumrize FROM student")).toString(),
             QStringLiteral("好"));
    QVERIFY(study.stored(QStringLiteral("SELECT myyear FROM student")).isNull());
}

// A number outside the range of the field holds the user there until it is corrected: leaving the
// field and moving to another record are both refused.
void StudyPageTest::yearOutOfRangeKeepsFocusAndText() {
    Study study;
    study.type("DBEdit1", QStringLiteral("x40000"));     // the letter is refused
    QTest::keyClick(study.find("DBEdit1"), Qt::Key_Tab); // leaving it refuses the number
    const QString range = QStringLiteral(
        "40000 is not a valid value for field 'myyear'. The allowed range is -32768 to 32767.");
    QCOMPARE(study.dialogs.errors, QStringList{range});
    auto* year = study.find<QLineEdit>("DBEdit1");
    QVERIFY(year->hasFocus());
    QCOMPARE(year->text(), QStringLiteral("40000"));
    // The whole text is selected after the refusal, so the next key replaces it.
    QCOMPARE(year->selectedText(), QStringLiteral("40000"));

    // Cleared so that the next checks see only what the move reports.
    study.dialogs.errors.clear();
    study.click("nextebtn"); // the move stops at the write-back
    QVERIFY(!study.dialogs.errors.isEmpty());
    // The message may come more than once during the click, so the test does not fix a number; it
    // requires that no other message is among them.
    QCOMPARE(study.dialogs.errors.count(range), study.dialogs.errors.size());
    QVERIFY(year->hasFocus());
    QCOMPARE(year->text(), QStringLiteral("40000"));
    QCOMPARE(study.state(), QStringLiteral("edit"));
    QCOMPARE(study.text("DBEdit2"), QStringLiteral("A"));
    QVERIFY(study.sent().isEmpty());

    // The field still has the focus, so type() first moves it away and the old number is left once
    // more. The errors are not compared after this point.
    study.type("DBEdit1", QStringLiteral("2026"));
    study.click("confirmbtn");
    QCOMPARE(study.stored(QStringLiteral("SELECT myyear FROM student WHERE id=1")).toLongLong(),
             2026);
}

void StudyPageTest::missingColumn_data() {
    QTest::addColumn<Binding>("binding");
    QTest::newRow("table opened before the page binds") << Binding::OpenFirst;
    QTest::newRow("page bound before the table opens") << Binding::PageFirst;
}

// A missing column costs one error and one blank field; the other fields keep working, whichever
// of page and table came first.
void StudyPageTest::missingColumn() {
    QFETCH(Binding, binding);
    Study study(noYear, binding);
    QCOMPARE(study.dialogs.errors, QStringList{"DBEdit1: Field 'myyear' not found."});
    QCOMPARE(study.text("DBEdit1"), QString());
    QCOMPARE(study.text("DBEdit2"), QStringLiteral("A"));
    QCOMPARE(study.text("DBEdit3"), QStringLiteral("一小"));

    study.type("DBEdit1", QStringLiteral("1")); // nothing to edit there
    QCOMPARE(study.state(), QStringLiteral("browse"));
    study.type("DBEdit2", QStringLiteral("B"));
    study.click("confirmbtn");
    QCOMPARE(study.stored(QStringLiteral("SELECT name FROM student")).toString(),
             QStringLiteral("B"));
    // Still the single error from binding: neither typing into the field without a column nor
    // posting the name added another.
    QCOMPARE(study.dialogs.errors.size(), 1);
}

PELLOMAR_TEST_MAIN(StudyPageTest)
#include "StudyPageTest.moc"
