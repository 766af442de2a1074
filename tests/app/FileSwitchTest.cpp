/*
 * Drives a running program through its changes of database file: by shortcut, by the recent menu,
 * by switchTo(), by making a new file and by restoring a backup, along with the files it must
 * refuse. init() gives each test a temporary directory for databases, settings and backups and
 * starts the program on 小明's file. A test then puts its answers into dialogs_, triggers the action
 * and checks the window, the recorded questions and errors and, where it matters, the file on
 * disk. A switch replaces the window, so the tests fetch it afresh through window() and do not
 * keep pointers into the old one.
 */
#include "Appearance.h"
#include "BackupKeeper.h"
#include "Backups.h"
#include "CommandLine.h"
#include "DatabaseCheck.h"
#include "MainWindow.h"
#include "ProgramWindow.h"
#include "RecentFiles.h"
#include "RecordingDialogs.h"
#include "Schema.h"
#include "SettingsFile.h"
#include "SingleInstance.h"
#include "SqliteDatabase.h"
#include "TeachersPage.h"
#include "TestMain.h"
#include "Typing.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QtTest>

#include <sys/stat.h>

namespace {

// 小明's file: a term and a teacher.
const QString xiaoming = QStringLiteral(R"(
INSERT INTO student (id, myyear, name, school) VALUES (1, 2024, '小明', '一小');
INSERT INTO teacher (name) VALUES ('张老师');
)");
// 小红's file: two terms, the newer one naming her.
const QString xiaohong = QStringLiteral(R"(
INSERT INTO student (myyear, name) VALUES (2023, '红红'), (2024, '小红');
INSERT INTO teacher (name) VALUES ('李老师'), ('王老师');
)");

// An empty file counts as an empty SQLite database, so the file is made first and then filled. The
// statements run in one transaction, which spares a commit for each. A QVERIFY that fails in here
// returns from this helper only; the calling test goes on, though marked as failed.
void makeDatabase(const QString& path, const QString& sql) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    SqliteDatabase db;
    db.open(path);
    db.execute(QStringLiteral("BEGIN;\n") + sql + QStringLiteral("\nCOMMIT;"));
}

// Replaces whatever the file held. The bytes are flushed when the QFile is destroyed on return.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Reads through a connection of its own, so it sees what has been committed to the file and not
// what a window still holds unsaved. Gives the first column of the first row, or a null string if
// there is no row.
QString scalar(const QString& path, const QString& sql) {
    SqliteDatabase db;
    db.open(path);
    SqliteStatement statement = db.prepare(sql);
    return statement.step() ? statement.value(0).toString() : QString();
}

} // namespace

// QTest keeps test data in QVariants, so addColumn() and QFETCH need the enum as a metatype. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Dialogs::SaveChoice)

class FileSwitchTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Appearance::installSubstitutes(); }

    void init() {
        root_ = std::make_unique<QTemporaryDir>();
        // Both variables are set before the program is built, so that its start already finds the
        // temporary folders and not the user's own.
        qputenv("XDG_CONFIG_HOME", root_->filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", root_->filePath(QStringLiteral("data")).toUtf8());
        writeFile(root_->filePath(QStringLiteral("readme.txt")), "about");
        QDir::setCurrent(root_->path());
        dialogs_ = std::make_unique<RecordingDialogs>();
        makeDatabase(path(QStringLiteral("小明.db")), Schema::createTables() + xiaoming);
        program_ = std::make_unique<ProgramWindow>(buildMainWindow);
        Options options;
        options.databasePath = path(QStringLiteral("小明.db"));
        program_->start(options);
        program_->window()->show();
        // Being exposed is not enough here: the tests type text and press shortcuts, which need an
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(program_->window()));
    }

    // The order matters: the program goes first, while its dialogs and its files still exist, and
    // root_ last, since destroying it deletes the directory. A test may have reset program_
    // already; a second reset does nothing.
    void cleanup() {
        program_.reset();
        dialogs_.reset();
        root_.reset();
    }

    void theWindowSaysWhoseFileItIs() {
        QCOMPARE(whoseFile(), QStringLiteral("小明 (小明.db)"));
        QCOMPARE(window()->accessibleDescription(),
                 QStringLiteral("The records of 小明, in the file %1").arg(path("小明.db")));
        // The caption and the banner's title stay as they are.
        QCOMPARE(window()->windowTitle(), QStringLiteral("Pellomar"));
        QCOMPARE(window()->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("    Pellomar"));

        // A name typed into the newest term shows once it is saved.
        QLineEdit* name = window()->findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
        QVERIFY(name);
        // Focus given with the Tab reason selects all the text in a line edit, so what is typed
        // replaces 小明. Without the selection the new characters would be added to the old name.
        name->setFocus(Qt::TabFocusReason);
        typeText(name, QStringLiteral("明明"));
        QCOMPARE(whoseFile(), QStringLiteral("小明 (小明.db)"));
        // Until post() the label still shows the saved name; afterwards both the label and the
        // entry in the recent list carry the new one.
        window()->data().studyTable.post();
        QCOMPARE(whoseFile(), QStringLiteral("明明 (小明.db)"));
        QCOMPARE(RecentFiles::load().constFirst().child, QStringLiteral("明明"));
    }

    // The choice matters only in the rows with a pending edit. The other rows carry Save as a
    // filler, and switching() checks that no question was asked in them.
    void switching_data() {
        QTest::addColumn<QString>("target"); // what the other file is
        QTest::addColumn<bool>("pending");   // a term's school typed and not saved
        QTest::addColumn<Dialogs::SaveChoice>("choice");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<QString>("report"); // a part of the one report shown, if any
        QTest::addColumn<QString>("school"); // in 小明's file once the old window is gone
        const auto save = Dialogs::SaveChoice::Save;
        QTest::newRow("good file") << "good" << false << save << true << ""
                                   << "一小";
        // switching() creates no file for this target, so the path leads nowhere. The report has
        // to name the file.
        QTest::newRow("missing") << "missing" << false << save << false << "小红.db"
                                 << "一小";
        QTest::newRow("damaged") << "damaged" << false << save << false << "小红.db"
                                 << "一小";
        QTest::newRow("not a Pellomar database")
            << "foreign" << false << save << false << "not a Pellomar database"
            << "一小";
        QTest::newRow("pending edit, save") << "good" << true << save << true << ""
                                            << "二小";
        QTest::newRow("pending edit, do not save")
            << "good" << true << Dialogs::SaveChoice::Discard << true << ""
            << "一小";
        // Cancel keeps 二小 in the box of the window that stays, yet the file still holds 一小 once
        // the program is gone: closing does not save the edit by itself.
        QTest::newRow("pending edit, cancel")
            << "good" << true << Dialogs::SaveChoice::Cancel << false << ""
            << "一小";
    }
    void switching() {
        QFETCH(QString, target);
        QFETCH(bool, pending);
        QFETCH(Dialogs::SaveChoice, choice);
        QFETCH(bool, switched);
        QFETCH(QString, report);
        QFETCH(QString, school);
        const QString other = path(QStringLiteral("小红.db"));
        // The damaged file starts with the 15 characters of SQLite's header, but its 16th byte is
        // an x where a real header has a zero, so SQLite does not take it for a database. The
        // foreign one is sound SQLite with a table of another program.
        if (target == QLatin1String("good"))
            makeDatabase(other, Schema::createTables() + xiaohong);
        else if (target == QLatin1String("damaged"))
            writeFile(other, QByteArray("SQLite format 3") + QByteArray(5000, 'x'));
        else if (target == QLatin1String("foreign"))
            makeDatabase(other, QStringLiteral("CREATE TABLE other (x);"));
        QLineEdit* schoolBox = window()->findChild<QLineEdit*>(QStringLiteral("DBEdit3"));
        if (pending) {
            schoolBox->setFocus(Qt::TabFocusReason);
            typeText(schoolBox, QStringLiteral("二小"));
        }
        dialogs_->saveChoice = choice;
        dialogs_->fileToOpen = other;
        // Only compared later and not followed, because after a switch the old window may be gone.
        // For the same reason schoolBox is read again only in the branch where no switch took
        // place.
        QWidget* before = window();

        // Ctrl+O, as the parent presses it on the teachers page.
        window()->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        QTest::keySequence(window(), QKeySequence::Open);
        // Lets any work that the shortcut left in the event queue finish before the results are
        // checked.
        QCoreApplication::processEvents();

        QCOMPARE(dialogs_->fileChoices.size(), 1);
        // The question about saving comes only with a pending edit; the file dialog is shown once
        // in every row, even where the answer is Cancel.
        QCOMPARE(dialogs_->questions.size(), pending ? 1 : 0);
        QCOMPARE(window() != before, switched);
        if (report.isEmpty()) {
            QCOMPARE(dialogs_->errors, QStringList());
        } else {
            QVERIFY(!dialogs_->errors.isEmpty());
            QVERIFY2(dialogs_->errors.first().contains(report),
                     qPrintable(dialogs_->errors.first()));
        }
        if (switched) {
            // Every page shows the other file's records, from the study page.
            QCOMPARE(window()->data().connection.databasePath(), other);
            QCOMPARE(whoseFile(), QStringLiteral("小红 (小红.db)"));
            QCOMPARE(window()->data().teachersTable.recordCount(), 2);
            QVERIFY(window()->isVisible());
            // Both files are on the list now, the one just opened on top.
            QCOMPARE(RecentFiles::load().size(), 2);
            QCOMPARE(RecentFiles::load().constFirst().path, other);
        } else {
            // The current file stays open, with whatever was being typed.
            QCOMPARE(window()->data().connection.databasePath(), path("小明.db"));
            QVERIFY(window()->data().connection.isOpen());
            QCOMPARE(schoolBox->text(), pending ? QStringLiteral("二小") : QStringLiteral("一小"));
        }
        // The program is closed first, so that whatever it writes on its way out is in the file
        // before the school is read. For the row "pending edit, save" this gives 二小, typed into a
        // window that has since been replaced.
        program_.reset();
        QCOMPARE(scalar(path("小明.db"), QStringLiteral("SELECT school FROM student")), school);
    }

    void aMissingFileIsOfferedItsNewestBackup_data() {
        QTest::addColumn<bool>("restore");
        QTest::newRow("restore") << true;
        QTest::newRow("do not restore") << false;
    }
    void aMissingFileIsOfferedItsNewestBackup() {
        QFETCH(bool, restore);
        const QString other = path(QStringLiteral("小红.db"));
        makeDatabase(other, Schema::createTables() + xiaohong);
        {
            // The block closes this connection before the file is removed, leaving the daily
            // backup as the only copy.
            SqliteDatabase db;
            db.open(other);
            QVERIFY(Backups::makeDailyBackup(db, Backups::defaultFolder(),
                                             QDateTime::currentDateTime()));
        }
        QVERIFY(QFile::remove(other));
        dialogs_->restoreAnswer = restore;

        // switchTo() tells whether the asked file is open in the end, so its result equals the
        // answer to the restore question.
        QVERIFY(program_->switchTo(other) == restore);

        QCOMPARE(dialogs_->questions.size(), 1);
        QVERIFY2(dialogs_->questions.first().contains(QStringLiteral("is missing")),
                 qPrintable(dialogs_->questions.first()));
        // Declining is reported as one error, and the window stays on 小明's file; restoring reports
        // nothing.
        QCOMPARE(dialogs_->errors.size(), restore ? 0 : 1);
        dialogs_->errors.clear();
        QCOMPARE(window()->data().connection.databasePath(),
                 restore ? other : path(QStringLiteral("小明.db")));
        if (restore)
            QCOMPARE(whoseFile(), QStringLiteral("小红 (小红.db)"));
    }

    // One program per file holds across a switch: a file another program has open brings
    // that one forward and is not opened here; after a switch this program answers for
    // the new file and no longer for the old one.
    void oneProgramPerFileAcrossASwitch() {
        const QString mingFile = path(QStringLiteral("小明.db"));
        const QString hongFile = path(QStringLiteral("小红.db"));
        const QString gangFile = path(QStringLiteral("小刚.db"));
        makeDatabase(hongFile, Schema::createTables() + xiaohong);
        makeDatabase(gangFile, Schema::createTables());
        SingleInstance here;
        QVERIFY(here.listenFor(mingFile));
        // The claim decides whether a switch may go on: when it returns false, the current file
        // stays open. Claiming a new file with the same SingleInstance also gives up the old one,
        // as the end of this test shows.
        program_->setFileClaim([&here](const QString& file) { return here.listenFor(file); });
        SingleInstance elsewhere; // another program, with 小红's file open
        QVERIFY(elsewhere.listenFor(hongFile));
        // The spy has to exist before switchTo(), or the signal could pass unseen.
        QSignalSpy called(&elsewhere, &SingleInstance::activationRequested);

        QVERIFY(!program_->switchTo(hongFile));
        // The request reaches the other instance through the event loop, so the test keeps it
        // running for up to three seconds.
        QVERIFY(called.wait(3000));
        QCOMPARE(window()->data().connection.databasePath(), mingFile);
        QVERIFY(window()->data().connection.isOpen());

        QVERIFY(program_->switchTo(gangFile));
        QCOMPARE(window()->data().connection.databasePath(), gangFile);
        // A third instance probes who holds what: its claim fails for the file now open and
        // succeeds for the one left behind.
        SingleInstance later;
        QVERIFY(!later.listenFor(gangFile)); // this program has it now
        QVERIFY(later.listenFor(mingFile));  // and has let the old one go
        QCOMPARE(dialogs_->errors, QStringList());
    }

    void aNewFileIsMadeAndOpened_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::newRow("new") << "小红.db" << false;
        QTest::newRow("no ending given") << "小红" << false;
        QTest::newRow("an existing file is left alone") << "小红.db" << true;
    }
    void aNewFileIsMadeAndOpened() {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        const QString made = path(QStringLiteral("小红.db"));
        if (exists)
            writeFile(made, "a file of the parent's");
        // The real dialog adds the ending; the test's answers as given.
        dialogs_->newFile = made;
        QTest::keySequence(window(), QKeySequence::New);
        QCoreApplication::processEvents();

        if (exists) {
            QCOMPARE(dialogs_->errors.size(), 1);
            QVERIFY2(dialogs_->errors.first().contains(QStringLiteral("already exists")),
                     qPrintable(dialogs_->errors.first()));
            dialogs_->errors.clear();
            QCOMPARE(window()->data().connection.databasePath(), path("小明.db"));
            // The bytes are compared to prove that the existing file was neither emptied nor
            // turned into a database.
            QFile file(made);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("a file of the parent's"));
            return;
        }
        QCOMPARE(dialogs_->errors, QStringList());
        QCOMPARE(window()->data().connection.databasePath(), made);
        QVERIFY(window()->data().connection.isOpen());
        // No terms yet, but the tables are there: the study table can be counted and the scores
        // query is running.
        QCOMPARE(window()->data().studyTable.recordCount(), 0);
        QVERIFY(window()->data().scoresQuery.isActive());
        // The new file names no child yet: the window calls it by its file name.
        QCOMPARE(whoseFile(), QStringLiteral("小红.db"));
        // The list takes the file even without a child's name, as an entry with an empty name.
        QCOMPARE(RecentFiles::load().constFirst(), (RecentFiles::Entry{made, QString()}));
    }

    void theRecentMenuSwitchesBack() {
        makeDatabase(path(QStringLiteral("小红.db")), Schema::createTables() + xiaohong);
        dialogs_->fileToOpen = path(QStringLiteral("小红.db"));
        window()->openFile();
        QCoreApplication::processEvents();
        QCOMPARE(window()->data().connection.databasePath(), path("小红.db"));

        // The menu names the other files by child and file, the open one not.
        auto* recent = window()->findChild<QMenu*>(QStringLiteral("recentFilesMenu"));
        QVERIFY(recent);
        // Sent by hand, so that the entries can be read without the menu popping up and waiting
        // for input.
        Q_EMIT recent->aboutToShow();
        const QList<QAction*> items = recent->actions();
        QCOMPARE(items.size(), 1);
        // The & before the 1 makes that digit the entry's access key.
        QCOMPARE(items.first()->text(), QStringLiteral("&1 小明 (%1)").arg(path("小明.db")));
        // The menu and its actions belong to the window being replaced, so neither is used after
        // this.
        items.first()->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(window()->data().connection.databasePath(), path("小明.db"));
        QCOMPARE(whoseFile(), QStringLiteral("小明 (小明.db)"));
        QCOMPARE(dialogs_->errors, QStringList());
    }

    void theMenuIsReachedByKeyboard() {
        QMenuBar* bar = window()->menuBar();
        QVERIFY(bar);
        QVERIFY(!bar->accessibleName().isEmpty());
        // The actions are looked up by object name, so renaming one breaks this test even if its
        // text stays the same.
        const QStringList names{"newFileAction", "openFileAction", "restoreBackupAction"};
        for (const QString& name : names) {
            auto* action = window()->findChild<QAction*>(name);
            QVERIFY2(action, qPrintable(name));
            QVERIFY(!action->text().isEmpty());
            QVERIFY(action->isEnabled());
        }
        QCOMPARE(window()->findChild<QAction*>(QStringLiteral("newFileAction"))->shortcut(),
                 QKeySequence(QKeySequence::New));
        QCOMPARE(window()->findChild<QAction*>(QStringLiteral("openFileAction"))->shortcut(),
                 QKeySequence(QKeySequence::Open));
        // The menu's title carries the key that opens it with Alt.
        QVERIFY(bar->actions().first()->text().contains(QLatin1Char('&')));
    }

    void aBackupIsRestoredAndTheRecordsReloaded() {
        const QString file = path(QStringLiteral("小明.db"));
        // The start's backup holds one teacher; since then a second came.
        BackupKeeper* keeper = BackupKeeper::of(*window());
        QVERIFY(keeper);
        keeper->startDailyBackup();
        // The copy has to be complete before the second teacher is added, or it might hold two
        // teachers and the restore would show no difference.
        keeper->waitForCopy();
        QVERIFY(!Backups::newestSound(Backups::defaultFolder(), file).isEmpty());
        window()->data().teachersTable.append();
        window()
            ->data()
            .teachersTable.fieldByName(QStringLiteral("name"))
            ->setText(QStringLiteral("李老师"));
        // post() puts the second teacher into the file, where the copy made at the restore can
        // find it.
        window()->data().teachersTable.post();
        QCOMPARE(window()->data().teachersTable.recordCount(), 2);
        // The copies offered: the start's one only, with what it holds.
        dialogs_->backupChoice = 0;

        window()->findChild<QAction*>(QStringLiteral("restoreBackupAction"))->trigger();
        QCoreApplication::processEvents();

        QCOMPARE(dialogs_->errors, QStringList());
        QCOMPARE(dialogs_->questions.size(), 1);
        QCOMPARE(dialogs_->offeredBackups.size(), 1);
        QCOMPARE(window()->data().connection.databasePath(), file);
        // Down from two to one: the window shows the records of the restored copy, not those it
        // had loaded before.
        QCOMPARE(window()->data().teachersTable.recordCount(), 1);
        QVERIFY(window()->isVisible());
        // The file as it was is kept as the newest copy of its series.
        const QStringList series = Backups::series(Backups::defaultFolder(), file);
        // The first of the series has two teachers while the window shows one, so the file was
        // copied before the backup replaced it.
        QVERIFY(!series.isEmpty());
        QCOMPARE(scalar(QDir(Backups::defaultFolder()).filePath(series.first()),
                        QStringLiteral("SELECT count(*) FROM teacher")),
                 QStringLiteral("2"));
    }

    void recentList_data() {
        using Entries = QList<RecentFiles::Entry>;
        QTest::addColumn<Entries>("before");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first") << Entries{} << "a" << QStringList{"a"};
        QTest::newRow("newest on top")
            << Entries{{"a", ""}, {"b", ""}} << "c" << QStringList{"c", "a", "b"};
        QTest::newRow("one entry per file")
            << Entries{{"a", ""}, {"b", ""}, {"c", ""}} << "b" << QStringList{"b", "a", "c"};
        // The list is full with 1 to 8, so "new" on top pushes 8 out.
        Entries eight;
        for (int i = 1; i <= 8; ++i)
            eight.append({QString::number(i), QString()});
        QTest::newRow("eight at most, the oldest goes")
            << eight << "new" << QStringList{"new", "1", "2", "3", "4", "5", "6", "7"};
    }
    // Compares paths and their order only; the children's names are not looked at.
    void recentList() {
        QFETCH(QList<RecentFiles::Entry>, before);
        QFETCH(QString, opened);
        QFETCH(QStringList, after);
        QStringList paths;
        for (const RecentFiles::Entry& entry : RecentFiles::withOnTop(before, {opened, {}}))
            paths << entry.path;
        QCOMPARE(paths, after);
    }

    void theSettingsAreWrittenOnlyWhenTheListChanges() {
        // The window has put 小明's file on the list; opening it again changes nothing.
        const QString settings = SettingsFile::open().fileName();
        // Identifies one writing of the settings file. A file replaced by a new one gets another
        // inode, and one rewritten in place gets another modification time, of which the
        // nanoseconds are taken. If stat() fails the result is (0, 0), which the check on the
        // inode below rules out as a starting point.
        const auto written = [&] {
            struct stat status {};
            return ::stat(QFile::encodeName(settings).constData(), &status) == 0
                       ? qMakePair(status.st_ino, status.st_mtim.tv_nsec)
                       : qMakePair(ino_t(0), 0L);
        };
        const auto before = written();
        QVERIFY(before.first != 0);
        const QString xiaomingFile = path(QStringLiteral("小明.db"));
        RecentFiles::remember(xiaomingFile, QStringLiteral("小明"));
        // The old program is gone before the next one is built, so the two never have the file
        // open together. This start puts the same file and name on the list again and must not
        // cause a write either.
        program_.reset();
        program_ = std::make_unique<ProgramWindow>(buildMainWindow);
        Options again;
        again.databasePath = xiaomingFile;
        program_->start(again);
        QCOMPARE(written(), before);
        // A new name is written.
        RecentFiles::remember(xiaomingFile, QStringLiteral("明明"));
        QVERIFY(written() != before);
        // The new name replaces the old one in the same entry: the path is listed once.
        QCOMPARE(RecentFiles::load(), (QList<RecentFiles::Entry>{{xiaomingFile, "明明"}}));
    }

    void missingFilesAreDroppedAndTheLastOneReopens() {
        // 小明's file is on the list since the window opened it.
        const QString xiaomingFile = path(QStringLiteral("小明.db"));
        const QString other = path(QStringLiteral("小红.db"));
        makeDatabase(other, Schema::createTables() + xiaohong);
        RecentFiles::remember(other, QStringLiteral("小红"));
        QCOMPARE(RecentFiles::load().size(), 2);

        // This is a start with no file named. withLastFile() then puts in the newest file on the
        // list and clears defaultDatabase, so the path counts as a chosen one.
        Options noArgument;
        noArgument.defaultDatabase = true;
        noArgument.databasePath = path(QStringLiteral("default.db"));
        const Options started = RecentFiles::withLastFile(noArgument);
        QCOMPARE(started.databasePath, other);
        QVERIFY(!started.defaultDatabase);
        // --database still opens the named file.
        Options named;
        named.databasePath = xiaomingFile;
        QCOMPARE(RecentFiles::withLastFile(named).databasePath, xiaomingFile);

        // load() leaves out files that no longer exist, so 小明's file moves up and becomes the one
        // to reopen.
        QVERIFY(QFile::remove(other));
        QCOMPARE(RecentFiles::load(), (QList<RecentFiles::Entry>{{xiaomingFile, "小明"}}));
        QCOMPARE(RecentFiles::withLastFile(noArgument).databasePath, xiaomingFile);
        // The program has this file open, so it is closed before the file is removed.
        program_.reset();
        QVERIFY(QFile::remove(xiaomingFile));
        // None left: the default file, with the first start's rules.
        const Options fallback = RecentFiles::withLastFile(noArgument);
        QCOMPARE(fallback.databasePath, noArgument.databasePath);
        QVERIFY(fallback.defaultDatabase);
    }

private:
    QString path(const QString& name) const { return root_->filePath(name); }
    // Lets tests pass plain literals with Chinese names; they are read as UTF-8.
    QString path(const char* name) const { return path(QString::fromUtf8(name)); }
    // Asks the program each time, since the window changes with a switch. The cast gives null if
    // the program's window is not a MainWindow.
    MainWindow* window() const { return qobject_cast<MainWindow*>(program_->window()); }
    QString whoseFile() const {
        return window()->findChild<QLabel*>(QStringLiteral("whoseFileLabel"))->text();
    }

    // Members are destroyed in reverse order, so even without cleanup() the program would go first
    // and the directory last.
    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<RecordingDialogs> dialogs_;
    std::unique_ptr<ProgramWindow> program_;
};

PELLOMAR_TEST_MAIN(FileSwitchTest)
#include "FileSwitchTest.moc"
