/*
 * Drives a real main window over a temporary database and checks its look, page turning,
 * placement, saving on close and reading of data. init() gives each case recording dialogs, a
 * database and a window that is not shown yet; cases that need stored records set up the database
 * and window again, mostly through showOn(). Keys, clicks and focus changes go in through Qt's
 * event handling, and results are read back from the widgets, from the window's record sets and
 * from the file through db_. cleanup() destroys the window and then fails the case if an error
 * report is left, so a case that expects one has to clear it.
 */
#include "MainWindow.h"
#include "AboutPage.h"
#include "Appearance.h"
#include "ClassmatesPage.h"
#include "RecordingDialogs.h"
#include "ScoresPage.h"
#include "StudyPage.h"
#include "TeachersPage.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Typing.h"
#include "WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

// A term, a teacher, and a log of every change written to `student`.
const QString records = QStringLiteral(R"(
INSERT INTO student (id, myyear, name, school) VALUES (1, 2024, 'A', '一小');
INSERT INTO teacher (name, school) VALUES ('张老师', '一小');
CREATE TABLE sent (what TEXT);
CREATE TRIGGER student_updated AFTER UPDATE ON student BEGIN INSERT INTO sent VALUES ('update'); END;
CREATE TRIGGER student_added AFTER INSERT ON student BEGIN INSERT INTO sent VALUES ('insert'); END;
)");

// The file refuses every change to `student`.
const QString lockedStudent =
    QStringLiteral("CREATE TRIGGER student_locked BEFORE UPDATE ON student "
                   "BEGIN SELECT RAISE(ABORT, 'student is locked'); END;");

const QString saveQuestion = QStringLiteral("Pellomar: There are unsaved changes. Save them before closing?");

} // namespace

// Lets a SaveChoice be stored in a test data column and fetched again with QFETCH.
Q_DECLARE_METATYPE(Dialogs::SaveChoice)

class MainWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void windowAndPages();
    void bannerStretchesAndKeepsItsHeight();
    void ctrlTabTurnsThePages_data();
    void ctrlTabTurnsThePages();
    void gridsKeepCtrlTab_data();
    void gridsKeepCtrlTab();
    void centring_data();
    void centring();
    void firstPlacementFitsTheScreen_data();
    void firstPlacementFitsTheScreen();
    void closingWithNothingToSaveAsksNothing_data();
    void closingWithNothingToSaveAsksNothing();
    void closingAsksOnceWhetherToSave_data();
    void closingAsksOnceWhetherToSave();
    void refusedSaveKeepsTheWindowOpen();
    void sessionEndSavesWithoutAsking_data();
    void sessionEndSavesWithoutAsking();
    void changesMadeElsewhereShowWhenTheWindowIsActivated();
    void pagesAreBuiltWhenFirstShown();
    void aLargeTableIsReadOnAfterTheWindowShows_data();
    void aLargeTableIsReadOnAfterTheWindowShows();

private:
    // A window shown over a database of its own.
    void showOn(const QString& sql);
    QLineEdit* edit(const char* name) const;
    // Types over the whole text of a page's edit box, which keeps the focus.
    void retype(int page, const char* name, const QString& text);
    // Reads through the test database and not through the window's record sets, so it shows what
    // has reached the file and leaves out edits still pending.
    QString stored(const QString& sql) const { return db_->scalar(sql).toString(); }

    QTemporaryDir workingDir_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<RecordingDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
    // Borrowed from window_, so it has to be looked up again whenever the window is replaced.
    QTabWidget* pages_ = nullptr;
};

void MainWindowTest::initTestCase() {
    // Done once, before init() builds the first window, since the cases compare the font families
    // that widgets ask for.
    Appearance::installSubstitutes();
    QFile readme(workingDir_.filePath(QStringLiteral("readme.txt")));
    QVERIFY(readme.open(QIODevice::WriteOnly));
    readme.write("about");
    readme.close();
    // The About page takes its text from the readme.txt in the working folder; without this file
    // the "about" comparisons below would fail.
    QDir::setCurrent(workingDir_.path());
}

void MainWindowTest::init() {
    // The dialogs come before the window, so that whatever is reported while it is being built is
    // recorded and does not open a real message box.
    dialogs_ = std::make_unique<RecordingDialogs>();
    db_ = std::make_unique<TestDatabase>();
    window_ = std::make_unique<MainWindow>(db_->path());
    pages_ = window_->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QVERIFY(pages_);
}

