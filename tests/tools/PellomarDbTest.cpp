#include "Backups.h"
#include "LatinWords.h"
#include "Schema.h"
#include "SqliteDatabase.h"
#include "TableDump.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "ToolRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A TestDatabase folder whose file is removed again, for the tool to create.
class FreshTarget : public TestDatabase {
public:
    FreshTarget() : TestDatabase(QString()) { QFile::remove(path()); }
};

const QString userTables = QStringLiteral(
    "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
    "AND name NOT LIKE 'sqlite%' ORDER BY name)");

QString columnsOf(const TestDatabase& db, const QString& table) {
    return db
        .scalar(QStringLiteral("SELECT group_concat(name || ' ' || type, ', ') "
                               "FROM pragma_table_info('%1')")
                    .arg(table))
        .toString();
}

// Leaves `path` as a program that stopped in the middle of a save leaves it: the file
// partly written, and beside it the journal that undoes that. The pair is copied while
// a save is under way, then put in place of the file once that save has been undone.
void leaveHalfChanged(const QString& path) {
    const QString copy = path + QStringLiteral(".copy");
    {
        SqliteDatabase writer;
        writer.open(path);
        writer.execute(QStringLiteral(
            "PRAGMA cache_size = 1; BEGIN IMMEDIATE;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
            "INSERT INTO teacher (name, mymemo) SELECT 'x', hex(randomblob(2000)) FROM n;"));
        QVERIFY(QFile::copy(path, copy));
        QVERIFY(QFile::copy(path + QStringLiteral("-journal"), copy + QStringLiteral("-j")));
    }
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(copy, path));
    QVERIFY(QFile::rename(copy + QStringLiteral("-j"), path + QStringLiteral("-journal")));
}

// Makes the header of the file's second page, the first of a table, nonsense.
void damageFirstTable(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(4096));
    file.write(QByteArray("\x0d\x00\x00\x00\x05\x0f\xa0\x00", 8) + QByteArray(200, 'U'));
}

// Runs the tool with arguments of any bytes, as a shell passes them: QProcess would turn
// each byte that is not UTF-8 into U+FFFD on the way.
Outcome runToolWithBytes(const QList<QByteArray>& args, const QString& workingDirectory) {
    QString script = QStringLiteral("exec \"$0\"");
    for (const QByteArray& arg : args) {
        QString escaped;
        for (const char byte : arg) {
            const auto c = static_cast<unsigned char>(byte);
            escaped += std::isalnum(c) || c == '.' || c == '-' || c == '_'
                           ? QString(QChar(c))
                           : QStringLiteral("\\%1").arg(c, 3, 8, QLatin1Char('0'));
        }
        script += QStringLiteral(" \"$(printf '%1')\"").arg(escaped);
    }
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), script, QStringLiteral(PELLOMAR_DB)});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The names in `folder` as the system holds them, sorted.
QList<QByteArray> namesIn(const QString& folder) {
    QList<QByteArray> names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// A temporary folder whose files are removed by their bytes: Qt's own clean-up cannot name
// a file whose name is not UTF-8.
class BytesFolder : public QTemporaryDir {
public:
    ~BytesFolder() {
        for (const QByteArray& name : namesIn(path()))
            ::unlink((QFile::encodeName(path()) + '/' + name).constData());
    }
};

} // namespace

class PellomarDbTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initCreatesEmptyTables_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns");
        QTest::newRow("student")
            << "student"
            << "id INTEGER, myyear SMALLINT, name VARCHAR(20), school VARCHAR(50), "
               "tuition DECIMAL(10,2), class VARCHAR(10), grade VARCHAR(10), term VARCHAR(10), "
               "schedual TEXT, startplan TEXT, endsumrize TEXT, vocationplan TEXT";
        QTest::newRow("teacher")
            << "teacher"
            << "id INTEGER, name VARCHAR(50), sex VARCHAR(2), lecture VARCHAR(50), "
               "school VARCHAR(50), telephone VARCHAR(50), address VARCHAR(50), "
               "email VARCHAR(50), mymemo TEXT";
        QTest::newRow("mystudents")
            << "mystudents"
            << "id INTEGER, name VARCHAR(10), sex VARCHAR(6), birthday DATE, "
               "telephone VARCHAR(30), address VARCHAR(50), school VARCHAR(50), "
               "class VARCHAR(10), email VARCHAR(50), mymemo TEXT";
        QTest::newRow("score")
            << "score"
            << "id INTEGER, myyear SMALLINT, term VARCHAR(10), subject VARCHAR(20), "
               "exam VARCHAR(20), score DECIMAL(6,2), fullmarks DECIMAL(6,2), "
               "ranking INTEGER, examdate DATE, mymemo TEXT";
    }
    void initCreatesEmptyTables() {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        FreshTarget db;

        const Outcome outcome = runTool({QStringLiteral("init"), db.path()});

        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(db.scalar(userTables).toString(),
                 QStringLiteral("mystudents,score,student,teacher"));
        QCOMPARE(columnsOf(db, table), columns);
        QCOMPARE(db.count(table), 0);
        QCOMPARE(filesIn(db.folder()), QStringList{QStringLiteral("studbs.db")});
    }

    void initWithoutFileUsesTheDefaultLocation() {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        const QString path = home.filePath(QStringLiteral("data/pellomar/studbs.db"));

        const Outcome first = runTool({QStringLiteral("init")}, home.path(), environment);
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.out.contains(path), qPrintable(first.out));
        const QByteArray created = contents(path);
        QVERIFY(created.startsWith("SQLite format 3"));

        const Outcome second = runTool({QStringLiteral("init")}, home.path(), environment);
        QVERIFY(second.exitCode != 0);
        QVERIFY2(second.err.contains(path), qPrintable(second.err));
        QCOMPARE(contents(path), created);
    }

    void demoHoldsTheSampleRecords() {
        FreshTarget db;
        const TestDatabase samples(Schema::createTables() + Schema::sampleRecords());

        const Outcome outcome = runTool({QStringLiteral("demo"), db.path()});

        QCOMPARE(outcome.exitCode, 0);
        for (const QString table : {"student", "teacher", "mystudents", "score"}) {
            QVERIFY(samples.count(table) > 0);
            QCOMPARE(db.count(table), samples.count(table));
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT name FROM teacher ORDER BY id")).toString(),
                 samples.scalar(QStringLiteral("SELECT name FROM teacher ORDER BY id")).toString());
    }

    void existingFileIsLeftUntouched_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("database");
        QTest::addColumn<QByteArray>("otherwise");
        for (const char* command : {"init", "demo"}) {
            QTest::addRow("%s over a database", command) << command << true << QByteArray();
            QTest::addRow("%s over a text file", command)
                << command << false << QByteArray("notes\n");
            QTest::addRow("%s over an empty file", command) << command << false << QByteArray();
        }
    }
    void existingFileIsLeftUntouched() {
        QFETCH(QString, command);
        QFETCH(bool, database);
        QFETCH(QByteArray, otherwise);
        TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO teacher (name) VALUES ('王丽华')"));
        if (!database) {
            QFile file(db.path());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(otherwise);
        }
        const QByteArray before = contents(db.path());

        const Outcome outcome = runTool({command, db.path()});

        QVERIFY(outcome.exitCode > 0);
        QVERIFY2(outcome.err.contains(db.path()), qPrintable(outcome.err));
        QCOMPARE(contents(db.path()), before);
        QCOMPARE(filesIn(db.folder()), QStringList{QStringLiteral("studbs.db")});
    }

    void linkAtTheTargetIsNotFollowed() {
        FreshTarget db;
        const QString elsewhere = db.folder() + QStringLiteral("/elsewhere.db");
        QVERIFY(QFile::link(elsewhere, db.path()));

        const Outcome outcome = runTool({QStringLiteral("init"), db.path()});

        QVERIFY(outcome.exitCode > 0);
        QVERIFY(!QFileInfo::exists(elsewhere));
        QCOMPARE(QFileInfo(db.path()).symLinkTarget(), elsewhere);
    }

    void wrongUseIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{} << "no command";
        QTest::newRow("unknown command")
            << QStringList{"create", "studbs.db"} << "unknown command \"create\"";
        QTest::newRow("demo without file") << QStringList{"demo"} << "demo needs the FILE";
        QTest::newRow("two files") << QStringList{"init", "a.db", "b.db"} << "at most one FILE";
        QTest::newRow("unknown option")
            << QStringList{"init", "--force", "a.db"} << "unknown option \"--force\"";
        QTest::newRow("missing folder")
            << QStringList{"init", "missing/studbs.db"} << "\"missing/studbs.db\"";
        // /proc takes no new files, not even from root.
        QTest::newRow("folder without write access")
            << QStringList{"demo", "/proc/studbs.db"} << "\"/proc/studbs.db\"";
    }
    void wrongUseIsRefused() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir folder;

        const Outcome outcome = runTool(args, folder.path());

        QVERIFY(outcome.exitCode > 0);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QVERIFY(filesIn(folder.path()).isEmpty());
    }

    void checkSaysWhetherTheFileIsSoundAndOurs_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::newRow("sound") << "sound" << 0 << "The file is sound and a Pellomar database.";
        QTest::newRow("damaged page") << "damaged" << 1 << "The file is damaged.";
        QTest::newRow("no mystudents") << "no mystudents" << 1 << "it has no table mystudents.";
        QTest::newRow("another program's database")
            << "foreign" << 1 << "it has none of the tables student, teacher and mystudents.";
        QTest::newRow("0 bytes") << "empty" << 1 << "is empty: it is not a Pellomar database.";
        QTest::newRow("text file") << "text" << 1 << "is not a database or is damaged";
        QTest::newRow("left half-changed")
            << "half-changed" << 1 << "was left half-changed by a program that stopped";
    }
    void checkSaysWhetherTheFileIsSoundAndOurs() {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        QString sql = Schema::createTables() + Schema::sampleRecords();
        if (kind == QLatin1String("no mystudents"))
            sql += QStringLiteral("DROP TABLE mystudents;");
        else if (kind == QLatin1String("foreign"))
            sql = QStringLiteral("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('x');");
        else if (kind == QLatin1String("empty") || kind == QLatin1String("text"))
            sql = QString();
        TestDatabase db(sql);
        QFile file(db.path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (kind == QLatin1String("text")) {
            file.write("notes\n");
        }
        file.close();
        if (kind == QLatin1String("damaged"))
            damageFirstTable(db.path());
        QStringList files{QStringLiteral("studbs.db")};
        if (kind == QLatin1String("half-changed")) {
            leaveHalfChanged(db.path());
            files << QStringLiteral("studbs.db-journal");
        }
        const QByteArray before = contents(db.path());

        const Outcome outcome = runTool({QStringLiteral("check"), db.path()});

        QCOMPARE(outcome.exitCode, exitCode);
        const QString said = outcome.out + outcome.err;
        QVERIFY2(said.contains(db.path()) && said.contains(says), qPrintable(said));
        QCOMPARE(contents(db.path()), before);
        QCOMPARE(filesIn(db.folder()), files);
    }

    void checkOfALostFileSaysHowToRestoreIt() {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        const QString path = home.filePath(QStringLiteral("xiaoming.db"));
        // The file was copied this morning, then lost.
        const QString folder = home.filePath(QStringLiteral("data/pellomar/backups"));
        QVERIFY(QDir().mkpath(folder));
        const TestDatabase saved(Schema::createTables() + Schema::sampleRecords());
        const QString backup = QDir(folder).filePath(Backups::fileName(path, QDate::currentDate()));
        QVERIFY(QFile::copy(saved.path(), backup));

        const Outcome outcome = runTool({QStringLiteral("check"), path}, home.path(), environment);

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains(path), qPrintable(outcome.err));
        const QString restore =
            QStringLiteral("pellomar-db restore \"%1\" \"%2\"").arg(backup, path);
        QVERIFY2(outcome.out.contains(restore), qPrintable(outcome.out));
        QVERIFY(!QFile::exists(path));
    }

    void backupCopiesWhatIsSavedWhileTheFileIsInUse() {
        TestDatabase db(Schema::createTables() + Schema::sampleRecords());
        const qint64 teachers = db.count(QStringLiteral("teacher"));
        // Another program has the file open, in the middle of a change it has not saved.
        SqliteDatabase user;
        user.open(db.path());
        user.execute(QStringLiteral("BEGIN; INSERT INTO teacher (name) VALUES ('未保存');"));
        const QString destination = db.folder() + QStringLiteral("/copy.db");

        const Outcome outcome = runTool({QStringLiteral("backup"), db.path(), destination});

        QCOMPARE(outcome.exitCode, 0);
        QVERIFY2(outcome.out.contains(destination), qPrintable(outcome.out));
        const Outcome check = runTool({QStringLiteral("check"), destination});
        QCOMPARE(check.exitCode, 0);
        SqliteDatabase copy;
        copy.open(destination);
        SqliteStatement count = copy.prepare(QStringLiteral("SELECT count(*) FROM teacher"));
        QVERIFY(count.step());
        QCOMPARE(count.value(0).toLongLong(), teachers);
        QCOMPARE(filesIn(db.folder()),
                 (QStringList{QStringLiteral("copy.db"), QStringLiteral("studbs.db"),
                              QStringLiteral("studbs.db-journal")}));
    }

    void backupNeverReplacesDest_data() {
        QTest::addColumn<QString>("existing"); // what DEST is
        QTest::newRow("a file") << "file";
        QTest::newRow("a link to a missing file") << "link";
    }
    void backupNeverReplacesDest() {
        QFETCH(QString, existing);
        TestDatabase db;
        const QString destination = db.folder() + QStringLiteral("/copy.db");
        const QString target = db.folder() + QStringLiteral("/target.db");
        if (existing == QLatin1String("file")) {
            QFile file(destination);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("mine");
        } else {
            QVERIFY(QFile::link(target, destination));
        }

        const Outcome outcome = runTool({QStringLiteral("backup"), db.path(), destination});

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains(destination) && outcome.err.contains("already exists"),
                 qPrintable(outcome.err));
        if (existing == QLatin1String("file"))
            QCOMPARE(contents(destination), QByteArray("mine"));
        else
            QVERIFY(!QFileInfo::exists(target));
    }

    void restoreCopiesASoundBackupOnly_data() {
        QTest::addColumn<QString>("kind"); // of the backup, or "existing FILE"
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        QTest::newRow("sound") << "sound" << 0 << "Restored the backup";
        QTest::newRow("FILE exists") << "existing FILE" << 1 << "already exists";
        QTest::newRow("damaged backup") << "damaged" << 1 << "fails the database check";
        QTest::newRow("not a Pellomar database") << "foreign" << 1 << "fails the database check";
        QTest::newRow("missing backup") << "missing" << 1 << "does not exist";
    }
    void restoreCopiesASoundBackupOnly() {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QString, says);
        TestDatabase backup(kind == QLatin1String("foreign")
                                ? QStringLiteral("CREATE TABLE notes (text TEXT);")
                                : Schema::createTables() + Schema::sampleRecords());
        if (kind == QLatin1String("damaged"))
            damageFirstTable(backup.path());
        if (kind == QLatin1String("missing"))
            QVERIFY(QFile::remove(backup.path()));
        const QByteArray backupBefore = contents(backup.path());
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("studbs.db"));
        if (kind == QLatin1String("existing FILE")) {
            QFile mine(file);
            QVERIFY(mine.open(QIODevice::WriteOnly));
            mine.write("mine");
        }

        const Outcome outcome = runTool({QStringLiteral("restore"), backup.path(), file});

        QCOMPARE(outcome.exitCode, exitCode);
        const QString said = outcome.out + outcome.err;
        QVERIFY2(said.contains(says), qPrintable(said));
        QCOMPARE(contents(backup.path()), backupBefore);
        if (exitCode == 0) {
            QCOMPARE(outcome.out.count(u'\n'), 1);
            QVERIFY2(outcome.out.contains(file), qPrintable(outcome.out));
            QCOMPARE(runTool({QStringLiteral("check"), file}).exitCode, 0);
            QCOMPARE(tableDump(file, QStringLiteral("teacher")),
                     tableDump(backup.path(), QStringLiteral("teacher")));
            QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("studbs.db")});
        } else if (kind == QLatin1String("existing FILE")) {
            QCOMPARE(contents(file), QByteArray("mine"));
            QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("studbs.db")});
        } else {
            QCOMPARE(filesIn(folder.path()), QStringList());
        }
    }

    // What a maker killed while building leaves (a temporary file no one holds, a journal)
    // goes with the next file of its kind made in that folder; a file still being built,
    // held locked by its maker, and files of other names stay.
    void leftoverTemporaryFilesGoWithTheNextWrite_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("left");    // stale: removed
        QTest::addColumn<QStringList>("kept");    // the first held by a maker
        QTest::addColumn<QStringList>("written"); // what the command makes
        QTest::newRow("init") << "init"
                              << QStringList{".pellomar-db-Stale1", ".pellomar-db-Stale1-journal",
                                             ".pellomar-db-Alone2-journal"}
                              << QStringList{".pellomar-db-Held03", ".pellomar-db-notes.txt"}
                              << QStringList{"new.db"};
        QTest::newRow("export") << "export" << QStringList{".teacher.csv-Stale1"}
                                << QStringList{".score.csv-Held03", ".notes.csv-Stale2"}
                                << QStringList{"mystudents.csv", "score.csv", "student.csv",
                                               "teacher.csv"};
        QTest::newRow("report") << "report" << QStringList{".out.pdf-Stale1"}
                                << QStringList{".out.pdf-Held03", ".other.pdf-Stale2"}
                                << QStringList{"out.pdf"};
    }
    void leftoverTemporaryFilesGoWithTheNextWrite() {
        QFETCH(QString, command);
        QFETCH(QStringList, left);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, written);
        const TestDatabase db(Schema::createTables());
        QTemporaryDir folder;
        for (const QString& name : left + kept) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("half");
        }
        QFile held(folder.filePath(kept.first()));
        QVERIFY(held.open(QIODevice::ReadOnly));
        QCOMPARE(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);

        QStringList args{command};
        if (command == QLatin1String("init"))
            args << folder.filePath(QStringLiteral("new.db"));
        else if (command == QLatin1String("export"))
            args << db.path() << folder.path();
        else
            args << db.path() << folder.filePath(QStringLiteral("out.pdf"));
        const Outcome outcome = runTool(args);

        QCOMPARE(outcome.exitCode, 0);
        QStringList expected = kept + written;
        expected.sort();
        QCOMPARE(filesIn(folder.path()), expected);
        QCOMPARE(contents(folder.filePath(kept.first())), QByteArray("half"));
    }

    void fileNamesThatAreNotUtf8_data() {
        QTest::addColumn<bool>("made");              // FILE made by init first
        QTest::addColumn<QList<QByteArray>>("args"); // after the command
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");            // part of what it printed
        QTest::addColumn<QList<QByteArray>>("names"); // in the folder after

        // "été.db" and "copie.db" written in Latin-1, as an older system names files.
        const QByteArray file("\xe9t\xe9.db");
        const QByteArray copy("copi\xe9.db");
        const QString shown = QStringLiteral("\uFFFDt\uFFFD.db");
        QTest::newRow("init") << false << QList<QByteArray>{"init", file} << 0
                              << QStringLiteral("Created an empty database \"%1\"").arg(shown)
                              << QList<QByteArray>{file};
        QTest::newRow("check") << true << QList<QByteArray>{"check", file} << 0
                               << QStringLiteral("The file is sound and a Pellomar database.")
                               << QList<QByteArray>{file};
        QTest::newRow("check, missing")
            << false << QList<QByteArray>{"check", file} << 1
            << QStringLiteral("The database file \"%1\" does not exist").arg(shown)
            << QList<QByteArray>{};
        QTest::newRow("backup") << true << QList<QByteArray>{"backup", file, copy} << 0
                                << QStringLiteral("to the new file \"copi\uFFFD.db\"")
                                << QList<QByteArray>{copy, file};
        QTest::newRow("export") << true << QList<QByteArray>{"export", file, "csv"} << 0
                                << QStringLiteral("Exported \"%1\":").arg(shown)
                                << QList<QByteArray>{"csv", file};
        // Written through Qt's file classes, which would write under another name.
        QTest::newRow("export into a folder so named")
            << true << QList<QByteArray>{"export", file, "csv\xe9"} << 1
            << QStringLiteral("\"csv\uFFFD\" holds bytes that are not UTF-8 text")
            << QList<QByteArray>{file};
        QTest::newRow("report into a file so named")
            << true << QList<QByteArray>{"report", file, "r\xe9.pdf"} << 1
            << QStringLiteral("\"r\uFFFD.pdf\" holds bytes that are not UTF-8 text")
            << QList<QByteArray>{file};
    }
    void fileNamesThatAreNotUtf8() {
        QFETCH(bool, made);
        QFETCH(QList<QByteArray>, args);
        QFETCH(QList<QByteArray>, names);
        BytesFolder folder;
        if (made)
            QCOMPARE(runToolWithBytes({"init", args.at(1)}, folder.path()).exitCode, 0);

        const Outcome outcome = runToolWithBytes(args, folder.path());

        QTEST(outcome.exitCode, "exitCode");
        QFETCH(QString, said);
        QVERIFY2((outcome.out + outcome.err).contains(said), qPrintable(outcome.out + outcome.err));
        // Exactly the names given, and no file of another name.
        QCOMPARE(namesIn(folder.path()), names);
        if (names.contains("csv"))
            QCOMPARE(namesIn(folder.filePath(QStringLiteral("csv"))).size(), 4);
        for (const QByteArray& name : names) {
            if (!name.endsWith(".db"))
                continue;
            const Outcome check = runToolWithBytes({"check", name}, folder.path());
            QVERIFY2(check.exitCode == 0, qPrintable(check.out + check.err));
        }
    }

    void backupAndCheckRefuseWrongUse_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("backup without DEST") << QStringList{"backup", "a.db"} << "backup needs";
        QTest::newRow("check without FILE") << QStringList{"check"} << "check takes exactly one";
        QTest::newRow("check with two")
            << QStringList{"check", "a.db", "b.db"} << "check takes exactly one";
        QTest::newRow("restore without FILE")
            << QStringList{"restore", "a.db"} << "restore needs the BACKUP";
        QTest::newRow("restore with one too many")
            << QStringList{"restore", "a.db", "b.db", "c.db"} << "restore needs the BACKUP";
        QTest::newRow("backup with one too many")
            << QStringList{"backup", "a.db", "b.db", "c.db"} << "backup needs";
    }
    void backupAndCheckRefuseWrongUse() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir folder;

        const Outcome outcome = runTool(args, folder.path());

        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        QVERIFY(filesIn(folder.path()).isEmpty());
    }

    // A copy that would pass for a good backup is never made of a file the daily backup
    // refuses.
    void backupRefusesWhatIsNoSoundPellomarDatabase_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("damaged") << "damaged" << "integrity check";
        QTest::newRow("empty file") << "empty" << "is empty";
        QTest::newRow("another program's database") << "foreign" << "not a Pellomar database";
    }
    void backupRefusesWhatIsNoSoundPellomarDatabase() {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        TestDatabase db(kind == QLatin1String("empty")     ? QString()
                        : kind == QLatin1String("foreign") ? QStringLiteral("CREATE TABLE notes "
                                                                            "(text TEXT);")
                                                           : Schema::createTables() +
                                                                 Schema::sampleRecords());
        if (kind == QLatin1String("damaged"))
            damageFirstTable(db.path());
        const QByteArray before = contents(db.path());
        const QString destination = db.folder() + QStringLiteral("/copy.db");

        const Outcome outcome = runTool({QStringLiteral("backup"), db.path(), destination});

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains(db.path()) && outcome.err.contains(says),
                 qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains(QStringLiteral("no copy was made"), Qt::CaseInsensitive),
                 qPrintable(outcome.err));
        QVERIFY(!QFileInfo::exists(destination));
        QCOMPARE(contents(db.path()), before);
    }

    // A backup held by another program is told as locked, naming it, and nothing is made.
    void restoreOfALockedBackupSaysItIsLocked() {
        TestDatabase backup(Schema::createTables() + Schema::sampleRecords());
        SqliteDatabase holder;
        holder.open(backup.path());
        holder.execute(QStringLiteral("BEGIN EXCLUSIVE; INSERT INTO teacher (name) VALUES ('x');"));
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("studbs.db"));

        const Outcome outcome = runTool({QStringLiteral("restore"), backup.path(), file});

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains(backup.path()) &&
                     outcome.err.contains(QStringLiteral("is locked by another program; try again "
                                                         "once that program has finished with it")),
                 qPrintable(outcome.err));
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // A named pipe given for a file is refused at once, named, whichever command meets it:
    // opening one would wait for a writer for ever.
    void namedPipeIsRefusedAtOnce_data() {
        QTest::addColumn<QStringList>("args"); // PIPE: the named pipe; DB: a sound database
        QTest::newRow("init") << QStringList{"init", "PIPE"};
        QTest::newRow("backup FILE") << QStringList{"backup", "PIPE", "OUT/copy.db"};
        QTest::newRow("backup DEST") << QStringList{"backup", "DB", "PIPE"};
        QTest::newRow("check") << QStringList{"check", "PIPE"};
        QTest::newRow("export") << QStringList{"export", "PIPE", "OUT/csv"};
        QTest::newRow("import") << QStringList{"import", "PIPE", "OUT/new.db"};
        QTest::newRow("report") << QStringList{"report", "PIPE", "OUT/report.pdf"};
        QTest::newRow("report OUT.pdf") << QStringList{"report", "DB", "PIPE"};
        QTest::newRow("restore") << QStringList{"restore", "PIPE", "OUT/new.db"};
    }
    void namedPipeIsRefusedAtOnce() {
        QFETCH(QStringList, args);
        TestDatabase db(Schema::createTables() + Schema::sampleRecords());
        QTemporaryDir folder;
        const QString pipe = folder.filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString out = folder.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        args.replaceInStrings(QStringLiteral("PIPE"), pipe);
        args.replaceInStrings(QStringLiteral("DB"), db.path());
        args.replaceInStrings(QStringLiteral("OUT"), out);
        QElapsedTimer timer;
        timer.start();

        const Outcome outcome = runTool(args, folder.path());

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(timer.elapsed() < 10000, "it waited for the pipe");
        QVERIFY2(outcome.err.contains(pipe), qPrintable(outcome.err));
        QCOMPARE(filesIn(out), QStringList());
    }

    // Under a limit on the size of the files it may write (ulimit -f), a command that meets
    // it says so and ends with exit code 1, leaving no file, instead of dying of SIGXFSZ.
    void fileSizeLimitIsReported_data() {
        QTest::addColumn<QStringList>("args"); // DB: a database of some size
        QTest::addColumn<QString>("target");
        QTest::newRow("init") << QStringList{"init", "OUT/new.db"} << "OUT/new.db";
        QTest::newRow("demo") << QStringList{"demo", "OUT/new.db"} << "OUT/new.db";
        QTest::newRow("backup") << QStringList{"backup", "DB", "OUT/copy.db"} << "OUT/copy.db";
        QTest::newRow("export") << QStringList{"export", "DB", "OUT/csv"} << "OUT/csv";
        QTest::newRow("report") << QStringList{"report", "DB", "OUT/r.pdf"} << "OUT/r.pdf";
        QTest::newRow("restore") << QStringList{"restore", "DB", "OUT/new.db"} << "OUT/new.db";
    }
    void fileSizeLimitIsReported() {
        QFETCH(QStringList, args);
        QFETCH(QString, target);
        TestDatabase db(
            Schema::createTables() + Schema::sampleRecords() +
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < 400) INSERT INTO teacher (name, mymemo) SELECT 'T' || i, "
                           "printf('%.300c', 'm') FROM n;"));
        QTemporaryDir folder;
        const QString out = folder.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(out));
        for (QStringList* list : {&args})
            for (QString& arg : *list)
                arg.replace(QStringLiteral("DB"), db.path()).replace(QStringLiteral("OUT"), out);
        target.replace(QStringLiteral("OUT"), out);
        QProcess process;
        process.setWorkingDirectory(folder.path());
        // Three pages: less than any file these commands write.
        process.setChildProcessModifier([] {
            const rlimit limit{12288, 12288};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        process.start(QStringLiteral(PELLOMAR_DB), args);
        QVERIFY(process.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());

        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(err.contains(target), qPrintable(err));
        QCOMPARE(filesIn(out), QStringList());
    }

    void helpIsShown_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        QTest::newRow("after a command") << QStringList{"demo", "--help"};
    }
    void helpIsShown() {
        QFETCH(QStringList, args);
        QTemporaryDir folder;

        const Outcome outcome = runTool(args, folder.path());

        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(outcome.out.contains(QStringLiteral("pellomar-db init [FILE]")));
        QVERIFY(outcome.out.contains(QStringLiteral("pellomar-db demo FILE")));
        QVERIFY(outcome.out.contains(QStringLiteral("pellomar-db backup FILE DEST")));
        QVERIFY(outcome.out.contains(QStringLiteral("pellomar-db check FILE")));
        QVERIFY(outcome.out.contains(QStringLiteral("pellomar-db restore BACKUP FILE")));
        QVERIFY(filesIn(folder.path()).isEmpty());
    }

    // The first interface language decides: Chinese under zh*, the English texts under any
    // other, LANGUAGE=en before a Chinese locale included. Exit codes stay.
    void speaksTheFirstInterfaceLanguage_data() {
        QTest::addColumn<QString>("language"); // LANGUAGE, empty: unset
        QTest::addColumn<QString>("locale");   // LC_ALL
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("says");
        const QString zh = QStringLiteral("zh_CN.UTF-8");
        const QStringList missing{"check", "missing.db"};
        QTest::newRow("usage, Chinese") << "" << zh << QStringList{"--help"} << 0 << "用法：";
        QTest::newRow("usage, LANGUAGE=en")
            << "en" << zh << QStringList{"--help"} << 0 << "Usage: pellomar-db init [FILE]";
        QTest::newRow("no command, Chinese") << "" << zh << QStringList{} << 2 << "没有给出命令";
        QTest::newRow("no command, zh_TW") << ""
                                           << "zh_TW.UTF-8" << QStringList{} << 2 << "没有给出命令";
        QTest::newRow("no command, LANGUAGE=en")
            << "en" << zh << QStringList{} << 2 << "pellomar-db: no command given";
        QTest::newRow("no command, C")
            << ""
            << "C.UTF-8" << QStringList{} << 2 << "pellomar-db: no command given";
        QTest::newRow("missing file, Chinese") << "" << zh << missing << 1 << "不存在";
        QTest::newRow("missing file, LANGUAGE=en")
            << "en" << zh << missing << 1
            << "The database file \"missing.db\" does not exist; pellomar-db init makes a new one";
        QTest::newRow("wrong use of import, Chinese")
            << "" << zh << QStringList{"import", "a.mdb"} << 2 << "import 需要两个参数";
        QTest::newRow("missing Access file, Chinese")
            << "" << zh << QStringList{"import", "missing.mdb", "new.db"} << 1 << "Access 文件";
        QTest::newRow("export into a file, Chinese")
            << "" << zh << QStringList{"export", "missing.db", "."} << 1 << "不存在";
        QTest::newRow("restore a missing backup, Chinese")
            << "" << zh << QStringList{"restore", "missing.db", "new.db"} << 1 << "不存在";
        QTest::newRow("restore without FILE, Chinese")
            << "" << zh << QStringList{"restore", "a.db"} << 2 << "restore 需要两个参数";
        QTest::newRow("check, Chinese")
            << "" << zh << QStringList{"check"} << 2 << "check 只需要一个参数";
    }
    void speaksTheFirstInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, locale);
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        QTemporaryDir folder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LANGUAGE"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.remove(QStringLiteral("LANG"));
        if (!language.isEmpty())
            environment.insert(QStringLiteral("LANGUAGE"), language);
        environment.insert(QStringLiteral("LC_ALL"), locale);

        const Outcome outcome = runTool(args, folder.path(), environment);

        QTEST(outcome.exitCode, "exitCode");
        const QString said = outcome.out + outcome.err;
        QVERIFY2(said.contains(says), qPrintable(said));
        if (language.isEmpty() && locale.startsWith(QLatin1String("zh"))) {
            // Only names, commands, options and paths stay Latin.
            const QStringList allowed{"FILE", "DEST",    "FOLDER",  "NAME",       "ACCESS",
                                      "NEW",  "student", "teacher", "mystudents", "BACKUP"};
            const QStringList stray = strayLatinWords(said, allowed);
            QVERIFY2(stray.isEmpty(), qPrintable(stray.join(u' ') + QLatin1Char('\n') + said));
            // A report of what failed is a Chinese sentence: it ends with a full stop.
            if (outcome.exitCode == 1)
                QVERIFY2(outcome.err.trimmed().endsWith(QChar(0x3002)), qPrintable(outcome.err));
        }
    }
};

PELLOMAR_GUILESS_TEST_MAIN(PellomarDbTest)
#include "PellomarDbTest.moc"
