#include "ClassmatesPage.h"
#include "ui_ClassmatesPage.h"

#include "Appearance.h"
#include "DbComboBox.h"
#include "DbEdit.h"
#include "DbGrid.h"
#include "DbMemo.h"
#include "FormChild.h"
#include "TightPadding.h"

ClassmatesPage::ClassmatesPage(DataSource& classmatesSource, Table& classmatesTable,
                               Query& classmatesQuery, QWidget* parent)
    : SearchPage(classmatesSource, classmatesTable, classmatesQuery, parent),
      ui_(std::make_unique<Ui::ClassmatesPage>()) {
    ui_->setupUi(this);
    // The record area's captions, edit boxes and memo are smaller than the window's font;
    // the sex's choice box and the search row keep the window's font.
    const QFont small = Appearance::narrow();
    const QLabel* searchCaption = &formChild<QLabel>(*this, "Label30");
    for (QLabel* caption : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (caption != searchCaption)
            caption->setFont(small);
    for (DbEdit* edit : findChildren<DbEdit*>(Qt::FindDirectChildrenOnly))
        edit->setFont(small);
    for (DbMemo* memo : findChildren<DbMemo*>(Qt::FindDirectChildrenOnly))
        memo->setFont(small);
    // The telephone edit holds an 11-digit mobile number and the sex's box 男 or 女 within
    // their designed widths under every style.
    auto& telephoneEdit = formChild<DbEdit>(*this, "DBEdit18");
    auto& sexBox = formChild<DbComboBox>(*this, "DBComboBox4");
    TightPadding::apply(this, {&telephoneEdit, &sexBox});
    auto& priorButton = formChild<QPushButton>(*this, "mypriorbtn");
    auto& nextButton = formChild<QPushButton>(*this, "mynextbtn");
    auto& newButton = formChild<QPushButton>(*this, "mynewbtn");
    auto& editButton = formChild<QPushButton>(*this, "myeditbtn");
    auto& confirmButton = formChild<QPushButton>(*this, "myconfrbtn");
    auto& exitSearchButton = formChild<QPushButton>(*this, "BitBtn2");
    setUp({&priorButton, &nextButton, &newButton, &editButton, &confirmButton},
          &formChild<QLineEdit>(*this, "mystuedt"), &formChild<QPushButton>(*this, "myquerbtn"),
          &exitSearchButton);
    // The class edit and its label stand right of the school edit, which widens.
    auto& recordFrame = formChild<QFrame>(*this, "Bevel6");
    auto& remarksMemo = formChild<DbMemo>(*this, "DBMemo6");
    auto& schoolEdit = formChild<DbEdit>(*this, "DBEdit14");
    auto& emailEdit = formChild<DbEdit>(*this, "DBEdit16");
    auto& classCaption = formChild<QLabel>(*this, "Label31");
    auto& classEdit = formChild<DbEdit>(*this, "DBEdit19");
    auto& gridFrame = formChild<QFrame>(*this, "Bevel5");
    auto& classmatesGrid = formChild<DbGrid>(*this, "DBGrid2");
    growWithTheWindow({&recordFrame, &remarksMemo, &schoolEdit, &emailEdit},
                      {&priorButton, &nextButton, &newButton, &editButton, &confirmButton,
                       &exitSearchButton, &classCaption, &classEdit},
                      {&gridFrame, &classmatesGrid});
}

ClassmatesPage::~ClassmatesPage() = default;