void MainWindowTest::cleanup() {
    // Destroyed before the errors are compared, so a report made during destruction counts against
    // the case too. The database is dropped last, when no window uses it.
    window_.reset();
    QCOMPARE(dialogs_->errors, QStringList());
    dialogs_.reset();
    db_.reset();
}

void MainWindowTest::windowAndPages() {
    QCOMPARE(window_->objectName(), QStringLiteral("stumagfrm"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Pellomar"));
    QVERIFY(window_->isWindow());
    // The designed client area grows by the menu bar above it.
    QCOMPARE(window_->size(), QSize(590, 470 + window_->menuBar()->sizeHint().height()));
    QCOMPARE(window_->font().family(), QStringLiteral("宋体"));
    QCOMPARE(window_->font().pixelSize(), 16);
    QCOMPARE(window_->palette().color(QPalette::WindowText), Appearance::purple());
    QCOMPARE(window_->palette().color(QPalette::Text), Appearance::purple());

    const QStringList captions{"学习管理", "我的教师", "我的同学", "成绩", "关于"};
    const QStringList sheets{"TabSheet1", "TabSheet2", "TabSheet3", "scoresSheet", "TabSheet4"};
    QCOMPARE(pages_->count(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(pages_->tabText(i), captions[i]);
        QCOMPARE(pages_->widget(i)->objectName(), sheets[i]);
    }
    QCOMPARE(pages_->currentIndex(), 0);
    // Each page lies on its sheet, from the sheet's top left (inside the scroller that
    // lets a page smaller than the sheet's design scroll).
    const QList<QWidget*> eachPage{window_->studyPage(), window_->teachersPage(),
                                   window_->classmatesPage(), window_->scoresPage(),
                                   window_->aboutPage()};
    // Compares each page with all five sheets: its own must hold it and the other four must not,
    // which would catch two pages placed on the same sheet.
    for (int i = 0; i < 5; ++i) {
        QVERIFY(pages_->widget(i)->isAncestorOf(eachPage[i]));
        for (int other = 0; other < 5; ++other)
            QCOMPARE(pages_->widget(other)->isAncestorOf(eachPage[i]), other == i);
    }
    // Memo1 can be found here because aboutPage() was called above; a page not yet asked for or
    // shown has no widgets.
    QCOMPARE(window_->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText(),
             QStringLiteral("about"));

    // The page control is the first stop of the tab order and gets the focus.
    window_->show();
    // Without an active window QApplication::focusWidget() is null, so the focus can be checked
    // only after this wait.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(QApplication::focusWidget(), pages_->tabBar());
}

void MainWindowTest::bannerStretchesAndKeepsItsHeight() {
    auto* banner = window_->findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(banner);
    QCOMPARE(banner->text(), QStringLiteral("    Pellomar"));
    QCOMPARE(banner->font().family(), QStringLiteral("隶书"));
    QCOMPARE(banner->font().pixelSize(), 29);
    QCOMPARE(banner->palette().color(QPalette::WindowText), Appearance::red());
    QCOMPARE(banner->palette().color(QPalette::Window), Appearance::infoBk());
    QVERIFY(banner->autoFillBackground());

    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const int menu = window_->menuBar()->height();
    QCOMPARE(window_->menuBar()->geometry(), QRect(0, 0, 590, menu));
    QCOMPARE(banner->geometry(), QRect(0, menu, 590, 29));
    // The designed 470 of client height is shared out: 29 for the banner and 441 for the pages,
    // below a menu bar that adds its own height.
    QCOMPARE(pages_->geometry(), QRect(0, menu + 29, 590, 441));

    // A control placed on a page keeps its place from the page's top left.
    auto* probe = new QLineEdit(window_->studyPage());
    probe->setGeometry(12, 20, 100, 24);
    window_->resize(800, 600);
    // The new size reaches the layout through events, so the banner is polled. Once it has its new
    // width the same layout pass has placed the pages, which can be compared directly.
    QTRY_COMPARE(banner->geometry(), QRect(0, menu, 800, 29));
    // The window is 600 high: less the 29 of the banner that leaves 571, and the menu bar takes
    // its height from that.
    QCOMPARE(pages_->geometry(), QRect(0, menu + 29, 800, 571 - menu));
    QCOMPARE(probe->geometry(), QRect(12, 20, 100, 24));
    QCOMPARE(window_->studyPage()->mapTo(pages_->widget(0), QPoint(0, 0)), QPoint(0, 0));
}

void MainWindowTest::ctrlTabTurnsThePages_data() {
    // The control with the focus: the tabs, an edit box placed on the page for the test,
    // or a control of the pages by its name.
    QTest::addColumn<QString>("control");
    // Both from and to are page indexes from 0 to 4. Turning wraps round at both ends: one forward
    // from 4 gives 0, one backward from 0 gives 4.
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("to");
    // Five pages: 学习管理, 我的教师, 我的同学, 成绩 and 关于 (the last, 4).
    QTest::newRow("tabs, next") << "tabs" << 0 << false << 1;
    QTest::newRow("tabs, last wraps to first") << "tabs" << 4 << false << 0;
    QTest::newRow("tabs, previous") << "tabs" << 2 << true << 1;
    QTest::newRow("tabs, first wraps to last") << "tabs" << 0 << true << 4;
    QTest::newRow("edit box, next") << "probe" << 1 << false << 2;
    QTest::newRow("edit box, first wraps to last") << "probe" << 0 << true << 4;
    QTest::newRow("About memo, last wraps to first") << "Memo1" << 4 << false << 0;
    QTest::newRow("About memo, previous") << "Memo1" << 4 << true << 3;
    QTest::newRow("study edit box") << "DBEdit1" << 0 << false << 1;
    QTest::newRow("study choice box") << "DBComboBox1" << 0 << true << 4;
    QTest::newRow("study memo") << "DBMemo1" << 0 << false << 1;
    QTest::newRow("study button") << "firstbtn" << 0 << true << 4;
}

void MainWindowTest::ctrlTabTurnsThePages() {
    QFETCH(QString, control);
    QFETCH(int, from);
    QFETCH(bool, backwards);
    QFETCH(int, to);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // Turned before the control is looked up, because the controls of a page exist only once that
    // page has been shown or asked for. Searching for Memo1 earlier would find nothing.
    pages_->setCurrentIndex(from);
    QWidget* target = nullptr;
    if (control == QLatin1String("tabs"))
        target = pages_->tabBar();
    else if (control == QLatin1String("probe")) {
        target = new QLineEdit(pages_->widget(from));
        // A child added to a parent that is already visible stays hidden until it is shown, and a
        // hidden widget cannot take the focus.
        target->show();
    } else
        target = window_->findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus();
    QVERIFY(target->hasFocus());
    // hasFocus() is also true for a widget whose focus proxy holds the focus, so the key is sent
    // to the widget that really has it and not to target.
    QWidget* focused = QApplication::focusWidget();
    // A plain text edit can take Tab as input. Keeping its text lets the end of the case show that
    // the key turned the page and put no tab character into the memo.
    const auto* memo = qobject_cast<QPlainTextEdit*>(focused);
    const QString memoText = memo ? memo->toPlainText() : QString();

    // Qt reports Shift+Tab as Key_Backtab, so the backward turn is sent as that key with both
    // modifiers.
    if (backwards)
        QTest::keyClick(focused, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    else
        QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages_->currentIndex(), to);
    if (memo)
        QCOMPARE(memo->toPlainText(), memoText);
}

void MainWindowTest::gridsKeepCtrlTab_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("page");
    QTest::newRow("teachers") << "DBGrid1" << 1;
    QTest::newRow("classmates") << "DBGrid2" << 2;
}

// The opposite of the case above: with the focus in a grid, Ctrl+Tab and Ctrl+Shift+Tab must leave
// the shown page as it is. Both keys are sent, since either direction could slip through alone.
void MainWindowTest::gridsKeepCtrlTab() {
    QFETCH(QString, grid);
    QFETCH(int, page);
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    pages_->setCurrentIndex(page);
    auto* view = window_->findChild<QTableView*>(grid);
    QVERIFY(view);
    view->setFocus();
    QCOMPARE(QApplication::focusWidget(), view);
    QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages_->currentIndex(), page);
    QTest::keyClick(view, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages_->currentIndex(), page);
}

void MainWindowTest::centring_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("origin");
    // Half the room left on each axis: (1024 - 598) / 2 = 213 and (768 - 497) / 2 = 271 / 2,
    // rounded down to 135.
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << QSize(598, 497) << QPoint(213, 135);
    QTest::newRow("odd room rounds down")
        << QRect(0, 0, 800, 600) << QSize(599, 497) << QPoint(100, 51);
    // The room is negative here, 500 - 598 = -98, and the origin stays at the screen's corner
    // instead of going to -49, which would put the title bar's left end off the screen.
    QTest::newRow("larger than the screen")
        << QRect(0, 0, 500, 400) << QSize(598, 497) << QPoint(0, 0);
    // Each axis is held back on its own: x stops at 0 while y is still centred at 135.
    QTest::newRow("wider only") << QRect(0, 0, 500, 768) << QSize(598, 497) << QPoint(0, 135);
    // The screen's own origin is added to the centred offset: 1920 + 213 = 2133.
    QTest::newRow("screen not at the origin")
        << QRect(1920, 0, 1024, 768) << QSize(598, 497) << QPoint(2133, 135);
}

