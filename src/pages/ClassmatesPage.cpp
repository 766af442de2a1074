#include "ClassmatesPage.h"
#include "ui_ClassmatesPage.h"

#include "Appearance.h"
#include "DbEdit.h"
#include "DbMemo.h"

ClassmatesPage::ClassmatesPage(DataSource& classmatesSource, Table& classmatesTable,
                               Query& classmatesQuery, QWidget* parent)
    : SearchPage(classmatesSource, classmatesTable, classmatesQuery, parent),
      ui_(std::make_unique<Ui::ClassmatesPage>()) {
    ui_->setupUi(this);
    // The record area's captions, edit boxes and memo are smaller than the window's font;
    // the sex's choice box and the search row keep the window's font.
    const QFont small = Appearance::font(QStringLiteral("宋体"), 14);
    const QLabel* searchCaption = ui_->Label30;
    for (QLabel* caption : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (caption != searchCaption)
            caption->setFont(small);
    for (DbEdit* edit : findChildren<DbEdit*>(Qt::FindDirectChildrenOnly))
        edit->setFont(small);
    for (DbMemo* memo : findChildren<DbMemo*>(Qt::FindDirectChildrenOnly))
        memo->setFont(small);
    setUp({ui_->mypriorbtn, ui_->mynextbtn, ui_->mynewbtn, ui_->myeditbtn, ui_->myconfrbtn},
          ui_->mystuedt, ui_->myquerbtn, ui_->BitBtn2);
}

ClassmatesPage::~ClassmatesPage() = default;
