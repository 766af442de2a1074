#include "DataError.h"
#include "DatabaseReport.h"
#include "FolderContents.h"
#include "PdfText.h"
#include "ReportWriter.h"
#include "ShortDate.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Kind = ReportDocument::Kind;

// 50,000 characters of numbered sentences, so a lost or repeated piece shows.
QString longMemo() {
    QString memo;
    for (int i = 1; memo.size() < 50000; ++i)
        memo += QStringLiteral("第%1句话，").arg(i);
    return memo.left(50000);
}

// `text` as an SQL string.
QString literal(QString text) {
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// A term's scores as the scores page hands them to the printing, with or without the chart of
// 数学 over three exams.
ReportDocument scores(bool withChart) {
    ReportDocument document{
        Kind::Scores,
        [](const ReportDocument::RowSink& sink) {
            sink({"2025", "第一", "数学", "期中", "80", "100", "", "2025/4/20", ""});
            sink({"2025", "第一", "数学", "期末", "45", "50", "3", "2025/6/30", "进步"});
        },
        std::nullopt};
    if (withChart)
        document.chart = ReportChart(QStringLiteral("数学成绩趋势图"),
                                     {{"期中", QDate(2025, 4, 20), true, {}, 80},
                                      {"期末", QDate(2025, 6, 30), true, {}, 90},
                                      {"期中", QDate(2025, 11, 12), true, {}, 95}});
    return document;
}

// The first page of a PDF in shades of grey, 50 pixels to the inch, by poppler's pdftoppm.
QImage firstPage(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"),
                   QStringLiteral("50"), QStringLiteral("-singlefile"), pdf, pdf});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QImage();
    return QImage(pdf + QStringLiteral(".png"));
}

// The pixels darker than paper white in a band of the page, `from` and `to` as shares of its
// height.
int inkedPixels(const QImage& page, double from, double to) {
    int inked = 0;
    for (int y = int(page.height() * from); y < int(page.height() * to); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += qGray(page.pixel(x, y)) < 200;
    return inked;
}

} // namespace

Q_DECLARE_METATYPE(ReportDocument::Kind)

class ReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void documents_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("values"); // in the order printed
        QTest::addColumn<int>("minPages");
        QTest::addColumn<int>("maxPages");

        const QString memo = longMemo();
        QTest::newRow("teachers: Chinese names")
            << Kind::Teachers
            << "INSERT INTO teacher (name, sex, lecture, telephone, email) VALUES "
               "('王丽华', '女', '语文', '010-62345678', 'wanglh@example.com'), "
               "('张建国', '男', '数学', '13811112222', NULL);"
            << QStringList{"姓名",   "所教课程",   "备注",         "王丽华",
                           "女",     "语文",       "010-62345678", "wanglh@example.com",
                           "张建国", "13811112222"}
            << 1 << 1;
        QTest::newRow("teachers: commas and quotes")
            << Kind::Teachers
            << "INSERT INTO teacher (name, address, mymemo) VALUES "
               "('Clark, \"Em\"', '1, \"A\" Road', 'said \"yes\", then ''no''');"
            << QStringList{"Clark, \"Em\"", "1, \"A\" Road", "said \"yes\", then 'no'"} << 1 << 1;
        QTest::newRow("teachers: none")
            << Kind::Teachers << QString() << QStringList{"姓名", "email", "备注"} << 1 << 1;
        QTest::newRow("teachers: a memo of 50,000 characters")
            << Kind::Teachers
            << "INSERT INTO teacher (name, mymemo) VALUES ('甲', NULL), ('乙', " + literal(memo) +
                   "), ('丙', '最后');"
            << QStringList{"甲", "乙", memo, "丙", "最后"} << 10 << 400;
        QTest::newRow("classmates: Chinese order, dates")
            << Kind::Classmates
            << "INSERT INTO mystudents (name, birthday, class) VALUES "
               "('赵一鸣', NULL, '四(1)班'), ('陈晓雨', '2015-03-12', '四(2)班'), "
               "('刘子轩', '1965-07-01', NULL);"
            << QStringList{"生日",   "陈晓雨",     "2015-03-12", "四(2)班",
                           "刘子轩", "1965-07-01", "赵一鸣",     "四(1)班"}
            << 1 << 1;
        QTest::newRow("classmates: none")
            << Kind::Classmates << QString() << QStringList{"姓名", "生日", "班级"} << 1 << 1;
        QTest::newRow("study: newest first, a page each")
            << Kind::Study
            << "INSERT INTO student (myyear, term, startplan, tuition) VALUES "
               "(2025, '第一', '计划一', 1200), (2026, '第一', '计划三', NULL), "
               "(2025, '第二', '计划二', 1200.5);"
            << QStringList{"2026", "计划三", "2025", "1200.50", "第二", "计划二", "第一", "计划一"}
            << 3 << 3;
        QTest::newRow("study: a memo of 50,000 characters")
            << Kind::Study
            << "INSERT INTO student (myyear, schedual, vocationplan) VALUES (2024, " +
                   literal(memo) + ", '去海边');"
            << QStringList{"课程表:", memo, "学期计划:", "学期总结:", "假期规划:", "去海边"} << 4
            << 40;
        QTest::newRow("study: none") << Kind::Study << QString() << QStringList{} << 1 << 1;
    }
    void documents() {
        QFETCH(Kind, kind);
        QFETCH(QString, rows);
        QFETCH(QStringList, values);
        QFETCH(int, minPages);
        QFETCH(int, maxPages);
        TestDatabase db;
        if (!rows.isEmpty())
            db.exec(rows);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("名单.pdf"));

        DatabaseReport::writePdf(db.path(), pdf, {kind});

        const QString text = pdfText(pdf);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        const QString missing = outOfOrder(bodyText(text), values);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("not found in order: ") + missing.left(40) +
                            QStringLiteral("\n") + text.left(2000)));
        const int pages = pageCount(text);
        QVERIFY2(pages >= minPages && pages <= maxPages, qPrintable(QString::number(pages)));
        // Every page is numbered out of the count.
        for (int page = 1; page <= pages; ++page)
            QVERIFY(withoutSpace(text).contains(QStringLiteral("Page%1of%2").arg(page).arg(pages)));
    }

    void eachTermStartsAPage() {
        TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO student (myyear, startplan) VALUES (2024, '计划甲'), "
                               "(2025, '计划乙'), (2026, '计划丙');"));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("study.pdf"));
        DatabaseReport::writePdf(db.path(), pdf, {Kind::Study});
        const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
        QVERIFY(pages.size() >= 3);
        QVERIFY(pages.at(0).contains(QStringLiteral("计划丙")));
        QVERIFY(pages.at(1).contains(QStringLiteral("计划乙")));
        QVERIFY(pages.at(2).contains(QStringLiteral("计划甲")));
    }

    void headerRepeatsAndRowsStayWhole() {
        TestDatabase db;
        QString rows = QStringLiteral("INSERT INTO teacher (name, mymemo) VALUES ");
        for (int i = 1; i <= 300; ++i)
            rows += QStringLiteral("%1('老师%2', '第一行\n第二行%2\n第三行%2')")
                        .arg(i > 1 ? QStringLiteral(", ") : QString())
                        .arg(i);
        db.exec(rows + QLatin1Char(';'));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("teachers.pdf"));
        DatabaseReport::writePdf(db.path(), pdf, {Kind::Teachers});
        const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY(pages.size() > 3);
        for (const QString& page : pages) {
            QVERIFY(page.contains(QStringLiteral("所教课程")));
            // A row's three memo lines are on the page that holds its name.
            static const QRegularExpression name(QStringLiteral("老师(\\d+)"));
            for (auto it = name.globalMatch(page); it.hasNext();) {
                const QString n = it.next().captured(1);
                QVERIFY2(page.contains(QStringLiteral("第三行") + n), qPrintable(n));
                QVERIFY2(page.contains(QStringLiteral("第二行") + n), qPrintable(n));
            }
        }
    }

    void chineseFontIsEmbedded() {
        TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO teacher (name) VALUES ('老师二');"));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("font.pdf"));
        DatabaseReport::writePdf(db.path(), pdf, {Kind::Teachers});
        const QStringList fonts = pdfFonts(pdf).split(QLatin1Char('\n'));
        QStringList uming;
        for (const QString& line : fonts)
            if (line.contains(QStringLiteral("UMing"), Qt::CaseInsensitive))
                uming << line;
        QVERIFY2(!uming.isEmpty(), qPrintable(fonts.join(QLatin1Char('\n'))));
        static const QRegularExpression embedded(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)"));
        for (const QString& line : uming)
            QVERIFY2(embedded.match(line).hasMatch(), qPrintable(line));
        // The characters read back as themselves, not as look-alike radicals.
        QVERIFY(pdfText(pdf).contains(QStringLiteral("老师二")));
    }

    // The scores come first, then the chart under them: its title, its key and its months
    // can be read back, and the band of the page it stands in is drawn on.
    void scoresAndTheirChart() {
        QTemporaryDir folder;
        QImage pages[2];
        for (const bool withChart : {false, true}) {
            const QString pdf = folder.filePath(withChart ? "chart.pdf" : "plain.pdf");
            {
                QPdfWriter writer(pdf);
                writer.setPageLayout(ReportWriter::pageLayout());
                QCOMPARE(ReportWriter::write(writer, {scores(withChart)}), 1);
            }
            const QString text = pdfText(pdf);
            const QStringList values{"科目", "数学", "期中", "80", "期末", "45", "进步"};
            QVERIFY2(outOfOrder(text, values).isEmpty(), qPrintable(text));
            if (withChart)
                QVERIFY2(
                    outOfOrder(text, {"进步", "数学成绩趋势图", "期中", "期末", "100%", "2025-0"})
                        .isEmpty(),
                    qPrintable(text));
            else
                QVERIFY(!text.contains(QStringLiteral("趋势图")));
            pages[withChart] = firstPage(pdf);
            QVERIFY(!pages[withChart].isNull());
        }
        // Below the table, where the chart stands, the page without it is blank.
        QCOMPARE(inkedPixels(pages[false], 0.15, 0.35), 0);
        QVERIFY2(inkedPixels(pages[true], 0.15, 0.35) > 2000,
                 qPrintable(QString::number(inkedPixels(pages[true], 0.15, 0.35))));
    }

    // Wherever the long texts before it end, a heading stands on the page that holds the
    // first two lines of its text, never alone at a page's foot.
    void aHeadingKeepsTwoLinesOfWhatFollows() {
        QTemporaryDir folder;
        QStringList plan;
        for (int i = 1; i <= 12; ++i)
            plan << QStringLiteral("计划行%1").arg(i);
        for (int lines = 20; lines <= 80; lines += 3) {
            QStringList schedule;
            for (int i = 1; i <= lines; ++i)
                schedule << QStringLiteral("课程%1").arg(i);
            const QStringList term{"2025",
                                   "李小明",
                                   "一小",
                                   "",
                                   "小学",
                                   "四",
                                   "第一",
                                   schedule.join(QLatin1Char('\n')),
                                   plan.join(QLatin1Char('\n')),
                                   "总结",
                                   "假期"};
            const ReportDocument study{Kind::Study,
                                       [&term](const ReportDocument::RowSink& sink) { sink(term); },
                                       std::nullopt};
            const QString pdf = folder.filePath(QStringLiteral("study%1.pdf").arg(lines));
            {
                QPdfWriter writer(pdf);
                writer.setPageLayout(ReportWriter::pageLayout());
                ReportWriter::write(writer, {study});
            }
            for (const QString& page : pdfText(pdf).split(QLatin1Char('\f'))) {
                if (!page.contains(QStringLiteral("学期计划:")))
                    continue;
                QVERIFY2(page.contains(QStringLiteral("计划行1")) &&
                             page.contains(QStringLiteral("计划行2")),
                         qPrintable(QStringLiteral("%1 lines before: %2").arg(lines).arg(page)));
            }
        }
    }

    // A row about as tall as a page, after another row: it goes on over the next page under
    // the repeated header, whole and once, however the two heights meet.
    void aRowAsTallAsAPageUnderTheHeader() {
        QTemporaryDir folder;
        for (int lines = 30; lines <= 70; lines += 2) {
            QStringList memo;
            for (int i = 1; i <= lines; ++i)
                memo << QStringLiteral("行%1").arg(i);
            const QStringList row{"乙", "", "", "", "", "", "", memo.join(QLatin1Char('\n'))};
            const ReportDocument teachers{Kind::Teachers,
                                          [&row](const ReportDocument::RowSink& sink) {
                                              sink({"甲", "", "", "", "", "", "", ""});
                                              sink(row);
                                          },
                                          std::nullopt};
            const QString pdf = folder.filePath(QStringLiteral("tall%1.pdf").arg(lines));
            int pages = 0;
            {
                QPdfWriter writer(pdf);
                writer.setPageLayout(ReportWriter::pageLayout());
                pages = ReportWriter::write(writer, {teachers});
            }
            QVERIFY2(pages <= 3,
                     qPrintable(QStringLiteral("%1 lines: %2 pages").arg(lines).arg(pages)));
            const QString text = withoutSpace(pdfText(pdf));
            QVERIFY2(text.contains(QStringLiteral("行%1").arg(lines)), qPrintable(text));
            QCOMPARE(text.count(QStringLiteral("行1行2")), 1);
        }
    }

    // The rows of a full page end above its foot: no line of the table runs into the page
    // number.
    void rowsStayAboveThePageNumber() {
        TestDatabase db;
        QString rows = QStringLiteral("INSERT INTO teacher (name) VALUES ");
        for (int i = 1; i <= 120; ++i)
            rows += QStringLiteral("%1('老师%2')").arg(i > 1 ? QStringLiteral(", ") : QString()).arg(i);
        db.exec(rows + QLatin1Char(';'));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("teachers.pdf"));
        DatabaseReport::writePdf(db.path(), pdf, {Kind::Teachers});
        const QImage page = firstPage(pdf);
        QVERIFY(!page.isNull());
        auto inked = [&page](int y, int fromX, int toX) {
            for (int x = fromX; x < toX; ++x)
                if (qGray(page.pixel(x, y)) < 200)
                    return true;
            return false;
        };
        // The page number: the lowest ink in the middle third, and the rows of ink above it.
        const int third = page.width() / 3;
        int numberTop = page.height() - 1;
        while (numberTop > 0 && !inked(numberTop, third, 2 * third))
            --numberTop;
        QVERIFY(numberTop > page.height() / 2);
        while (numberTop > 0 && inked(numberTop - 1, third, 2 * third))
            --numberTop;
        // The table's left edge: its lowest ink lies above the page number, with a gap.
        int tableBottom = page.height() - 1;
        while (tableBottom > 0 && !inked(tableBottom, 0, third))
            --tableBottom;
        QVERIFY2(tableBottom < numberTop - 1,
                 qPrintable(QStringLiteral("table to %1, page number from %2")
                                .arg(tableBottom)
                                .arg(numberTop)));
    }

    // Before a page break the page ends with the last row drawn: no empty box or band is
    // drawn below the last line of text, whether the next row was moved to the next page
    // whole or cut across the break.
    void noEmptyStripAtAPagesFootBeforeABreak() {
        QTemporaryDir folder;
        for (int shortRows = 36; shortRows <= 44; shortRows += 2)
            for (int lines = 2; lines <= 62; lines += 12) {
                QStringList memo;
                for (int i = 1; i <= lines; ++i)
                    memo << QStringLiteral("行%1").arg(i);
                const ReportDocument teachers{
                    Kind::Teachers,
                    [&](const ReportDocument::RowSink& sink) {
                        for (int i = 1; i <= shortRows; ++i)
                            sink({QStringLiteral("老师%1").arg(i), "", "", "", "", "", "", ""});
                        sink({"长", "", "", "", "", "", "", memo.join(QLatin1Char('\n'))});
                        sink({"末", "", "", "", "", "", "", ""});
                    },
                    std::nullopt};
                const QString pdf =
                    folder.filePath(QStringLiteral("strip%1-%2.pdf").arg(shortRows).arg(lines));
                {
                    QPdfWriter writer(pdf);
                    writer.setPageLayout(ReportWriter::pageLayout());
                    ReportWriter::write(writer, {teachers});
                }
                const QString where =
                    QStringLiteral("%1 rows, then %2 lines").arg(shortRows).arg(lines);
                // At 72 dots to the inch a pixel is a point, as pdftotext gives places.
                QProcess render;
                render.start(QStringLiteral("pdftoppm"),
                             {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("72"),
                              pdf, pdf});
                QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
                QProcess boxes;
                boxes.start(QStringLiteral("pdftotext"),
                            {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
                QVERIFY(boxes.waitForFinished(60000));
                const QStringList pages = QString::fromUtf8(boxes.readAllStandardOutput())
                                              .split(QStringLiteral("<page "));
                static const QRegularExpression word(QStringLiteral(
                    "yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">([^<]*)<"));
                const QStringList images =
                    QDir(folder.path())
                        .entryList({QFileInfo(pdf).fileName() + QStringLiteral("-*.pgm")},
                                   QDir::Files, QDir::Name);
                QCOMPARE(images.size(), pages.size() - 1);
                for (int page = 1; page < pages.size(); ++page) {
                    // The lowest text of the table, the foot's page number left out.
                    double textBottom = 0;
                    double numberTop = 1e9;
                    for (auto it = word.globalMatch(pages.at(page)); it.hasNext();) {
                        const QRegularExpressionMatch match = it.next();
                        const QString text = match.captured(3);
                        if (text == QLatin1String("Page") || text == QLatin1String("of") ||
                            text.toInt() > 0)
                            numberTop = std::min(numberTop, match.captured(1).toDouble());
                        else
                            textBottom = std::max(textBottom, match.captured(2).toDouble());
                    }
                    const QImage image(folder.filePath(images.at(page - 1)));
                    QVERIFY(!image.isNull());
                    // The lowest ink at the table's left edge, above the page number.
                    int inkBottom = 0;
                    for (int y = std::min(int(numberTop), image.height()) - 2; y > 0 && !inkBottom;
                         --y)
                        for (int x = 0; x < image.width() / 3; ++x)
                            if (qGray(image.pixel(x, y)) < 200) {
                                inkBottom = y;
                                break;
                            }
                    // A row's box ends a cell margin (1.2 mm, 3.4 points) below its text.
                    QVERIFY2(inkBottom <= textBottom + 6,
                             qPrintable(QStringLiteral("%1: page %2, text to %3, ink to %4")
                                            .arg(where)
                                            .arg(page)
                                            .arg(textBottom)
                                            .arg(inkBottom)));
                }
            }
    }

    // A date stored with a time of day prints as the date alone.
    void aDateWithATimePrintsAsADate() {
        TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO mystudents (name, birthday) VALUES "
                               "('陈晓雨', '2015-03-12 08:30:00');"));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("classmates.pdf"));
        DatabaseReport::writePdf(db.path(), pdf, {Kind::Classmates});
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(ShortDate::toText(QDate(2015, 3, 12))), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("08:30")), qPrintable(text));
    }

    // The scores print as a report card per term, newest first: a row per subject, a column
    // per exam, each subject's average and the exams' totals, named for the child; the
    // PDF's title says what it is.
    void scoresPrintAsReportCards() {
        TestDatabase db;
        db.exec(QStringLiteral(
            "INSERT INTO student (myyear, term, name) VALUES (2024, '第二', '李大明'), "
            "(2025, '第一', '李小明');"
            "INSERT INTO score (myyear, term, subject, exam, score, fullmarks, examdate) VALUES "
            "(2025, '第一', '语文', '期中', 88, 100, '2025-11-12'),"
            "(2025, '第一', '数学', '期中', 91, 100, '2025-11-13'),"
            "(2025, '第一', '语文', '期末', 90, 100, '2026-01-15'),"
            "(2025, '第一', '数学', '期末', 45, 50, '2026-01-16'),"
            "(2025, '第二', '数学', '期中', 94, 100, NULL);"));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("scores.pdf"));
        DatabaseReport::writePdf(db.path(), pdf, {Kind::Scores});
        const QString text = pdfText(pdf);
        QVERIFY2(outOfOrder(text, {"Report card of 李小明, 2025 第二",
                                   "数学",
                                   "94",
                                   "Report card of 李小明, 2025 第一",
                                   "Subject",
                                   "期中",
                                   "期末",
                                   "Average",
                                   "数学",
                                   "91",
                                   "45/50",
                                   "90.5%",
                                   "语文",
                                   "88",
                                   "90",
                                   "89.0%",
                                   "Total (总分)",
                                   "179/200",
                                   "135/150",
                                   "89.7%",
                                   "2025 第一: each subject, % of full marks"})
                     .isEmpty(),
                 qPrintable(text));
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(60000));
        const QString properties = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(properties.contains(QStringLiteral("Pellomar: Scores of 李小明")),
                 qPrintable(properties));
    }

    // Telephones and emails print whole, never cut inside: a list whose longest ones do not
    // fit upright pages prints on landscape ones, and only that document of a report.
    void wideListsKeepTelephonesAndEmailsWhole_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("whole");      // each on one line of the text read back
        QTest::addColumn<QStringList>("pageShapes"); // the study record's, the lists'
        QTest::newRow("short ones: upright")
            << "INSERT INTO teacher (name, telephone, email) VALUES "
               "('王丽华', '010-62345678', 'wanglh@example.com');"
            << QStringList{"010-62345678", "wanglh@example.com"}
            << QStringList{"portrait", "portrait", "portrait"};
        QTest::newRow("a long email and telephone: landscape")
            << "INSERT INTO teacher (name, telephone, email, address) VALUES "
               "('王丽华', '+86 10 6234 5678 转 8012', "
               "'wang.lihua.mathematics@experimental-school.example.edu.cn', "
               "'北京市海淀区中关村大街一号院实验学校教师宿舍三号楼二单元'),"
               "('张建国', '13811112222, +86 10 8888 9999', 'zhangjg@example.com', NULL);"
               "INSERT INTO mystudents (name, telephone, email) VALUES "
               "('陈晓雨', '+86 138 1111 2222', 'chen.xiaoyu.family.2015@mail.example.com.cn');"
            << QStringList{"+86 10 6234 5678 转 8012",
                           "wang.lihua.mathematics@experimental-school.example.edu.cn",
                           "13811112222,",
                           "+86 10 8888 9999",
                           "+86 138 1111 2222",
                           "chen.xiaoyu.family.2015@mail.example.com.cn"}
            << QStringList{"portrait", "landscape", "portrait"};
    }
    void wideListsKeepTelephonesAndEmailsWhole() {
        QFETCH(QString, rows);
        QFETCH(QStringList, whole);
        QFETCH(QStringList, pageShapes);
        TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO student (myyear, term) VALUES (2025, '第一');") + rows);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("lists.pdf"));
        DatabaseReport::writePdf(db.path(), pdf, {Kind::Study, Kind::Teachers, Kind::Classmates});
        const QStringList lines = pdfText(pdf).split(QLatin1Char('\n'));
        for (const QString& value : whole)
            QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                 [&](const QString& line) { return line.contains(value); }),
                     qPrintable(value + QStringLiteral(" not whole in:\n") + lines.join('\n')));
        // Each page's shape, as pdfinfo gives its size.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                               QStringLiteral("-l"), QStringLiteral("9"), pdf});
        QVERIFY(info.waitForFinished(60000));
        static const QRegularExpression size(
            QStringLiteral("Page +(\\d+) size: +([\\d.]+) x ([\\d.]+)"));
        QStringList shapes;
        for (auto it = size.globalMatch(QString::fromUtf8(info.readAllStandardOutput()));
             it.hasNext();) {
            const QRegularExpressionMatch page = it.next();
            shapes << (page.captured(2).toDouble() > page.captured(3).toDouble()
                           ? QStringLiteral("landscape")
                           : QStringLiteral("portrait"));
        }
        // The study record, the teachers and the classmates: a page each; the classmate's
        // email fits upright pages once the other columns give it room.
        QCOMPARE(shapes, pageShapes);
    }

    void refusals() {
        TestDatabase db;
        QTemporaryDir folder;
        const QString present = folder.filePath(QStringLiteral("present.pdf"));
        QFile file(present);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
        file.close();
        QVERIFY_THROWS_EXCEPTION(DataError,
                                 DatabaseReport::writePdf(db.path(), present, {Kind::Study}));
        QCOMPARE(contents(present), QByteArray("kept"));

        TestDatabase other(QStringLiteral("CREATE TABLE t (x);"));
        QVERIFY_THROWS_EXCEPTION(
            DataError,
            DatabaseReport::writePdf(other.path(), folder.filePath("new.pdf"), {Kind::Study}));
        QCOMPARE(filesIn(folder.path()), QStringList{"present.pdf"});
    }
};

PELLOMAR_TEST_MAIN(ReportTest)
#include "ReportTest.moc"
