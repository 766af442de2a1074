#include "AboutPage.h"
#include "Appearance.h"
#include "ClassmatesPage.h"
#include "LineEditRoom.h"
#include "MainWindow.h"
#include "RecordingDialogs.h"
#include "StudyPage.h"
#include "TeachersPage.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "WindowPlacement.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <numeric>

#include <map>

namespace {

// The pages' designed sizes: the record pages' and the About page's.
// The tab of a page of these rows: the scores page (tab 3) stands before About.
int tabOf(int index) {
    return index == 3 ? 4 : index;
}

QSize designedSize(int index) {
    return index == 3 ? QSize(585, 409) : QSize(582, 410);
}

// A bevel or a panel: decoration that other controls are drawn on by design.
bool isDecoration(const QWidget* widget) {
    return QLatin1String(widget->metaObject()->className()) == QLatin1String("QFrame");
}

// The named controls of a page that a person sees: labels, fields, buttons, grids, the
// scroll box, the panels and the picture, not the parts Qt builds inside them.
QList<QWidget*> controlsOf(QWidget* page) {
    QList<QWidget*> controls;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Not the inside of a control (a combo box's edit, a grid's editor).
        QWidget* up = widget->parentWidget();
        bool inside = false;
        for (; up && up != page; up = up->parentWidget())
            if (qobject_cast<QLineEdit*>(up) || qobject_cast<QComboBox*>(up) ||
                qobject_cast<QAbstractItemView*>(up) || qobject_cast<QPlainTextEdit*>(up))
                inside = true;
        if (!inside)
            controls << widget;
    }
    return controls;
}

// Each control's place in its parent.
std::map<QString, QRect> placesOf(QWidget* page) {
    std::map<QString, QRect> places;
    for (QWidget* control : controlsOf(page))
        places[control->objectName()] = control->geometry();
    return places;
}

// Pairs of controls on the same parent, not decoration, whose rectangles meet.
QSet<QString> overlapsOf(QWidget* page) {
    QSet<QString> overlaps;
    const QList<QWidget*> controls = controlsOf(page);
    for (QWidget* a : controls)
        for (QWidget* b : controls)
            if (a < b && a->parentWidget() == b->parentWidget() && !isDecoration(a) &&
                !isDecoration(b) && !a->isAncestorOf(b) && !b->isAncestorOf(a) &&
                a->geometry().intersects(b->geometry()))
                overlaps << QStringList{a->objectName(), b->objectName()}.join(QLatin1String(" ")) +
                                QStringLiteral("|") +
                                QStringList{b->objectName(), a->objectName()}.join(
                                    QLatin1String(" "));
    return overlaps;
}

} // namespace

class PageSizesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void designedSizeKeepsDesignedPlaces_data();
    void designedSizeKeepsDesignedPlaces();
    void largerPagesGiveTheRoomToText_data();
    void largerPagesGiveTheRoomToText();
    void smallerPagesScroll_data();
    void smallerPagesScroll();
    void draggedColumnWidthsStay();
    void labelsStandClearAndShowTheirText_data();
    void labelsStandClearAndShowTheirText();
    void mobileNumberShowsWhole_data();
    void mobileNumberShowsWhole();
    void windowGrowsWhereTheStyleTakesMoreRoom_data();
    void windowGrowsWhereTheStyleTakesMoreRoom();

private:
    QWidget* page(int index) const;
    void addPageRows() const;

    QTemporaryDir workingDir_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<RecordingDialogs> dialogs_;
    std::unique_ptr<MainWindow> window_;
};

void PageSizesTest::initTestCase() {
    Appearance::installSubstitutes();
    QFile readme(workingDir_.filePath(QStringLiteral("readme.txt")));
    QVERIFY(readme.open(QIODevice::WriteOnly));
    readme.write("about");
    readme.close();
    QDir::setCurrent(workingDir_.path());
}

