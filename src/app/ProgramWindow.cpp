#include "ProgramWindow.h"

#include "BackupKeeper.h"
#include "BackupRestore.h"
#include "Backups.h"
#include "DatabaseToOpen.h"
#include "ErrorReport.h"
#include "LastChanceReport.h"
#include "MainWindow.h"
#include "RecentFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Whether the window built on a file has it open: any other window counts as open.
bool hasItsFileOpen(QWidget& window) {
    auto* main = qobject_cast<MainWindow*>(&window);
    return !main || main->data().connection.isOpen();
}

} // namespace

ProgramWindow::ProgramWindow(WindowFactory buildWindow) : buildWindow_(std::move(buildWindow)) {}

ProgramWindow::~ProgramWindow() = default;

void ProgramWindow::start(const Options& options) {
    adopt(buildWindow_(options), options.databasePath, QRect());
}

MainWindow* ProgramWindow::mainWindow() const {
    return qobject_cast<MainWindow*>(window_.get());
}

bool ProgramWindow::switchTo(const QString& path) {
    if (QFileInfo(path) == QFileInfo(databasePath_))
        return true; // already open
    // A file that cannot be opened is reported before anything is asked or closed.
    bool fit = false;
    guarded([&] {
        checkDatabaseToOpen(path);
        fit = true;
    });
    if (!fit)
        return false;
    // A file another program of this user has open: that window comes forward instead,
    // before anything is asked here.
    if (claimFile_ && !claimFile_(path))
        return false;
    const auto giveBack = [this] {
        if (claimFile_)
            claimFile_(databasePath_);
    };
    MainWindow* current = mainWindow();
    if (current && !current->mayClose()) {
        giveBack();
        return false;
    }
    Options options;
    options.databasePath = path;
    std::unique_ptr<QWidget> next;
    // Reports of what the check could not see (a file locked by another program, a table
    // that does not fit) have been shown while it was built.
    guarded([&] { next = buildWindow_(options); });
    if (!next || !hasItsFileOpen(*next)) {
        giveBack();
        return false;
    }
    const QRect where = window_ ? window_->geometry() : QRect();
    // The old file closes, and its keeper makes the copy of it as it was left.
    window_.reset();
    adopt(std::move(next), path, where);
    Q_EMIT switched(path);
    return true;
}

bool ProgramWindow::restoreBackup(const QString& backupPath) {
    MainWindow* current = mainWindow();
    if (current && !current->mayClose())
        return false;
    const QRect where = window_ ? window_->geometry() : QRect();
    // The file must be closed while the backup takes its place.
    window_.reset();
    guarded(
        [&] { BackupRestore::restoreChosen(backupPath, databasePath_, Backups::defaultFolder()); });
    Options options;
    options.databasePath = databasePath_;
    try {
        adopt(buildWindow_(options), databasePath_, where);
    } catch (...) {
        // Without a window the program cannot go on.
        LastChanceReport::show(std::current_exception());
        QCoreApplication::exit(1);
        return true;
    }
    Q_EMIT switched(databasePath_);
    return true;
}

void ProgramWindow::close() {
    window_.reset();
}

void ProgramWindow::adopt(std::unique_ptr<QWidget> window, const QString& path,
                          const QRect& where) {
    window_ = std::move(window);
    databasePath_ = path;
    if (MainWindow* main = mainWindow()) {
        // Queued: the old window goes only after the menu command that asked has ended.
        connect(main, &MainWindow::openRequested, this, &ProgramWindow::switchTo,
                Qt::QueuedConnection);
        connect(main, &MainWindow::restoreRequested, this, &ProgramWindow::restoreBackup,
                Qt::QueuedConnection);
        connect(main, &MainWindow::childRenamed, this, &ProgramWindow::rememberFile);
    }
    rememberFile();
    if (where.isValid()) {
        window_->setGeometry(where);
        window_->show();
        // The first window's day copy starts once the program shows it.
        if (BackupKeeper* keeper = BackupKeeper::of(*window_))
            keeper->startDailyBackup();
    }
}

void ProgramWindow::rememberFile() const {
    // Only a file that opened is offered again, under the child's name.
    MainWindow* main = mainWindow();
    if (main && main->data().connection.isOpen())
        guarded([&] { RecentFiles::remember(databasePath_, main->childName()); });
}
