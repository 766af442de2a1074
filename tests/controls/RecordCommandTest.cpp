/*
 * Sends record set commands through a data source with runOn and checks which record set they
 * reach. One test swaps the source from an open table to a query between two commands, so a target
 * remembered from the first would show as the table entering Edit. The other leaves the source
 * without a record set and expects a DataError whose message starts with the source's name.
 */
#include "RecordCommand.h"
#include "DataComponents.h"
#include "DataError.h"
#include "TestDatabase.h"
#include "TestMain.h"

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
    // The sample records must hold at least two teachers, or next could not move from index 0 to
    // 1.
    runOn(data.teachersSource, &RecordSet::next);
    QCOMPARE(data.teachersTable.currentIndex(), 1);

    data.teachersQuery.setParameterText(QStringLiteral("name"), QStringLiteral("张建国"));
    data.teachersQuery.open();
    data.teachersSource.setRecordSet(&data.teachersQuery);
    runOn(data.teachersSource, &RecordSet::edit);
    QCOMPARE(data.teachersQuery.state(), RecordState::Edit);
    QCOMPARE(data.teachersTable.state(), RecordState::Browse);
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

PELLOMAR_TEST_MAIN(RecordCommandTest)
#include "RecordCommandTest.moc"
