/*
 * Tests CSV export at three levels: how single values are quoted and guarded against being run as
 * formulas, how CsvExport::writeTable turns one table into records, and how exportTables fills a
 * folder. Tables are read back with readCsv, a strict parser kept here so that the checks don't
 * rest on the code under test. The folder tests compare directory listings and database bytes, and
 * provoke failures through refused input, a file size limit and a child process that exits in
 * mid-export.
 */
#include "CsvExport.h"
#include "DataError.h"
#include "FolderContents.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Record = QStringList;

// Reads RFC 4180 text as a spreadsheet program would: fields split at commas, quoted fields
// may hold commas, doubled quotes and line breaks, records end in CR LF. Fails the test on
// anything else (a bare LF or CR outside quotes, a stray quote).
QList<Record> readCsv(const QByteArray& utf8) {
    const QString text = QString::fromUtf8(utf8);
    QList<Record> records;
    Record record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                // Inside quotes a pair of quotes stands for one: the first is added to the field
                // and ++i skips the second, so "a""b" reads as a"b.
                field += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            // A quote opens a quoted field just while the field is still empty. After text, as in
            // ab"c, it falls through to the check below and fails.
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text.at(i + 1) == QLatin1Char('\n')) {
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            // QVERIFY2 leaves the enclosing function with a plain return, which readCsv can't do
            // since it returns a list; the lambda gives the macro a void function. A failure is
            // thus recorded while the loop goes on.
            [&] { QVERIFY2(c != '"' && c != '\r' && c != '\n', "not RFC 4180"); }();
            field += c;
        }
    }
    // Only CR LF moves the last field and record into the result, so text that ends without it
    // leaves something behind here: a,b alone would leave the record a and the field b. Empty text
    // passes and yields no records.
    [&] { QVERIFY2(!quoted && field.isEmpty() && record.isEmpty(), "unfinished record"); }();
    return records;
}

// U+FEFF in UTF-8. Tests that parse an exported file cut these three bytes off before readCsv, so
// that parsing starts at the first header name.
const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");

// Line breaks are built with SQL's char(), which fixes exactly which of CR and LF is stored.
// Student 7 is inserted before 3, so insertion order and id order differ and the exported order
// can be told apart.
const QString awkwardRows = QStringLiteral(R"(
INSERT INTO teacher (name, school, mymemo) VALUES
  ('王丽华', '北京市海淀区实验小学, 三年级', '他说："好"' || char(13) || char(10) || '第二行'),
  ('Emily "Em" Clark', NULL, 'line one' || char(10) || 'line two'),
  ('', ' 前后空格 ', 'a' || char(13) || 'b');
INSERT INTO mystudents (name, birthday) VALUES ('陈晓雨', '2015-03-12');
INSERT INTO student (id, myyear, tuition, term) VALUES (7, 2025, 1350.5, '第一'), (3, 2024, 1200, '');
)");

} // namespace

class CsvExportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fieldIsQuotedOnlyWhenItMustBe_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << QByteArray("abc") << QByteArray("abc");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("Chinese and spaces") << QByteArray(" 王 丽华 ") << QByteArray(" 王 丽华 ");
        QTest::newRow("comma") << QByteArray("a,b") << QByteArray("\"a,b\"");
        // The two inner quotes are doubled and a pair is put around the whole, so 8 bytes become
        // 12.
        QTest::newRow("quotes") << QByteArray("say \"hi\"") << QByteArray("\"say \"\"hi\"\"\"");
        QTest::newRow("LF") << QByteArray("a\nb") << QByteArray("\"a\nb\"");
        QTest::newRow("CR LF") << QByteArray("a\r\nb") << QByteArray("\"a\r\nb\"");
        QTest::newRow("lone CR") << QByteArray("a\rb") << QByteArray("\"a\rb\"");
    }
    void fieldIsQuotedOnlyWhenItMustBe() {
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, field);
        QCOMPARE(CsvExport::field(value), field);
    }

    // A text a spreadsheet would run as a formula shows as text; numbers stay numbers.
    void formulaStartsShowAsText_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("shown");
        // The guard is one apostrophe in front. The quotes inside aren't doubled here, because
        // quoting is the separate job of CsvExport::field.
        QTest::newRow("=") << QByteArray("=HYPERLINK(\"x\")") << QByteArray("'=HYPERLINK(\"x\")");
        QTest::newRow("+ telephone")
            << QByteArray("+86 138 0000 0000") << QByteArray("'+86 138 0000 0000");
        QTest::newRow("-") << QByteArray("-2+3") << QByteArray("'-2+3");
        QTest::newRow("@") << QByteArray("@SUM(A1)") << QByteArray("'@SUM(A1)");
        QTest::newRow("TAB") << QByteArray("\t=1") << QByteArray("'\t=1");
        QTest::newRow("CR") << QByteArray("\r=1") << QByteArray("'\r=1");
        // Only the first character decides; an = further in changes nothing.
        QTest::newRow("inside") << QByteArray("a=b") << QByteArray("a=b");
        QTest::newRow("Chinese") << QByteArray("王丽华") << QByteArray("王丽华");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void formulaStartsShowAsText() {
        QFETCH(QByteArray, value);
        QTEST(CsvExport::asSpreadsheetText(value), "shown");
    }

    // The id -4 begins like a formula but is stored as a number, so it's written without the
    // apostrophe that the name and telephone get. Column positions follow the table: 1 is name, 5
    // telephone, 8 mymemo.
    void storedTextIsWrittenAsSpreadsheetTextAndNumbersAsStored() {
        TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO teacher (id, name, telephone, mymemo) VALUES "
                               "(-4, '=1+1', '+86 138 0000 0000', "
                               "'=HYPERLINK(\"http://x.cn\",\"点我\")')"));
        SqliteDatabase engine;
        engine.open(db.path());
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QCOMPARE(CsvExport::writeTable(engine, QStringLiteral("teacher"), out), 1);
        const QList<Record> records = readCsv(out.data());
        QCOMPARE(records[1][0], QStringLiteral("-4"));
        QCOMPARE(records[1][1], QStringLiteral("'=1+1"));
        QCOMPARE(records[1][5], QStringLiteral("'+86 138 0000 0000"));
        // A formula that must be quoted keeps its guard inside the quotes.
        QCOMPARE(records[1][8], QStringLiteral("'=HYPERLINK(\"http://x.cn\",\"点我\")"));
        // readCsv has undone the quoting, so where the apostrophe stands can be seen just in the
        // raw bytes: after the opening quote, with the inner quotes doubled.
        QVERIFY(out.data().contains(
            QStringLiteral(",\"'=HYPERLINK(\"\"http://x.cn\"\",\"\"点我\"\")\"\r\n").toUtf8()));
    }

    void tableReadsBackAsStored() {
        TestDatabase db;
        db.exec(awkwardRows);
        // Adds a fourth row for two values that have no text form of their own, NULL and a blob
        // whose first byte is zero.
        db.exec(QStringLiteral("INSERT INTO teacher (name, mymemo) VALUES (NULL, x'00ff10')"));
        SqliteDatabase engine;
        engine.open(db.path());
        QBuffer out;
        out.open(QIODevice::WriteOnly);

        QCOMPARE(CsvExport::writeTable(engine, QStringLiteral("teacher"), out), 4);

        const QList<Record> records = readCsv(out.data());
        QCOMPARE(records.size(), 5);
        QCOMPARE(records[0].join(QLatin1Char(' ')),
                 QStringLiteral("id name sex lecture school telephone address email mymemo"));
        const auto row = [&](int r) {
            return QStringList{records[r][1], records[r][4], records[r][8]};
        };
        QCOMPARE(row(1),
                 (QStringList{"王丽华", "北京市海淀区实验小学, 三年级", "他说：\"好\"\r\n第二行"}));
        QCOMPARE(row(2), (QStringList{"Emily \"Em\" Clark", "", "line one\nline two"}));
        QCOMPARE(row(3), (QStringList{"", " 前后空格 ", "a\rb"}));
        QCOMPARE(row(4), (QStringList{"", "", "00FF10"})); // a blob as SQLite's hex() gives it
        for (const Record& record : records)
            QCOMPARE(record.size(), 9);
    }

    void rowsInStoredOrderWithNumbersAndDatesAsStored() {
        TestDatabase db;
        db.exec(awkwardRows);
        SqliteDatabase engine;
        engine.open(db.path());
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        CsvExport::writeTable(engine, QStringLiteral("student"), out);
        QBuffer classmates;
        classmates.open(QIODevice::WriteOnly);
        CsvExport::writeTable(engine, QStringLiteral("mystudents"), classmates);

        const QList<Record> records = readCsv(out.data());
        QCOMPARE(records.size(), 3);
        // Id 3 comes first though 7 was inserted first, and the amounts keep their stored form:
        // 1200 gains no decimals and 1350.5 no trailing zero.
        QCOMPARE(records[1].mid(0, 8), (QStringList{"3", "2024", "", "", "1200", "", "", ""}));
        QCOMPARE(records[2].mid(0, 8),
                 (QStringList{"7", "2025", "", "", "1350.5", "", "", "第一"}));
        QCOMPARE(readCsv(classmates.data()).at(1).at(3), QStringLiteral("2015-03-12"));
    }

    void exportWritesEveryTableWithAByteOrderMark_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("four tables")
            << Schema::createTables()
            << QStringList{"mystudents.csv", "score.csv", "student.csv", "teacher.csv"};
        // The score table is optional: without it the export goes through with three files,
        // whereas refusalWritesNothing shows that a file without mystudents is refused.
        QTest::newRow("a file made before the score table")
            << Schema::createTables() + "DROP TABLE score;"
            << QStringList{"mystudents.csv", "student.csv", "teacher.csv"};
    }
    void exportWritesEveryTableWithAByteOrderMark() {
        QFETCH(QString, sql);
        QFETCH(QStringList, files);
        TestDatabase db(sql);
        db.exec(awkwardRows);
        const QByteArray before = contents(db.path());
        QTemporaryDir target;
        const QString folder = target.filePath(QStringLiteral("班级/2025"));

        const std::vector<CsvExport::Written> written = CsvExport::exportTables(db.path(), folder);

        QCOMPARE(filesIn(folder), files);
        QCOMPARE(written.size(), std::size_t(files.size()));
        // The returned list has its own order, unlike the alphabetical one expected from filesIn:
        // teacher is at 1 here and score at 3 in exportHoldsTheScores.
        QCOMPARE(written[1].path, folder + QStringLiteral("/teacher.csv"));
        QCOMPARE(written[1].rows, 3);
        const QByteArray teacher = contents(written[1].path);
        QVERIFY(teacher.startsWith(bom + "id,name,"));
        QCOMPARE(readCsv(teacher.mid(bom.size())).at(1).at(8),
                 QStringLiteral("他说：\"好\"\r\n第二行"));
        QVERIFY(contents(folder + QStringLiteral("/student.csv")).startsWith(bom + "id,myyear,"));
        QCOMPARE(contents(db.path()), before);
    }

    // A write that fails (here: past the process's file size limit, as a full disk would)
    // leaves nothing, not even the folders the export made.
    void failedExportRemovesTheFolderItMade() {
        TestDatabase db;
        db.exec(awkwardRows);
        QTemporaryDir target;
        const QString folder = target.filePath(QStringLiteral("班级/2025"));
        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write return an error that the export can report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        // Two bytes are fewer than the byte order mark's three. Just the soft limit is lowered; an
        // unprivileged process couldn't raise the hard one again afterwards.
        const rlimit tiny{2, before.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        QString report;
        try {
            CsvExport::exportTables(db.path(), folder);
        } catch (const DataError& error) {
            report = error.message();
        }
        ::setrlimit(RLIMIT_FSIZE, &before);
        // Limit and signal are put back ahead of the checks, since a failing check leaves the
        // function at once and the tiny limit would then hit later tests.
        std::signal(SIGXFSZ, previous);
        QVERIFY2(report.contains(QStringLiteral("nothing was exported")), qPrintable(report));
        // Qt's errorString() gives this text when no cause was recorded, so its presence would
        // mean that the reason for the failure was lost.
        QVERIFY2(!report.contains(QStringLiteral("Unknown error")), qPrintable(report));
        // filesIn lists folders too, so an empty list means both 班级 and 2025 are gone.
        QCOMPARE(filesIn(target.path()), QStringList());
    }

    void exportHoldsTheScores() {
        TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO score (myyear, term, subject, exam, score, examdate) "
                               "VALUES (2025, '第一', '数学', '期中', 95.5, '2025-04-21')"));
        QTemporaryDir target;

        const std::vector<CsvExport::Written> written =
            CsvExport::exportTables(db.path(), target.path());

        QCOMPARE(written.size(), std::size_t(4));
        QCOMPARE(written[3].path, target.filePath(QStringLiteral("score.csv")));
        QCOMPARE(written[3].rows, 1);
        const QList<Record> records = readCsv(contents(written[3].path).mid(bom.size()));
        QCOMPARE(records.at(0), (Record{"id", "myyear", "term", "subject", "exam", "score",
                                             "fullmarks", "ranking", "examdate", "mymemo"}));
        // Values not given in the INSERT come out as stored: id 1 and fullmarks 100 are filled in
        // by the database, while ranking and mymemo are empty.
        QCOMPARE(records.at(1), (Record{"1", "2025", "第一", "数学", "期中", "95.5", "100",
                                             "", "2025-04-21", ""}));
    }

    // An export stopped as by a kill before any of its steps (each file, the rename) leaves
    // no folder at all or the whole set, and the next export goes through.
    void exportKilledAtAnyStepLeavesNoneOrAll() {
        TestDatabase db(Schema::createTables() + Schema::sampleRecords());
        // Four files and a rename make five steps, so 0 to 4 are meant to stop the child and 5 to
        // let it finish.
        for (int stop = 0; stop <= 5; ++stop) {
            QTemporaryDir target;
            const QString folder = target.filePath(QStringLiteral("名单"));
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                int steps = 0;
                try {
                    CsvExport::exportTables(db.path(), folder, [&] {
                        // The callback runs before a step; steps++ compares the old count, so stop
                        // 0 ends the child before the first step. _exit runs no destructors, so
                        // nothing is cleaned up, as after a kill.
                        if (steps++ == stop)
                            ::_exit(9);
                    });
                } catch (...) {
                    ::_exit(1);
                }
                ::_exit(0);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            const bool finished = WEXITSTATUS(status) == 0;
            // Exit code 1, from an exception in the child, fails here: finished is false and 9 is
            // expected.
            QCOMPARE(WEXITSTATUS(status), finished ? 0 : 9);
            const QStringList whole{"mystudents.csv", "score.csv", "student.csv", "teacher.csv"};
            if (finished)
                QCOMPARE(filesIn(folder), whole);
            else
                QVERIFY2(!QFileInfo::exists(folder), qPrintable(filesIn(target.path()).join(u' ')));
            // What the killed one left is swept by the next, which writes the whole set.
            if (!finished) {
                CsvExport::exportTables(db.path(), folder);
                QCOMPARE(filesIn(folder), whole);
                QCOMPARE(filesIn(target.path()), QStringList{QStringLiteral("名单")});
            }
        }
    }

    void refusalWritesNothing_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("message");
        QTest::newRow("a file already there") << Schema::createTables() << "teacher.csv"
                                              << "already holds teacher.csv";
        // The link made for this row points to nothing, so a test that follows links would report
        // no file. The export must still refuse it.
        QTest::newRow("a link already there") << Schema::createTables() << "link:student.csv"
                                              << "already holds student.csv";
        QTest::newRow("not a Pellomar database") << "CREATE TABLE notes (text TEXT);" << QString()
                                                 << "is not a Pellomar database: it has none of "
                                                    "the tables student, teacher and mystudents";
        QTest::newRow("one table missing") << Schema::createTables() + "DROP TABLE mystudents;"
                                           << QString() << "it has no table mystudents";
        QTest::newRow("an empty file") << QString() << QString() << "is not a Pellomar database";
    }
    void refusalWritesNothing() {
        QFETCH(QString, sql);
        QFETCH(QString, present);
        QFETCH(QString, message);
        TestDatabase db(sql);
        const QByteArray before = contents(db.path());
        QTemporaryDir target;
        if (present.startsWith(QStringLiteral("link:")))
            QVERIFY(QFile::link(QStringLiteral("nowhere"), target.filePath(present.mid(5))));
        else if (!present.isEmpty())
            QVERIFY(QFile(target.filePath(present)).open(QIODevice::WriteOnly));
        const QStringList presentBefore = filesIn(target.path());

        try {
            CsvExport::exportTables(db.path(), target.path());
            QFAIL("exported");
        } catch (const DataError& error) {
            QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        }
        QCOMPARE(filesIn(target.path()), presentBefore);
        QCOMPARE(contents(db.path()), before);
    }
};

PELLOMAR_GUILESS_TEST_MAIN(CsvExportTest)
#include "CsvExportTest.moc"
