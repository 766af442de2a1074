/*
 * Starts the main window on databases that are sound, missing, damaged, of an older layout or with
 * a table that does not fit, and checks what the user is told or asked and what is left on disk.
 * RecordingDialogs collects the reports and questions and supplies the answer to the restore
 * question. WorkingFolder moves the process into a temporary directory and points the data folders
 * there, so the default database and its backups belong to the test. Both have to exist before the
 * window is built, because the start does its reporting then. Tests of backups and restoring go
 * through buildMainWindow(); the others construct MainWindow directly.
 */
#include "AboutPage.h"
#include "ApplicationTitle.h"
#include "BackupKeeper.h"
#include "Backups.h"
#include "CommandLine.h"
#include "DatabaseCheck.h"
#include "DatabaseLocation.h"
#include "FileName.h"
#include "FirstStart.h"
#include "FolderContents.h"
#include "MainWindow.h"
#include "RecordingDialogs.h"
#include "RunProgram.h"
#include "ScoreUpgrade.h"
#include "TableDump.h"
#include "TeachersPage.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

// The rows below make faulty tables by replacing or removing pieces of this text. A piece that no
// longer matched would leave the text unchanged without any error, so the spelling and spacing
// here must agree with theirs.
const QString teacherColumns =
    QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(50), sex VARCHAR(2), "
                   "lecture VARCHAR(50), school VARCHAR(50), telephone VARCHAR(50), "
                   "address VARCHAR(50), email VARCHAR(50), mymemo TEXT");

// The program's schema with table teacher made of `columns`.
QString withTeacher(const QString& columns) {
    // The normal schema is created first and only teacher is swapped, so the other tables still
    // fit.
    return Schema::createTables() +
           QStringLiteral("DROP TABLE teacher; CREATE TABLE teacher (%1);").arg(columns);
}

