#include "BackupKeeper.h"

#include "Backups.h"
#include "DataError.h"
#include "ErrorReport.h"
#include "SqliteDatabase.h"

#include <chrono>
#include <sys/resource.h>
#include <unistd.h>

BackupKeeper::BackupKeeper(QString databasePath, QString folder, QObject* parent)
    : QObject(parent), databasePath_(std::move(databasePath)), folder_(std::move(folder)) {
    setObjectName(QStringLiteral("backupKeeper"));
    timer_.setInterval(std::chrono::hours(hoursBetweenCopies));
    connect(&timer_, &QTimer::timeout, this, &BackupKeeper::startCopyWhileOpen);
    timer_.start();
}

BackupKeeper::~BackupKeeper() {
    timer_.stop();
    abandoned_ = true;
    waitForCopy();
    // The window's connection has closed: the file is as the parent left it.
    try {
        SqliteDatabase file;
        file.open(databasePath_, SqliteDatabase::OpenMode::ReadOnly);
        Backups::makeCloseCopy(file, folder_, QDateTime::currentDateTime());
    } catch (const DataError& error) {
        tell(error.message());
    }
}

BackupKeeper* BackupKeeper::of(const QObject& window) {
    return window.findChild<BackupKeeper*>(QStringLiteral("backupKeeper"),
                                           Qt::FindDirectChildrenOnly);
}

void BackupKeeper::startDailyBackup() {
    start([this](const SqliteDatabase& file) {
        // In steps, so the window's saves meanwhile wait a moment at most; closing waits
        // for it, as the day's copy from before the work.
        Backups::makeDailyBackup(file, folder_, QDateTime::currentDateTime(),
                                 [] { return false; });
    });
}

void BackupKeeper::startCopyWhileOpen() {
    start([this](const SqliteDatabase& file) {
        Backups::makeCloseCopy(file, folder_, QDateTime::currentDateTime(),
                               [this] { return abandoned_.load(); });
    });
}

void BackupKeeper::waitForCopy() {
    if (!worker_)
        return;
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
}

void BackupKeeper::start(const std::function<void(const SqliteDatabase&)>& copy) {
    if (worker_ && !worker_->isFinished())
        return;
    waitForCopy();
    worker_ = QThread::create([this, copy] {
        // The copy gives way to the window on a busy machine.
        ::setpriority(PRIO_PROCESS, ::gettid(), 19);
        try {
            SqliteDatabase file;
            file.open(databasePath_, SqliteDatabase::OpenMode::ReadOnly);
            copy(file);
        } catch (const DataError& error) {
            // Told on the window's thread; not at all once the window has gone.
            QMetaObject::invokeMethod(
                this, [this, message = error.message()] { tell(message); }, Qt::QueuedConnection);
        }
    });
    worker_->start(QThread::LowPriority);
}

void BackupKeeper::tell(const QString& message) {
    // One cause (a folder that cannot be made, a full disk) fails every copy of the run;
    // the parent hears of it once.
    if (told_)
        return;
    told_ = true;
    reportError(message);
}
