#include "RecordCommand.h"
#include "DataComponents.h"
#include "DataError.h"
#include "TestDatabase.h"

#include <QtTest>

// A page button with a data-source target runs its command on whatever record set the
// data source holds at the press.
class RecordCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsOnTheRecordSetHeldAtThePress();
    void withoutARecordSetReportsAClosedDataset();
};

void RecordCommandTest::runsOnTheRecordSetHeldAtThePress() {
    TestDatabase db(Schema::createTables() + Schema::sampleRecords());
    DataComponents data(db.path());
    data.open([](const DataError& error) { QFAIL(qPrintable(error.message())); });
    runOn(data.teachDataSource, &RecordSet::next);
    QCOMPARE(data.teachADOTable.currentIndex(), 1);

    data.teachADOQuery.setParameterText(QStringLiteral("name"), QStringLiteral("张建国"));
    data.teachADOQuery.open();
    data.teachDataSource.setRecordSet(&data.teachADOQuery);
    runOn(data.teachDataSource, &RecordSet::edit);
    QCOMPARE(data.teachADOQuery.state(), RecordState::Edit);
    QCOMPARE(data.teachADOTable.state(), RecordState::Browse);
}

void RecordCommandTest::withoutARecordSetReportsAClosedDataset() {
    DataSource source(QStringLiteral("teachDataSource"));
    try {
        runOn(source, &RecordSet::first);
        QFAIL("no error");
    } catch (const DataError& error) {
        QCOMPARE(error.message(), QStringLiteral("teachDataSource: Cannot perform this operation "
                                                 "on a closed dataset"));
    }
}

QTEST_MAIN(RecordCommandTest)
#include "RecordCommandTest.moc"
