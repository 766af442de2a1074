#pragma once

#include "NameSearch.h"

#include <QWidget>

#include <memory>

class DataComponents;
namespace Ui {
class ClassmatesPage;
}

// The classmates page, on the teachers page's pattern: the current classmate in bound
// controls (in a smaller font, the sex in a choice box, the birthday as a date), the
// button column on whatever record set mystuDataSource holds, the search row and the
// grid.
class ClassmatesPage : public QWidget {
    Q_OBJECT
public:
    explicit ClassmatesPage(DataComponents& data, QWidget* parent = nullptr);
    ~ClassmatesPage() override;

    void mypriorbtnClick();
    void mynextbtnClick();
    void mynewbtnClick();
    void myeditbtnClick();
    void myconfrbtnClick();
    void myquerbtnClick();
    void BitBtn2Click();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    DataComponents& data_;
    std::unique_ptr<Ui::ClassmatesPage> ui_;
    NameSearch search_;
};
