/*
 * Builds the page from its form, then sets fonts and colours in code, finding each widget by its
 * object name. All of this happens in the constructor; afterwards the page only hands out its
 * memo.
 */
#include "AboutPage.h"

#include "Appearance.h"
#include "FormChild.h"
#include "ui_AboutPage.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The contact labels look like links but are plain text: clicking them does nothing.
void styleContactLabel(QLabel& label) {
    QFont font = Appearance::font(QStringLiteral("宋体"), 16);
    font.setUnderline(true);
    label.setFont(font);
    Appearance::setTextColour(label, QPalette::WindowText, Appearance::blue());
    // Comes after setFont because the size is worked out from the font in force.
    label.adjustSize();
}

} // namespace

AboutPage::AboutPage(QWidget* parent) : QWidget(parent) {
    // A local is enough here: setupUi parents the widgets to this page, which deletes them, so
    // memo_ is never deleted by hand.
    Ui::AboutPage form;
    form.setupUi(this);
    memo_ = &formChild<QPlainTextEdit>(*this, "Memo1");
    memo_->setFont(Appearance::font(QStringLiteral("宋体"), 16));
    Appearance::setTextColour(*memo_, QPalette::Text, Appearance::blue());

    auto& notice = formChild<QLabel>(*this, "Label36");
    notice.setFont(Appearance::font(QStringLiteral("楷体_GB2312"), 19));
    // Changing a copy of the label's own palette leaves its other colour roles as they were.
    QPalette colours = notice.palette();
    colours.setColor(QPalette::Window, Appearance::purple());
    colours.setColor(QPalette::WindowText, Appearance::lime());
    notice.setPalette(colours);
    notice.adjustSize();

    styleContactLabel(formChild<QLabel>(*this, "Label35")); // the web address
    styleContactLabel(formChild<QLabel>(*this, "Label37")); // the e-mail address
}

AboutPage::~AboutPage() = default;

QPlainTextEdit* AboutPage::memo() const {
    return memo_;
}
