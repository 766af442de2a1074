/*
 * Checks which child's name is picked from the student table and what is shown for a database
 * file. A data row supplies the tuples for one INSERT, the name expected from ChildName::newest
 * and the text expected from ChildName::shown. The test writes the tuples through TestDatabase,
 * then opens the same file with SqliteDatabase and compares both results.
 */
#include "ChildName.h"
#include "SqliteDatabase.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QtTest>

class ChildNameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newestStudyRecordNamesTheChild_data() {
        QTest::addColumn<QString>("records");
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("shown");
        // With no name to show, the text falls back to the file's own name, which is studbs.db for
        // the files TestDatabase makes here.
        QTest::newRow("no study record") << ""
                                         << ""
                                         << "studbs.db";
        QTest::newRow("one") << "(2024, '小明')"
                             << "小明"
                             << "小明";
        QTest::newRow("the latest year, whatever the order entered")
            << "(2025, '小明'), (2023, '明明')"
            << "小明"
            << "小明";
        // The years tie at 2024, so the row inserted second decides.
        QTest::newRow("the last entered of the same year") << "(2024, '明明'), (2024, '小明')"
                                                           << "小明"
                                                           << "小明";
        // Entered last, yet the NULL year loses to 2024.
        QTest::newRow("a term without a year comes last") << "(2024, '小明'), (NULL, '明明')"
                                                          << "小明"
                                                          << "小明";
        QTest::newRow("a blank name is passed over") << "(2023, '小明'), (2024, '  '), (2025, NULL)"
                                                     << "小明"
                                                     << "小明";
        QTest::newRow("only blank names") << "(2024, ''), (2025, NULL)"
                                          << ""
                                          << "studbs.db";
        QTest::newRow("spaces around the name go") << "(2024, ' 小红 ')"
                                                   << "小红"
                                                   << "小红";
    }
    void newestStudyRecordNamesTheChild() {
        QFETCH(QString, records);
        QFETCH(QString, child);
        QFETCH(QString, shown);
        TestDatabase file;
        // VALUES with nothing after it is a syntax error, so the row without records inserts
        // nothing.
        if (!records.isEmpty())
            file.exec(QStringLiteral("INSERT INTO student (myyear, name) VALUES ") + records);
        SqliteDatabase db;
        db.open(file.path());
        QCOMPARE(ChildName::newest(db), child);
        QCOMPARE(ChildName::shown(ChildName::newest(db), file.path()), shown);
    }
};

PELLOMAR_GUILESS_TEST_MAIN(ChildNameTest)
#include "ChildNameTest.moc"
