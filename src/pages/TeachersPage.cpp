#include "TeachersPage.h"
#include "ui_TeachersPage.h"

TeachersPage::TeachersPage(DataSource& teachersSource, Table& teachersTable, Query& teachersQuery,
                           QWidget* parent)
    : SearchPage(teachersSource, teachersTable, teachersQuery, parent),
      ui_(std::make_unique<Ui::TeachersPage>()) {
    ui_->setupUi(this);
    setUp({ui_->tpriorbtn, ui_->tnextbtn, ui_->tnewbyn, ui_->teditbtn, ui_->tconfrmbtn},
          ui_->nameEdit, ui_->querybtn, ui_->BitBtn1);
    growWithTheWindow(
        {ui_->Bevel3, ui_->DBMemo5, ui_->DBEdit8, ui_->DBEdit11},
        {ui_->tpriorbtn, ui_->tnextbtn, ui_->tnewbyn, ui_->teditbtn, ui_->tconfrmbtn, ui_->BitBtn1},
        {ui_->Bevel4, ui_->DBGrid1});
}

TeachersPage::~TeachersPage() = default;
