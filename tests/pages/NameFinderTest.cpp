/*
 * Drives the teachers and classmates pages through their widgets and checks what a search by name
 * offers, finds and shows. A test builds a page from SQL rows, types into the search box, reads
 * the list of names and then searches by Enter, a click or a link. Three things have to agree
 * afterwards: the box's text, the records in the page's query and the notices. Until a search the
 * page's source shows the table; a search switches it to the query, so comparing the source's
 * record set tells whether one has run.
 */
#include "ClassmatesPage.h"
#include "DbGrid.h"
#include "PageFixture.h"
#include "TeachersPage.h"
#include "TestMain.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

namespace {

using Teachers = PageFixture<TeachersPage>;

// Chosen so that names overlap: 张 stands in both 张伟 and 小张, and 李明 is a whole name as well as the
// start of 李明华. The expected lists follow the order of these rows, so a new row here can change
// several tests.
const QString teachers = QStringLiteral(
    "INSERT INTO teacher (name, lecture) VALUES ('张伟', '语文'), ('王丽华', '数学'), "
    "('小张', '英语'), ('李明', '音乐'), ('李明华', '美术');");

// Reads the items whether or not the list is on screen, so a test that cares about visibility has
// to check it separately.
QStringList offered(const QListWidget* list) {
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

// The names in the grid's rows, top down.
QStringList gridNames(const DbGrid* grid, int rows) {
    // Column 0 holds the name. Rows beyond the count passed in go unseen, so the query's record
    // count has to be checked as well.
    QStringList names;
    for (int row = 0; row < rows; ++row)
        names << grid->model()->index(row, 0).data().toString();
    return names;
}

} // namespace

// The help the teachers and classmates pages give in finding a name: the names offered
// under the search box, Enter, and the notice when no one is found.
class NameFinderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs a test with the slot of the same name ending in _data and runs it once for each
    // row made there; renaming one of the two alone breaks the link.
    void offersMatchingNamesUnderTheBox_data();
    void offersMatchingNamesUnderTheBox();
    void choosingANameSearchesForIt_data();
    void choosingANameSearchesForIt();
    void enterSearchesWhatTheListOffers_data();
    void enterSearchesWhatTheListOffers();
    void listShowsUpToEightWholeNames_data();
    void listShowsUpToEightWholeNames();
    void listGoesAwayWithEscapeFocusAndSearch();
    void offersNamesWrittenSinceStart();
    void offersNoNameTypedButNotSaved();
    void nothingFoundShowsANoticeNotABox();
    void closeNamesInTheNoticeSearch();
    void classmatesPageSaysClassmate();
};

void NameFinderTest::offersMatchingNamesUnderTheBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    // Three ways to match: the first letters of the syllables (wang li hua), characters anywhere
    // in the name, and the beginning of the full pinyin (xiaozhang).
    QTest::newRow("initials") << "wlh" << QStringList{"王丽华"};
    QTest::newRow("a part") << "张" << QStringList{"张伟", "小张"};
    QTest::newRow("pinyin") << "xiaozh" << QStringList{"小张"};
}

void NameFinderTest::offersMatchingNamesUnderTheBox() {
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    Teachers f(teachers);
    auto* box = f.child<QLineEdit>("nameEdit");
    f.type(box, typed);
    auto* list = f.child<QListWidget>("nameCompletions");
    QVERIFY(list->isVisible());
    QCOMPARE(offered(list), names);
    // A child of the window laid over the page, under the box; the box keeps the focus.
    QVERIFY(!list->isWindow());
    QCOMPARE(list->window(), &f.window);
    // The list's top left corner has to fall on the box's bottom left corner. Both are mapped to
    // the window, which makes the points comparable whatever the widgets' parents are.
    QCOMPARE(list->mapTo(&f.window, QPoint(0, 0)), box->mapTo(&f.window, QPoint(0, box->height())));
    QCOMPARE(list->accessibleName(), QStringLiteral("Names in the list"));
    QCOMPARE(QApplication::focusWidget(), box);
    // Typing on narrows the names; nothing matching puts the list away.
    f.type(box, QStringLiteral("qqq"));
    QVERIFY(list->isHidden());
    // Offering names is not yet a search: the source still shows the table.
    QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersTable);
}

void NameFinderTest::choosingANameSearchesForIt_data() {
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("click") << false;
    QTest::newRow("arrow keys and Enter") << true;
}

