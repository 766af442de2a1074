// pellomar-scores-bench: the scores page over a score table of 10,000 rows: how long it
// takes to show a term (the grid's rows and the averages) and to draw one subject's chart
// (its points read, laid out and painted), each against the 200 ms a parent may wait.
//
//   pellomar-scores-bench [--scores N]
//
// Prints one "name: value" line per figure, the slowest of three runs, and the ratios.

#include "Appearance.h"
#include "BenchRun.h"
#include "DataComponents.h"
#include "DataError.h"
#include "DatabaseMessages.h"
#include "DbGrid.h"
#include "Schema.h"
#include "ScoreChart.h"
#include "ScoresPage.h"
#include "SqliteDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>

namespace {

constexpr double budgetMs = 200;
constexpr int repetitions = 3;

// `n` scores over 20 terms (2016 to 2025), the 13 common subjects and the four exams.
void fill(const QString& path, long n) {
    QFile(path).open(QIODevice::WriteOnly); // opening never creates the file
    SqliteDatabase db;
    db.open(path);
    db.execute(QStringLiteral("BEGIN"));
    db.execute(Schema::createTables());
    SqliteStatement term = db.prepare(QStringLiteral("INSERT INTO student (myyear, term) "
                                                     "VALUES (?1, ?2)"));
    for (int year = 2016; year <= 2025; ++year)
        for (const char* name : {"第一", "第二"}) {
            term.bind(1, year);
            term.bind(2, QString::fromUtf8(name));
            term.step();
            term.reset();
        }
    const QStringList subjects = ScoresPage::commonSubjects();
    const QStringList exams{QStringLiteral("期中"), QStringLiteral("期末"), QStringLiteral("月考"),
                            QStringLiteral("单元测验")};
    SqliteStatement score = db.prepare(QStringLiteral(
        "INSERT INTO score (myyear, term, subject, exam, score, fullmarks, ranking, examdate) "
        "VALUES (?1, ?2, ?3, ?4, ?5, 100, ?6, ?7)"));
    for (long i = 0; i < n; ++i) {
        const int termIndex = int(i % 20);
        const int year = 2016 + termIndex / 2;
        const QDate date(year, termIndex % 2 ? 10 : 4, 1 + int(i % 28));
        score.bind(1, year);
        score.bind(2, termIndex % 2 ? QStringLiteral("第二") : QStringLiteral("第一"));
        score.bind(3, subjects.at((i / 20) % subjects.size()));
        score.bind(4, exams.at((i / 260) % exams.size()));
        score.bind(5, 60 + int(i % 41));
        score.bind(6, 1 + int(i % 45));
        score.bind(7, i % 5 ? QVariant(date.toString(Qt::ISODate)) : QVariant());
        score.step();
        score.reset();
    }
    db.execute(QStringLiteral("COMMIT"));
}

double elapsedMs(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

void benchmark(long n) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scores.db"));
    fill(path, n);
    DataComponents data(path);
    QWidget window;
    window.resize(800, 600);
    auto* page = new ScoresPage(data.scoresSource, data.scoresQuery, &window);
    page->resize(800, 600);
    data.open([](const DataError& error) { throw error; });
    window.show();
    QApplication::processEvents();

    QPixmap canvas(page->chart()->chartView()->size());
    double termMs = 0;
    double chartMs = 0;
    for (int run = 0; run < repetitions; ++run) {
        // Another term each run, and back to 全部 between, so nothing is shown already.
        page->chooseTerm(0);
        QApplication::processEvents();
        termMs = std::max(termMs, elapsedMs([&] {
                              page->chooseTerm(1 + run);
                              page->grid()->viewport()->repaint();
                          }));
        chartMs = std::max(chartMs, elapsedMs([&] {
                               page->subjectBox()->setCurrentIndex(run);
                               static_cast<QWidget*>(page->chart()->chartView())->render(&canvas);
                           }));
    }
    printFigure("scores", static_cast<long long>(n));
    printFigure("term_rows", static_cast<long long>(data.scoresQuery.recordCount()));
    printFigure("chart_points", static_cast<long long>(page->chart()->pointsTable()->rowCount()));
    printFigure("show_term_ms", termMs);
    printFigure("draw_chart_ms", chartMs);
    printFigure("show_term_vs_200ms_ratio", termMs / budgetMs);
    printFigure("draw_chart_vs_200ms_ratio", chartMs / budgetMs);
}

} // namespace

int main(int argc, char** argv) {
    DatabaseMessages::install();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Appearance::installSubstitutes();
    const SizeOption scores{
        "pellomar-scores-bench", "--scores", "rows of the score table", {10000}, 1, 1000000};
    return runSizes(argc, argv, scores, [](long n) {
        SqliteDatabase::initializeEngine();
        benchmark(n);
    });
}
