#pragma once

#include <QWidget>

#include <memory>

class DataComponents;
namespace Ui {
class StudyPage;
}

// The study page: one school term of table `student` at a time, in bound fields inside
// a scroll box, with the button column that runs the eight record commands on
// stuADOTable.
class StudyPage : public QWidget {
    Q_OBJECT
public:
    explicit StudyPage(DataComponents& data, QWidget* parent = nullptr);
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
    DataComponents& data_;
    std::unique_ptr<Ui::StudyPage> ui_;
};
