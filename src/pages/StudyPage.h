#pragma once

#include <QWidget>

#include <memory>

class DataSource;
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

    void firstbtnClick();
    void previousbtnClick();
    void nextebtnClick();
    void lastbtnClick();
    void newbtnClick();
    void editebtnClick();
    void BitBtn3Click();
    void confirmbtnClick();

private:
    void growWithTheWindow();

    Table& studyTable_;
    std::unique_ptr<Ui::StudyPage> ui_;
};