void NameFinderTest::choosingANameSearchesForIt() {
    QFETCH(bool, byKeys);
    Teachers f(teachers);
    auto* box = f.child<QLineEdit>("nameEdit");
    f.type(box, QStringLiteral("张"));
    auto* list = f.child<QListWidget>("nameCompletions");
    QCOMPARE(offered(list), (QStringList{"张伟", "小张"}));
    // Down, Down, Up goes over 张伟, 小张 and back to 张伟, so the keys and the click end on the same
    // name and share the checks below. The keys have to work while the focus stays in the box.
    if (byKeys) {
        f.press(QStringLiteral("Down"));
        f.press(QStringLiteral("Down"));
        f.press(QStringLiteral("Up"));
        QCOMPARE(QApplication::focusWidget(), box);
        f.press(QStringLiteral("Return"));
    } else {
        QListWidgetItem* item = list->item(0);
        // Item views take mouse events on their viewport, and visualItemRect is in viewport
        // coordinates, so the click goes there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }
    QCOMPARE(box->text(), QStringLiteral("张伟"));
    QVERIFY(list->isHidden());
    // Choosing fills the box and runs the search in one step, with the one record shown in the
    // edit field and the grid alike.
    QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersQuery);
    QCOMPARE(f.data.teachersQuery.recordCount(), 1);
    QCOMPARE(f.child<QLineEdit>("DBEdit5")->text(), QStringLiteral("张伟"));
    QCOMPARE(f.child<DbGrid>("DBGrid1")->model()->index(0, 0).data().toString(),
             QStringLiteral("张伟"));
    QVERIFY(f.dialogs.errors.isEmpty());
}

// Enter (or the search button) looks up what the list promised: the highlighted name,
// the only one offered, or every one offered; a whole stored name is looked up as typed.
void NameFinderTest::enterSearchesWhatTheListOffers_data() {
    // The values streamed into each row below follow the order of these columns. QTest checks
    // their types when the test runs, and takes a plain string literal as a QString.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("downs"); // Down presses in the list before Enter
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QString>("foundNotice");
    QTest::addColumn<bool>("notFound");
    QTest::newRow("one suggestion")
        << "wlh" << 0 << false << "王丽华" << QStringList{"王丽华"} << "" << false;
    // The traditional spelling matches the simplified name, and the search puts the stored
    // spelling in the box.
    QTest::newRow("one suggestion, traditional characters")
        << "王麗華" << 0 << false << "王丽华" << QStringList{"王丽华"} << "" << false;
    QTest::newRow("one suggestion, by the button")
        << "xiaozh" << 0 << true << "小张" << QStringList{"小张"} << "" << false;
    // Two Down presses reach the second of 张伟 and 小张. Only the highlighted name is looked up,
    // where the next row, with the same text and no highlight, finds both.
    QTest::newRow("highlighted one")
        << "张" << 2 << false << "小张" << QStringList{"小张"} << "" << false;
    QTest::newRow("several") << "张" << 0 << false << "张" << QStringList{"张伟", "小张"}
                             << "2 teacher(s) found for “张”." << false;
    QTest::newRow("several, by the button")
        << "lm" << 0 << true << "lm" << QStringList{"李明", "李明华"}
        << "2 teacher(s) found for “lm”." << false;
    // 李明 is also part of 李明华, yet the exact name wins: one record and no count, unlike lm above,
    // which finds both.
    QTest::newRow("whole name, also part of another")
        << "李明" << 0 << false << "李明" << QStringList{"李明"} << "" << false;
    QTest::newRow("none") << "赵新" << 0 << false << "赵新" << QStringList{} << "" << true;
}

