#include "RunProgram.h"

#include "Backups.h"
#include "DataError.h"
#include "DatabaseMessages.h"
#include "ErrorReport.h"
#include "FirstStart.h"
#include "LastChanceReport.h"
#include "MainWindow.h"
#include "ScoreUpgrade.h"
#include "SqliteDatabase.h"
#include "WindowGeometry.h"

#include <QApplication>

namespace {

// The database file being opened at start, whose reports of damage name its backup.
QString startingDatabase;

// The database messages, those of a damaged start file followed by what to restore.
QString describeWithBackupAdvice(const SqliteError& error) {
    const QString message = DatabaseMessages::describe(error);
    const bool damaged = error.kind() == SqliteError::Kind::Damaged ||
                         error.kind() == SqliteError::Kind::NotADatabase;
    if (!damaged || startingDatabase.isEmpty() || error.path() != startingDatabase)
        return message;
    return QCoreApplication::translate("RunProgram", "%1. %2")
        .arg(message, Backups::restoreAdvice(Backups::defaultFolder(), error.path()));
}

// While it lives, a report that the file `path` is damaged names its newest sound backup.
class BackupAdviceAtStart {
public:
    explicit BackupAdviceAtStart(const QString& path) {
        startingDatabase = path;
        SqliteError::setDescriber(&describeWithBackupAdvice);
    }
    ~BackupAdviceAtStart() {
        SqliteError::setDescriber(&DatabaseMessages::describe);
        startingDatabase.clear();
    }
};

} // namespace

std::unique_ptr<QWidget> buildMainWindow(const Options& options) {
    if (options.defaultDatabase) {
        guarded([&] { FirstStart::prepareDefaultDatabase(options.databasePath); });
        // A default file lost after it was opened can come back from its backups.
        guarded([&] {
            FirstStart::offerBackupOfLostDefault(options.databasePath, Backups::defaultFolder());
        });
    }
    // A file made before the score table came gets it before the window reads it.
    guarded([&] {
        ScoreUpgrade::addWhenMissing(options.databasePath, Backups::defaultFolder(),
                                     QDateTime::currentDateTime());
    });
    std::unique_ptr<MainWindow> window;
    {
        const BackupAdviceAtStart advice(options.databasePath);
        window = std::make_unique<MainWindow>(options.databasePath);
    }
    const Connection& connection = window->data().connection;
    if (options.defaultDatabase && connection.isOpen())
        guarded([] { FirstStart::rememberDefaultDatabaseOpened(); });
    // A failed backup is reported and the program goes on; a file that did not open has
    // been reported already and is not copied.
    if (connection.isOpen())
        guarded([&] {
            Backups::makeDailyBackup(connection.database(), Backups::defaultFolder(),
                                     QDateTime::currentDateTime());
        });
    return window;
}

int runProgram(QApplication& application, const Options& options,
               const WindowFactory& buildWindow) {
    std::unique_ptr<QWidget> window;
    try {
        SqliteDatabase::initializeEngine();
        // A window that fails half-way is taken down again by unwinding.
        window = buildWindow(options);
    } catch (...) {
        LastChanceReport::show(std::current_exception());
        return 1;
    }
    WindowGeometry::restoreAndShow(*window);
    const int exitCode = application.exec();
    guarded([&] { WindowGeometry::save(*window); });
    // Closing drops unsaved edits: the pages go, then the record sets and the
    // connection close without writing.
    window.reset();
    return exitCode;
}
