#include "StudyPage.h"

#include "ErrorReport.h"
#include "Appearance.h"
#include "PageSetup.h"
#include "RecordCommand.h"
#include "Table.h"
#include "ui_StudyPage.h"

StudyPage::StudyPage(Table& studyTable, DataSource& studySource, QWidget* parent)
    : QWidget(parent), studyTable_(studyTable), ui_(std::make_unique<Ui::StudyPage>()) {
    ui_->setupUi(this);

    PageSetup::paintCommandButtons({ui_->firstbtn, ui_->previousbtn, ui_->nextebtn, ui_->lastbtn,
                                    ui_->newbtn, ui_->editebtn, ui_->BitBtn3, ui_->confirmbtn});
    for (QLabel* contact : {ui_->Label39, ui_->Label40}) {
        QFont font = Appearance::window();
        font.setUnderline(true);
        contact->setFont(font);
        QPalette palette = contact->palette();
        palette.setColor(QPalette::WindowText, Appearance::blue());
        contact->setPalette(palette);
        contact->adjustSize(); // the label fits its address
    }

    connect(ui_->firstbtn, &QPushButton::clicked, this, &StudyPage::firstRecord);
    connect(ui_->previousbtn, &QPushButton::clicked, this, &StudyPage::priorRecord);
    connect(ui_->nextebtn, &QPushButton::clicked, this, &StudyPage::nextRecord);
    connect(ui_->lastbtn, &QPushButton::clicked, this, &StudyPage::lastRecord);
    connect(ui_->newbtn, &QPushButton::clicked, this, &StudyPage::newRecord);
    connect(ui_->editebtn, &QPushButton::clicked, this, &StudyPage::editRecord);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &StudyPage::deleteRecord);
    connect(ui_->confirmbtn, &QPushButton::clicked, this, &StudyPage::confirmRecord);

    PageSetup::bindControls(*this, studySource);
}

StudyPage::~StudyPage() = default;

void StudyPage::firstRecord() {
    guarded([this] { studyTable_.first(); });
}

void StudyPage::priorRecord() {
    guarded([this] { studyTable_.prior(); });
}

void StudyPage::nextRecord() {
    guarded([this] { studyTable_.next(); });
}

void StudyPage::lastRecord() {
    guarded([this] { studyTable_.last(); });
}

void StudyPage::newRecord() {
    guarded([this] { studyTable_.insert(); });
}

void StudyPage::editRecord() {
    guarded([this] { studyTable_.edit(); });
}

void StudyPage::deleteRecord() {
    guarded([this] {
        // Without a record the delete reports why; a record goes only after the question.
        if (hasRecordToDelete(studyTable_) && !confirmDelete())
            return;
        studyTable_.remove();
    });
}

void StudyPage::confirmRecord() {
    guarded([this] { studyTable_.post(); });
}