void NameFinderTest::enterSearchesWhatTheListOffers() {
    QFETCH(QString, typed);
    QFETCH(int, downs);
    QFETCH(bool, byButton);
    QFETCH(QString, boxAfter);
    QFETCH(QStringList, found);
    QFETCH(QString, foundNotice);
    QFETCH(bool, notFound);
    Teachers f(teachers);
    auto* box = f.child<QLineEdit>("nameEdit");
    f.type(box, typed);
    for (int i = 0; i < downs; ++i)
        f.press(QStringLiteral("Down"));
    if (byButton)
        f.click("querybtn");
    else
        f.press(QStringLiteral("Return"));
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
    QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersQuery);
    QCOMPARE(box->text(), boxAfter);
    QCOMPARE(f.data.teachersQuery.recordCount(), found.size());
    QCOMPARE(gridNames(f.child<DbGrid>("DBGrid1"), int(found.size())), found);
    // front() may not be called on an empty list, which is what the row that finds no one expects.
    if (!found.isEmpty())
        QCOMPARE(f.child<QLineEdit>("DBEdit5")->text(), found.front());
    auto* several = f.child<QLabel>("foundNotice");
    // An empty expected text means the notice is hidden, and its tooltip has to be empty then too.
    QCOMPARE(several->isVisible(), !foundNotice.isEmpty());
    QCOMPARE(several->toolTip(), foundNotice);
    QCOMPARE(f.child<QLabel>("notFoundNotice")->isVisible(), notFound);
    QVERIFY(f.child<QListWidget>("nameCompletions")->isHidden());
    // The rows found can be edited and saved like any search's.
    if (found.size() > 1) {
        f.press(QStringLiteral("Escape"));
        f.data.teachersQuery.last();
        f.data.teachersQuery.edit();
        f.data.teachersQuery.fieldByName(QStringLiteral("lecture"))
            ->setText(QStringLiteral("化学"));
        f.data.teachersQuery.post();
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT lecture FROM teacher WHERE name = '%1'")
                                 .arg(found.back()))
                     .toString(),
                 QStringLiteral("化学"));
    }
}

void NameFinderTest::listShowsUpToEightWholeNames_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("rows");
    // The rows shown are the smaller of the stored names and eight.
    QTest::newRow("three names") << 3 << 3;
    QTest::newRow("twelve names") << 12 << 8;
}

// As many rows as names up to eight, each at the font's height, and wide enough for the
// longest name; more names scroll.
void NameFinderTest::listShowsUpToEightWholeNames() {
    QFETCH(int, stored);
    QFETCH(int, rows);
    QStringList values;
    // Builds the value list of a single INSERT: 欧阳丽华0, 欧阳丽华1 and so on. Of twelve names the last
    // two end in two digits, which makes them the longest.
    for (int i = 0; i < stored; ++i)
        values << QStringLiteral("('欧阳丽华%1')").arg(i);
    Teachers f(QStringLiteral("INSERT INTO teacher (name) VALUES %1;").arg(values.join(',')));
    auto* box = f.child<QLineEdit>("nameEdit");
    // The first letters of ou yang, which match every stored name.
    f.type(box, QStringLiteral("oy"));
    auto* list = f.child<QListWidget>("nameCompletions");
    QVERIFY(list->isVisible());
    QCOMPARE(list->count(), stored);
    // Row 0 stands for all the rows in the sum below. With rows of 20 pixels and a frame of 1,
    // twelve names give 8 * 20 + 2 = 162.
    const int rowHeight = list->visualItemRect(list->item(0)).height();
    QVERIFY(rowHeight >= list->fontMetrics().height());
    QCOMPARE(list->height(), rows * rowHeight + 2 * list->frameWidth());
    // Compared with the viewport and not the list, since a scroll bar takes its width from the
    // viewport. Three stored names are all shorter than this, but the same width is asked of them.
    const int longest = list->fontMetrics().horizontalAdvance(QStringLiteral("欧阳丽华10"));
    QVERIFY2(list->viewport()->width() >= longest,
             qPrintable(QStringLiteral("%1 < %2").arg(list->viewport()->width()).arg(longest)));
    QVERIFY(list->width() >= box->width());
    // Qt may settle the scroll bar only after events have run, so this waits. 3 > 3 asks for no
    // bar, 12 > 8 for one.
    QTRY_COMPARE(list->verticalScrollBar()->isVisible(), stored > rows);
}

void NameFinderTest::listGoesAwayWithEscapeFocusAndSearch() {
    Teachers f(teachers);
    auto* box = f.child<QLineEdit>("nameEdit");
    auto* list = f.child<QListWidget>("nameCompletions");
    f.type(box, QStringLiteral("张"));
    QVERIFY(list->isVisible());
    f.press(QStringLiteral("Escape"));
    QVERIFY(list->isHidden());
    QCOMPARE(box->text(), QStringLiteral("张"));
    f.press(QStringLiteral("Down")); // brings the names back
    QVERIFY(list->isVisible());
    // Losing the focus has to close the list without any key pressed.
    f.outside->setFocus();
    QVERIFY(list->isHidden());
    // Added to the 张 still in the box, this makes 张伟, which leaves one name for the button to look
    // up.
    f.type(box, QStringLiteral("伟"));
    QVERIFY(list->isVisible());
    f.click("querybtn"); // acts at once, the list in the way or not
    QVERIFY(list->isHidden());
    QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersQuery);
    QCOMPARE(f.child<QLineEdit>("DBEdit5")->text(), QStringLiteral("张伟"));
}