void MainWindowTest::centring() {
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, origin);
    QCOMPARE(centredOrigin(screen, outer), origin);
}

void MainWindowTest::firstPlacementFitsTheScreen_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("client");
    // Left, top, right and bottom. The designed 590 x 470 client thus takes 598 x 504 with its
    // frame. On 1280 x 1024 the frame starts at (1280 - 598) / 2 = 341 and (1024 - 504) / 2 = 260,
    // and the client lies 4 and 30 further in, at 345 and 290.
    const QMargins frame(4, 30, 4, 4);
    // Room enough: the designed size, centred with its frame on the screen.
    QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1280, 1024)
                                 << QRect(345, 290, 590, 470);
    // Scale factor 2 on 1280 x 800, with a panel of 24 at the top: the window is made
    // lower, and its title bar comes out from under the panel.
    QTest::newRow("scale 2 on 1280 x 800")
        << QRect(0, 0, 640, 400) << QRect(0, 24, 640, 376) << QRect(25, 54, 590, 342);
    // 1024 x 600 with a panel of 32 at the bottom.
    QTest::newRow("1024 x 600") << QRect(0, 0, 1024, 600) << QRect(0, 0, 1024, 568)
                                << QRect(217, 78, 590, 470);
    // The side margins take 8 of the 500, leaving a client 492 wide that starts at 4. The height
    // fits and stays 470, centred at (768 - 504) / 2 + 30 = 162.
    QTest::newRow("narrower than the window")
        << QRect(0, 0, 500, 768) << QRect(0, 0, 500, 768) << QRect(4, 162, 492, 470);
    // Across, 1920 + (640 - 598) / 2 + 4 = 1945. Down, the frame takes 34 of the 400, so the
    // client is cut to 366 and starts right under the title bar at 30.
    QTest::newRow("second screen")
        << QRect(1920, 0, 640, 400) << QRect(1920, 0, 640, 400) << QRect(1945, 30, 590, 366);
}

