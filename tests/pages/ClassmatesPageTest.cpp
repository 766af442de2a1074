/*
 * Drives the classmates page as a user would and checks the controls, the dialogs and the database
 * behind them. A test builds a Fixture, mostly with the two rows of `classmates`, types and clicks
 * through it, then compares what the controls and the grid show with what SQL reads from the file.
 * Placement is checked against the form file itself. The tests that show dates set the default
 * locale before they build the page, and the style test switches the application's style around
 * it.
 */
#include "ClassmatesPage.h"
#include "DbComboBox.h"
#include "DbEdit.h"
#include "DbGrid.h"
#include "DbMemo.h"
#include "FormPlacements.h"
#include "LineEditRoom.h"
#include "PageFixture.h"
#include "TestMain.h"
#include "Typing.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>

namespace {

using Fixture = PageFixture<ClassmatesPage>;

// Run as SQL when a fixture is built. The first row gets id 1, which the tests query; the second
// has no birthday.
const QString classmates =
    QStringLiteral("INSERT INTO mystudents (name, sex, birthday, school, class) VALUES "
                   "('陈晓雨', '女', '2015-03-12', '一小', '四(2)班'), "
                   "('刘子轩', '男', NULL, '一小', '四(1)班');");

// The short date format of the test: year, month and day with slashes.
struct ChineseDates {
    // Declare it before the fixture: locals are destroyed in reverse order, so the page is then
    // built and destroyed under this locale.
    ChineseDates() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
    ~ChineseDates() { QLocale::setDefault(QLocale::c()); }
};

// Finds the column by its header text, so the tests do not depend on the order of columns. A
// missing title gives a text that says so, which then shows in the failed comparison.
QString gridCell(const Fixture& f, int row, const QString& title) {
    const QAbstractItemModel* model = f.child<DbGrid>("DBGrid2")->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == title)
            return model->index(row, c).data().toString();
    return QStringLiteral("(no column %1)").arg(title);
}

} // namespace

class ClassmatesPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controlsStandAsDesigned_data();
    void controlsStandAsDesigned();
    void recordAreaUsesTheSmallFont();
    void tabOrder();
    void birthdayIsTypedSavedAndShownAsAShortDate();
    void emptiedBirthdayStoresNoDate();
    void invalidBirthdayIsRefused_data();
    void invalidBirthdayIsRefused();
    void sexNotInTheListIsStoredAndShown();
    void sexShowsItsBeginningWhenNotInTheBox_data();
    void sexShowsItsBeginningWhenNotInTheBox();
    void nameEditTakesFiveChineseCharacters();
    void insertThroughTheQueryLandsInTheTable();
    void smallBoxesHoldTheirTextUnderEachStyle_data();
    void smallBoxesHoldTheirTextUnderEachStyle();
};

void ClassmatesPageTest::controlsStandAsDesigned_data() {
    QTest::addColumn<Placement>("placement");
    // The expected values are read from the form's .ui file when the test runs, so a control moved
    // there is expected at its new place.
    for (const Placement& p : formPlacements(QStringLiteral(PAGE_FORMS "/ClassmatesPage.ui")))
        QTest::newRow(qPrintable(p.name)) << p;
}

void ClassmatesPageTest::controlsStandAsDesigned() {
    QFETCH(Placement, placement);
    Fixture f;
    QWidget* widget = f.child(qPrintable(placement.name));
    // Labels are compared by position and text but not by size, hence the early return.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->pos(), placement.geometry.topLeft());
        QCOMPARE(label->text(), placement.caption);
        return;
    }
    QCOMPARE(widget->geometry(), placement.geometry);
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QCOMPARE(button->text(), placement.caption);
        QVERIFY(!button->autoDefault() && !button->isDefault());
    } else if (auto* edit = qobject_cast<DbEdit*>(widget)) {
        // For a control bound to data, the caption of its placement holds the name of the data
        // field.
        QCOMPARE(edit->dataField(), placement.caption);
        QCOMPARE(edit->dataSource(), &f.data.classmatesSource);
    } else if (auto* box = qobject_cast<DbComboBox*>(widget)) {
        QCOMPARE(box->dataField(), placement.caption);
        QCOMPARE(box->dataSource(), &f.data.classmatesSource);
        // Editable because values besides the two listed can be typed and stored, as
        // sexNotInTheListIsStoredAndShown() does.
        QVERIFY(box->isEditable());
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), QStringLiteral("男"));
        QCOMPARE(box->itemText(1), QStringLiteral("女"));
    } else if (auto* memo = qobject_cast<DbMemo*>(widget)) {
        QCOMPARE(memo->dataField(), placement.caption);
    } else if (auto* grid = qobject_cast<DbGrid*>(widget)) {
        QCOMPARE(grid->dataSource(), &f.data.classmatesSource);
    }
}

