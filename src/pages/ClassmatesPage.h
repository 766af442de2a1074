#pragma once

#include "SearchPage.h"

#include <memory>

namespace Ui {
class ClassmatesPage;
}

// The classmates page, on the teachers page's pattern: the current classmate in bound
// controls (in a smaller font, the sex in a choice box, the birthday as a date), the
// button column on whatever record set classmatesSource holds, the search row and the
// grid.
class ClassmatesPage : public SearchPage {
    Q_OBJECT
public:
    ClassmatesPage(DataSource& classmatesSource, Table& classmatesTable, Query& classmatesQuery,
                   QWidget* parent = nullptr);
    ~ClassmatesPage() override;

private:
    std::unique_ptr<Ui::ClassmatesPage> ui_;
};