// The whole window, title bar included, lies in the screen's available area.
void MainWindowTest::firstPlacementFitsTheScreen() {
    QFETCH(QRect, screen);
    QFETCH(QRect, available);
    QFETCH(QRect, client);
    const QMargins frame(4, 30, 4, 4);
    // The rectangle returned is the client area without its frame, which is why the margins are
    // added again before it is tested against the available area.
    const QRect placed = firstPlacement(screen, available, QSize(590, 470), frame);
    QCOMPARE(placed, client);
    QVERIFY(available.contains(placed.marginsAdded(frame)));
}

void MainWindowTest::showOn(const QString& sql) {
    // The old window is destroyed before its database is replaced. The sql runs after the tables
    // are created, so it can insert rows and add triggers to them.
    window_.reset();
    db_ = std::make_unique<TestDatabase>(Schema::createTables() + sql);
    window_ = std::make_unique<MainWindow>(db_->path());
    pages_ = window_->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

QLineEdit* MainWindowTest::edit(const char* name) const {
    auto* found = window_->findChild<QLineEdit*>(QLatin1String(name));
    // QVERIFY returns no value and so cannot be used in this method. qFatal ends the whole run
    // instead, and callers can use the result without a null check.
    if (!found)
        qFatal("no edit box %s", name);
    return found;
}

void MainWindowTest::retype(int page, const char* name, const QString& text) {
    // Turning the page first builds it if need be, and takes the focus away from an edit box on
    // the page left behind.
    pages_->setCurrentIndex(page);
    QLineEdit* box = edit(name);
    box->setFocus(Qt::TabFocusReason); // selects the whole text
    typeText(box, text);
}

void MainWindowTest::closingWithNothingToSaveAsksNothing_data() {
    // An empty string does nothing, "Escape" types and takes it back, and the other values are
    // object names of buttons to click.
    QTest::addColumn<QString>("done");
    QTest::newRow("nothing") << "";
    QTest::newRow("edit begun, nothing typed") << "editebtn";
    QTest::newRow("new record, nothing typed") << "newbtn";
    QTest::newRow("typing taken back by Escape") << "Escape";
}

void MainWindowTest::closingWithNothingToSaveAsksNothing() {
    QFETCH(QString, done);
    showOn(records);
    // After Escape the box has to show the stored school again; the close below then finds no
    // change to ask about.
    if (done == QLatin1String("Escape")) {
        retype(0, "DBEdit3", QStringLiteral("二小"));
        QTest::keyClick(edit("DBEdit3"), Qt::Key_Escape);
        QCOMPARE(edit("DBEdit3")->text(), QStringLiteral("一小"));
    } else if (!done.isEmpty()) {
        // Either button leaves a record set editing or inserting with no value changed, which
        // shows that the question depends on real changes and not on the state alone.
        QTest::mouseClick(window_->findChild<QWidget*>(done), Qt::LeftButton);
    }
    QVERIFY(window_->close());
    QCOMPARE(dialogs_->questions, QStringList());
    // Destroyed before counting, so that a write made on the way out would be caught as well. The
    // triggers in the records log each update and insert on student, hence zero rows means none
    // took place.
    window_.reset();
    QCOMPARE(db_->count(QStringLiteral("sent")), 0);
}

void MainWindowTest::closingAsksOnceWhetherToSave_data() {
    QTest::addColumn<Dialogs::SaveChoice>("choice");
    QTest::addColumn<bool>("closes");
    // The rows are picked so that the typed values, 二小 and 三小, both differ from the stored 一小; the
    // file alone then tells a save from a discard.
    QTest::addColumn<QString>("school"); // of the term in the file once the window is gone
    QTest::addColumn<QString>("teacherSchool");
    QTest::newRow("save") << Dialogs::SaveChoice::Save << true << "二小"
                          << "三小";
    QTest::newRow("do not save") << Dialogs::SaveChoice::Discard << true << "一小"
                                 << "一小";
    QTest::newRow("cancel") << Dialogs::SaveChoice::Cancel << false << "一小"
                            << "一小";
}

void MainWindowTest::closingAsksOnceWhetherToSave() {
    QFETCH(Dialogs::SaveChoice, choice);
    QFETCH(bool, closes);
    QFETCH(QString, school);
    QFETCH(QString, teacherSchool);
    showOn(records);
    // A teacher's school written back into its record, and a term's school still being
    // typed in its edit box.
    retype(1, "DBEdit7", QStringLiteral("三小"));
    // Turning to page 0 takes the focus from DBEdit7, whose text then goes into the teacher's
    // record. DBEdit3 keeps the focus, so closing has to gather up its text as well. Two tables
    // are pending, yet one question is expected.
    retype(0, "DBEdit3", QStringLiteral("二小"));
    QVERIFY(edit("DBEdit3")->hasFocus());
    // The answer is set beforehand, because close() asks and gets its reply before it returns.
    dialogs_->saveChoice = choice;

    QCOMPARE(window_->close(), closes);
    QCOMPARE(dialogs_->questions, QStringList{saveQuestion});
    QCOMPARE(window_->isVisible(), !closes);
    if (!closes) {
        // Nothing is lost: the typing stays and the record sets still edit.
        QCOMPARE(edit("DBEdit3")->text(), QStringLiteral("二小"));
        QCOMPARE(window_->data().studyTable.state(), RecordState::Edit);
        QCOMPARE(window_->data().teachersTable.state(), RecordState::Edit);
    }
    // For Cancel this also shows that destroying a window with pending edits writes nothing: both
    // schools are still 一小 afterwards.
    window_.reset();
    QCOMPARE(stored(QStringLiteral("SELECT school FROM student WHERE id=1")), school);
    QCOMPARE(stored(QStringLiteral("SELECT school FROM teacher")), teacherSchool);
}

void MainWindowTest::refusedSaveKeepsTheWindowOpen() {
    // The added trigger aborts each update of student, so the save the user chose fails in the
    // database itself.
    showOn(records + lockedStudent);
    retype(0, "DBEdit3", QStringLiteral("二小"));
    dialogs_->saveChoice = Dialogs::SaveChoice::Save;
    QVERIFY(!window_->close());
    QCOMPARE(dialogs_->questions, QStringList{saveQuestion});
    QCOMPARE(dialogs_->errors.size(), 1);
    QVERIFY2(dialogs_->errors.front().contains(QStringLiteral("student is locked")),
             qPrintable(dialogs_->errors.front()));
    QVERIFY(window_->isVisible());
    // The refused record stays in its edit state with the typing kept, so the user can correct it
    // or try again.
    QCOMPARE(window_->data().studyTable.state(), RecordState::Edit);
    QCOMPARE(edit("DBEdit3")->text(), QStringLiteral("二小"));
    // The one expected report has been checked; left in the list it would make cleanup() fail the
    // case.
    dialogs_->errors.clear();
}

void MainWindowTest::sessionEndSavesWithoutAsking_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("school");
    QTest::newRow("saved") << records << true << "二小";
    QTest::newRow("refused") << records + lockedStudent << false << "一小";
}

