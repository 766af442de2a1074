/*
 * Runs the command-line tool's "report" command as a separate run for each case and judges it from
 * outside, by exit code, error text, files left in a temporary folder and text pulled back out of
 * the PDF. Each test builds its own database and folder, so no state passes between tests or data
 * rows. Input has to be complete on disk before the tool starts, and the checks on the output
 * follow the exit code, because a failed QCOMPARE or QVERIFY leaves the test at once.
 */
#include "PdfText.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "ToolRun.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Puts "report" in front of the arguments and runs the tool with the default input and
// environment. Tests that need to change the environment call runTool directly, since this helper
// has no parameter for it.
Outcome report(const QStringList& args) {
    return runTool(QStringList{QStringLiteral("report")} + args);
}

} // namespace

class ReportCommandTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Takes the demo database through the whole command with no --what, so the single PDF has to
    // hold every kind of document. The Chinese output name also checks that a non-ASCII path
    // survives the trip through the process arguments.
    void theDemoDatabaseInOnePdf() {
        QTemporaryDir folder;
        const QString demo = folder.filePath(QStringLiteral("demo.db"));
        QCOMPARE(runTool({QStringLiteral("demo"), demo}).exitCode, 0);
        // Kept so that the comparison after the run can show that reporting leaves the database
        // byte for byte as it was.
        const QByteArray before = contents(demo);
        const QString pdf = folder.filePath(QStringLiteral("记录.pdf"));

        // No display: the tool finds its own way to fonts and the PDF writer.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // These come from whoever runs the tests. An inherited platform name or display would
        // settle the choice for the tool and hide a failure to start without one.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const Outcome outcome =
            runTool({QStringLiteral("report"), demo, pdf}, QString(), environment);

        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(contents(demo), before);
        // The listing has to match exactly, so a stray temporary or journal file beside the
        // database or the PDF fails the test too.
        QCOMPARE(filesIn(folder.path()), (QStringList{"demo.db", "记录.pdf"}));
        const QString text = pdfText(pdf);
        // Every term's plan newest first, then every teacher's name and telephone, then the
        // classmates by name.
        const QStringList values = {"提高作文水平，每周写一篇周记。",
                                    "参加学校合唱团，坚持写日记。",
                                    "每天阅读半小时，数学口算每天二十题，学会游泳。",
                                    "王丽华",
                                    "010-62345678",
                                    "张建国",
                                    "13811112222",
                                    "Emily Clark",
                                    "13933334444",
                                    "陈晓雨",
                                    "刘子轩",
                                    "赵一鸣",
                                    "单元测验",
                                    "第一单元"};
        // The values are listed in their expected reading order, so a section that moves fails as
        // well as one that is missing. On failure the whole extracted text is printed, as the page
        // itself can't be seen in a test log.
        QVERIFY2(outOfOrder(bodyText(text), values).isEmpty(), qPrintable(text));
        // Three terms, the teachers, the classmates, and a report card per term with scores.
        QCOMPARE(pageCount(text), 8);
        // The language isn't fixed by this test, so the title may be in Chinese or English. Spaces
        // are removed first because text taken from a PDF may not keep them as written, which is
        // why the English form reads as one word.
        QVERIFY2(withoutSpace(text).contains(QStringLiteral("李小明的成绩单")) ||
                     withoutSpace(text).contains(QStringLiteral("Reportcardof李小明")),
                 qPrintable(text));
    }

    // The report card places an undated term's scores as the window does: by the school
    // order the window remembers.
    void undatedScoresFollowTheRememberedSchoolOrder_data() {
        QTest::addColumn<QString>("remembered"); // the settings file's line, or none
        QTest::addColumn<QString>("month");      // where 2015 第一 stands on the chart
        QTest::addColumn<QString>("notMonth");
        // A null QString is empty, so the test writes no settings file for this row. It expects
        // the same months as the explicit "false" row, which pins the default.
        QTest::newRow("nothing remembered: from autumn") << QString() << "2015-11"
                                                         << "2015-04";
        QTest::newRow("from autumn") << "firstTermInSpring=false"
                                     << "2015-11"
                                     << "2015-04";
        QTest::newRow("first term in spring") << "firstTermInSpring=true"
                                              << "2015-04"
                                              << "2015-11";
    }
    // Runs once per row with a fresh database and settings folder. For "firstTermInSpring=true"
    // the file holds that line under [scores], and the one score of 2015 第一 has to appear at
    // 2015-04 and not at 2015-11.
    void undatedScoresFollowTheRememberedSchoolOrder() {
        QFETCH(QString, remembered);
        QFETCH(QString, month);
        QFETCH(QString, notMonth);
        TestDatabase db;
        // Only a year and a term are given, with no date, so the month on the chart can come only
        // from the school order.
        db.exec(QStringLiteral("INSERT INTO score (myyear, term, subject, exam, score, fullmarks) "
                               "VALUES (2015, '第一', '数学', '期中', 90, 100);"));
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("config/pellomar")));
        if (!remembered.isEmpty()) {
            // The file object lives only inside this block. Its destructor flushes and closes it,
            // so the tool finds the complete line when it starts.
            QFile settings(folder.filePath(QStringLiteral("config/pellomar/pellomar.conf")));
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write(("[scores]\n" + remembered + "\n").toUtf8());
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the tool at the temporary folder for its settings. Without this, the settings of
        // the person running the tests could decide the result, above all in the row that
        // remembers nothing.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath("config"));
        const QString pdf = folder.filePath(QStringLiteral("scores.pdf"));
        const Outcome outcome = runTool({QStringLiteral("report"), QStringLiteral("--what"),
                                         QStringLiteral("scores"), db.path(), pdf},
                                        QString(), environment);
        QCOMPARE(outcome.exitCode, 0);
        const QString text = pdfText(pdf);
        // Both halves are needed: finding the right month alone would still pass if the chart
        // showed the score's term at both places.
        QVERIFY2(text.contains(month) && !text.contains(notMonth), qPrintable(text));
    }

    void whatPicksOneDocument() {
        TestDatabase db;
        // One teacher and one classmate, so the teacher's absence from the PDF comes from --what
        // and not from an empty table.
        db.exec(QStringLiteral("INSERT INTO teacher (name) VALUES ('王老师');"
                               "INSERT INTO mystudents (name) VALUES ('李同学');"));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("c.pdf"));
        QCOMPARE(report({QStringLiteral("--what"), QStringLiteral("classmates"), db.path(), pdf})
                     .exitCode,
                 0);
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("李同学")));
        QVERIFY(!text.contains(QStringLiteral("王老师")));
    }

    // DB, OTHER and FOLDER stand for paths that exist only once the test body runs, and are filled
    // in there. Exit code 1 goes with files that can't be used as asked, 2 with a command line
    // that is itself wrong.
    void refusalsLeaveNoFile_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("OUT exists") << QStringList{"DB", "FOLDER/present.pdf"} << 1
                                    << "\"FOLDER/present.pdf\" already exists";
        QTest::newRow("not a Pellomar database")
            << QStringList{"OTHER", "FOLDER/new.pdf"} << 1 << "mystudents";
        QTest::newRow("missing FILE")
            << QStringList{"FOLDER/missing.db", "FOLDER/new.pdf"} << 1 << "does not exist";
        QTest::newRow("unknown --what")
            << QStringList{"--what", "marks", "DB", "FOLDER/new.pdf"} << 2 << "not \"marks\"";
        QTest::newRow("no OUT") << QStringList{"DB"} << 2 << "report needs the database FILE";
    }
    void refusalsLeaveNoFile() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        TestDatabase db;
        // A valid database without the mystudents table, which the expected message names.
        TestDatabase other(QStringLiteral("CREATE TABLE student (id);"));
        QTemporaryDir folder;
        QFile present(folder.filePath(QStringLiteral("present.pdf")));
        QVERIFY(present.open(QIODevice::WriteOnly));
        present.write("kept\n");
        // Closed before the tool runs so that the bytes are on disk, both for the tool to meet and
        // for the last comparison.
        present.close();
        // Replacement is case-sensitive, so "FOLDER/missing.db" keeps its ending and only FOLDER
        // changes. The message is filled in too, because the "OUT exists" row expects the real
        // path in quotes.
        const auto fill = [&](QString& text) {
            text.replace(QStringLiteral("DB"), db.path());
            text.replace(QStringLiteral("OTHER"), other.path());
            text.replace(QStringLiteral("FOLDER"), folder.path());
        };
        fill(message);
        for (QString& arg : args)
            fill(arg);

        const Outcome outcome = report(args);

        QCOMPARE(outcome.exitCode, exitCode);
        QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
        // Covers more than the PDF: in the "missing FILE" row, opening the database must not
        // create missing.db either.
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("present.pdf")});
        // The file that was already there keeps its content, so refusing means not even truncating
        // it.
        QCOMPARE(contents(present.fileName()), QByteArray("kept\n"));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
// Its generated code needs the full class definition, so it has to come after the class.
PELLOMAR_GUILESS_TEST_MAIN(ReportCommandTest)
#include "ReportCommandTest.moc"
