#include "RunProgram.h"

#include "BackupKeeper.h"
#include "Backups.h"
#include "ErrorReport.h"
#include "FirstStart.h"
#include "LastChanceReport.h"
#include "MainWindow.h"
#include "ProgramWindow.h"
#include "RecentFiles.h"
#include "ScoreUpgrade.h"
#include "SingleInstance.h"
#include "SqliteDatabase.h"
#include "StartupTrace.h"
#include "WindowGeometry.h"

#include <QApplication>

std::unique_ptr<QWidget> buildMainWindow(const Options& options) {
    if (options.defaultDatabase) {
        guarded([&] { FirstStart::prepareDefaultDatabase(options.databasePath); });
        // A default file lost after it was opened can come back from its backups.
        guarded([&] {
            FirstStart::offerBackupOfLostDefault(options.databasePath, Backups::defaultFolder());
        });
    } else {
        // So can a file named at the start or last open, lost since.
        guarded([&] {
            FirstStart::offerBackupOfLostFile(options.databasePath, Backups::defaultFolder());
        });
    }
    // A file made before the score table came gets it before the window reads it.
    guarded([&] {
        ScoreUpgrade::addWhenMissing(options.databasePath, Backups::defaultFolder(),
                                     QDateTime::currentDateTime());
    });
    StartupTrace::mark("score table checked");
    auto window = std::make_unique<MainWindow>(options.databasePath);
    const Connection& connection = window->data().connection;
    if (options.defaultDatabase && connection.isOpen())
        guarded([] { FirstStart::rememberDefaultDatabaseOpened(); });
    // A file that did not open has been reported already and is not copied.
    if (connection.isOpen())
        new BackupKeeper(options.databasePath, Backups::defaultFolder(), window.get());
    return window;
}

int runProgram(QApplication& application, const Options& options,
               const WindowFactory& buildWindow) {
    // Without --database the file last open is opened again.
    const Options opened = RecentFiles::withLastFile(options);
    // A file this user already has open in Pellomar: that window comes forward instead.
    SingleInstance instance;
    if (!instance.listenFor(opened.databasePath))
        return 0;
    ProgramWindow program(buildWindow);
    try {
        SqliteDatabase::initializeEngine();
        StartupTrace::mark("SQLite");
        // A window that fails half-way is taken down again by unwinding.
        program.start(opened);
    } catch (...) {
        LastChanceReport::show(std::current_exception());
        return 1;
    }
    // A default file made while the window was built is now known by its inode.
    instance.listenFor(opened.databasePath);
    program.setFileClaim([&instance](const QString& path) { return instance.listenFor(path); });
    QObject::connect(&instance, &SingleInstance::activationRequested, &program,
                     [&program] { bringToFront(*program.window()); });
    StartupTrace::watchFirstPaint(*program.window());
    WindowGeometry::restoreAndShow(*program.window());
    StartupTrace::mark("window shown");
    // The day's first copy goes on beside the shown window; a failure is reported and the
    // program goes on.
    if (BackupKeeper* keeper = BackupKeeper::of(*program.window()))
        keeper->startDailyBackup();
    const int exitCode = application.exec();
    if (QWidget* window = program.window())
        guarded([&] { WindowGeometry::save(*window); });
    // Closing drops unsaved edits: the pages go, then the record sets and the
    // connection close without writing; then the file as it is now is copied.
    program.close();
    return exitCode;
}
