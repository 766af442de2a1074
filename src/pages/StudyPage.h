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
// stuADOTable.
class StudyPage : public QWidget {
    Q_OBJECT
public:
    StudyPage(Table& stuADOTable, DataSource& stuDataSource, QWidget* parent = nullptr);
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
    Table& stuADOTable_;
    std::unique_ptr<Ui::StudyPage> ui_;
};
