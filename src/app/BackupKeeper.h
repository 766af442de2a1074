#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>

class SqliteDatabase;

// Keeps the copies of the open database file in the backup folder, each made on a thread
// of its own through a connection of its own, so the window never waits for one: the
// day's first copy once the window shows, a copy of the file as it is now every few hours
// while the program stays open (when it changed), and one when the window closes (when it
// changed). The first failure of a run goes to the error report; the records themselves are
// only read.
class BackupKeeper : public QObject {
    Q_OBJECT
public:
    // For the file `databasePath`, which the window has open, into `folder`; made a child
    // of the window, it lives and closes with it.
    BackupKeeper(QString databasePath, QString folder, QObject* parent);
    // The window has closed and its connection with it: a copy still running is finished
    // (the day's first) or abandoned (one while open, which the close copy replaces), then
    // the close copy is made.
    ~BackupKeeper() override;

    // The keeper of `window`, or nullptr when it has none.
    static BackupKeeper* of(const QObject& window);

    // Starts the day's first copy, when due.
    void startDailyBackup();
    // Starts a copy of the file as it is now, when it changed since the newest copy.
    void startCopyWhileOpen();
    // Waits for a running copy to end; its failure is reported once the window's thread
    // gets to it.
    void waitForCopy();

    // How often a copy is made while the program stays open.
    static constexpr int hoursBetweenCopies = 6;

private:
    // Runs `copy` on the worker thread on a read-only connection to the file, unless a copy
    // is running already.
    void start(const std::function<void(const SqliteDatabase&)>& copy);

    // Reports the failure of a copy, the first of the run only.
    void tell(const QString& message);

    QString databasePath_;
    QString folder_;
    QThread* worker_ = nullptr;
    std::atomic<bool> abandoned_{false};
    bool told_ = false;
    QTimer timer_;
};
