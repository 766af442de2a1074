#pragma once

#include "SearchPage.h"

#include <memory>

namespace Ui {
class TeachersPage;
}

// The teachers page: the current teacher in bound edit boxes and a memo, the button
// column on whatever record set teachersSource holds, the search row and the grid of
// all teachers.
class TeachersPage : public SearchPage {
    Q_OBJECT
public:
    TeachersPage(DataSource& teachersSource, Table& teachersTable, Query& teachersQuery,
                 QWidget* parent = nullptr);
    ~TeachersPage() override;

private:
    std::unique_ptr<Ui::TeachersPage> ui_;
};