// With no user to answer at the end of a session, neither a question nor an error may appear, even
// when the database refuses the save. The return value is the sole sign of failure, and the record
// set then stays in Edit with its typing.
void MainWindowTest::sessionEndSavesWithoutAsking() {
    QFETCH(QString, sql);
    QFETCH(bool, saved);
    QFETCH(QString, school);
    showOn(sql);
    retype(0, "DBEdit3", QStringLiteral("二小"));
    QCOMPARE(window_->saveForSessionEnd(), saved);
    QCOMPARE(dialogs_->questions, QStringList());
    QCOMPARE(dialogs_->errors, QStringList());
    QCOMPARE(stored(QStringLiteral("SELECT school FROM student WHERE id=1")), school);
    QCOMPARE(window_->data().studyTable.state(), saved ? RecordState::Browse : RecordState::Edit);
    QCOMPARE(edit("DBEdit3")->text(), QStringLiteral("二小"));
}

void MainWindowTest::pagesAreBuiltWhenFirstShown() {
    showOn(records);
    // The first paint waits only for the study page.
    QVERIFY(window_->findChild<QLineEdit*>(QStringLiteral("DBEdit3")));
    // These names belong to widgets of the four later pages, so a search that finds none of them
    // shows that those pages have not been built.
    for (const char* later : {"DBGrid1", "DBGrid2", "scoreGrid", "Memo1", "Image1"})
        QVERIFY2(!window_->findChild<QWidget*>(QLatin1String(later)), later);

    // Shown, a page is built on its sheet, laid out and showing the record of its table.
    pages_->setCurrentIndex(1);
    QLineEdit* school = edit("DBEdit7");
    QVERIFY(school->isVisible());
    QCOMPARE(school->text(), QStringLiteral("一小"));
    QVERIFY(pages_->widget(1)->isAncestorOf(school));
    // A widget that was built but not yet laid out would sit at the window's corner; a mapped y
    // above 0 shows that the page got its place below the banner and tabs.
    QVERIFY(school->geometry().isValid() && school->mapTo(window_.get(), QPoint()).y() > 0);
    // The About text read at the start shows once its page is built.
    pages_->setCurrentIndex(4);
    auto* memo = window_->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(memo && memo->isVisible());
    QCOMPARE(memo->toPlainText(), QStringLiteral("about"));

    // Asked for, a page not yet shown is built without being shown.
    QVERIFY(window_->classmatesPage());
    QVERIFY(window_->findChild<QWidget*>(QStringLiteral("DBGrid2")));
    QVERIFY(!window_->classmatesPage()->isVisible());
    QCOMPARE(pages_->currentIndex(), 4);
    QCOMPARE(dialogs_->errors, QStringList());
}