void ClassmatesPageTest::recordAreaUsesTheSmallFont() {
    Fixture f;
    for (const char* name : {"Label22", "Label23", "Label24", "Label25", "Label26", "Label27",
                             "Label28", "Label29", "Label31", "DBEdit12", "DBEdit14", "DBEdit15",
                             "DBEdit16", "DBEdit17", "DBEdit18", "DBEdit19", "DBMemo6"})
        QCOMPARE(f.child(name)->font().pixelSize(), 14);
    for (const char* name : {"DBComboBox4", "Label30", "mystuedt", "DBGrid2"})
        QCOMPARE(f.child(name)->font().pixelSize(), 16);
    // The title font is asked for apart from the grid's own font, so it is checked by itself.
    QCOMPARE(f.child<DbGrid>("DBGrid2")->titleFont().pixelSize(), 16);
    QCOMPARE(f.child("myquerbtn")->font().pixelSize(), 14);
}

void ClassmatesPageTest::tabOrder() {
    Fixture f(classmates);
    // The walk takes 15 steps. The grid appears twice at the end because a Tab pressed there
    // leaves the focus on it.
    QCOMPARE(f.focusWalk("DBEdit12", QStringLiteral("Tab"), 15),
             QString("DBEdit14 DBEdit15 DBEdit16 DBEdit17 DBEdit18 DBMemo6 mypriorbtn mynextbtn "
                     "mynewbtn myeditbtn myconfrbtn mystuedt myquerbtn DBGrid2 DBGrid2")
                 .split(' '));
    // Backwards the order closes the ring: BitBtn2 and DBEdit19 lie between the sex box and the
    // grid.
    QCOMPARE(f.focusWalk("DBEdit12", QStringLiteral("Shift+Tab"), 4),
             QString("DBComboBox4 BitBtn2 DBEdit19 DBGrid2").split(' '));
    QCOMPARE(f.focusWalk("DBComboBox4", QStringLiteral("Tab"), 2),
             QString("DBEdit12 DBEdit14").split(' '));
}

void ClassmatesPageTest::birthdayIsTypedSavedAndShownAsAShortDate() {
    ChineseDates dates;
    Fixture f(classmates);
    auto* birthday = f.child<QLineEdit>("DBEdit15");
    // The stored 2015-03-12 is shown without leading zeros; the typed 2014/12/5 goes back to the
    // file as 2014-12-05.
    QCOMPARE(birthday->text(), QStringLiteral("2015/3/12"));
    f.retype(birthday, QStringLiteral("2014/12/5"));
    f.click("myconfrbtn");
    // Checked before the stored value, so that a refused save fails with the text of its dialog.
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT birthday FROM mystudents WHERE id=1")).toString(),
             QStringLiteral("2014-12-05"));
    QCOMPARE(birthday->text(), QStringLiteral("2014/12/5"));
    QCOMPARE(gridCell(f, 0, QStringLiteral("生日")), QStringLiteral("2014/12/5"));
}

void ClassmatesPageTest::emptiedBirthdayStoresNoDate() {
    ChineseDates dates;
    Fixture f(classmates);
    auto* birthday = f.child<QLineEdit>("DBEdit15");
    birthday->setFocus();
    birthday->selectAll();
    QTest::keyClick(birthday, Qt::Key_Backspace);
    f.click("myconfrbtn");
    // The column has to hold NULL and not an empty text.
    QVERIFY(f.db.scalar(QStringLiteral("SELECT birthday FROM mystudents WHERE id=1")).isNull());
    QCOMPARE(birthday->text(), QString());
    QCOMPARE(gridCell(f, 0, QStringLiteral("生日")), QString());
    // An empty birthday cell could also come from an empty row; the name shows that row 0 is still
    // this classmate.
    QCOMPARE(gridCell(f, 0, QStringLiteral("姓名")), QStringLiteral("陈晓雨"));
}

