#pragma once

#include "NameSearch.h"

#include <QWidget>

#include <memory>

class DataComponents;
namespace Ui {
class TeachersPage;
}

// The teachers page: the current teacher in bound edit boxes and a memo, the button
// column that runs its record commands on whatever record set teachDataSource holds,
// and below the search row and the grid of all records. A name search shows the name
// query's rows instead of the table's; the exit shows the table again.
class TeachersPage : public QWidget {
    Q_OBJECT
public:
    explicit TeachersPage(DataComponents& data, QWidget* parent = nullptr);
    ~TeachersPage() override;

    void tpriorbtnClick();
    void tnextbtnClick();
    void tnewbynClick();
    void teditbtnClick();
    void tconfrmbtnClick();
    void querybtnClick();
    void BitBtn1Click();

protected:
    bool focusNextPrevChild(bool next) override;

private:
    DataComponents& data_;
    std::unique_ptr<Ui::TeachersPage> ui_;
    NameSearch search_;
};
