#include "AboutPage.h"

#include "Appearance.h"
#include "ui_AboutPage.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The contact labels look like links but are plain text: clicking them does nothing.
void styleContactLabel(QLabel* label) {
    QFont font = Appearance::font(QStringLiteral("宋体"), 16);
    font.setUnderline(true);
    label->setFont(font);
    Appearance::setTextColour(*label, QPalette::WindowText, Appearance::blue());
    label->adjustSize();
}

} // namespace

AboutPage::AboutPage(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::AboutPage>()) {
    ui_->setupUi(this);

    ui_->Memo1->setFont(Appearance::font(QStringLiteral("宋体"), 16));
    Appearance::setTextColour(*ui_->Memo1, QPalette::Text, Appearance::blue());

    ui_->Label36->setFont(Appearance::font(QStringLiteral("楷体_GB2312"), 19));
    QPalette notice = ui_->Label36->palette();
    notice.setColor(QPalette::Window, Appearance::purple());
    notice.setColor(QPalette::WindowText, Appearance::lime());
    ui_->Label36->setPalette(notice);
    ui_->Label36->adjustSize();

    styleContactLabel(ui_->Label35);
    styleContactLabel(ui_->Label37);
}

AboutPage::~AboutPage() = default;

QPlainTextEdit* AboutPage::memo() const {
    return ui_->Memo1;
}
