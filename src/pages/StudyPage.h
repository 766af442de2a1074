#pragma once

#include "ScoreHistory.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class DataSource;
class QLabel;
class QPushButton;
class Table;
namespace Ui {
class StudyPage;
}

// The study page: one school term of table `student` at a time, in bound fields inside
// a scroll box, with the button column that runs the eight record commands on
// studyTable.
class StudyPage : public QWidget {
    Q_OBJECT
public:
    StudyPage(Table& studyTable, DataSource& studySource, QWidget* parent = nullptr);
    ~StudyPage() override;

private:
    void growWithTheWindow();

    // The commands behind the button column; each reports its own error.
    void firstRecord();
    void priorRecord();
    void nextRecord();
    void lastRecord();
    void newRecord();
    void editRecord();
    // Asks before a record goes; about its scores too when it is the last of its term.
    void deleteRecord();
    // The current record's term, when no other record names it and scores carry it.
    std::optional<ScoreHistory::Term> termLeftWithScores() const;
    void confirmRecord();

    Table& studyTable_;
    std::unique_ptr<Ui::StudyPage> ui_;
    // The button column: first, prior, next, last, new, edit, delete and confirm.
    std::array<QPushButton*, 8> buttons_{};
    // The contact strip: the website's address and the e-mail address.
    QLabel* websiteLabel_ = nullptr;
    QLabel* emailLabel_ = nullptr;
};
