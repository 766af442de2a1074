/*
 * Presses the print key on a real main window and checks what the print preview received: its
 * title, the text of its PDF and the way its pages lie. open() builds dialogs, database and window
 * in that order and shows the window, since the key needs an active one; init() calls it for each
 * case, and a case may call it again with other records. The recording dialogs answer the range
 * question and keep the preview's PDF, which previewText() and previewIsLandscape() read back
 * through temporary files. Pending edits matter as well, because they have to be saved before
 * anything is printed.
 */
#include "PagePrinting.h"
#include "Appearance.h"
#include "Field.h"
#include "MainWindow.h"
#include "PdfText.h"
#include "RecordingDialogs.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QtTest>

namespace {

// The rows are chosen to make order and choice visible. 赵 is inserted before 陈 and also has the
// lower code point, so a list with 陈 first follows the reading of the names, chén before zhào.
// Only 2025 第二 has a score, which gives one report card.
const QString records = QStringLiteral(R"(
INSERT INTO student (myyear, term, startplan) VALUES (2024, '第一', '旧计划'), (2025, '第二', '新计划');
INSERT INTO teacher (name, telephone) VALUES ('张老师', '13811112222');
INSERT INTO mystudents (name, birthday) VALUES ('赵同学', '2015-03-12'), ('陈同学', NULL);
INSERT INTO score (myyear, term, subject, exam, score) VALUES (2025, '第二', '数学', '期中', 95);
)");

// The file refuses every change to `teacher`.
const QString lockedTeacher =
    QStringLiteral("CREATE TRIGGER teacher_locked BEFORE UPDATE ON teacher "
                   "BEGIN SELECT RAISE(ABORT, 'teacher is locked'); END;");

} // namespace

// Lets a PrintRange travel in a test data column.
Q_DECLARE_METATYPE(Dialogs::PrintRange)

class PagePrintingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        Appearance::installSubstitutes();
        QFile readme(workingDir_.filePath(QStringLiteral("readme.txt")));
        QVERIFY(readme.open(QIODevice::WriteOnly));
        readme.write("about");
        readme.close();
        QDir::setCurrent(workingDir_.path());
    }

    // Runs after initTestCase() has set the fonts and the working folder, so the windows opened
    // here find both.
    void init() { open(records); }

    void cleanup() {
        // Destroyed before the dialogs that record its messages and the database it reads. open()
        // calls this too, also when all three are still null, which reset() allows.
        window_.reset();
        dialogs_.reset();
        db_.reset();
    }

    void ctrlPPreviewsTheShownPage_data() {
        QTest::addColumn<int>("page");
        // Only the study page asks for a range. The teachers, classmates and scores rows answer
        // Cancel and still expect a preview, which shows that the answer is not used there.
        QTest::addColumn<Dialogs::PrintRange>("range");
        QTest::addColumn<QStringList>("previews");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("notPrinted");
        QTest::newRow("study, the term shown")
            << 0 << Dialogs::PrintRange::Current << QStringList{"Study record"}
            << QStringList{"2024", "旧计划"} << QStringList{"新计划"};
        // The terms were inserted as 2024, then 2025, while the plans are listed here with the
        // newer one first.
        QTest::newRow("study, every term")
            << 0 << Dialogs::PrintRange::All << QStringList{"Study record"}
            << QStringList{"新计划", "旧计划"} << QStringList{};
        QTest::newRow("study, cancelled")
            << 0 << Dialogs::PrintRange::Cancel << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("teachers") << 1 << Dialogs::PrintRange::Cancel << QStringList{"Teachers"}
                                  << QStringList{"张老师", "13811112222"} << QStringList{};
        QTest::newRow("classmates, by name")
            << 2 << Dialogs::PrintRange::Cancel << QStringList{"Classmates"}
            << QStringList{"陈同学", "赵同学", "2015-03-12"} << QStringList{};
        // Under every term, the report card of each term with scores.
        QTest::newRow("scores as report cards, then the chart")
            << 3 << Dialogs::PrintRange::Cancel << QStringList{"Report card, 2025 第二"}
            << QStringList{"Subject", "期中",
                           "Average", "数学",
                           "95",      "Total (总分)",
                           "95/100",  "2025 第二: each subject, % of full marks",
                           "100%"}
            << QStringList{};
        QTest::newRow("about page: nothing")
            << 4 << Dialogs::PrintRange::All << QStringList{} << QStringList{} << QStringList{};
    }
    void ctrlPPreviewsTheShownPage() {
        QFETCH(int, page);
        QFETCH(Dialogs::PrintRange, range);
        QFETCH(QStringList, previews);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, notPrinted);
        // Set before the key press, as the question is asked and answered while the key is being
        // handled.
        dialogs_->printRange = range;
        pages_->setCurrentIndex(page);

        pressCtrlP();

        QCOMPARE(dialogs_->previews, previews);
        QCOMPARE(dialogs_->questions.size(), page == 0 ? 1 : 0);
        // With no preview this is an empty string, so the rows that expect nothing printed go
        // through the same checks.
        const QString text = previewText();
        QVERIFY2(outOfOrder(text, printed).isEmpty(), qPrintable(text));
        for (const QString& value : notPrinted)
            QVERIFY2(!text.contains(value), qPrintable(value));
        QCOMPARE(dialogs_->errors, QStringList());
    }

    // A teacher's long email and telephone print whole, the list on a landscape page.
    void aWideListPrintsLandscapeWithItsValuesWhole() {
        const QString email =
            QStringLiteral("zhang.jianguo.mathematics@experimental-school.example.edu.cn");
        const QString telephone = QStringLiteral("+86 10 6234 5678 转 8012");
        open(QStringLiteral(
                 "INSERT INTO teacher (name, telephone, email) VALUES ('张老师', '%1', '%2');")
                 .arg(telephone, email));
        pages_->setCurrentIndex(1);
        pressCtrlP();
        QCOMPARE(dialogs_->previews, QStringList{"Teachers"});
        // Searched line by line and not in the whole text: a value wrapped over two lines would be
        // found whole in neither of them.
        const QStringList lines = previewText().split(QLatin1Char('\n'));
        for (const QString& value : {email, telephone})
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&](const QString& line) { return line.contains(value); }),
                     qPrintable(value + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))));
        QVERIFY(previewIsLandscape());
    }

    // The parent turns the preview's pages: every page then follows, whatever the list's
    // values would ask for.
    void aTurnInThePreviewHolds_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("a wide list turned upright")
            << "zhang.jianguo.mathematics@experimental-school.example.edu.cn" << false;
        QTest::newRow("a short list turned on its side") << "z@example.cn" << true;
    }

    void aTurnInThePreviewHolds() {
        QFETCH(QString, email);
        QFETCH(bool, landscape);
        open(QStringLiteral("INSERT INTO teacher (name, email) VALUES ('张老师', '%1');").arg(email));
        pages_->setCurrentIndex(1);
        // Each row asks for the direction the list would not take by itself: upright for the wide
        // email, sideways for the short one. A turn that was ignored would thus show.
        dialogs_->turnPreviewTo = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        pressCtrlP();
        QCOMPARE(dialogs_->previews, QStringList{"Teachers"});
        QCOMPARE(previewIsLandscape(), landscape);
        QVERIFY(previewText().contains(QStringLiteral("张老师")));
    }

    void aPendingEditIsPostedFirst() {
        pages_->setCurrentIndex(1);
        Table& teachers = window_->data().teachersTable;
        // Leaves the new name in the record only; the file still holds 张老师 until something posts
        // the edit.
        teachers.edit();
        teachers.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("王老师"));

        pressCtrlP();

        QCOMPARE(teachers.state(), RecordState::Browse);
        // Read from the file, to show that the name in the preview has also been stored and not
        // just taken from the pending edit.
        QCOMPARE(db_->scalar(QStringLiteral("SELECT name FROM teacher")).toString(),
                 QStringLiteral("王老师"));
        QCOMPARE(dialogs_->previews, QStringList{"Teachers"});
        QVERIFY(previewText().contains(QStringLiteral("王老师")));
    }

    void aRefusedPostStopsThePrinting() {
        // Opens everything again with a trigger that aborts each update of teacher, so the post
        // made before printing has to fail.
        open(records + lockedTeacher);
        pages_->setCurrentIndex(1);
        Table& teachers = window_->data().teachersTable;
        teachers.edit();
        teachers.fieldByName(QStringLiteral("name"))->setText(QStringLiteral("王老师"));

        pressCtrlP();

        QCOMPARE(dialogs_->errors.size(), 1);
        QVERIFY2(dialogs_->errors.first().contains(QStringLiteral("teacher is locked")),
                 qPrintable(dialogs_->errors.first()));
        // The preview must not open after a refused post, since it would show values that the file
        // does not hold. The edit stays open with its text, ready for another try.
        QCOMPARE(dialogs_->previews, QStringList());
        QCOMPARE(teachers.state(), RecordState::Edit);
        QCOMPARE(teachers.fieldByName(QStringLiteral("name"))->asString(),
                 QStringLiteral("王老师"));
    }

    void aFileNotOpenPrintsNothingAndSaysWhy_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<Dialogs::PrintRange>("range");
        QTest::newRow("study, every term") << 0 << Dialogs::PrintRange::All;
        QTest::newRow("study, the term shown") << 0 << Dialogs::PrintRange::Current;
        QTest::newRow("teachers") << 1 << Dialogs::PrintRange::All;
    }
    void aFileNotOpenPrintsNothingAndSaysWhy() {
        QFETCH(int, page);
        QFETCH(Dialogs::PrintRange, range);
        // A file without the program's tables: the start refused it and said so.
        cleanup();
        dialogs_ = std::make_unique<RecordingDialogs>();
        // Built without open(), which would create the program's tables and so give a database
        // that can be used.
        db_ = std::make_unique<TestDatabase>(QStringLiteral("CREATE TABLE other (x);"));
        window_ = std::make_unique<MainWindow>(db_->path());
        pages_ = window_->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(!window_->data().connection.isOpen());
        // Drops the reports made while the window was being built, so the single error counted
        // below comes from the printing.
        dialogs_->errors.clear();
        dialogs_->printRange = range;
        pages_->setCurrentIndex(page);

        // Called directly, because this window is never shown and so cannot receive the key.
        window_->findChild<PagePrinting*>()->printShownPage();

        QCOMPARE(dialogs_->previews, QStringList());
        QCOMPARE(dialogs_->errors.size(), 1);
        const QString report = dialogs_->errors.first();
        // The report has to name the file and the table it lacks. "misuse" is a word from SQLite's
        // own message for a wrong call, and its presence would mean that a query was tried on the
        // closed connection.
        QVERIFY2(report.contains(QStringLiteral("not open")) && report.contains(db_->path()) &&
                     report.contains(QStringLiteral("student")) &&
                     !report.contains(QStringLiteral("misuse")),
                 qPrintable(report));
    }

    void aSearchPrintsItsResult() {
        // Turned to first, because the search box and its button exist only once the classmates
        // page is built.
        pages_->setCurrentIndex(2);
        window_->findChild<QLineEdit*>(QStringLiteral("mystuedt"))
            ->setText(QStringLiteral("赵同学"));
        window_->findChild<QPushButton*>(QStringLiteral("myquerbtn"))->click();
        QCOMPARE(dialogs_->errors, QStringList());

        pressCtrlP();

        const QString text = previewText();
        QVERIFY2(text.contains(QStringLiteral("赵同学")), qPrintable(text));
        // 陈同学 is still in the table, so its absence shows that the printout follows the rows found
        // and does not read the whole table again.
        QVERIFY2(!text.contains(QStringLiteral("陈同学")), qPrintable(text));
    }

