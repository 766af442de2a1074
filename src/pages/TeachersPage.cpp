#include "TeachersPage.h"
#include "ui_TeachersPage.h"

#include "DataComponents.h"
#include "ErrorReport.h"
#include "PageSetup.h"
#include "RecordCommand.h"

TeachersPage::TeachersPage(DataComponents& data, QWidget* parent)
    : QWidget(parent), data_(data), ui_(std::make_unique<Ui::TeachersPage>()),
      search_(data.teachDataSource, data.teachADOTable, data.teachADOQuery) {
    ui_->setupUi(this);
    PageSetup::paintCommandButtons({ui_->tpriorbtn, ui_->tnextbtn, ui_->tnewbyn, ui_->teditbtn,
                                    ui_->tconfrmbtn, ui_->querybtn, ui_->BitBtn1});
    PageSetup::fitLabels(*this);

    connect(ui_->tpriorbtn, &QPushButton::clicked, this, &TeachersPage::tpriorbtnClick);
    connect(ui_->tnextbtn, &QPushButton::clicked, this, &TeachersPage::tnextbtnClick);
    connect(ui_->tnewbyn, &QPushButton::clicked, this, &TeachersPage::tnewbynClick);
    connect(ui_->teditbtn, &QPushButton::clicked, this, &TeachersPage::teditbtnClick);
    connect(ui_->tconfrmbtn, &QPushButton::clicked, this, &TeachersPage::tconfrmbtnClick);
    connect(ui_->querybtn, &QPushButton::clicked, this, &TeachersPage::querybtnClick);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TeachersPage::BitBtn1Click);

    PageSetup::bindControls(*this, data_.teachDataSource);
}

TeachersPage::~TeachersPage() = default;

void TeachersPage::tpriorbtnClick() {
    guarded([this] { runOn(data_.teachDataSource, &RecordSet::prior); });
}

void TeachersPage::tnextbtnClick() {
    guarded([this] { runOn(data_.teachDataSource, &RecordSet::next); });
}

void TeachersPage::tnewbynClick() {
    guarded([this] { runOn(data_.teachDataSource, &RecordSet::insert); });
}

void TeachersPage::teditbtnClick() {
    guarded([this] { runOn(data_.teachDataSource, &RecordSet::edit); });
}

void TeachersPage::tconfrmbtnClick() {
    guarded([this] { runOn(data_.teachDataSource, &RecordSet::post); });
}

void TeachersPage::querybtnClick() {
    guarded([this] { search_.search(ui_->nameEdit->text()); });
}

void TeachersPage::BitBtn1Click() {
    guarded([this] { search_.exit(); });
}

bool TeachersPage::focusNextPrevChild(bool next) {
    bool moved = false;
    guarded([&] { moved = PageSetup::focusNextOnPage(*this, next); });
    return moved || QWidget::focusNextPrevChild(next);
}
