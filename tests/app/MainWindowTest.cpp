#include "AboutPage.h"
#include "ClassmatesPage.h"
#include "Fonts.h"
#include "RecordingDialogs.h"
#include "StudyPage.h"
#include "TeachersPage.h"
#include "TestDatabase.h"
#include "Tstumagfrm.h"
#include "WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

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

private:
    QTemporaryDir workingDir_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<RecordingDialogs> dialogs_;
    std::unique_ptr<Tstumagfrm> window_;
    QTabWidget* pages_ = nullptr;
};

void MainWindowTest::initTestCase() {
    Fonts::installSubstitutes();
    QFile readme(workingDir_.filePath(QStringLiteral("readme.txt")));
    QVERIFY(readme.open(QIODevice::WriteOnly));
    readme.write("about");
    readme.close();
    QDir::setCurrent(workingDir_.path());
}

void MainWindowTest::init() {
    dialogs_ = std::make_unique<RecordingDialogs>();
    db_ = std::make_unique<TestDatabase>();
    window_ = std::make_unique<Tstumagfrm>(db_->path());
    pages_ = window_->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QVERIFY(pages_);
}

void MainWindowTest::cleanup() {
    window_.reset();
    QCOMPARE(dialogs_->errors, QStringList());
    dialogs_.reset();
    db_.reset();
}

void MainWindowTest::windowAndPages() {
    QCOMPARE(window_->objectName(), QStringLiteral("stumagfrm"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Pellomar"));
    QVERIFY(window_->isWindow());
    QCOMPARE(window_->size(), QSize(590, 470));
    QCOMPARE(window_->font().family(), QStringLiteral("宋体"));
    QCOMPARE(window_->font().pixelSize(), 16);
    QCOMPARE(window_->palette().color(QPalette::WindowText), Fonts::purple());
    QCOMPARE(window_->palette().color(QPalette::Text), Fonts::purple());

    const QStringList captions{"学习管理", "我的教师", "我的同学", "关于"};
    QCOMPARE(pages_->count(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(pages_->tabText(i), captions[i]);
        QCOMPARE(pages_->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
    }
    QCOMPARE(pages_->currentIndex(), 0);
    QCOMPARE(window_->studyPage()->parentWidget(), pages_->widget(0));
    QCOMPARE(window_->teachersPage()->parentWidget(), pages_->widget(1));
    QCOMPARE(window_->classmatesPage()->parentWidget(), pages_->widget(2));
    QCOMPARE(window_->aboutPage()->parentWidget(), pages_->widget(3));
    QCOMPARE(window_->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText(),
             QStringLiteral("about"));

    // The page control is the first stop of the tab order and gets the focus.
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    QCOMPARE(QApplication::focusWidget(), pages_->tabBar());
}

void MainWindowTest::bannerStretchesAndKeepsItsHeight() {
    auto* banner = window_->findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(banner);
    QCOMPARE(banner->text(), QStringLiteral("    Pellomar"));
    QCOMPARE(banner->font().family(), QStringLiteral("隶书"));
    QCOMPARE(banner->font().pixelSize(), 29);
    QCOMPARE(banner->palette().color(QPalette::WindowText), Fonts::red());
    QCOMPARE(banner->palette().color(QPalette::Window), Fonts::infoBk());
    QVERIFY(banner->autoFillBackground());

    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QCOMPARE(banner->geometry(), QRect(0, 0, 590, 29));
    QCOMPARE(pages_->geometry(), QRect(0, 29, 590, 441));

    // A control placed on a page keeps its place from the page's top left.
    auto* probe = new QLineEdit(window_->studyPage());
    probe->setGeometry(12, 20, 100, 24);
    window_->resize(800, 600);
    QTRY_COMPARE(banner->geometry(), QRect(0, 0, 800, 29));
    QCOMPARE(pages_->geometry(), QRect(0, 29, 800, 571));
    QCOMPARE(probe->geometry(), QRect(12, 20, 100, 24));
    QCOMPARE(window_->studyPage()->mapTo(pages_->widget(0), QPoint(0, 0)), QPoint(0, 0));
}

void MainWindowTest::ctrlTabTurnsThePages_data() {
    // The control with the focus: the tabs, an edit box placed on the page for the test,
    // or a control of the pages by its name.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<int>("to");
    QTest::newRow("tabs, next") << "tabs" << 0 << false << 1;
    QTest::newRow("tabs, last wraps to first") << "tabs" << 3 << false << 0;
    QTest::newRow("tabs, previous") << "tabs" << 2 << true << 1;
    QTest::newRow("tabs, first wraps to last") << "tabs" << 0 << true << 3;
    QTest::newRow("edit box, next") << "probe" << 1 << false << 2;
    QTest::newRow("edit box, first wraps to last") << "probe" << 0 << true << 3;
    QTest::newRow("About memo, last wraps to first") << "Memo1" << 3 << false << 0;
    QTest::newRow("About memo, previous") << "Memo1" << 3 << true << 2;
    QTest::newRow("study edit box") << "DBEdit1" << 0 << false << 1;
    QTest::newRow("study choice box") << "DBComboBox1" << 0 << true << 3;
    QTest::newRow("study memo") << "DBMemo1" << 0 << false << 1;
    QTest::newRow("study button") << "firstbtn" << 0 << true << 3;
}

void MainWindowTest::ctrlTabTurnsThePages() {
    QFETCH(QString, control);
    QFETCH(int, from);
    QFETCH(bool, backwards);
    QFETCH(int, to);
    QWidget* target = nullptr;
    if (control == QLatin1String("tabs"))
        target = pages_->tabBar();
    else if (control == QLatin1String("probe"))
        target = new QLineEdit(pages_->widget(from));
    else
        target = window_->findChild<QWidget*>(control);
    if (!target)
        QSKIP("the page has no such control yet");
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    pages_->setCurrentIndex(from);
    target->setFocus();
    QVERIFY(target->hasFocus());
    QWidget* focused = QApplication::focusWidget();
    const auto* memo = qobject_cast<QPlainTextEdit*>(focused);
    const QString memoText = memo ? memo->toPlainText() : QString();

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

void MainWindowTest::gridsKeepCtrlTab() {
    QFETCH(QString, grid);
    QFETCH(int, page);
    auto* view = window_->findChild<QTableView*>(grid);
    if (!view)
        QSKIP("the page has no grid yet");
    window_->show();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    pages_->setCurrentIndex(page);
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
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << QSize(598, 497) << QPoint(213, 135);
    QTest::newRow("odd room rounds down")
        << QRect(0, 0, 800, 600) << QSize(599, 497) << QPoint(100, 51);
    QTest::newRow("larger than the screen")
        << QRect(0, 0, 500, 400) << QSize(598, 497) << QPoint(0, 0);
    QTest::newRow("wider only") << QRect(0, 0, 500, 768) << QSize(598, 497) << QPoint(0, 135);
    QTest::newRow("screen not at the origin")
        << QRect(1920, 0, 1024, 768) << QSize(598, 497) << QPoint(2133, 135);
}

void MainWindowTest::centring() {
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, origin);
    QCOMPARE(centredOrigin(screen, outer), origin);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
