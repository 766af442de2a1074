/*
 * Finds the teachers page's controls by their names in the form and hands them to SearchPage,
 * which does the connecting, searching and resizing. The form must be set up first, then setUp
 * called, then growWithTheWindow.
 */
#include "TeachersPage.h"
#include "ui_TeachersPage.h"

#include "DbEdit.h"
#include "DbGrid.h"
#include "DbMemo.h"
#include "FormChild.h"

TeachersPage::TeachersPage(DataSource& teachersSource, Table& teachersTable, Query& teachersQuery,
                           QWidget* parent)
    : SearchPage(teachersSource, teachersTable, teachersQuery, parent),
      ui_(std::make_unique<Ui::TeachersPage>()) {
    ui_->setupUi(this);
    auto& priorButton = formChild<QPushButton>(*this, "tpriorbtn");
    auto& nextButton = formChild<QPushButton>(*this, "tnextbtn");
    auto& newButton = formChild<QPushButton>(*this, "tnewbyn");
    auto& editButton = formChild<QPushButton>(*this, "teditbtn");
    auto& confirmButton = formChild<QPushButton>(*this, "tconfrmbtn");
    auto& exitSearchButton = formChild<QPushButton>(*this, "BitBtn1");
    // setUp takes the five buttons by position as prior, next, new, edit and confirm, so this
    // order decides which command each one runs.
    setUp({&priorButton, &nextButton, &newButton, &editButton, &confirmButton},
          &formChild<QLineEdit>(*this, "nameEdit"), &formChild<QPushButton>(*this, "querybtn"),
          &exitSearchButton);
    auto& recordFrame = formChild<QFrame>(*this, "Bevel3");
    auto& remarksMemo = formChild<DbMemo>(*this, "DBMemo5");
    auto& lectureEdit = formChild<DbEdit>(*this, "DBEdit8");
    auto& emailEdit = formChild<DbEdit>(*this, "DBEdit11");
    auto& gridFrame = formChild<QFrame>(*this, "Bevel4");
    auto& teachersGrid = formChild<DbGrid>(*this, "DBGrid1");
    // The frames grow along with what they surround. The name box and search button are in none of
    // the three groups, so they get no growth rule.
    growWithTheWindow(
        {&recordFrame, &remarksMemo, &lectureEdit, &emailEdit},
        {&priorButton, &nextButton, &newButton, &editButton, &confirmButton, &exitSearchButton},
        {&gridFrame, &teachersGrid});
}

// Ui::TeachersPage is complete only in this file, and destroying ui_ needs it.
TeachersPage::~TeachersPage() = default;