void ClassmatesPageTest::invalidBirthdayIsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("no 31 February") << QStringLiteral("2026/2/31");
    QTest::newRow("letters") << QStringLiteral("abc");
    QTest::newRow("month 13") << QStringLiteral("13/13/13");
}

void ClassmatesPageTest::invalidBirthdayIsRefused() {
    QFETCH(QString, typed);
    ChineseDates dates;
    Fixture f(classmates);
    auto* birthday = f.child<QLineEdit>("DBEdit15");
    f.retype(birthday, typed);
    f.child("DBEdit16")->setFocus(); // leaving the edit writes it back
    // The whole list is compared: leaving the edit raises one dialog, not several.
    QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("'%1' is not a valid date.").arg(typed)});
    // The focus comes back with the typed text selected, ready to be replaced, while the field
    // keeps its old date.
    QCOMPARE(QApplication::focusWidget(), birthday);
    QCOMPARE(birthday->selectedText(), typed);
    QCOMPARE(f.data.classmatesTable.fieldByName(QStringLiteral("birthday"))->displayText(),
             QStringLiteral("2015/3/12"));

    // Saving is refused the same way; nothing reaches the file.
    f.dialogs.errors.clear();
    f.click("myconfrbtn");
    QVERIFY(!f.dialogs.errors.isEmpty());
    QCOMPARE(f.dialogs.errors.last(), QStringLiteral("'%1' is not a valid date.").arg(typed));
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT birthday FROM mystudents WHERE id=1")).toString(),
             QStringLiteral("2015-03-12"));
}

void ClassmatesPageTest::sexNotInTheListIsStoredAndShown() {
    Fixture f(classmates);
    auto* sex = f.child<DbComboBox>("DBComboBox4");
    f.retype(sex->lineEdit(), QStringLiteral("未说明"));
    f.click("myconfrbtn");
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT sex FROM mystudents WHERE id=1")).toString(),
             QStringLiteral("未说明"));
    // Going to the next record and back makes the box load the value again, rather than keep what
    // was typed.
    f.click("mynextbtn");
    f.click("mypriorbtn");
    QCOMPARE(sex->currentText(), QStringLiteral("未说明"));
    QCOMPARE(gridCell(f, 0, QStringLiteral("性别")), QStringLiteral("未说明"));
}

void ClassmatesPageTest::sexShowsItsBeginningWhenNotInTheBox_data() {
    QTest::addColumn<QString>("typed"); // at the end, before the box is left
    QTest::addColumn<QString>("shown");
    QTest::newRow("as loaded") << QString() << QStringLiteral("未说明的");
    // The column holds 6 bytes: typing more into a longer stored value is refused.
    QTest::newRow("typed into and left") << QStringLiteral("的") << QStringLiteral("未说明的");
}

void ClassmatesPageTest::sexShowsItsBeginningWhenNotInTheBox() {
    QFETCH(QString, typed);
    // The longer value is put in by SQL, past the page: its four Chinese characters take 8 bytes
    // at two each, where the column holds 6.
    Fixture f(classmates + QStringLiteral("UPDATE mystudents SET sex = '未说明的' WHERE id = 1;"));
    auto* sex = f.child<DbComboBox>("DBComboBox4");
    if (!typed.isEmpty()) {
        sex->setFocus(Qt::TabFocusReason);
        // Moves the caret to the end without selecting, so that typing would add to the value and
        // not replace it.
        sex->lineEdit()->end(false);
        typeText(sex, typed);
        f.child("DBEdit12")->setFocus(Qt::TabFocusReason);
    }
    QFETCH(QString, shown);
    QCOMPARE(sex->currentText(), shown);
    // With the caret at 0 the line edit shows the beginning of a text wider than the box.
    QCOMPARE(sex->lineEdit()->cursorPosition(), 0);
    // The refused character raises no dialog.
    QVERIFY(f.dialogs.errors.isEmpty());
}

