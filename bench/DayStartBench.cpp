// pellomar-day-start-bench: how long the program takes to show its window on a database file
// of N megabytes (default 200) at the first start of a day, when the day's backup is due,
// against the second start of that day, when it is not. The day's copy is made beside the
// shown window, so the first start shows it no later than the second.

#include "Backups.h"
#include "BenchRun.h"
#include "DatabaseMessages.h"
#include "Dialogs.h"
#include "NewDatabase.h"
#include "RunProgram.h"
#include "Schema.h"
#include "SqliteDatabase.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// A database of the program's tables whose teachers' remarks fill about `megabytes` MB.
void makeDatabase(const QString& path, long megabytes) {
    createNewDatabase(path, [&](SqliteDatabase& db) {
        db.execute(Schema::createTables());
        db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < %1) INSERT INTO teacher (name, school, mymemo) "
                                  "SELECT '老师' || i, '实验小学', printf('%.4000c', '记') FROM n;")
                       .arg(megabytes * 1024 * 1024 / 12000));
    });
}

// No dialog waits for an answer during the bench; an error ends it.
class NoDialogs : public Dialogs {
public:
    void error(const QString&, const QString& text) override {
        std::fprintf(stderr, "pellomar-day-start-bench: %s\n", qPrintable(text));
    }
    bool confirm(const QString&, const QString&) override { return false; }
    SaveChoice askToSave(const QString&, const QString&) override { return SaveChoice::Discard; }
    PrintRange askPrintRange(const QString&, const QString&) override { return PrintRange::Cancel; }
    bool askToRestore(const QString&, const QString&) override { return false; }
    int chooseBackup(const QString&, const QString&, const QStringList&) override { return -1; }
    ScoresChoice askAboutScores(const QString&, const QString&) override {
        return ScoresChoice::Cancel;
    }
    QString chooseFileToOpen(const QString&, const QString&) override { return QString(); }
    QString chooseNewFile(const QString&, const QString&) override { return QString(); }
    void printPreview(const QString&, const QPageLayout&, const PaintDocument&) override {}
};

struct Start {
    double shownMs = 0; // from the start until the event loop runs with the window shown
    double totalMs = 0; // until the program has closed, waiting for a running copy
};

// One start of the program on `path`, closed as soon as its window shows.
Start startOnce(QApplication& application, const QString& path) {
    Start start;
    QElapsedTimer clock;
    QTimer::singleShot(0, &application, [&] {
        start.shownMs = double(clock.nsecsElapsed()) / 1e6;
        QApplication::quit();
    });
    clock.start();
    if (runProgram(application, Options{path}) != 0)
        throw std::runtime_error("the program did not start");
    start.totalMs = double(clock.nsecsElapsed()) / 1e6;
    return start;
}

} // namespace

int main(int argc, char** argv) {
    DatabaseMessages::install();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // The backups go to $XDG_DATA_HOME/pellomar/backups.
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    QApplication application(argc, argv);
    // The About text, so that its absence is not reported at each start.
    QDir::setCurrent(home.path());
    QFile readme(home.filePath(QStringLiteral("readme.txt")));
    if (readme.open(QIODevice::WriteOnly))
        readme.write("Pellomar");
    readme.close();
    NoDialogs quiet;
    Dialogs::install(&quiet);
    const SizeOption size{
        "pellomar-day-start-bench", "--megabytes", "size of the database file", {200}, 1, 4096};
    return runSizes(argc, argv, size, [&](long megabytes) {
        const QString path = home.filePath(QStringLiteral("studbs.db"));
        QFile::remove(path);
        makeDatabase(path, megabytes);
        const QString folder = Backups::defaultFolder();
        printFigure("file_bytes", static_cast<long long>(QFileInfo(path).size()));
        startOnce(application, path); // the file in the page cache, as on a working machine
        double first = 1e300;
        double second = 1e300;
        double firstTotal = 1e300;
        double copy = 1e300;
        for (int round = 0; round < 3; ++round) {
            QDir(folder).removeRecursively();
            const Start firstStart = startOnce(application, path);
            const Start secondStart = startOnce(application, path);
            if (Backups::series(folder, path).size() != 1)
                throw std::runtime_error("the first start made no copy, or the second one");
            first = std::min(first, firstStart.shownMs);
            firstTotal = std::min(firstTotal, firstStart.totalMs);
            second = std::min(second, secondStart.shownMs);
            // The same copy made on the window's own path, as before it had a thread.
            QDir(folder).removeRecursively();
            SqliteDatabase db;
            db.open(path, SqliteDatabase::OpenMode::ReadOnly);
            QElapsedTimer clock;
            clock.start();
            Backups::makeDailyBackup(db, folder, QDateTime::currentDateTime());
            copy = std::min(copy, double(clock.nsecsElapsed()) / 1e6);
        }
        printFigure("first_start_shown_ms", first);
        printFigure("second_start_shown_ms", second);
        printFigure("first_to_second_ratio", first / second);
        printFigure("first_start_until_closed_ms", firstTotal);
        printFigure("copy_on_the_window_path_ms", copy);
    });
}
