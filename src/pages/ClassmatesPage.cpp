#include "ClassmatesPage.h"
#include "ui_ClassmatesPage.h"

#include "Appearance.h"

ClassmatesPage::ClassmatesPage(DataSource& classmatesSource, Table& classmatesTable,
                               Query& classmatesQuery, QWidget* parent)
    : SearchPage(classmatesSource, classmatesTable, classmatesQuery, parent),
      ui_(std::make_unique<Ui::ClassmatesPage>()) {
    ui_->setupUi(this);
    // The record area's labels, edit boxes and memo are smaller than the window's font.
    const QFont small = Appearance::narrow();
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui_->Label22, ui_->Label23, ui_->Label24, ui_->Label25, ui_->Label26, ui_->Label27,
             ui_->Label28, ui_->Label29, ui_->Label31, ui_->DBEdit12, ui_->DBEdit14, ui_->DBEdit15,
             ui_->DBEdit16, ui_->DBEdit17, ui_->DBEdit18, ui_->DBEdit19, ui_->DBMemo6})
        widget->setFont(small);
    setUp({ui_->mypriorbtn, ui_->mynextbtn, ui_->mynewbtn, ui_->myeditbtn, ui_->myconfrbtn},
          ui_->mystuedt, ui_->myquerbtn, ui_->BitBtn2);
    // The class edit and its label stand right of the school edit, which widens.
    growWithTheWindow({ui_->Bevel6, ui_->DBMemo6, ui_->DBEdit14, ui_->DBEdit16},
                      {ui_->mypriorbtn, ui_->mynextbtn, ui_->mynewbtn, ui_->myeditbtn,
                       ui_->myconfrbtn, ui_->BitBtn2, ui_->Label31, ui_->DBEdit19},
                      {ui_->Bevel5, ui_->DBGrid2});
}

ClassmatesPage::~ClassmatesPage() = default;