void MainWindowTest::aLargeTableIsReadOnAfterTheWindowShows_data() {
    QTest::addColumn<bool>("closedAtOnce");
    QTest::newRow("left open") << false;
    QTest::newRow("closed before the rows are read") << true;
}

void MainWindowTest::aLargeTableIsReadOnAfterTheWindowShows() {
    QFETCH(bool, closedAtOnce);
    // Set up by hand and not through showOn(), which shows the window and waits: the events
    // handled in that wait could read the remaining rows before the checks below.
    window_.reset();
    db_ = std::make_unique<TestDatabase>(
        Schema::createTables() +
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 5000) INSERT INTO teacher (name) SELECT printf('t%04d', i) "
                       "FROM n;"));
    window_ = std::make_unique<MainWindow>(db_->path());
    RecordSet& teachers = window_->data().teachersTable;
    // Building the window reads only the first part of the 5000 teachers. Row 0 is there already,
    // while the rest waits for the event loop.
    QVERIFY(teachers.hasUnreadRows());
    QCOMPARE(teachers.storedValueAt(0, 1), QVariant(QStringLiteral("t0001")));

    // An unfinished read keeps the file from being written by others. It comes free when the last
    // row is read or when the window is destroyed, and the two data rows check one way each.
    QVERIFY(!db_->isFreeToWrite());
    if (closedAtOnce) {
        window_.reset();
        QVERIFY(db_->isFreeToWrite());
        // The reference teachers belongs to the destroyed window, so nothing after this point may
        // run.
        return;
    }
    window_->show();
    // The polling runs the event loop, and that is what lets the window read the remaining rows.
    QTRY_VERIFY(!teachers.hasUnreadRows());
    QVERIFY(db_->isFreeToWrite());
    // The teachers' grid shows every row.
    pages_ = window_->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    pages_->setCurrentIndex(1);
    auto* grid = window_->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QVERIFY(grid);
    QCOMPARE(grid->model()->rowCount(), 5000);
}

