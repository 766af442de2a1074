#include "ClassmatesPage.h"
#include "ui_ClassmatesPage.h"

#include "Appearance.h"
#include "DbEdit.h"
#include "DbMemo.h"
#include "TightPadding.h"

ClassmatesPage::ClassmatesPage(DataSource& classmatesSource, Table& classmatesTable,
                               Query& classmatesQuery, QWidget* parent)
    : SearchPage(classmatesSource, classmatesTable, classmatesQuery, parent),
      ui_(std::make_unique<Ui::ClassmatesPage>()) {
    ui_->setupUi(this);
    // The record area's captions, edit boxes and memo are smaller than the window's font;
    // the sex's choice box and the search row keep the window's font.
    const QFont small = Appearance::narrow();
    const QLabel* searchCaption = ui_->Label30;
    for (QLabel* caption : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (caption != searchCaption)
            caption->setFont(small);
    for (DbEdit* edit : findChildren<DbEdit*>(Qt::FindDirectChildrenOnly))
        edit->setFont(small);
    for (DbMemo* memo : findChildren<DbMemo*>(Qt::FindDirectChildrenOnly))
        memo->setFont(small);
    // The telephone edit holds an 11-digit mobile number and the sex's box 男 or 女 within
    // their designed widths under every style.
    TightPadding::apply(this, {ui_->DBEdit18, ui_->DBComboBox4});
    setUp({ui_->mypriorbtn, ui_->mynextbtn, ui_->mynewbtn, ui_->myeditbtn, ui_->myconfrbtn},
          ui_->mystuedt, ui_->myquerbtn, ui_->BitBtn2);
    // The class edit and its label stand right of the school edit, which widens.
    growWithTheWindow({ui_->Bevel6, ui_->DBMemo6, ui_->DBEdit14, ui_->DBEdit16},
                      {ui_->mypriorbtn, ui_->mynextbtn, ui_->mynewbtn, ui_->myeditbtn,
                       ui_->myconfrbtn, ui_->BitBtn2, ui_->Label31, ui_->DBEdit19},
                      {ui_->Bevel5, ui_->DBGrid2});
}

ClassmatesPage::~ClassmatesPage() = default;
