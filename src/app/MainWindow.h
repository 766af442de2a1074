#pragma once

#include "DataComponents.h"
#include "PendingEdits.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class AboutPage;
class ClassmatesPage;
class QLabel;
class QMenu;
class QMenuBar;
class QSessionManager;
class QTabWidget;
class ScoresPage;
class StudyPage;
class TeachersPage;
class UnreadRowsReader;
class WhoseFile;

// The main window: the banner and the page control with the study, teachers,
// classmates, scores and About pages. It composes the pages, owns the data components and
// completes the start-up: the data components open, then the About text is loaded. Every
// failure of those steps goes to the error report and building goes on. Closing asks
// whether to save changes not yet saved; the end of the session saves them unasked.
// The banner says whose file it is; the menu bar above it makes, opens and restores files,
// which the program does by putting a window on the other file in this one's place.
// Only the study page, which shows first, is built with the window: each other page is
// built when it is first shown or asked for, so the first paint waits for none of them.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const QString& databasePath, QWidget* parent = nullptr);
    ~MainWindow() override;

    DataComponents& data() { return data_; }
    // The pages; a page not built yet is built now.
    StudyPage* studyPage() const { return studyPage_; }
    TeachersPage* teachersPage();
    ClassmatesPage* classmatesPage();
    ScoresPage* scoresPage();
    AboutPage* aboutPage();
    // Builds every page not built yet, as showing each would.
    void buildEveryPage();
    QMenuBar* menuBar() const { return menuBar_; }

    // The child's name from the newest study record; empty when the file names none.
    QString childName() const;

    // Asks once whether to save the changes not yet saved, as closing does; true when the
    // window may close (saved, not to be saved, or nothing to save).
    bool mayClose();

    // The menu's commands: make a new child's file and open it; open another file; open
    // one of the recent files; put a backup of this file in its place.
    void makeNewFile();
    void openFile();
    void openRecentFile(const QString& path);
    void restoreBackup();

    // The end of the session: saves every change without a question or a message. False
    // when a change was refused and stays unsaved.
    bool saveForSessionEnd();

Q_SIGNALS:
    // The parent asked to open the file `path` in place of this one. The window has not
    // asked about its pending edits yet.
    void openRequested(const QString& path);
    // The parent chose the backup `backupPath` to put in the place of this window's file.
    void restoreRequested(const QString& backupPath);
    // The newest study record names another child.
    void childRenamed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The sheets of the page control, in the order of its tabs.
    enum Sheet { StudySheet, TeachersSheet, ClassmatesSheet, ScoresSheet, AboutSheet };
    // Builds the page of `sheet` unless it is built.
    void buildPage(int sheet);
    // The create step: reads the About text, which the About page shows once it is built.
    void readAboutText();
    void buildMenu();
    void fillRecentMenu();
    void commitData(QSessionManager& manager);

    // Destroyed before the data components, also when building fails half-way: takes
    // the controls down first, so that the pages let go of the data sources before the
    // record sets and the connection close.
    struct ControlsFirst {
        QWidget* window;
        ~ControlsFirst();
    };

    DataComponents data_;
    // Reads the rows the tables' opens left, once the window shows.
    std::unique_ptr<UnreadRowsReader> unreadRows_;
    PendingEdits pendingEdits_;
    ControlsFirst controlsFirst_{this};
    QLabel* banner_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    std::array<QWidget*, 5> sheets_{};
    // Read at the start, until the About page shows it.
    std::optional<QString> aboutText_;
    StudyPage* studyPage_ = nullptr;
    TeachersPage* teachersPage_ = nullptr;
    ClassmatesPage* classmatesPage_ = nullptr;
    ScoresPage* scoresPage_ = nullptr;
    AboutPage* aboutPage_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    std::unique_ptr<WhoseFile> whoseFile_;
};