void NameFinderTest::offersNamesWrittenSinceStart() {
    Teachers f(teachers);
    auto* box = f.child<QLineEdit>("nameEdit");
    auto* list = f.child<QListWidget>("nameCompletions");
    // Typing once before the new record exists makes the page look through the names it has then,
    // so the last check also shows that a later search sees names saved since.
    f.type(box, QStringLiteral("zeng"));
    QVERIFY(list->isHidden());
    f.click("tnewbyn");
    f.type(f.child("DBEdit5"), QStringLiteral("曾小明"));
    f.click("tconfrmbtn");
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
    // Cleared first, as typing would add to zeng. The surname 曾 can also be read ceng; zxm needs
    // the reading zeng.
    box->clear();
    f.type(box, QStringLiteral("zxm"));
    QCOMPARE(offered(list), QStringList{"曾小明"});
}

// A name typed into a new record or an edit is no one to find until it is saved.
void NameFinderTest::offersNoNameTypedButNotSaved() {
    Teachers f(teachers);
    auto* box = f.child<QLineEdit>("nameEdit");
    auto* list = f.child<QListWidget>("nameCompletions");
    f.click("tnewbyn");
    f.type(f.child("DBEdit5"), QStringLiteral("赵新"));
    f.type(box, QStringLiteral("赵"));
    QVERIFY(list->isHidden());
    box->clear();
    // A whole name is looked up as typed, so this would find the record if unsaved ones counted.
    // The notice may not suggest it either.
    f.type(box, QStringLiteral("赵新"));
    f.press(QStringLiteral("Return"));
    // The new record waits on the table, out of sight of the search.
    QCOMPARE(f.data.teachersQuery.recordCount(), 0);
    const QString notice = f.child<QLabel>("notFoundNotice")->text();
    QVERIFY2(!notice.contains(QStringLiteral("Names like it")), qPrintable(notice));
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));

    // An edit's typed name, the same; the new record is saved by the move.
    f.click("BitBtn1");
    f.data.teachersTable.first();
    box->clear();
    f.type(box, QStringLiteral("赵"));
    QCOMPARE(offered(list), QStringList{"赵新"});
    f.click("teditbtn");
    // Replaces 张伟 in the edit field without saving: qdd, the first letters of the new name, must
    // offer nothing, and zw must still offer the stored name.
    f.retype(f.child<QLineEdit>("DBEdit5"), QStringLiteral("钱多多"));
    box->clear();
    f.type(box, QStringLiteral("qdd"));
    QVERIFY(list->isHidden());
    box->clear();
    f.type(box, QStringLiteral("zw"));
    QCOMPARE(offered(list), QStringList{"张伟"});
}

