#pragma once

#include "RunProgram.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class MainWindow;

// The program's one main window, on one database file at a time. Opening another file,
// a new one included, builds a window on it and puts it in the old one's place once the
// old one agreed to close, as closing would (its pending edits saved, dropped, or the
// switch cancelled); a file that cannot be opened leaves the current one open. Restoring
// a backup closes the file, puts the backup in its place and opens it again.
class ProgramWindow : public QObject {
    Q_OBJECT
public:
    explicit ProgramWindow(WindowFactory buildWindow);
    ~ProgramWindow() override;

    // Builds the first window on the file of `options`; throws when it cannot be built.
    void start(const Options& options);
    QWidget* window() const { return window_.get(); }
    const QString& databasePath() const { return databasePath_; }

    // Opens the file `path` in place of the current one; true when it is open now.
    bool switchTo(const QString& path);
    // Puts the backup `backupPath` in the place of the current file and opens it again;
    // false when the window did not agree to close.
    bool restoreBackup(const QString& backupPath);
    // Takes the window down: its pending edits are dropped, its file closes.
    void close();

    // Asked before another file is opened, and again for the current one when opening
    // fails: false when the file may not be opened here (another program has it).
    void setFileClaim(std::function<bool(const QString& path)> claimFile) {
        claimFile_ = std::move(claimFile);
    }

Q_SIGNALS:
    // A window on the file `path` took the place of the old one and is shown.
    void switched(const QString& path);

private:
    MainWindow* mainWindow() const;
    // Shows `window` on `path` where the old one stood and listens to its menu.
    void adopt(std::unique_ptr<QWidget> window, const QString& path, const QRect& where);
    void rememberFile() const;

    WindowFactory buildWindow_;
    std::unique_ptr<QWidget> window_;
    QString databasePath_;
    std::function<bool(const QString&)> claimFile_;
};