void PageSizesTest::init() {
    dialogs_ = std::make_unique<RecordingDialogs>();
    db_ = std::make_unique<TestDatabase>(
        Schema::createTables() + QStringLiteral("INSERT INTO teacher (name) VALUES ('张老师');"
                                                "INSERT INTO mystudents (name) VALUES ('小明');"));
    window_ = std::make_unique<MainWindow>(db_->path());
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void PageSizesTest::cleanup() {
    window_.reset();
    QCOMPARE(dialogs_->errors, QStringList());
    dialogs_.reset();
    db_.reset();
}

QWidget* PageSizesTest::page(int index) const {
    // Only the page on top follows the window's size.
    window_->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(tabOf(index));
    const QList<QWidget*> pages{window_->studyPage(), window_->teachersPage(),
                                window_->classmatesPage(), window_->aboutPage()};
    return pages.at(index);
}

void PageSizesTest::addPageRows() const {
    QTest::addColumn<int>("index");
    QTest::newRow("study") << 0;
    QTest::newRow("teachers") << 1;
    QTest::newRow("classmates") << 2;
    QTest::newRow("about") << 3;
}

void PageSizesTest::designedSizeKeepsDesignedPlaces_data() {
    addPageRows();
}

// Grown and back at the designed size, every control is where it was designed.
void PageSizesTest::designedSizeKeepsDesignedPlaces() {
    QFETCH(int, index);
    const QSize designedPage = designedSize(index);
    QWidget* sheet =
        window_->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->widget(tabOf(index));
    QVERIFY(sheet->isAncestorOf(page(index)));
    QCOMPARE(page(index)->mapTo(sheet, QPoint(0, 0)), QPoint(0, 0));
    QCOMPARE(page(index)->minimumSize(), designedPage);
    window_->resize(300, 200);
    QTRY_COMPARE(page(index)->size(), designedPage);
    const auto designed = placesOf(page(index));
    window_->resize(1200, 950);
    QTRY_VERIFY(page(index)->width() > designedPage.width());
    QVERIFY(placesOf(page(index)) != designed || index == 3);
    window_->resize(300, 200);
    QTRY_COMPARE(page(index)->size(), designedPage);
    QCOMPARE(placesOf(page(index)), designed);
}

void PageSizesTest::largerPagesGiveTheRoomToText_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("wider"); // and taller where the page must scroll
    QTest::addColumn<QStringList>("taller");
    QTest::addColumn<QStringList>("atTheRight");
    QTest::addColumn<QStringList>("staying");
    QTest::newRow("study") << 0
                           << QStringList{"ScrollBox1", "DBMemo1", "DBMemo2", "DBMemo3", "DBMemo4"}
                           << QStringList{"ScrollBox1"}
                           << QStringList{"firstbtn", "confirmbtn", "BitBtn3"}
                           << QStringList{"DBEdit1", "Label2", "DBComboBox3"};
    QTest::newRow("teachers") << 1 << QStringList{"DBGrid1", "DBMemo5"} << QStringList{"DBGrid1"}
                              << QStringList{"tpriorbtn", "tconfrmbtn", "BitBtn1"}
                              << QStringList{"DBEdit5", "nameEdit", "querybtn"};
    QTest::newRow("classmates") << 2 << QStringList{"DBGrid2", "DBMemo6"} << QStringList{"DBGrid2"}
                                << QStringList{"mypriorbtn", "myconfrbtn", "BitBtn2", "DBEdit19"}
                                << QStringList{"DBEdit12", "mystuedt", "myquerbtn"};
    QTest::newRow("about") << 3 << QStringList() << QStringList() << QStringList()
                           << QStringList{"Panel1", "Memo1", "Panel2"};
}

