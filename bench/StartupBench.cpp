// pellomar-startup-bench: Pellomar's start against a bare Qt Widgets window with five tabs
// (pellomar-bare-window), all Latin and in Chinese, against the same window showing what
// Pellomar's first window shows (--study-page), and against DB Browser for SQLite where it
// is installed, on the same display, in one run.
//
//   pellomar-startup-bench [--runs N] [--database FILE] [--other PROGRAM] [--teachers N]
//
// Each run starts the programs in turn, each with PELLOMAR_STARTUP_TRACE=quit, so that
// each ends after its window's first paint; the time from starting the process to that
// paint and the resident memory then are their figures. Pellomar opens the demo file
// (made by pellomar-db in a temporary folder) or FILE, with its settings and backups in a
// temporary folder; one start before the runs makes the day's backup. Prints the medians,
// their ratios, and the steps of Pellomar's median start as milliseconds after the process
// was started. With --other, PROGRAM (another build of Pellomar, say the one before a
// change) is started in each run too and set against this build. With --teachers, the demo
// file gets N teachers more (a million make about 200 MB), and DB Browser shows their rows.
// Needs a display (DISPLAY, or QT_QPA_PLATFORM).

#include "BenchRun.h"
#include "SqliteDatabase.h"
#include "SqliteTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

double steadyNowMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Start {
    double firstPaintMs = 0;
    long long residentBytes = 0;
    std::vector<std::pair<std::string, double>> steps; // ms after the process started
};

// Starts `program` with `arguments` and reads its trace.
Start traceStart(const QString& program, const QStringList& arguments,
                 const QProcessEnvironment& environment, const QString& folder) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const double started = steadyNowMs();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " did not start and end cleanly: " +
                                 process.readAllStandardError().toStdString());
    Start start;
    for (const QByteArray& line : process.readAllStandardError().split('\n')) {
        if (!line.startsWith("trace: "))
            continue;
        const QByteArray rest = line.mid(7);
        const qsizetype space = rest.lastIndexOf(' ');
        const std::string step = rest.left(space).toStdString();
        const double value = rest.mid(space + 1).toDouble();
        if (step == "resident kB") {
            start.residentBytes = (long long)value * 1024;
        } else {
            start.steps.emplace_back(step, value - started);
            if (step == "first paint")
                start.firstPaintMs = value - started;
        }
    }
    if (start.firstPaintMs <= 0)
        throw std::runtime_error(program.toStdString() + " gave no trace");
    return start;
}

// DB Browser for SQLite carries no trace: its start ends when its window is first seen
// on the display (xdotool), and its memory is read then.
// With `teachersTable`, it opens on the teachers' rows.
Start watchForeignStart(const QString& program, const QString& database, bool teachersTable) {
    QProcess process;
    const double started = steadyNowMs();
    process.start(program, teachersTable ? QStringList{QStringLiteral("-t"), QStringLiteral("teacher"), database}
                                         : QStringList{database});
    if (!process.waitForStarted(10000))
        throw std::runtime_error("cannot start " + program.toStdString());
    Start start;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), QString::number(process.processId())});
        search.waitForFinished();
        if (!search.readAllStandardOutput().trimmed().isEmpty()) {
            start.firstPaintMs = steadyNowMs() - started;
            break;
        }
        QThread::msleep(2);
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                start.residentBytes = line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    process.kill();
    process.waitForFinished();
    if (start.firstPaintMs <= 0)
        throw std::runtime_error(program.toStdString() + " showed no window");
    return start;
}

const Start& median(std::vector<Start>& starts) {
    std::sort(starts.begin(), starts.end(),
              [](const Start& a, const Start& b) { return a.firstPaintMs < b.firstPaintMs; });
    return starts[starts.size() / 2];
}

long long medianResident(const std::vector<Start>& starts) {
    std::vector<long long> resident;
    for (const Start& start : starts)
        resident.push_back(start.residentBytes);
    std::sort(resident.begin(), resident.end());
    return resident[resident.size() / 2];
}

