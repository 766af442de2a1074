#pragma once

#include "DataComponents.h"
#include "PendingEdits.h"

#include <QWidget>

#include <memory>

namespace Ui {
class MainWindow;
}
class AboutPage;
class ClassmatesPage;
class QSessionManager;
class ScoresPage;
class StudyPage;
class TeachersPage;

// The main window: the banner and the page control with the study, teachers,
// classmates, scores and About pages. It composes the pages, owns the data components and
// completes the start-up: the data components open, then the About text is loaded. Every
// failure of those steps goes to the error report and building goes on. Closing asks
// whether to save changes not yet saved; the end of the session saves them unasked.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(const QString& databasePath, QWidget* parent = nullptr);
    ~MainWindow() override;

    DataComponents& data() { return data_; }
    StudyPage* studyPage() const { return studyPage_; }
    TeachersPage* teachersPage() const { return teachersPage_; }
    ClassmatesPage* classmatesPage() const { return classmatesPage_; }
    ScoresPage* scoresPage() const { return scoresPage_; }
    AboutPage* aboutPage() const { return aboutPage_; }

    // The end of the session: saves every change without a question or a message. False
    // when a change was refused and stays unsaved.
    bool saveForSessionEnd();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The create step: loads the About text into Memo1.
    void loadAboutText();
    // Asks once whether to save the changes not yet saved; true when the window may close.
    bool mayClose();
    void commitData(QSessionManager& manager);

    // Destroyed before the data components, also when building fails half-way: takes
    // the controls down first, so that the pages let go of the data sources before the
    // record sets and the connection close.
    struct ControlsFirst {
        QWidget* window;
        ~ControlsFirst();
    };

    DataComponents data_;
    PendingEdits pendingEdits_;
    std::unique_ptr<Ui::MainWindow> ui_;
    ControlsFirst controlsFirst_{this};
    StudyPage* studyPage_ = nullptr;
    TeachersPage* teachersPage_ = nullptr;
    ClassmatesPage* classmatesPage_ = nullptr;
    ScoresPage* scoresPage_ = nullptr;
    AboutPage* aboutPage_ = nullptr;
};
