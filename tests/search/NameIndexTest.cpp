/*
 * Checks how NameIndex finds stored names from typed characters, pinyin or initials, and how
 * SearchText::trimmed strips blanks. The tests fill an index through setNames, then ask complete
 * for matches, alike for near misses or contains for a whole name. Most cases come from data
 * tables, and the lists are compared in order, so ranking is tested along with matching.
 */
#include "NameIndex.h"
#include "SearchText.h"
#include "TestMain.h"

#include <QtTest>

class NameIndexTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so the two names must change together.
    void completes_data();
    void completes();
    void showsAtMostTheLimit();
    void keepsUpWithChangedNames();
    void namesAlikeByTheLongestStartFound_data();
    void namesAlikeByTheLongestStartFound();
    void trimsAsciiAndFullWidthBlanks_data();
    void trimsAsciiAndFullWidthBlanks();
};

void NameIndexTest::completes_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");

    const QStringList zhang{"李明", "小张", "张伟", "张"};
    // Three ranks show here for 张: the equal name, then 张伟 which starts with it, then 小张 which
    // holds it further in, whatever the stored order.
    QTest::newRow("part: the name, its start, then the rest")
        << zhang << "张" << QStringList{"张", "张伟", "小张"};
    QTest::newRow("part inside, in pinyin order")
        << QStringList{"王丽华", "李丽"} << "丽" << QStringList{"李丽", "王丽华"};
    QTest::newRow("part of two characters") << zhang << "张伟" << QStringList{"张伟"};

    const QStringList wang{"李华", "王丽华", "王磊"};
    QTest::newRow("initials") << wang << "wlh" << QStringList{"王丽华"};
    QTest::newRow("initials' start") << wang << "wl" << QStringList{"王磊", "王丽华"};
    // Initials match from the first character on: 王丽华 (wlh) and 王磊 (wl) have an l too, but not at
    // the start.
    QTest::newRow("one initial") << wang << "l" << QStringList{"李华"};
    QTest::newRow("full pinyin") << wang << "wanglihua" << QStringList{"王丽华"};
    QTest::newRow("pinyin's start") << wang << "wangl" << QStringList{"王磊", "王丽华"};
    // The blank is ignored, so this searches for wangli; that leaves out 王磊, whose pinyin goes on
    // as wanglei.
    QTest::newRow("pinyin with spaces") << wang << "wang li" << QStringList{"王丽华"};
    // Pinyin also counts from the start of the name, so 小张 (xiaozhang) is left out, though typing
    // 张 itself would find it.
    QTest::newRow("pinyin by the name's own characters")
        << QStringList{"张", "张三", "小张"} << "zhang" << QStringList{"张", "张三"};
    QTest::newRow("mixed case") << wang << "wLh" << QStringList{"王丽华"};
    QTest::newRow("upper-case initials") << wang << "WLH" << QStringList{"王丽华"};
    QTest::newRow("upper-case pinyin") << wang << "WangLi" << QStringList{"王丽华"};

    QTest::newRow("traditional typed") << wang << "王麗華" << QStringList{"王丽华"};
    // Both spellings are matched as one, but the name is offered as it was stored, not in its
    // simplified form.
    QTest::newRow("traditional stored")
        << QStringList{"王麗華", "陈东"} << "王丽" << QStringList{"王麗華"};
    QTest::newRow("traditional stored, pinyin typed")
        << QStringList{"王麗華", "陈东"} << "wlh" << QStringList{"王麗華"};

    QTest::newRow("full-width spaces around")
        << wang << "\u3000王丽华\u3000" << QStringList{"王丽华"};
    QTest::newRow("trailing space after initials") << wang << "wlh " << QStringList{"王丽华"};

    const QStringList latin{"Anna Li", "anna", "Bob", "O'Neil", "刘安"};
    QTest::newRow("Latin name, case ignored") << latin << "ANN" << QStringList{"anna", "Anna Li"};
    // 刘安 (liuan) starts with li while Anna Li holds it inside, so the ranks also hold across the
    // two scripts.
    QTest::newRow("Latin name inside, after a pinyin start")
        << latin << "li" << QStringList{"刘安", "Anna Li"};
    // Neither the initials of Anna Li nor the letters on both sides of its blank may count as
    // "al".
    QTest::newRow("Latin name has no initials") << latin << "al" << QStringList{};
    QTest::newRow("Latin name with an apostrophe") << latin << "o'n" << QStringList{"O'Neil"};

    // These characters have a different reading outside surnames, such as ceng for 曾 or dan for 单.
    // The surname reading must be used for full pinyin and initials alike, hence zxm for 曾小明.
    const QStringList surnames{"曾小明", "单田芳", "解晓东", "翟志刚", "陈东"};
    QTest::newRow("曾 read zeng") << surnames << "zeng" << QStringList{"曾小明"};
    QTest::newRow("曾 initials") << surnames << "zxm" << QStringList{"曾小明"};
    QTest::newRow("单 read shan") << surnames << "shan" << QStringList{"单田芳"};
    QTest::newRow("解 read xie") << surnames << "xiexiao" << QStringList{"解晓东"};
    QTest::newRow("翟 read zhai") << surnames << "zhai" << QStringList{"翟志刚"};

    QTest::newRow("nothing found") << zhang << "赵" << QStringList{};
    QTest::newRow("nothing found in pinyin") << wang << "wlx" << QStringList{};
    // Blank input must offer nothing; treated as an empty start, it would match every name.
    QTest::newRow("blank typed") << zhang << " \u3000 " << QStringList{};
    QTest::newRow("nothing stored") << QStringList{} << "张" << QStringList{};
    QTest::newRow("repeated and empty names count once")
        << QStringList{"张伟", "", "张伟"} << "zw" << QStringList{"张伟"};
}

