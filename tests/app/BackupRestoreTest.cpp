/*
 * Checks the restore of a backup started from the window, with a real database file, real backup
 * copies and the answer to the dialog set beforehand. The window's data has to be closed before
 * the file is replaced and opened again afterwards, which the two callbacks given to
 * restoreFromWindow do. The results are read back through the window's own tables and through the
 * list of sound copies.
 */
#include "BackupRestore.h"
#include "Backups.h"
#include "MainWindow.h"
#include "RecordingDialogs.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QtTest>

namespace {

// The window lets go of its file and opens it again, as it does around a restore.
void closeFile(DataComponents& data) {
    const std::initializer_list<RecordSet*> sets{&data.scoresQuery,     &data.classmatesQuery,
                                                 &data.classmatesTable, &data.teachersQuery,
                                                 &data.teachersTable,   &data.studyTable};
    // The record sets are closed before the connection they read through.
    for (RecordSet* set : sets)
        set->close();
    data.connection.close();
}

} // namespace

class BackupRestoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void restoreFromTheWindowKeepsTheCurrentFileAndShowsTheCopy_data();
    void restoreFromTheWindowKeepsTheCurrentFileAndShowsTheCopy();
    void withoutSoundCopiesNothingIsAskedAndItIsSaid();
};

void BackupRestoreTest::restoreFromTheWindowKeepsTheCurrentFileAndShowsTheCopy_data() {
    QTest::addColumn<int>("choice"); // -1: cancelled
    QTest::newRow("the newest copy") << 0;
    QTest::newRow("an older copy") << 1;
    QTest::newRow("cancelled: nothing changes") << -1;
}

void BackupRestoreTest::restoreFromTheWindowKeepsTheCurrentFileAndShowsTheCopy() {
    QFETCH(int, choice);
    RecordingDialogs dialogs;
    dialogs.backupChoice = choice;
    TestDatabase db;
    QTemporaryDir backups;
    // This subfolder does not exist yet, so the first backup also has to create it.
    const QString folder = backups.filePath(QStringLiteral("backups"));
    // Two earlier copies: one teacher, then three.
    const QDateTime now = QDateTime::currentDateTime();
    for (int teachers : {1, 3}) {
        // The inserts add up: the first round leaves one teacher in the file, the second adds two
        // and leaves three.
        db.exec(teachers == 1 ? QStringLiteral("INSERT INTO teacher (name) VALUES ('老师');")
                              : QStringLiteral("INSERT INTO teacher (name) VALUES ('甲'), ('乙');"));
        SqliteDatabase file;
        file.open(db.path());
        // One teacher gives 1 - 4, three days ago; three teachers give 3 - 4, yesterday. The copy
        // with three is therefore the newest and is offered at index 0.
        QVERIFY(Backups::makeDailyBackup(file, folder, now.addDays(teachers - 4)));
    }
    // Today the teachers were lost and a classmate typed.
    db.exec(QStringLiteral("DELETE FROM teacher; INSERT INTO mystudents (name) VALUES ('小明');"));
    MainWindow window(db.path());
    dialogs.errors.clear(); // no About text here
    QCOMPARE(window.data().teachersTable.recordCount(), 0);

    // The first callback releases the file and the second opens it again; the answer is true only
    // when a copy was put back.
    const bool restored = BackupRestore::restoreFromWindow(
        db.path(), folder, [&] { closeFile(window.data()); },
        [&] { window.data().open([](const DataError& error) { QFAIL(qPrintable(error.message())); }); });

    QCOMPARE(restored, choice >= 0);
    QCOMPARE(dialogs.errors, QStringList());
    // The copies, newest first, each by its day, time and contents.
    QCOMPARE(dialogs.offeredBackups.size(), 2);
    QVERIFY2(dialogs.offeredBackups[0].contains(QStringLiteral("3 teachers")) &&
                 dialogs.offeredBackups[0].contains(now.time().toString(QStringLiteral("HH:mm"))),
             qPrintable(dialogs.offeredBackups.join(u'\n')));
    // The comma matters: it requires the singular "1 teacher," and would not match "1 teachers,".
    QVERIFY2(dialogs.offeredBackups[1].contains(QStringLiteral("1 teacher,")),
             qPrintable(dialogs.offeredBackups[1]));
    // Choice 0 brings back the three teachers and choice 1 the single one; after a cancel the
    // table stays empty as it was.
    const int teachers = choice == 0 ? 3 : choice == 1 ? 1 : 0;
    QCOMPARE(window.data().teachersTable.recordCount(), teachers);
    // Both copies are older than the classmate, so a restore takes it out of the table and a
    // cancel leaves it there.
    QCOMPARE(window.data().classmatesTable.recordCount(), choice >= 0 ? 0 : 1);
    // The file as it was is kept as the newest copy, with the classmate typed today.
    const QList<Backups::BackupCopy> copies = Backups::soundCopies(folder, db.path());
    // A restore first saves the current file, which makes the two copies three; a cancel adds
    // none.
    QCOMPARE(copies.size(), choice >= 0 ? 3 : 2);
    if (choice >= 0)
        QCOMPARE(copies.first().contents,
                 QStringLiteral("0 terms, 0 teachers, 1 classmate, 0 scores"));
}

void BackupRestoreTest::withoutSoundCopiesNothingIsAskedAndItIsSaid() {
    RecordingDialogs dialogs;
    TestDatabase db;
    QTemporaryDir backups;
    // Follows the state of the file: true after the close callback and false after the reopening
    // one, so the check below says that the file is not left closed.
    bool closed = false;

    QVERIFY(!BackupRestore::restoreFromWindow(db.path(), backups.path(), [&] { closed = true; },
                                              [&] { closed = false; }));

    QVERIFY(!closed);
    QCOMPARE(dialogs.questions, QStringList());
    // Exactly one message, which has to name the database file, and no question before it.
    QCOMPARE(dialogs.errors.size(), 1);
    QVERIFY2(dialogs.errors.first().contains(db.path()), qPrintable(dialogs.errors.first()));
}

PELLOMAR_TEST_MAIN(BackupRestoreTest)
#include "BackupRestoreTest.moc"