private:
    void open(const QString& sql) {
        cleanup(); // the old dialogs uninstall themselves as they go
        // Ready before the window is built, so that reports made at the start are recorded.
        dialogs_ = std::make_unique<RecordingDialogs>();
        db_ = std::make_unique<TestDatabase>(Schema::createTables() + sql);
        window_ = std::make_unique<MainWindow>(db_->path());
        pages_ = window_->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QVERIFY(pages_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    // Uses the platform's standard print key and sends it to the window, so the shortcut itself is
    // tested along with the printing.
    void pressCtrlP() { QTest::keySequence(window_.get(), QKeySequence::Print); }

    // Whether the preview's first page is wider than tall, as pdfinfo reads it.
    bool previewIsLandscape() const {
        QTemporaryFile file;
        if (!file.open())
            qFatal("cannot write a temporary file");
        file.write(dialogs_->previewPdf);
        // Closing writes the data out but keeps the file on disk until the object is destroyed, so
        // the other program can open it by name.
        file.close();
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {file.fileName()});
        // Waits up to 60 seconds; this is also false when pdfinfo could not be started. The run is
        // then ended, as a plain false would pass for an upright page.
        if (!info.waitForFinished(60000))
            qFatal("pdfinfo did not finish");
        // Captures width and height in that order: from "Page size: 842 x 595" come 842 and 595,
        // and 842 > 595 means landscape.
        static const QRegularExpression size(QStringLiteral("Page size: +([\\d.]+) x ([\\d.]+)"));
        const QRegularExpressionMatch page =
            size.match(QString::fromUtf8(info.readAllStandardOutput()));
        if (!page.hasMatch())
            qFatal("pdfinfo gave no page size");
        return page.captured(1).toDouble() > page.captured(2).toDouble();
    }

    QString previewText() const {
        if (dialogs_->previewPdf.isEmpty())
            return QString();
        QTemporaryFile file;
        if (!file.open())
            return QString();
        file.write(dialogs_->previewPdf);
        file.close();
        return pdfText(file.fileName());
    }

    QTemporaryDir workingDir_;
    std::unique_ptr<RecordingDialogs> dialogs_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<MainWindow> window_;
    // Belongs to window_ and is looked up anew each time a window is built.
    QTabWidget* pages_ = nullptr;
};

PELLOMAR_TEST_MAIN(PagePrintingTest)
#include "PagePrintingTest.moc"
