#include "ClassmatesPage.h"
#include "DbGrid.h"
#include "PageFixture.h"
#include "TeachersPage.h"

#include <QLabel>
#include <QListWidget>

namespace {

using Teachers = PageFixture<TeachersPage>;

const QString teachers = QStringLiteral(
    "INSERT INTO teacher (name, lecture) VALUES ('张伟', '语文'), ('王丽华', '数学'), "
    "('小张', '英语'), ('李明', '音乐');");

QStringList offered(const QListWidget* list) {
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

} // namespace

// The help the teachers and classmates pages give in finding a name: the names offered
// under the search box, Enter, and the notice when no one is found.
class NameFinderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offersMatchingNamesUnderTheBox_data();
    void offersMatchingNamesUnderTheBox();
    void choosingANameSearchesForIt_data();
    void choosingANameSearchesForIt();
    void listGoesAwayWithEscapeFocusAndSearch();
    void offersNamesWrittenSinceStart();
    void nothingFoundShowsANoticeNotABox();
    void classmatesPageSaysClassmate();
};

void NameFinderTest::offersMatchingNamesUnderTheBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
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
    QCOMPARE(list->mapTo(&f.window, QPoint(0, 0)), box->mapTo(&f.window, QPoint(0, box->height())));
    QCOMPARE(QApplication::focusWidget(), box);
    // Typing on narrows the names; nothing matching puts the list away.
    f.type(box, QStringLiteral("qqq"));
    QVERIFY(list->isHidden());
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
    if (byKeys) {
        f.press(QStringLiteral("Down"));
        f.press(QStringLiteral("Down"));
        f.press(QStringLiteral("Up"));
        QCOMPARE(QApplication::focusWidget(), box);
        f.press(QStringLiteral("Return"));
    } else {
        QListWidgetItem* item = list->item(0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
    }
    QCOMPARE(box->text(), QStringLiteral("张伟"));
    QVERIFY(list->isHidden());
    QCOMPARE(f.data.teachersSource.recordSet(), &f.data.teachersQuery);
    QCOMPARE(f.data.teachersQuery.recordCount(), 1);
    QCOMPARE(f.child<QLineEdit>("DBEdit5")->text(), QStringLiteral("张伟"));
    QCOMPARE(f.child<DbGrid>("DBGrid1")->model()->index(0, 0).data().toString(),
             QStringLiteral("张伟"));
    QVERIFY(f.dialogs.errors.isEmpty());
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
    f.outside->setFocus();
    QVERIFY(list->isHidden());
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
    f.type(box, QStringLiteral("zeng"));
    QVERIFY(list->isHidden());
    f.click("tnewbyn");
    f.type(f.child("DBEdit5"), QStringLiteral("曾小明"));
    f.click("tconfrmbtn");
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
    box->clear();
    f.type(box, QStringLiteral("zxm"));
    QCOMPARE(offered(list), QStringList{"曾小明"});
}

void NameFinderTest::nothingFoundShowsANoticeNotABox() {
    Teachers f(teachers);
    auto* box = f.child<QLineEdit>("nameEdit");
    auto* notice = f.child<QLabel>("notFoundNotice");
    QVERIFY(notice->isHidden());
    f.type(box, QStringLiteral("张 "));
    f.click("querybtn");
    QCOMPARE(f.data.teachersQuery.recordCount(), 0);
    QVERIFY(notice->isVisible());
    // The name without the blank, and the names close to it.
    QVERIFY2(notice->text().contains(QStringLiteral("“张”")), qPrintable(notice->text()));
    QVERIFY2(notice->text().contains(QStringLiteral("张伟")), qPrintable(notice->text()));
    QVERIFY(notice->text().contains(QStringLiteral("teacher")));
    QVERIFY(f.dialogs.errors.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    // Over the grid, under its title row and blank row.
    const QRect grid = f.child("DBGrid1")->geometry();
    QVERIFY(grid.contains(notice->geometry().topLeft()));
    // It goes with the exit, and with a search that finds someone.
    f.click("BitBtn1");
    QVERIFY(notice->isHidden());
    f.click("querybtn");
    QVERIFY(notice->isVisible());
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

void NameFinderTest::classmatesPageSaysClassmate() {
    PageFixture<ClassmatesPage> f(
        QStringLiteral("INSERT INTO mystudents (name) VALUES ('王小明');"));
    auto* box = f.child<QLineEdit>("mystuedt");
    f.type(box, QStringLiteral("wxm\u3000"));
    QCOMPARE(offered(f.child<QListWidget>("nameCompletions")), QStringList{"王小明"});
    f.press(QStringLiteral("Return"));
    QCOMPARE(f.data.classmatesSource.recordSet(), &f.data.classmatesQuery);
    QCOMPARE(f.data.classmatesQuery.recordCount(), 0);
    auto* notice = f.child<QLabel>("notFoundNotice");
    QVERIFY(notice->isVisible());
    QVERIFY2(notice->text().contains(QStringLiteral("classmate")), qPrintable(notice->text()));
    box->setText(QStringLiteral("王小明\u3000"));
    f.press(QStringLiteral("Return"));
    QCOMPARE(f.data.classmatesQuery.recordCount(), 1);
    QVERIFY(notice->isHidden());
}

QTEST_MAIN(NameFinderTest)
#include "NameFinderTest.moc"