void NameIndexTest::completes() {
    QFETCH(QStringList, stored);
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    NameIndex index;
    index.setNames(stored);
    QCOMPARE(index.complete(typed), offered);
}

void NameIndexTest::showsAtMostTheLimit() {
    QStringList stored;
    // Two padded digits make text order equal number order, from 小张00 to 小张59. With 张 that gives
    // 61 matches, and the default limit must be no higher for the size check to hold.
    for (int i = 0; i < 60; ++i)
        stored << QStringLiteral("小张%1").arg(i, 2, 10, QLatin1Char('0'));
    stored << QStringLiteral("张");
    NameIndex index;
    index.setNames(stored);
    const QStringList offered = index.complete(QStringLiteral("张"));
    QCOMPARE(offered.size(), NameIndex::defaultLimit);
    // The name itself stays first, though it comes last in the list.
    QCOMPARE(offered.front(), QStringLiteral("张"));
    // The cut comes after ranking: 张 was stored last and still takes one of the three places.
    QCOMPARE(index.complete(QStringLiteral("张"), 3), (QStringList{"张", "小张00", "小张01"}));
}

void NameIndexTest::keepsUpWithChangedNames() {
    NameIndex index;
    index.setNames({"王丽华", "李华"});
    index.setNames({"李华", "王磊"});
    // A second setNames replaces the first list. Had it been added to, the size would be 3 and "w"
    // would also find 王丽华.
    QCOMPARE(index.size(), 2);
    QCOMPARE(index.complete(QStringLiteral("w")), QStringList{"王磊"});
}

void NameIndexTest::namesAlikeByTheLongestStartFound_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("alike");
    QTest::newRow("last character wrong") << "王丽花" << QStringList{"王丽华"};
    // Characters are dropped from the end until something matches: wanglihau and wangliha find
    // nothing, wanglih finds 王丽华.
    QTest::newRow("pinyin mistyped at the end") << "wanglihau" << QStringList{"王丽华"};
    QTest::newRow("a surname only") << "王五" << QStringList{"王磊", "王丽华"};
    QTest::newRow("nothing alike") << "赵新" << QStringList{};
    QTest::newRow("blank") << " " << QStringList{};
    // Shortening has to go from 600 characters down to a single 王 before a name matches.
    QTest::newRow("longer than any name") << QString(600, u'王') << QStringList{"王磊", "王丽华"};
}

void NameIndexTest::namesAlikeByTheLongestStartFound() {
    QFETCH(QString, typed);
    QFETCH(QStringList, alike);
    NameIndex index;
    index.setNames({"李华", "王丽华", "王磊"});
    QCOMPARE(index.alike(typed, 5), alike);
    QVERIFY(index.contains(QStringLiteral("王磊")));
    // contains() wants a whole name; 王 merely starts two of them.
    QVERIFY(!index.contains(QStringLiteral("王")));
}

void NameIndexTest::trimsAsciiAndFullWidthBlanks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("trailing space") << "王丽华 "
                                    << "王丽华";
    QTest::newRow("full-width spaces") << "\u3000王丽华\u3000\u3000"
                                       << "王丽华";
    QTest::newRow("tab and newline") << "\t王丽华\r\n"
                                     << "王丽华";
    QTest::newRow("space inside stays") << " Anna Li "
                                        << "Anna Li";
    QTest::newRow("all blank") << " \u3000 "
                               << "";
    // QString::trimmed() would strip the no-break space as well, so it cannot stand in for
    // SearchText::trimmed().
    QTest::newRow("no-break space is part of the name") << "王\u00a0"
                                                        << "王\u00a0";
}

void NameIndexTest::trimsAsciiAndFullWidthBlanks() {
    QFETCH(QString, typed);
    QFETCH(QString, trimmed);
    QCOMPARE(SearchText::trimmed(typed), trimmed);
}

PELLOMAR_GUILESS_TEST_MAIN(NameIndexTest)
#include "NameIndexTest.moc"