void MainWindowTest::changesMadeElsewhereShowWhenTheWindowIsActivated() {
    showOn(records);
    // Leaves a pending edit of the school, a column of student that the outside update does not
    // touch.
    retype(0, "DBEdit3", QStringLiteral("二小"));
    // Meanwhile the sqlite3 shell, or a second computer, changes the file.
    db_->exec(QStringLiteral("UPDATE student SET name = 'A2' WHERE id = 1;"
                             "INSERT INTO student (id, myyear, name) VALUES (2, 2025, 'B');"
                             "UPDATE teacher SET school = '三小';"));
    // Another window has to become active first. Activating a window that already is active brings
    // no activation event, and so no fresh read.
    QWidget elsewhere;
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));

    // The typing is kept, beside what is stored now.
    QCOMPARE(edit("DBEdit3")->text(), QStringLiteral("二小"));
    // Reading again goes field by field for the record being edited: the name follows the file
    // while the typed school stays. The count of 2 shows that the row added from outside has come
    // in too.
    QCOMPARE(edit("DBEdit2")->text(), QStringLiteral("A2"));
    QCOMPARE(window_->data().studyTable.state(), RecordState::Edit);
    QCOMPARE(window_->data().studyTable.recordCount(), 2);
    // The teachers page, built only now, shows the table as read again.
    QVERIFY(!window_->findChild<QLineEdit*>(QStringLiteral("DBEdit7")));
    pages_->setCurrentIndex(1);
    QCOMPARE(edit("DBEdit7")->text(), QStringLiteral("三小"));
    pages_->setCurrentIndex(0);
    QTest::mouseClick(window_->findChild<QWidget*>(QStringLiteral("confirmbtn")), Qt::LeftButton);
    QCOMPARE(window_->data().studyTable.state(), RecordState::Browse);
    // Both changes end up in the row. Had the save written the name as it was when the edit began,
    // the outside change from A to A2 would be lost.
    QCOMPARE(stored(QStringLiteral("SELECT name || ' ' || school FROM student WHERE id=1")),
             QStringLiteral("A2 二小"));
}

PELLOMAR_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
