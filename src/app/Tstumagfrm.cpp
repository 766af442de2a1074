/*
 * Builds the main window in a fixed order: the form's controls, the look, one page on each sheet,
 * then the data, and last the About text. The pages are handed references into data_, so they are
 * in place before it opens and must be gone before it is destroyed. The ControlsFirst member sees
 * to the second half of that.
 */
#include "Tstumagfrm.h"

#include "AboutPage.h"
#include "ClassmatesPage.h"
#include "ErrorReport.h"
#include "Fonts.h"
#include "ProgramIcon.h"
#include "ReadmeText.h"
#include "StudyPage.h"
#include "TeachersPage.h"
#include "ui_Tstumagfrm.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// A page fills its sheet; its controls keep their places from the sheet's top left.
template <typename Page> Page* placeOn(QWidget* sheet, Page* page) {
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(page);
    return page;
}

// Purple text in the window's font for every control without its own, on the
// system's button face.
void setWindowLook(QWidget& window) {
    QPalette palette = window.palette();
    // Setting a role without a group covers all three groups, so the background is the same when
    // disabled. The text colours below leave the Disabled group alone, so disabled controls keep
    // their usual text.
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, Fonts::purple());
    window.setPalette(palette);
    window.setFont(Fonts::window());
}

// 隶书 29 pixels in red on an opaque info-tip yellow.
void setBannerLook(QLabel& banner) {
    QPalette palette = banner.palette();
    palette.setColor(QPalette::Window, Fonts::infoBk());
    palette.setColor(QPalette::WindowText, Fonts::red());
    banner.setPalette(palette);
    banner.setFont(Fonts::font(QStringLiteral("隶书"), 29));
}

} // namespace

Tstumagfrm::Tstumagfrm(const QString& databasePath, QWidget* parent)
    : QWidget(parent), data_(databasePath), ui_(std::make_unique<Ui::Tstumagfrm>()) {
    ui_->setupUi(this);
    setWindowIcon(programIcon());
    setWindowLook(*this);
    setBannerLook(*ui_->Label1);

    studyPage_ = placeOn(ui_->TabSheet1,
                         new StudyPage(data_.stuADOTable, data_.stuDataSource, ui_->TabSheet1));
    // This page and the next take the data source before the table, the study page the other way
    // round.
    teachersPage_ =
        placeOn(ui_->TabSheet2, new TeachersPage(data_.teachDataSource, data_.teachADOTable,
                                                 data_.teachADOQuery, ui_->TabSheet2));
    classmatesPage_ =
        placeOn(ui_->TabSheet3, new ClassmatesPage(data_.mystuDataSource, data_.mystuADOTable,
                                                   data_.mystuADOQuery, ui_->TabSheet3));
    aboutPage_ = placeOn(ui_->TabSheet4, new AboutPage(ui_->TabSheet4));
    ui_->PageControl1->setCurrentWidget(ui_->TabSheet1);

    // An error handed to this callback is reported and does not leave the constructor, so the
    // About text still loads.
    data_.open([](const DataError& error) { reportError(error.message()); });
    FormCreate();
}

// Defined here because destroying ui_ needs the full Ui type, which the header only declares.
Tstumagfrm::~Tstumagfrm() = default;

Tstumagfrm::ControlsFirst::~ControlsFirst() {
    // Direct children only: each deletes its own children, so a recursive list would delete those
    // twice. The QWidget base is still whole here, since members go before bases.
    qDeleteAll(window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void Tstumagfrm::FormCreate() {
    guarded([this] {
        // When load throws, the memo keeps the text it had.
        aboutPage_->memo()->setPlainText(ReadmeText::load(QStringLiteral("readme.txt")));
    });
}