void ClassmatesPageTest::nameEditTakesFiveChineseCharacters() {
    Fixture f(classmates);
    auto* name = f.child<QLineEdit>("DBEdit12");
    f.retype(name, QStringLiteral("一二三四五六"));
    // The sixth character is dropped and the five before it stay.
    QCOMPARE(name->text(), QStringLiteral("一二三四五"));
}

void ClassmatesPageTest::insertThroughTheQueryLandsInTheTable() {
    ChineseDates dates;
    Fixture f(classmates);
    f.child<QLineEdit>("mystuedt")->setText(QStringLiteral("王小明"));
    f.click("myquerbtn");
    // Nobody has this name yet, so the new record is entered while the grid shows an empty query
    // result.
    QCOMPARE(f.data.classmatesQuery.recordCount(), 0);
    QCOMPARE(f.child<DbGrid>("DBGrid2")->model()->columnCount(), 9);
    f.click("mynewbtn");
    f.type(f.child("DBEdit12"), QStringLiteral("王小明"));
    f.type(f.child("DBEdit15"), QStringLiteral("2016/1/2"));
    f.click("myconfrbtn");
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
    // The two rows of `classmates` and the new one.
    QCOMPARE(f.db.count(QStringLiteral("mystudents")), qint64(3));
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT birthday FROM mystudents WHERE name='王小明'"))
                 .toString(),
             QStringLiteral("2016-01-02"));
    QCOMPARE(gridCell(f, 0, QStringLiteral("生日")), QStringLiteral("2016/1/2"));
    f.click("BitBtn2");
    QCOMPARE(f.data.classmatesTable.recordCount(), 3); // the table shows what is stored
}

void ClassmatesPageTest::smallBoxesHoldTheirTextUnderEachStyle_data() {
    QTest::addColumn<QString>("style");
    QTest::newRow("Fusion") << "Fusion";
    QTest::newRow("Adwaita-Dark") << "Adwaita-Dark";
}

// Under a style that pads its boxes generously, as under Fusion, an 11-digit mobile number
// shows whole in the telephone edit and 男 in the sex's box, both at their designed places.
void ClassmatesPageTest::smallBoxesHoldTheirTextUnderEachStyle() {
    QFETCH(QString, style);
    // An unknown name would leave the present style in force and test that one again, so the row
    // is skipped.
    if (!QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
        QSKIP("the style is not installed (Debian package adwaita-qt6)");
    const QString before = QApplication::style()->name();
    QApplication::setStyle(style);
    {
        // The inner block destroys the page before the old style is put back.
        Fixture f(classmates);
        auto* telephone = f.child<QLineEdit>("DBEdit18");
        auto* sex = f.child<QComboBox>("DBComboBox4");
        // These are the designed places and sizes; the style must not stretch the boxes to make
        // room.
        QCOMPARE(telephone->geometry(), QRect(40, 36, 73, 22));
        QCOMPARE(sex->geometry(), QRect(147, 3, 51, 24));
        // Measured with the edit's own font, since the width needed depends on it.
        const int number =
            telephone->fontMetrics().horizontalAdvance(QStringLiteral("13800138000"));
        QVERIFY2(
            number <= textRoom(telephone),
            qPrintable(QStringLiteral("needs %1, has %2").arg(number).arg(textRoom(telephone))));
        QLineEdit* sexText = sex->lineEdit();
        QVERIFY(sexText);
        const int character = sexText->fontMetrics().horizontalAdvance(QStringLiteral("男"));
        QVERIFY2(
            character <= textRoom(sexText),
            qPrintable(QStringLiteral("needs %1, has %2").arg(character).arg(textRoom(sexText))));
        // The text part has to lie inside the box and be at least as high as its font, or
        // characters would be clipped.
        QVERIFY(sex->rect().contains(sexText->geometry()));
        QVERIFY(sexText->height() >= sexText->fontMetrics().height());
    }
    QApplication::setStyle(before);
}

PELLOMAR_TEST_MAIN(ClassmatesPageTest)
#include "ClassmatesPageTest.moc"
