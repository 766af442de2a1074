#include "DbEdit.h"

#include "ByteLimit.h"
#include "EditKeys.h"
#include "EditMenu.h"
#include "Field.h"

#include <QKeyEvent>

DbEdit::DbEdit(QWidget* parent)
    : DataBoundControl(parent),
      limit_(ByteLimitValidator::attach(*this, 0, [this] { link_.setModified(); })) {
    setWritable(false);
    EditMenu::attach(*this, link_, this);
}

int DbEdit::byteLimit() const {
    return limit_->limit();
}

void DbEdit::loadField() {
    const Field* field = link_.field();
    // An edit box takes the first text column it shows as its limit, and keeps it.
    if (field && limit_->limit() == 0)
        limit_->setLimit(ByteLimitValidator::limitOf(*field));
    const bool focused = link_.isFocused();
    QString text;
    if (field)
        text = focused && field->canModify() ? field->editText() : field->displayText();
    // Setting equal text would drop the selection the user is typing over.
    if (text != this->text())
        ByteLimitValidator::showWhole(*this, text);
    if (!focused)
        setCursorPosition(0); // a long text shows its beginning
}

void DbEdit::setWritable(bool writable) {
    setReadOnly(!writable);
    // Typing in a Chinese input method must reach the control so it can start the edit.
    setAttribute(Qt::WA_InputMethodEnabled, true);
}

void DbEdit::storeField() {
    link_.field()->setText(text());
}

void DbEdit::selectText() {
    selectAll();
}

void DbEdit::keyPressEvent(QKeyEvent* event) {
    guarded([&] {
        if (link_.lets(*event, EditKeys::changesEditBox(event)))
            QLineEdit::keyPressEvent(event);
        else
            event->accept();
    });
}

void DbEdit::focusInEvent(QFocusEvent* event) {
    // Unfocused, the box shows the beginning of a long text; coming in anew, typing goes on
    // at its end unless a click placed the cursor. Back from a menu or another window,
    // or taking the focus back for a refused text, the cursor and selection stay.
    if (!link_.isFocused() && event->reason() != Qt::MouseFocusReason)
        end(false);
    DataBoundControl::focusInEvent(event);
}
