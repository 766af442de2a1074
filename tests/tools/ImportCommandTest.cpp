#include "TestMain.h"
#include "ToolRun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

QString dataFile(const QString& name) {
    return QStringLiteral(IMPORT_DATA "/") + name;
}

} // namespace

class ImportCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void importsAndReports_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("GBK by default") << QStringList{};
        QTest::newRow("a code page named") << QStringList{"--codepage", "CP1252"};
        QTest::newRow("a code page named with =") << QStringList{"--codepage=GB18030"};
    }
    void importsAndReports() {
        QFETCH(QStringList, options);
        QTemporaryDir folder;

        const Outcome outcome = runTool(QStringList{"import"} + options +
                                            QStringList{dataFile("school-v2003.mdb"), "family.db"},
                                        folder.path());

        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.err, QString());
        for (const QString line :
             {"student: 3 rows copied", "teacher: 4 rows copied", "mystudents: 4 rows copied"})
            QVERIFY2(outcome.out.contains(line), qPrintable(outcome.out));
        QVERIFY(contents(folder.filePath("family.db")).startsWith("SQLite format 3"));
        QCOMPARE(filesIn(folder.path()), QStringList{"family.db"});
    }

    // A disk that fills up while the new file is written (a file size limit, which refuses
    // the writes past it as a full disk does): the new file is named, not its temporary file.
    void fullDiskIsToldOfTheNewFile() {
        QTemporaryDir folder;
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.setChildProcessModifier([] {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 10000;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        process.start(QStringLiteral(PELLOMAR_DB),
                      {"import", dataFile("school-v2003.mdb"), "family.db"});
        QVERIFY(process.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());

        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(err.contains(QStringLiteral("Cannot create \"family.db\"")), qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral(".pellomar-db-")), qPrintable(err));
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // Failures (1) and wrong use (2): one line saying why, and no new file.
    void refusesWithOneLine_data() {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QByteArray>("made");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString school = dataFile("school-v2000.mdb");
        const QByteArray cut = contents(school).left(32 * 4096);
        QTest::newRow("damaged") << "cut.mdb" << cut << QStringList{"cut.mdb", "family.db"} << 1
                                 << "\"cut.mdb\" is damaged";
        QTest::newRow("text file")
            << "notes.mdb" << QByteArray("notes\n") << QStringList{"notes.mdb", "family.db"} << 1
            << "is not an Access database file";
        QTest::newRow("missing file")
            << "" << QByteArray() << QStringList{"missing.mdb", "family.db"} << 1
            << "\"missing.mdb\" does not exist";
        QTest::newRow("none of the tables")
            << "" << QByteArray() << QStringList{dataFile("testV1997.mdb"), "family.db"} << 1
            << "holds none of the tables";
        QTest::newRow("missing folder")
            << "" << QByteArray() << QStringList{school, "missing/family.db"} << 1 << "the folder";
        QTest::newRow("unknown code page")
            << "" << QByteArray() << QStringList{"--codepage", "NO-SUCH", school, "family.db"} << 2
            << "\"NO-SUCH\" is no code page";
        QTest::newRow("code page without name")
            << "" << QByteArray() << QStringList{school, "family.db", "--codepage"} << 2
            << "--codepage needs";
        QTest::newRow("one file") << "" << QByteArray() << QStringList{school} << 2
                                  << "import needs the ACCESS_FILE";
        QTest::newRow("unknown option")
            << "" << QByteArray() << QStringList{"--force", school, "family.db"} << 2
            << "unknown option \"--force\"";
    }
    void refusesWithOneLine() {
        QFETCH(QString, access);
        QFETCH(QByteArray, made);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir folder;
        if (!access.isEmpty()) {
            QFile file(folder.filePath(access));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(made);
        }
        const QStringList before = filesIn(folder.path());

        const Outcome outcome = runTool(QStringList{"import"} + args, folder.path());

        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(outcome.err.startsWith("pellomar-db: ") && outcome.err.contains(message),
                 qPrintable(outcome.err));
        // A failure is one line; wrong use adds the hint to --help.
        QCOMPARE(outcome.err.count('\n'), exitCode == 1 ? 1 : 2);
        QCOMPARE(outcome.out, QString());
        QCOMPARE(filesIn(folder.path()), before);
    }

    // libmdb can read a file cut short without end; every cut ends soon with one line.
    void fileCutAtAnyPageEndsWithOneLine() {
        const QByteArray whole = contents(dataFile("testV1997.mdb"));
        constexpr qsizetype pageSize = 2048; // Jet 3
        QVERIFY(whole.size() % pageSize == 0 && whole.size() > 2 * pageSize);
        QTemporaryDir folder;
        for (qsizetype cut = pageSize; cut < whole.size(); cut += pageSize) {
            const QString at = QStringLiteral("cut at %1 bytes").arg(cut);
            {
                QFile file(folder.filePath("cut.mdb"));
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                QCOMPARE(file.write(whole.left(cut)), cut);
            }
            QElapsedTimer took;
            took.start();

            // Files read without end are stopped at once here, not after five seconds.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("PELLOMAR_CATALOGUE_TIME_LIMIT_MS"),
                               QStringLiteral("300"));
            const Outcome outcome =
                runTool({"import", "cut.mdb", "family.db"}, folder.path(), environment);

            QVERIFY2(took.elapsed() < 15000, qPrintable(at));
            QVERIFY2(outcome.exitCode == 1, qPrintable(at));
            QVERIFY2(outcome.err.startsWith("pellomar-db: ") && outcome.err.count('\n') == 1 &&
                         outcome.err.size() < 1000,
                     qPrintable(at + ": " + outcome.err));
            QCOMPARE(filesIn(folder.path()), QStringList{"cut.mdb"});
        }
    }

    void existingNewFileIsLeftUnchanged() {
        QTemporaryDir folder;
        const QString target = folder.filePath("family.db");
        const QStringList args{"import", dataFile("school-v2000.mdb"), target};
        QCOMPARE(runTool(args, folder.path()).exitCode, 0);
        const QByteArray first = contents(target);

        const Outcome second = runTool(args, folder.path());

        QCOMPARE(second.exitCode, 1);
        QVERIFY2(second.err.contains("\"" + target + "\" already exists"), qPrintable(second.err));
        QCOMPARE(contents(target), first);
        QCOMPARE(filesIn(folder.path()), QStringList{"family.db"});
    }

    void helpNamesTheCommand() {
        QTemporaryDir folder;
        const Outcome outcome = runTool({"import", "--help"}, folder.path());
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(outcome.out.contains("pellomar-db import [--codepage NAME] ACCESS_FILE NEW_FILE"));
    }
};

PELLOMAR_GUILESS_TEST_MAIN(ImportCommandTest)
#include "ImportCommandTest.moc"