// Adds `count` teachers of about 200 bytes each, as a parent with a long list would have.
void addTeachers(const QString& path, long count) {
    SqliteDatabase db;
    db.open(path);
    SqliteTransaction transaction(db);
    // Joined rather than .arg(): the text holds SQLite's own % formats.
    db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < ") +
               QString::number(count) +
               QStringLiteral(") INSERT INTO teacher (name, sex, lecture, school, telephone, "
                              "address, email, mymemo) SELECT '老师' || i, '女', '数学', "
                              "'北京市海淀区第一实验小学', printf('010-6%07d', i), "
                              "printf('北京市海淀区中关村南大街%d号', i), "
                              "printf('teacher%d@example.com', i), "
                              "'每周二下午四点以后可以打电话，家长会上见过两次' FROM n"));
    transaction.commit();
}

void benchmark(int runs, QString database, const QString& other, long teachers) {
    const QString here = QCoreApplication::applicationDirPath();
    const QString pellomar = here + QStringLiteral("/../src/app/pellomar");
    const QString bare = here + QStringLiteral("/pellomar-bare-window");
    QTemporaryDir folder;
    if (!folder.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    // Pellomar reads its About text from the folder it starts in, as an installed copy does.
    if (!QFile::copy(QStringLiteral(PELLOMAR_README),
                     folder.filePath(QStringLiteral("readme.txt"))))
        throw std::runtime_error("cannot copy " PELLOMAR_README " into a temporary folder");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("DISPLAY")) &&
        !environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        throw std::runtime_error("no display: set DISPLAY (an Xvfb one will do)");
    // A desktop session's runtime folder is in memory (/run/user/N), where the lock that
    // keeps one program per file costs no flush to disk; without one, a folder of the same
    // kind stands in, so the figures are a desktop's and not a bare shell's.
    std::optional<QTemporaryDir> runtime;
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        runtime.emplace(QDir(QStringLiteral("/dev/shm")).exists()
                            ? QStringLiteral("/dev/shm/pellomar-bench-XXXXXX")
                            : folder.filePath(QStringLiteral("runtime-XXXXXX")));
        if (!runtime->isValid() ||
            !QFile::setPermissions(runtime->path(), QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner))
            throw std::runtime_error("cannot create a runtime folder");
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime->path());
    }
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("PELLOMAR_STARTUP_TRACE"), QStringLiteral("quit"));
    if (database.isEmpty()) {
        database = folder.filePath(QStringLiteral("demo.db"));
        if (QProcess::execute(here + QStringLiteral("/../tools/pellomar-db"),
                              {QStringLiteral("demo"), database}) != 0)
            throw std::runtime_error("pellomar-db demo failed");
        if (teachers > 0)
            addTeachers(database, teachers);
    }
    const QStringList arguments{QStringLiteral("--database"), database};
    const QString dbBrowser = QStandardPaths::findExecutable(QStringLiteral("sqlitebrowser"));
    const bool withDbBrowser = !dbBrowser.isEmpty() &&
                               !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();

    // The first start of the day copies the file; the runs measure the starts after it.
    const Start firstOfDay = traceStart(pellomar, arguments, environment, folder.path());
    traceStart(bare, {}, environment, folder.path());
    const QStringList inChinese{QStringLiteral("--chinese")};
    const QStringList asStudyPage{QStringLiteral("--study-page")};
    std::vector<Start> bareStarts, chineseStarts, studyPageStarts, pellomarStarts, otherStarts,
        dbBrowserStarts;
    if (!other.isEmpty())
        traceStart(other, arguments, environment, folder.path());
    // Each round starts every program once, in an order turned by one place each round, so
    // that no program always follows the same one (DB Browser's exit, say, slows whatever
    // starts next).
    std::vector<std::function<void()>> round{
        [&] { bareStarts.push_back(traceStart(bare, {}, environment, folder.path())); },
        [&] { chineseStarts.push_back(traceStart(bare, inChinese, environment, folder.path())); },
        [&] {
            studyPageStarts.push_back(traceStart(bare, asStudyPage, environment, folder.path()));
        },
        [&] {
            pellomarStarts.push_back(traceStart(pellomar, arguments, environment, folder.path()));
        }};
    if (!other.isEmpty())
        round.push_back([&] {
            otherStarts.push_back(traceStart(other, arguments, environment, folder.path()));
        });
    if (withDbBrowser)
        round.push_back([&] {
            dbBrowserStarts.push_back(watchForeignStart(dbBrowser, database, teachers > 0));
        });
    for (int i = 0; i < runs; ++i)
        for (std::size_t k = 0; k < round.size(); ++k)
            round[(std::size_t(i) + k) % round.size()]();
    const double bareMs = median(bareStarts).firstPaintMs;
    const Start& pellomarMedian = median(pellomarStarts);
    const long long bareResident = medianResident(bareStarts);
    const double chineseMs = median(chineseStarts).firstPaintMs;
    const long long chineseResident = medianResident(chineseStarts);
    const double studyPageMs = median(studyPageStarts).firstPaintMs;
    const long long studyPageResident = medianResident(studyPageStarts);
    const long long pellomarResident = medianResident(pellomarStarts);

    printFigure("runs", (long long)runs);
    printFigure("first_start_of_day_ms", firstOfDay.firstPaintMs);
    printFigure("bare_first_paint_ms", bareMs);
    printFigure("bare_chinese_first_paint_ms", chineseMs);
    printFigure("bare_study_page_first_paint_ms", studyPageMs);
    printFigure("pellomar_first_paint_ms", pellomarMedian.firstPaintMs);
    printFigure("bare_resident_bytes", bareResident);
    printFigure("bare_chinese_resident_bytes", chineseResident);
    printFigure("bare_study_page_resident_bytes", studyPageResident);
    printFigure("pellomar_resident_bytes", pellomarResident);
    if (withDbBrowser) {
        printFigure("dbbrowser_window_ms", median(dbBrowserStarts).firstPaintMs);
        printFigure("dbbrowser_resident_bytes", medianResident(dbBrowserStarts));
    }
    printFigure("first_paint_vs_bare_ratio", pellomarMedian.firstPaintMs / bareMs);
    printFigure("resident_vs_bare_ratio", double(pellomarResident) / double(bareResident));
    printFigure("first_paint_vs_bare_chinese_ratio", pellomarMedian.firstPaintMs / chineseMs);
    printFigure("resident_vs_bare_chinese_ratio",
                double(pellomarResident) / double(chineseResident));
    printFigure("first_paint_vs_bare_study_page_ratio", pellomarMedian.firstPaintMs / studyPageMs);
    printFigure("resident_vs_bare_study_page_ratio",
                double(pellomarResident) / double(studyPageResident));
    if (!other.isEmpty()) {
        const double otherMs = median(otherStarts).firstPaintMs;
        printFigure("other_first_paint_ms", otherMs);
        printFigure("other_resident_bytes", medianResident(otherStarts));
        printFigure("first_paint_vs_other_ratio", pellomarMedian.firstPaintMs / otherMs);
        printFigure("resident_vs_other_ratio",
                    double(pellomarResident) / double(medianResident(otherStarts)));
    }
    if (withDbBrowser)
        printFigure("first_paint_vs_dbbrowser_ratio",
                    pellomarMedian.firstPaintMs / median(dbBrowserStarts).firstPaintMs);
    std::printf("\nPellomar's median start, each step's end in ms after the process started:\n");
    for (const auto& [step, ms] : pellomarMedian.steps)
        std::printf("  %-28s %9.1f\n", step.c_str(), ms);
    for (const auto& [name, starts] :
         {std::pair<const char*, std::vector<Start>*>{"bare window", &bareStarts},
          {"bare window in Chinese", &chineseStarts},
          {"bare study page", &studyPageStarts}}) {
        std::printf("\nThe %s's median start:\n", name);
        for (const auto& [step, ms] : median(*starts).steps)
            std::printf("  %-28s %9.1f\n", step.c_str(), ms);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QString database, other;
    long teachers = 0;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--database" && i + 1 < argc)
            database = QString::fromLocal8Bit(argv[++i]);
        else if (QByteArray(argv[i]) == "--other" && i + 1 < argc)
            other = QString::fromLocal8Bit(argv[++i]);
        else if (QByteArray(argv[i]) == "--teachers" && i + 1 < argc)
            teachers = std::max(0L, std::atol(argv[++i]));
        else
            rest.push_back(argv[i]);
    }
    const SizeOption runs{
        "pellomar-startup-bench", "--runs", "starts of each program", {7}, 1, 101};
    return runSizes(int(rest.size()), rest.data(), runs,
                    [&](long n) { benchmark(int(n), database, other, teachers); });
}