// Maximised or resized large, what holds text takes the room; nothing comes to overlap.
void PageSizesTest::largerPagesGiveTheRoomToText() {
    QFETCH(int, index);
    const QSize designedPage = designedSize(index);
    QFETCH(QStringList, wider);
    QFETCH(QStringList, taller);
    QFETCH(QStringList, atTheRight);
    QFETCH(QStringList, staying);
    QWidget* p = page(index);
    window_->resize(300, 200);
    QTRY_COMPARE(p->size(), designedPage);
    const auto designed = placesOf(p);
    const QSet<QString> designedOverlaps = overlapsOf(p);

    window_->resize(1200, 950);
    QTRY_VERIFY(p->width() > 1100 && p->height() > 800);
    const int addedWidth = p->width() - designedPage.width();
    const int addedHeight = p->height() - designedPage.height();
    const auto grown = placesOf(p);
    for (const QString& name : wider)
        QCOMPARE(grown.at(name).width(), designed.at(name).width() + addedWidth);
    for (const QString& name : taller)
        QCOMPARE(grown.at(name).height(), designed.at(name).height() + addedHeight);
    for (const QString& name : atTheRight)
        QCOMPARE(grown.at(name), designed.at(name).translated(addedWidth, 0));
    for (const QString& name : staying)
        QCOMPARE(grown.at(name), designed.at(name));
    // No two controls meet that did not meet as designed.
    const QSet<QString> overlaps = overlapsOf(p);
    for (const QString& pair : overlaps)
        QVERIFY2(designedOverlaps.contains(pair), qPrintable(pair));
    if (index == 0) {
        // The scroll box shows more of the four texts: the content scrolls less.
        auto* box = p->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
        QCOMPARE(box->verticalScrollBar()->maximum(),
                 std::max(0, 1250 - box->viewport()->height()));
        QVERIFY(box->viewport()->height() > 700);
    }
    if (index != 3) {
        // A grid shows more rows.
        auto* grid = p->findChild<QTableView*>();
        if (grid)
            QVERIFY(grid->viewport()->height() > 500);
    }
}

void PageSizesTest::smallerPagesScroll_data() {
    addPageRows();
}

// On a screen too small for the window the pages keep their designed size and scroll.
void PageSizesTest::smallerPagesScroll() {
    QFETCH(int, index);
    const QSize designedPage = designedSize(index);
    window_->resize(500, 300);
    auto* pages = window_->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    pages->setCurrentIndex(tabOf(index));
    QTRY_COMPARE(page(index)->size(), designedPage);
    auto* scroller = qobject_cast<QScrollArea*>(page(index)->parentWidget()->parentWidget());
    QVERIFY(scroller);
    QTRY_VERIFY(scroller->verticalScrollBar()->isVisible());
    QVERIFY(scroller->horizontalScrollBar()->isVisible());
    QCOMPARE(scroller->verticalScrollBar()->maximum(),
             designedPage.height() - scroller->viewport()->height());
    // The last control can be brought into view.
    scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
    QCOMPARE(page(index)->mapTo(scroller->viewport(), QPoint(0, designedPage.height())).y(),
             scroller->viewport()->height());
}

// As the grid grows its columns share the added width, and fill it; a column the parent
// dragged keeps its width.
void PageSizesTest::draggedColumnWidthsStay() {
    const QSize designedWindow = window_->size();
    auto* grid = page(1)->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QHeaderView* titles = grid->horizontalHeader();
    QVERIFY(grid->model()->columnCount() > 1);
    const int designedGrid = grid->width();
    QList<int> designed;
    for (int column = 0; column < titles->count(); ++column)
        designed << titles->sectionSize(column);
    titles->resizeSection(0, 123);
    const int first = titles->sectionSize(0);
    QVERIFY(std::abs(first - 123) <= 2);
    for (const QSize size : {QSize(800, 600), QSize(1200, 950)}) {
        window_->resize(size);
        QTRY_VERIFY(grid->width() > designedGrid + 100);
        QCOMPARE(titles->sectionSize(0), first);
        int total = 0;
        for (int column = 0; column < titles->count(); ++column)
            total += titles->sectionSize(column);
        // The others grew together by what the grid grew, each by its share.
        const int grown = grid->width() - designedGrid;
        QCOMPARE(total - first, std::accumulate(designed.begin() + 1, designed.end(), 0) + grown);
        const int others = std::accumulate(designed.begin() + 1, designed.end(), 0);
        for (int column = 1; column < titles->count(); ++column) {
            const double share = double(designed.at(column)) * grown / others;
            QVERIFY2(std::abs(titles->sectionSize(column) - designed.at(column) - share) <= 2.0,
                     qPrintable(QStringLiteral("column %1: %2, designed %3, share %4")
                                    .arg(column)
                                    .arg(titles->sectionSize(column))
                                    .arg(designed.at(column))
                                    .arg(share)));
        }
    }
    // Back at the start size, the widths of the start (a pixel of rounding aside).
    window_->resize(designedWindow);
    QTRY_COMPARE(grid->width(), designedGrid);
    for (int column = 1; column < titles->count(); ++column)
        QVERIFY(std::abs(titles->sectionSize(column) - designed.at(column)) <= 1);
}