// A working directory of its own for each test, with or without a readme.txt.
class WorkingFolder {
public:
    // A null pointer means no readme.txt at all; a pointer to empty bytes would make an empty
    // file.
    explicit WorkingFolder(const QByteArray* readme) : previous_(QDir::currentPath()) {
        if (readme) {
            QFile file(dir_.filePath(QStringLiteral("readme.txt")));
            if (file.open(QIODevice::WriteOnly))
                file.write(*readme);
        }
        QDir::setCurrent(dir_.path());
        // No installed copy of the About text stands in for a missing one.
        qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toUtf8());
        // Both variables lead to one folder inside the temporary directory, which is also where
        // the default database and the backups then go.
        qputenv("XDG_DATA_DIRS", dir_.filePath(QStringLiteral("data")).toUtf8());
    }
    // Runs before the temporary directory is removed, so the process is no longer inside it. Only
    // the directory is put back: the two variables keep their values until the next WorkingFolder
    // sets them, so each test that depends on them makes its own.
    ~WorkingFolder() { QDir::setCurrent(previous_); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// Holds a CR LF on purpose; the memo is expected to show it as a single line break.
const QByteArray readme("Pellomar\r\nabout");

// A backup of the default file made `daysAgo` days ago, holding one teacher named after
// that day; a damaged one has its first table's page made nonsense.
void makeBackup(int daysAgo, bool sound, const QString& databasePath = defaultDatabasePath()) {
    // The day goes into both the file name and the teacher's name, so a restored database tells
    // which backup it came from.
    const QDate day = QDate::currentDate().addDays(-daysAgo);
    const QString path =
        QDir(Backups::defaultFolder()).filePath(Backups::fileName(databasePath, day));
    QDir().mkpath(Backups::defaultFolder());
    TestDatabase db(
        Schema::createTables() +
        QStringLiteral("INSERT INTO teacher (name) VALUES ('%1');").arg(day.toString(Qt::ISODate)));
    if (!sound) {
        // ReadWrite keeps the rest of the file, where WriteOnly would empty it. The first 4096
        // bytes, with SQLite's file header, stay whole, so the file still looks like a database
        // and the damage only shows when its contents are read.
        QFile file(db.path());
        if (file.open(QIODevice::ReadWrite) && file.seek(4096))
            file.write(QByteArray("\x0d\x00\x00\x00\x05\x0f\xa0\x00", 8) + QByteArray(200, 'U'));
    }
    // Copied last, so that the backup includes the damage. QFile::copy() does not overwrite, so
    // each day can be used once for a database.
    QFile::copy(db.path(), path);
}

// XDG_CONFIG_HOME in a folder of its own while it lives, so the settings are the test's.
class SettingsFolder {
public:
    // qgetenv() returns a null array for a variable that is not set and an empty one for a
    // variable set to nothing.
    SettingsFolder() : previous_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    }
    ~SettingsFolder() {
        // The two cases are kept apart so that a variable that was unset is unset again rather
        // than left empty.
        if (previous_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", previous_);
    }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalStartReportsNothing();
    void missingDatabaseGivesFourReportsThenTheWindow();
    void tableThatDoesNotFitIsReportedAlone_data();
    void tableThatDoesNotFitIsReportedAlone();
    void missingReadmeIsReportedAndTheMemoStaysBlank();
    void dailyBackupAtStart_data();
    void dailyBackupAtStart();
    void olderFileOpensWithItsRowsAndScoresAfterABackup();
    void damagedFileIsReportedWithItsNewestSoundBackup();
    void lostDefaultFileOffersItsNewestSoundBackup_data();
    void lostDefaultFileOffersItsNewestSoundBackup();
    void lostNamedFileOffersItsNewestSoundBackup_data();
    void lostNamedFileOffersItsNewestSoundBackup();
    void readmeComesFromTheWorkingDirectory();
    void closingDropsUnsavedEditsAfterThePagesAreGone();
    void databaseNamedInBytesThatAreNotUtf8_data();
    void databaseNamedInBytesThatAreNotUtf8();
};

void StartupTest::normalStartReportsNothing() {
    RecordingDialogs dialogs;
    WorkingFolder folder(&readme);
    TestDatabase db;
    MainWindow window(db.path());
    QCOMPARE(dialogs.errors, QStringList());
    DataComponents& data = window.data();
    QVERIFY(data.connection.isOpen());
    // The casts give the list one element type, as the three tables are of different classes
    // derived from RecordSet.
    for (const RecordSet* table :
         {static_cast<RecordSet*>(&data.studyTable), static_cast<RecordSet*>(&data.teachersTable),
          static_cast<RecordSet*>(&data.classmatesTable)}) {
        QVERIFY2(table->isActive(), qPrintable(table->name()));
        // A fresh database: open, but no current record.
        QCOMPARE(table->recordCount(), 0);
        QCOMPARE(table->currentIndex(), -1);
    }
    // The queries, unlike the tables, are not opened by the start.
    QVERIFY(!data.teachersQuery.isActive());
    QVERIFY(!data.classmatesQuery.isActive());
}

void StartupTest::missingDatabaseGivesFourReportsThenTheWindow() {
    RecordingDialogs dialogs;
    WorkingFolder folder(&readme);
    QTemporaryDir dir;
    // The folder "gone" is not there either, so the file can be neither opened nor created at this
    // path.
    const QString missing = dir.filePath(QStringLiteral("gone/studbs.db"));
    MainWindow window(missing);
    // The connection's, then one for each table, which tries to connect again.
    QCOMPARE(dialogs.errors.size(), 4);
    for (const QString& text : std::as_const(dialogs.errors)) {
        // Each report must name the file, including those raised by the tables.
        QVERIFY2(text.contains(missing), qPrintable(text));
        QVERIFY2(text.endsWith(QLatin1Char('.')), qPrintable(text));
    }
    QCOMPARE(dialogs.captions, QStringList(4, applicationTitle()));
    QVERIFY(!window.data().studyTable.isActive());
    QVERIFY(!window.data().teachersTable.isActive());
    QVERIFY(!window.data().classmatesTable.isActive());
    // SQLite can create a missing file on opening; a start must not leave an empty database where
    // the user's file is missing.
    QVERIFY(!QFile::exists(missing));
    // The create handler still ran.
    QCOMPARE(window.aboutPage()->memo()->toPlainText(), QStringLiteral("Pellomar\nabout"));
    // The pages built after the failures, each shown once, report nothing more.
    window.show();
    // Found by its object name, so renaming the widget breaks this lookup.
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    for (int page = 0; page < pages->count(); ++page)
        pages->setCurrentIndex(page);
    QVERIFY(window.aboutPage()->isVisible());
    // The same 4 as before: showing each page must not try the tables again with a new report.
    QCOMPARE(dialogs.errors.size(), 4);
}

// Each row gives the columns of table teacher and the one report expected; an empty report means
// the table must open.
void StartupTest::tableThatDoesNotFitIsReportedAlone_data() {
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("report");
    // A copy is edited in each row, since replace() and remove() change the string they are called
    // on.
    QTest::newRow("remarks as short text")
        << QString(teacherColumns).replace("mymemo TEXT", "mymemo VARCHAR(50)")
        << "teachADOTable: Type mismatch for field 'mymemo', expecting: Memo actual: WideString.";
    QTest::newRow("no email") << QString(teacherColumns).remove(", email VARCHAR(50)")
                              << "teachADOTable: Field 'email' not found.";
    // The message names the field by its label 姓名, where the row for email, above, shows the
    // column's own name.
    QTest::newRow("no name, named by its label")
        << QString(teacherColumns).remove(", name VARCHAR(50)")
        << "teachADOTable: Field '姓名' not found.";
    // Column names are matched without regard to case, so this row and the next must open without
    // a report.
    QTest::newRow("Name") << QString(teacherColumns).replace(" name ", " Name ") << "";
    QTest::newRow("NAME") << QString(teacherColumns).replace(" name ", " NAME ") << "";
    QTest::newRow("an extra column") << teacherColumns + ", hobby VARCHAR(20)"
                                     << "";
}

void StartupTest::tableThatDoesNotFitIsReportedAlone() {
    QFETCH(QString, columns);
    QFETCH(QString, report);
    RecordingDialogs dialogs;
    WorkingFolder folder(&readme);
    TestDatabase db(withTeacher(columns));
    MainWindow window(db.path());
    // The whole list is compared, so a second report, such as one from another table, fails the
    // test too.
    QCOMPARE(dialogs.errors, report.isEmpty() ? QStringList() : QStringList{report});
    QCOMPARE(window.data().teachersTable.isActive(), report.isEmpty());
    // A fault in one table must not keep the other two from opening.
    QVERIFY(window.data().studyTable.isActive());
    QVERIFY(window.data().classmatesTable.isActive());
}

void StartupTest::missingReadmeIsReportedAndTheMemoStaysBlank() {
    RecordingDialogs dialogs;
    WorkingFolder folder(nullptr);
    TestDatabase db;
    MainWindow window(db.path());
    // One report only, and the database is open all the same: a missing About text does not stop
    // the start.
    QCOMPARE(dialogs.errors, QStringList{QStringLiteral("Cannot open file readme.txt.")});
    QCOMPARE(dialogs.captions, QStringList{applicationTitle()});
    QCOMPARE(window.aboutPage()->memo()->toPlainText(), QString());
    QVERIFY(window.data().studyTable.isActive());
}

void StartupTest::dailyBackupAtStart_data() {
    QTest::addColumn<QString>("file"); // "missing", "empty" (0 bytes) or "database"
    QTest::addColumn<bool>("folderBlocked");
    // Reports are counted for one start, and the test makes two; backups are counted after both.
    QTest::addColumn<int>("reports");
    QTest::addColumn<int>("backups");
    QTest::newRow("made on the first start of the day, once") << "database" << false << 0 << 1;
    // The failure is told again at each start, as no backup has been made that day.
    QTest::newRow("folder that cannot be made: one report, the program goes on")
        << "database" << true << 1 << 0;
    // The 4 reports are those of the connection and the three tables; the backup itself must add
    // none.
    QTest::newRow("missing file: nothing copied, nothing more reported")
        << "missing" << false << 4 << 0;
    QTest::newRow("0 bytes: nothing copied, nothing more reported") << "empty" << false << 4 << 0;
}

void StartupTest::dailyBackupAtStart() {
    QFETCH(QString, file);
    QFETCH(bool, folderBlocked);
    QFETCH(int, reports);
    QFETCH(int, backups);
    RecordingDialogs dialogs;
    WorkingFolder folder(&readme);
    // An empty schema leaves a file of 0 bytes. For "missing" the database is made and then
    // removed, so the path is a valid one in a folder that exists.
    TestDatabase db(file == QLatin1String("empty") ? QString() : Schema::createTables());
    if (file == QLatin1String("missing"))
        QVERIFY(QFile::remove(db.path()));
    const QString backupFolder = Backups::defaultFolder();
    // A guard before anything is written: the backup folder has to lie inside the test's own
    // directory, not among the user's files.
    QVERIFY(backupFolder.startsWith(QDir::currentPath()));
    if (folderBlocked) {
        // A plain file where the folder's parent should be stops even root.
        const QString parent = QFileInfo(backupFolder).path();
        // Only the folder above the parent is made. For .../p/backups a plain file then takes the
        // place of p, and no folder can be created beneath a file.
        QVERIFY(QDir().mkpath(QFileInfo(parent).path()));
        QFile blocker(parent);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

    // The second start falls on the same day and must find the first one's backup instead of
    // making another. The window is destroyed at the end of each round.
    for (int start = 0; start < 2; ++start) {
        const std::unique_ptr<QWidget> window = buildMainWindow(Options{db.path()});
        QVERIFY(window);
        // As once the window shows; a failure is told on the window's thread.
        if (BackupKeeper* keeper = BackupKeeper::of(*window)) {
            // The order matters: the copy is started, then waited for, and only then are events
            // handled, because a failure is handed to the window's thread as an event. Without the
            // last step it would not be recorded.
            keeper->startDailyBackup();
            keeper->waitForCopy();
            QCoreApplication::processEvents();
        }
    }

    // A missing file, for example, gives 4 reports at each start, 8 in all.
    QCOMPARE(dialogs.errors.size(), reports * 2);
    for (const QString& text : std::as_const(dialogs.errors))
        QVERIFY2(text.contains(db.path()), qPrintable(text));
    // The report has to say where the backup failed and that the user's own data is not affected.
    if (folderBlocked)
        QVERIFY2(dialogs.errors.first().contains(backupFolder) &&
                     dialogs.errors.first().contains(QStringLiteral("records themselves are "
                                                                    "untouched")),
                 qPrintable(dialogs.errors.first()));
    QCOMPARE(Backups::series(backupFolder, db.path()).size(), backups);
}

void StartupTest::olderFileOpensWithItsRowsAndScoresAfterABackup() {
    RecordingDialogs dialogs;
    WorkingFolder folder(&readme);
    QString older = Schema::createTables();
    // Takes the statement for the score table out of the schema, which works only while
    // scoreTable() returns the very text that createTables() contains.
    older.remove(ScoreUpgrade::scoreTable());
    TestDatabase db(older + QStringLiteral("INSERT INTO teacher (name) VALUES ('王丽华');"
                                           "INSERT INTO student (myyear, term) VALUES (2025, "
                                           "'第一');"));
    // The rows are dumped before the start and compared afterwards, so the upgrade may add a table
    // but not alter what was there.
    QList<QStringList> before;
    for (const QString& table : DatabaseCheck::programTables())
        before << tableDump(db.path(), table);

    const std::unique_ptr<QWidget> window = buildMainWindow(Options{db.path()});

    // Nothing asked, nothing reported; the scores are ready on the window's first sight.
    QCOMPARE(dialogs.errors, QStringList());
    QCOMPARE(dialogs.questions, QStringList());
    // buildMainWindow() returns a plain QWidget pointer; the cast is needed to reach the data
    // components.
    QVERIFY(static_cast<MainWindow*>(window.get())->data().scoresQuery.isActive());
    QList<QStringList> after;
    for (const QString& table : DatabaseCheck::programTables())
        after << tableDump(db.path(), table);
    QCOMPARE(after, before);
    const QStringList backups = Backups::series(Backups::defaultFolder(), db.path());
    // This copy is made while the window is being built, as the daily backup is not started here.
    QCOMPARE(backups.size(), 1);
    // The copy has no score table, so the dump is empty: the backup was taken before the upgrade
    // changed the file.
    QCOMPARE(tableDump(QDir(Backups::defaultFolder()).filePath(backups.first()),
                       QStringLiteral("score")),
             QStringList());
}

void StartupTest::damagedFileIsReportedWithItsNewestSoundBackup() {
    RecordingDialogs dialogs;
    WorkingFolder folder(&readme);
    TestDatabase db;
    QVERIFY(QDir().mkpath(Backups::defaultFolder()));
    const QString backup =
        QDir(Backups::defaultFolder()).filePath(Backups::fileName(db.path(), QDate(2026, 12, 1)));
    // The copy is taken while the database is still sound, and it carries a name the program
    // recognises as a backup of this file.
    QVERIFY(QFile::copy(db.path(), backup));
    QFile file(db.path());
    // WriteOnly empties the file first, so nothing but 4096 letters is left, with no SQLite header
    // among them.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();

    const std::unique_ptr<QWidget> window = buildMainWindow(Options{db.path()});

    QVERIFY(!dialogs.errors.isEmpty());
    // The first report has to carry both the finding and the path of the backup, so the user knows
    // at once what can be restored.
    QVERIFY2(dialogs.errors.first().contains(QStringLiteral("not a database or is damaged")) &&
                 dialogs.errors.first().contains(backup),
             qPrintable(dialogs.errors.first()));
    // Only the start's reports carry the advice.
    try {
        SqliteDatabase again;
        again.open(db.path());
        // SQLite reads the file lazily, so a statement is run to be sure of meeting the damage and
        // not merely opening the file.
        again.prepare(QStringLiteral("SELECT name FROM sqlite_master")).step();
        QFAIL("the damaged file was read");
    } catch (const DataError& error) {
        QVERIFY2(!error.message().contains(backup), qPrintable(error.message()));
    }
}

void StartupTest::lostDefaultFileOffersItsNewestSoundBackup_data() {
    QTest::addColumn<QList<bool>>("sound"); // the backups, made 3, 2, 1 days ago
    QTest::addColumn<bool>("answer");       // Restore
    QTest::addColumn<int>("offered");       // days ago of the backup offered; 0: not asked
    QTest::addColumn<int>("reports");
    QTest::newRow("with backups: asked, restored, opens without a report")
        << QList<bool>{true, true} << true << 1 << 0;
    QTest::newRow("without backups: not asked, reported as missing")
        << QList<bool>{} << true << 0 << 4;
    // The list runs from oldest to newest: with three backups they are 3, 2 and 1 days old. The
    // last one is damaged, so the one from 2 days ago is offered.
    QTest::newRow("newest backup damaged: the older sound one is offered")
        << QList<bool>{true, true, false} << true << 2 << 0;
    QTest::newRow("only damaged backups: not asked") << QList<bool>{false} << true << 0 << 4;
    // After a refusal the start goes on just as with no backup: 1 report for the connection and 3
    // for the tables.
    QTest::newRow("Do not restore: reported as missing, nothing copied")
        << QList<bool>{true} << false << 1 << 4;
}

void StartupTest::lostDefaultFileOffersItsNewestSoundBackup() {
    QFETCH(QList<bool>, sound);
    QFETCH(bool, answer);
    QFETCH(int, offered);
    QFETCH(int, reports);
    RecordingDialogs dialogs;
    // Set before the window is built, since the question is asked during the start.
    dialogs.restoreAnswer = answer;
    WorkingFolder folder(&readme);
    SettingsFolder settings;
    // The default file was opened before, then lost.
    FirstStart::rememberDefaultDatabaseOpened();
    const QString path = defaultDatabasePath();
    // Turns positions into ages: of three backups, index 0 is made 3 days ago and index 2
    // yesterday.
    for (qsizetype i = 0; i < sound.size(); ++i)
        makeBackup(int(sound.size() - i), sound[i]);
    const QStringList backupsBefore = filesIn(Backups::defaultFolder());

    // The second option is true with the default file; the test for a named file passes false.
    const std::unique_ptr<QWidget> window = buildMainWindow(Options{path, true});

    QVERIFY(window);
    if (offered == 0) {
        QCOMPARE(dialogs.questions, QStringList());
    } else {
        QCOMPARE(dialogs.questions.size(), 1);
        // The question has to show the day in the long form of the user's locale, together with
        // the counts from inside the backup, where makeBackup() put one teacher.
        const QDate day = QDate::currentDate().addDays(-offered);
        const QString question = dialogs.questions.first();
        // The copy is named by its day and what it holds.
        QVERIFY2(question.contains(path) &&
                     question.contains(QLocale().toString(day, QLocale::LongFormat)) &&
                     question.contains(QStringLiteral("holds: 0 terms, 1 teacher, 0 classmates, "
                                                      "0 scores.")),
                 qPrintable(question));
    }
    QCOMPARE(dialogs.errors.size(), reports);
    // A restore needs both an offer and consent; in the other cases the file must stay missing and
    // the connection closed.
    const bool restored = offered != 0 && answer;
    QCOMPARE(static_cast<MainWindow*>(window.get())->data().connection.isOpen(), restored);
    QCOMPARE(QFile::exists(path), restored);
    if (restored) {
        const QStringList teachers = tableDump(path, QStringLiteral("teacher"));
        // One teacher gives a dump of two lines, with the teacher's row last.
        QCOMPARE(teachers.size(), 2);
        // The teacher's name is the day of the backup, which proves that the offered copy was
        // restored and not another one.
        QVERIFY2(
            teachers.last().contains(QDate::currentDate().addDays(-offered).toString(Qt::ISODate)),
            qPrintable(teachers.last()));
    }
    // The backups stay as they were, and no temporary file is left beside the database.
    for (const QString& backup : backupsBefore)
        QVERIFY2(filesIn(Backups::defaultFolder()).contains(backup), qPrintable(backup));
    // An exact list, so a temporary file left behind by the restore would be noticed.
    QStringList expected{QStringLiteral("backups")};
    if (restored)
        expected << QStringLiteral("studbs.db");
    // With no backups in the row, makeBackup() never created the folder, and the start must not
    // have put anything there either.
    QCOMPARE(filesIn(QFileInfo(path).path()), sound.isEmpty() ? QStringList() : expected);
}

void StartupTest::lostNamedFileOffersItsNewestSoundBackup_data() {
    QTest::addColumn<bool>("answer"); // Restore
    QTest::newRow("restored: opens without a report") << true;
    QTest::newRow("Do not restore: reported as missing") << false;
}

// A file named on the command line, or the one last open, that is lost since.
void StartupTest::lostNamedFileOffersItsNewestSoundBackup() {
    QFETCH(bool, answer);
    RecordingDialogs dialogs;
    dialogs.restoreAnswer = answer;
    WorkingFolder folder(&readme);
    SettingsFolder settings;
    QTemporaryDir files;
    // No file is ever made at this path; the name serves only to tie the backup to the database.
    const QString path = files.filePath(QStringLiteral("xiaoming.db"));
    // The backup still goes into the default backup folder, not beside the named file, and is
    // found there by the name derived from its path.
    makeBackup(1, true, path);

    // Nothing is noted in the settings beforehand: for a named file, a sound backup is enough for
    // the question to be asked.
    const std::unique_ptr<QWidget> window = buildMainWindow(Options{path, false});

    QVERIFY(window);
    QCOMPARE(dialogs.questions.size(), 1);
    QVERIFY2(dialogs.questions.first().contains(path), qPrintable(dialogs.questions.first()));
    QCOMPARE(static_cast<MainWindow*>(window.get())->data().connection.isOpen(), answer);
    QCOMPARE(QFile::exists(path), answer);
    // After a restore there is nothing to report; after a refusal the missing file must be
    // reported.
    QCOMPARE(dialogs.errors.isEmpty(), answer);
}

void StartupTest::readmeComesFromTheWorkingDirectory() {
    RecordingDialogs dialogs;
    WorkingFolder folder(&readme);
    TestDatabase db;
    // A readme next to the database is not the one read.
    QFile beside(db.folder() + QStringLiteral("/readme.txt"));
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.write("beside the database");
    beside.close();
    MainWindow window(db.path());
    QCOMPARE(dialogs.errors, QStringList());
    // The text shows which file was read, as the two readmes differ.
    QCOMPARE(window.aboutPage()->memo()->toPlainText(), QStringLiteral("Pellomar\nabout"));
}

void StartupTest::closingDropsUnsavedEditsAfterThePagesAreGone() {
    RecordingDialogs dialogs;
    WorkingFolder folder(&readme);
    TestDatabase db(Schema::createTables() +
                    QStringLiteral("INSERT INTO teacher (name) VALUES ('王丽华');"));
    {
        auto window = std::make_unique<MainWindow>(db.path());
        DataComponents& data = window->data();
        // The edit is begun and changed but never posted, so the new name exists only in memory.
        data.teachersTable.edit();
        data.teachersTable.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("changed"));
        // Set from the handler below while the window is being destroyed. It starts as false, so
        // the check also fails if the page is never destroyed.
        bool connectionOpenWhenPagesWent = false;
        connect(window->teachersPage(), &QObject::destroyed, this,
                [&] { connectionOpenWhenPagesWent = data.connection.isOpen(); });
        // Destroys the window here rather than at the end of the block, so that the flag can be
        // checked. The handler reads the connection through the window's data, which therefore has
        // to outlive the pages.
        window.reset();
        QVERIFY(connectionOpenWhenPagesWent);
    }
    QCOMPARE(dialogs.errors, QStringList());
    // Read from the file through the test's own database object: closing must neither save the
    // pending edit nor ask about it.
    QCOMPARE(db.scalar(QStringLiteral("SELECT name FROM teacher")).toString(),
             QStringLiteral("王丽华"));
}

void StartupTest::databaseNamedInBytesThatAreNotUtf8_data() {
    QTest::addColumn<bool>("there");
    QTest::newRow("opened and saved to") << true;
    QTest::newRow("missing, named readably") << false;
}

void StartupTest::databaseNamedInBytesThatAreNotUtf8() {
    QFETCH(bool, there);
    RecordingDialogs dialogs;
    WorkingFolder folder(&readme);
    TestDatabase db(Schema::createTables() +
                    QStringLiteral("INSERT INTO teacher (name) VALUES ('王丽华');"));
    // "été.db" in Latin-1, as the command line hands it over.
    const QByteArray name = QFile::encodeName(db.folder()) + "/\xe9t\xe9.db";
    // In the other row the file keeps its old name, so the path under test does not exist. The
    // guard set up next removes the renamed file on each way out, including the early return, and
    // before `db` cleans up its folder.
    if (there)
        QCOMPARE(::rename(QFile::encodeName(db.path()).constData(), name.constData()), 0);
    // Qt's clean-up of the folder cannot name the file.
    const auto removed = qScopeGuard([&] { ::unlink(name.constData()); });
    // Goes through the real parser, so the way from the command line to the database path is
    // tested for this name too.
    const CommandLine commandLine = parseCommandLine(
        {QStringLiteral("pellomar"), QStringLiteral("--database"), FileName::fromBytes(name)});
    QVERIFY(!commandLine.exitCode);

    MainWindow window(commandLine.options.databasePath);

    if (!there) {
        QCOMPARE(dialogs.errors.size(), 4);
        // For messages, each byte that cannot be decoded is shown as U+FFFD, so both accented
        // letters appear as replacement characters. The path used for opening keeps the original
        // bytes.
        const QString shown = FileName::readable(FileName::fromBytes(name));
        QVERIFY(shown.endsWith(QStringLiteral("/\uFFFDt\uFFFD.db")));
        QVERIFY2(dialogs.errors.first().contains(shown + QStringLiteral("\" does not exist")),
                 qPrintable(dialogs.errors.first()));
        return;
    }
    QCOMPARE(dialogs.errors, QStringList());
    RecordSet& teachers = window.data().teachersTable;
    QCOMPARE(teachers.recordCount(), 1);
    teachers.edit();
    teachers.fieldByName(QStringLiteral("telephone"))->setText(QStringLiteral("123"));
    // Only post() writes the change to the database; setText() alone alters the record being
    // edited.
    teachers.post();
    // Reads back through a second connection opened by the same byte name, which shows that the
    // change reached that very file and not one with a similar name.
    SqliteDatabase file;
    file.open(FileName::fromBytes(name));
    SqliteStatement telephone = file.prepare(QStringLiteral("SELECT telephone FROM teacher"));
    QVERIFY(telephone.step());
    QCOMPARE(telephone.value(0).toString(), QStringLiteral("123"));
}

PELLOMAR_TEST_MAIN(StartupTest)
#include "StartupTest.moc"
