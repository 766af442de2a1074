/*
 * Tests what happens when controls linked to a data source throw while being told of a change.
 * FailingLink records a notice and then throws DataError; ListeningLink, linked after it where
 * both are used, just records, so its list shows whether the notice went on past the failure.
 * Three tests destroy a record set, a data source or the whole DataComponents, where the errors
 * must stay inside; the last moves to another row, where the error must reach the caller.
 */
#include "DataComponents.h"
#include "DataError.h"
#include "DataLink.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QtTest>

#include <memory>

namespace {

// A control that fails at every notice, as one whose field has gone may.
class FailingLink : public DataLink {
public:
    void activeChanged() override { fail(QStringLiteral("active")); }
    void dataSetChanged() override { fail(QStringLiteral("dataset")); }
    void scrolled() override { fail(QStringLiteral("scrolled")); }
    void dataSourceDestroyed() override { fail(QStringLiteral("source gone")); }
    QStringList heard;

private:
    void fail(const QString& notice) {
        // Recorded before the throw, so that heard proves the notice arrived.
        heard << notice;
        throw DataError(QStringLiteral("failed at ") + notice);
    }
};

// A control that only listens.
class ListeningLink : public DataLink {
public:
    // dataSetChanged isn't overridden here, so such notices don't appear in heard.
    void activeChanged() override { heard << QStringLiteral("active"); }
    void scrolled() override { heard << QStringLiteral("scrolled"); }
    void dataSourceDestroyed() override { heard << QStringLiteral("source gone"); }
    QStringList heard;
};

// Two rows, so that next() has a second one to move to.
const QString twoTeachers =
    Schema::createTables() + QStringLiteral("INSERT INTO teacher (name) VALUES ('A'), ('B');");

} // namespace

class DataSourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void recordSetGoesWhileItsControlsFail();
    void dataSourceGoesWhileItsControlsFail();
    void dataComponentsGoWhileControlsFail();
    void everyControlHearsANoticeBeforeAFailureIsRaised();
};

void DataSourceTest::recordSetGoesWhileItsControlsFail() {
    TestDatabase db(twoTeachers);
    Connection connection(QStringLiteral("stucon"), db.path());
    auto table = std::make_unique<Table>(QStringLiteral("teachTable"), connection,
                                         QStringLiteral("teacher"));
    table->open();
    DataSource source(QStringLiteral("teachSource"), table.get());
    FailingLink failing;
    ListeningLink listening;
    failing.linkTo(&source);
    listening.linkTo(&source);
    // Leaves the table in the middle of an edit when it is destroyed. An exception leaving its
    // destructor would call std::terminate and end the program.
    table->edit();
    table.reset(); // must not end the program
    QCOMPARE(source.recordSet(), nullptr);
    // Exactly one notice, even though both an edit and the destruction lie behind it.
    QCOMPARE(failing.heard, QStringList{QStringLiteral("active")});
    QCOMPARE(listening.heard, QStringList{QStringLiteral("active")});
    QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(name) FROM teacher")).toString(),
             QStringLiteral("A,B"));
}

void DataSourceTest::dataSourceGoesWhileItsControlsFail() {
    TestDatabase db(twoTeachers);
    Connection connection(QStringLiteral("stucon"), db.path());
    Table table(QStringLiteral("teachTable"), connection, QStringLiteral("teacher"));
    FailingLink failing;
    ListeningLink listening;
    {
        DataSource source(QStringLiteral("teachSource"), &table);
        failing.linkTo(&source);
        listening.linkTo(&source);
    } // must not end the program
    // The link is cut even though its handler threw; otherwise it would hold a dangling pointer.
    QCOMPARE(failing.dataSource(), nullptr);
    QCOMPARE(listening.heard, QStringList{QStringLiteral("source gone")});
    table.open(); // no data source is left to tell
}

void DataSourceTest::dataComponentsGoWhileControlsFail() {
    TestDatabase db(twoTeachers);
    // Declared outside the block so that it outlives the data components and can be asked for its
    // source.
    FailingLink failing;
    {
        DataComponents data(db.path());
        data.teachersTable.open();
        failing.linkTo(&data.teachersSource);
        data.teachersTable.edit();
    } // closing every record set must not end the program
    QCOMPARE(failing.dataSource(), nullptr);
    QCOMPARE(db.count(QStringLiteral("teacher")), 2);
}

void DataSourceTest::everyControlHearsANoticeBeforeAFailureIsRaised() {
    TestDatabase db(twoTeachers);
    DataComponents data(db.path());
    data.teachersTable.open();
    FailingLink failing;
    ListeningLink listening;
    failing.linkTo(&data.teachersSource);
    listening.linkTo(&data.teachersSource);
    try {
        data.teachersTable.next();
        QFAIL("the failing control's error must be raised");
    } catch (const DataError& e) {
        QCOMPARE(e.message(), QStringLiteral("failed at scrolled"));
    }
    // Linked after the failing one, it was still told before the error came out of next().
    QCOMPARE(listening.heard, QStringList{QStringLiteral("scrolled")});
    // The error doesn't undo the move: the table stays on the second row.
    QCOMPARE(data.teachersTable.currentIndex(), 1);
    failing.linkTo(nullptr);
}

PELLOMAR_GUILESS_TEST_MAIN(DataSourceTest)
#include "DataSourceTest.moc"