void NameFinderTest::nothingFoundShowsANoticeNotABox() {
    Teachers f(teachers);
    auto* box = f.child<QLineEdit>("nameEdit");
    auto* notice = f.child<QLabel>("notFoundNotice");
    QVERIFY(notice->isHidden());
    f.type(box, QStringLiteral("张三 "));
    f.click("querybtn");
    QCOMPARE(f.data.teachersQuery.recordCount(), 0);
    QVERIFY(notice->isVisible());
    // The name without the blank, and the names close to it.
    QVERIFY2(notice->text().contains(QStringLiteral("“张三”")), qPrintable(notice->text()));
    QVERIFY2(notice->text().contains(QStringLiteral("张伟")), qPrintable(notice->text()));
    QVERIFY(notice->text().contains(QStringLiteral("teacher")));
    QVERIFY(f.dialogs.errors.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    // Over the grid, under its title row and blank row.
    const QRect grid = f.child("DBGrid1")->geometry();
    // geometry() is relative to the parent, so this comparison holds only while the notice and the
    // grid share one.
    QVERIFY(grid.contains(notice->geometry().topLeft()));
    // It goes with the exit, and with a search that finds someone.
    f.click("BitBtn1");
    QVERIFY(notice->isHidden());
    f.click("querybtn");
    QVERIFY(notice->isVisible());
    // setText replaces the whole text, where typing would add to it. The blank at the end has to
    // be dropped before the lookup, or the stored name would not match.
    box->setText(QStringLiteral("王丽华 "));
    f.click("querybtn");
    QVERIFY(notice->isHidden());
    QCOMPARE(f.child<QLineEdit>("DBEdit5")->text(), QStringLiteral("王丽华"));
    // No one close: the notice alone.
    box->setText(QStringLiteral("赵"));
    f.click("querybtn");
    QVERIFY(notice->isVisible());
    QVERIFY2(!notice->text().contains(QStringLiteral("张")), qPrintable(notice->text()));
}

// The close names are links: one followed searches for that name.
void NameFinderTest::closeNamesInTheNoticeSearch() {
    // The second name is made of characters that mean something in HTML, and it has to pass
    // through the notice and back unchanged.
    Teachers f(QStringLiteral("INSERT INTO teacher (name) VALUES ('王丽华'), ('<b>&amp;');"));
    auto* box = f.child<QLineEdit>("nameEdit");
    auto* notice = f.child<QLabel>("notFoundNotice");
    // One character off the stored 王丽华 and pronounced alike, so the search finds no one but has a
    // close name to give.
    f.type(box, QStringLiteral("王丽花"));
    f.press(QStringLiteral("Return"));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->textFormat(), Qt::RichText);
    QVERIFY2(notice->text().contains(QStringLiteral(">王丽华</a>")), qPrintable(notice->text()));
    // Takes what stands between the first two straight quotes, the target of the first link. The
    // quotes around the typed name are curly and do not count.
    const QString link = notice->text().section(QLatin1Char('"'), 1, 1);
    Q_EMIT notice->linkActivated(link);
    QCOMPARE(box->text(), QStringLiteral("王丽华"));
    QCOMPARE(f.data.teachersQuery.recordCount(), 1);
    QVERIFY(notice->isHidden());
    // A name that looks like markup is shown as written.
    box->clear();
    f.type(box, QStringLiteral("<b>&amp;x"));
    f.press(QStringLiteral("Return"));
    // The brackets and the ampersand are escaped once each. The stored text already has amp; after
    // its ampersand, so those letters appear twice here.
    QVERIFY2(notice->text().contains(QStringLiteral("&lt;b&gt;&amp;amp;</a>")),
             qPrintable(notice->text()));
    Q_EMIT notice->linkActivated(notice->text().section(QLatin1Char('"'), 1, 1));
    // Following the link puts the stored name itself in the box, not its escaped form, which would
    // match no record.
    QCOMPARE(box->text(), QStringLiteral("<b>&amp;"));
    QCOMPARE(f.data.teachersQuery.recordCount(), 1);
}

void NameFinderTest::classmatesPageSaysClassmate() {
    PageFixture<ClassmatesPage> f(
        QStringLiteral("INSERT INTO mystudents (name) VALUES ('王小明');"));
    auto* box = f.child<QLineEdit>("mystuedt");
    f.type(box, QStringLiteral("wxm\u3000"));
    QCOMPARE(offered(f.child<QListWidget>("nameCompletions")), QStringList{"王小明"});
    f.press(QStringLiteral("Return"));
    QCOMPARE(f.data.classmatesSource.recordSet(), &f.data.classmatesQuery);
    QCOMPARE(f.data.classmatesQuery.recordCount(), 1);
    QCOMPARE(box->text(), QStringLiteral("王小明"));
    box->setText(QStringLiteral("王大明\u3000"));
    f.press(QStringLiteral("Return"));
    QCOMPARE(f.data.classmatesQuery.recordCount(), 0);
    auto* notice = f.child<QLabel>("notFoundNotice");
    QVERIFY(notice->isVisible());
    QVERIFY2(notice->text().contains(QStringLiteral("classmate")), qPrintable(notice->text()));
    box->setText(QStringLiteral("王小明\u3000"));
    f.press(QStringLiteral("Return"));
    QCOMPARE(f.data.classmatesQuery.recordCount(), 1);
    QVERIFY(notice->isHidden());
}

PELLOMAR_TEST_MAIN(NameFinderTest)
#include "NameFinderTest.moc"
