#include "ClassmatesPage.h"
#include "ui_ClassmatesPage.h"

#include "DataComponents.h"
#include "ErrorReport.h"
#include "Fonts.h"
#include "PageSetup.h"
#include "RecordCommand.h"

ClassmatesPage::ClassmatesPage(DataComponents& data, QWidget* parent)
    : QWidget(parent), data_(data), ui_(std::make_unique<Ui::ClassmatesPage>()),
      search_(data.mystuDataSource, data.mystuADOTable, data.mystuADOQuery) {
    ui_->setupUi(this);
    PageSetup::paintCommandButtons({ui_->mypriorbtn, ui_->mynextbtn, ui_->mynewbtn, ui_->myeditbtn,
                                    ui_->myconfrbtn, ui_->myquerbtn, ui_->BitBtn2});
    // The record area's labels, edit boxes and memo are smaller than the window's font.
    const QFont small = Fonts::font(QStringLiteral("宋体"), 14);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui_->Label22, ui_->Label23, ui_->Label24, ui_->Label25, ui_->Label26, ui_->Label27,
             ui_->Label28, ui_->Label29, ui_->Label31, ui_->DBEdit12, ui_->DBEdit14, ui_->DBEdit15,
             ui_->DBEdit16, ui_->DBEdit17, ui_->DBEdit18, ui_->DBEdit19, ui_->DBMemo6})
        widget->setFont(small);
    PageSetup::fitLabels(*this);

    connect(ui_->mypriorbtn, &QPushButton::clicked, this, &ClassmatesPage::mypriorbtnClick);
    connect(ui_->mynextbtn, &QPushButton::clicked, this, &ClassmatesPage::mynextbtnClick);
    connect(ui_->mynewbtn, &QPushButton::clicked, this, &ClassmatesPage::mynewbtnClick);
    connect(ui_->myeditbtn, &QPushButton::clicked, this, &ClassmatesPage::myeditbtnClick);
    connect(ui_->myconfrbtn, &QPushButton::clicked, this, &ClassmatesPage::myconfrbtnClick);
    connect(ui_->myquerbtn, &QPushButton::clicked, this, &ClassmatesPage::myquerbtnClick);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &ClassmatesPage::BitBtn2Click);

    PageSetup::bindControls(*this, data_.mystuDataSource);
}

ClassmatesPage::~ClassmatesPage() = default;

void ClassmatesPage::mypriorbtnClick() {
    guarded([this] { runOn(data_.mystuDataSource, &RecordSet::prior); });
}

void ClassmatesPage::mynextbtnClick() {
    guarded([this] { runOn(data_.mystuDataSource, &RecordSet::next); });
}

void ClassmatesPage::mynewbtnClick() {
    guarded([this] { runOn(data_.mystuDataSource, &RecordSet::insert); });
}

void ClassmatesPage::myeditbtnClick() {
    guarded([this] { runOn(data_.mystuDataSource, &RecordSet::edit); });
}

void ClassmatesPage::myconfrbtnClick() {
    guarded([this] { runOn(data_.mystuDataSource, &RecordSet::post); });
}

void ClassmatesPage::myquerbtnClick() {
    guarded([this] { search_.search(ui_->mystuedt->text()); });
}

void ClassmatesPage::BitBtn2Click() {
    guarded([this] { search_.exit(); });
}

bool ClassmatesPage::focusNextPrevChild(bool next) {
    bool moved = false;
    guarded([&] { moved = PageSetup::focusNextOnPage(*this, next); });
    return moved || QWidget::focusNextPrevChild(next);
}
