#pragma once

#include "DataComponents.h"

#include <QWidget>

#include <memory>

namespace Ui {
class Tstumagfrm;
}
class AboutPage;
class ClassmatesPage;
class StudyPage;
class TeachersPage;

// The main window: the banner and the page control with the study, teachers,
// classmates and About pages. It composes the pages, owns the data components and
// completes the start-up: the data components open, then FormCreate runs. Every
// failure of those steps goes to the error report and building goes on.
class Tstumagfrm : public QWidget {
    Q_OBJECT
public:
    explicit Tstumagfrm(const QString& databasePath, QWidget* parent = nullptr);
    ~Tstumagfrm() override;

    DataComponents& data() { return data_; }
    StudyPage* studyPage() const { return studyPage_; }
    TeachersPage* teachersPage() const { return teachersPage_; }
    ClassmatesPage* classmatesPage() const { return classmatesPage_; }
    AboutPage* aboutPage() const { return aboutPage_; }

private:
    // The create handler: loads the About text into Memo1.
    void FormCreate();

    // Destroyed before the data components, also when building fails half-way: takes
    // the controls down first, so that the pages let go of the data sources before the
    // record sets and the connection close.
    struct ControlsFirst {
        QWidget* window;
        ~ControlsFirst();
    };

    DataComponents data_;
    std::unique_ptr<Ui::Tstumagfrm> ui_;
    ControlsFirst controlsFirst_{this};
    StudyPage* studyPage_ = nullptr;
    TeachersPage* teachersPage_ = nullptr;
    ClassmatesPage* classmatesPage_ = nullptr;
    AboutPage* aboutPage_ = nullptr;
};