void PageSizesTest::labelsStandClearAndShowTheirText_data() {
    addPageRows();
}

// At the designed size no label covers another control or is covered, and each shows its
// whole text in its font.
void PageSizesTest::labelsStandClearAndShowTheirText() {
    QFETCH(int, index);
    const QSize designedPage = designedSize(index);
    QWidget* p = page(index);
    window_->resize(300, 200);
    QTRY_COMPARE(p->size(), designedPage);
    const QList<QWidget*> controls = controlsOf(p);
    int labels = 0;
    for (QWidget* widget : controls) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label || label->text().isEmpty())
            continue;
        ++labels;
        const QSize text = QFontMetrics(label->font()).size(0, label->text());
        const QSize room = label->contentsRect().size();
        QVERIFY2(text.width() <= room.width() && text.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                                .arg(label->objectName())
                                .arg(text.width())
                                .arg(text.height())
                                .arg(room.width())
                                .arg(room.height())));
        for (QWidget* other : controls)
            if (other != label && other->parentWidget() == label->parentWidget() &&
                !isDecoration(other) && other->isVisible())
                QVERIFY2(!label->geometry().intersects(other->geometry()),
                         qPrintable(label->objectName() + QStringLiteral(" meets ") +
                                    other->objectName()));
    }
    QVERIFY(labels >= 3);
}

void PageSizesTest::mobileNumberShowsWhole_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("edit");
    QTest::newRow("teachers 电话") << 1 << "DBEdit9";
    QTest::newRow("classmates 电话") << 2 << "DBEdit18";
}

// An 11-digit mobile number fits the telephone edit without scrolling.
void PageSizesTest::mobileNumberShowsWhole() {
    QFETCH(int, index);
    QFETCH(QString, edit);
    auto* field = page(index)->findChild<QLineEdit*>(edit);
    QVERIFY(field);
    const int needs = field->fontMetrics().horizontalAdvance(QStringLiteral("13912345678"));
    QVERIFY2(needs <= textRoom(field),
             qPrintable(QStringLiteral("needs %1, has %2").arg(needs).arg(textRoom(field))));
}

namespace {

// A style whose tabs are taller than the designed ones, as some desktop styles draw them.
class TallTabsStyle : public QProxyStyle {
public:
    explicit TallTabsStyle(int extra) : QProxyStyle(QStringLiteral("Fusion")), extra_(extra) {}
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_TabBarTab)
            result.rheight() += extra_;
        return result;
    }

private:
    int extra_;
};

} // namespace

void PageSizesTest::windowGrowsWhereTheStyleTakesMoreRoom_data() {
    QTest::addColumn<int>("extra"); // pixels the style adds to each tab's height
    QTest::newRow("designed look") << 0;
    QTest::newRow("taller tabs") << 14;
}

// At the first showing the window grows by what its pages lack, so none scrolls; at the
// designed look it keeps its designed size.
void PageSizesTest::windowGrowsWhereTheStyleTakesMoreRoom() {
    QFETCH(int, extra);
    window_.reset();
    TallTabsStyle style(extra);
    window_ = std::make_unique<MainWindow>(db_->path());
    const QSize designed = window_->size();
    window_->setStyle(&style);
    for (QWidget* child : window_->findChildren<QWidget*>())
        child->setStyle(&style);
    placeOnPrimaryScreen(*window_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    growToShowPages(*window_);
    QTRY_COMPARE(roomThePagesLack(*window_), QSize(0, 0));
    if (extra == 0)
        QCOMPARE(window_->size(), designed);
    else
        QVERIFY(window_->height() > designed.height());
    window_.reset();
}

PELLOMAR_TEST_MAIN(PageSizesTest)
#include "PageSizesTest.moc"
