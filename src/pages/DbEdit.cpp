#include "DbEdit.h"

#include "ByteLimit.h"
#include "EditKeys.h"
#include "EditMenu.h"
#include "ErrorReport.h"
#include "Field.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <limits>

namespace {

// Focus that goes to a menu or to another window comes back unchanged: the control
// has not been left.
bool leaves(const QFocusEvent* event) {
    return event->reason() != Qt::PopupFocusReason &&
           event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

DbEdit::DbEdit(QWidget* parent)
    : QLineEdit(parent), link_(*this, *this), limit_(new ByteLimitValidator(this)) {
    // A column's limit is the byte limit alone; Qt's own default would cut long stored text.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(limit_);
    setWritable(false);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != limit_->textBefore())
            link_.setModified();
    });
    connect(this, &QLineEdit::textChanged, limit_, &ByteLimitValidator::setTextBefore);
}

void DbEdit::setDataField(const QString& name) {
    link_.setFieldName(name);
}

void DbEdit::setDataSource(DataSource* source) {
    link_.setDataSource(source);
}

int DbEdit::byteLimit() const {
    return limit_->limit();
}

void DbEdit::loadField() {
    const Field* field = link_.field();
    // An edit box takes the first text column it shows as its limit, and keeps it.
    if (field && limit_->limit() == 0 && isTextKind(field->kind()) && field->size() > 0)
        limit_->setLimit(field->size());
    QString text;
    if (field)
        text = focused_ && field->canModify() ? field->editText() : field->displayText();
    // Setting equal text would drop the selection the user is typing over.
    if (text != this->text()) {
        setValidator(nullptr); // a stored value shows whole, even beyond the limit
        setText(text);
        setValidator(limit_);
    }
    if (!focused_)
        setCursorPosition(0); // a long text shows its beginning
}

void DbEdit::setWritable(bool writable) {
    setReadOnly(!writable);
    // Typing in a Chinese input method must reach the control so it can start the edit.
    setAttribute(Qt::WA_InputMethodEnabled, true);
}

void DbEdit::storeField() {
    try {
        link_.field()->setText(text());
    } catch (...) {
        setFocus();
        selectAll();
        throw;
    }
}

void DbEdit::change(void (QLineEdit::*action)()) {
    if (link_.edit())
        (this->*action)();
}

void DbEdit::keyPressEvent(QKeyEvent* event) {
    guarded([&] {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            link_.reset();
            selectAll();
            event->accept();
            return;
        }
        if (EditKeys::isTypedText(event) && link_.refusesTyped(event->text())) {
            event->accept();
            return;
        }
        if (EditKeys::changesEditBox(event) && !link_.edit()) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    });
}

void DbEdit::inputMethodEvent(QInputMethodEvent* event) {
    guarded([&] {
        const bool changes = !event->commitString().isEmpty() || !event->preeditString().isEmpty();
        if (changes && (link_.refusesTyped(event->commitString()) || !link_.edit())) {
            event->accept();
            return;
        }
        QLineEdit::inputMethodEvent(event);
    });
}

void DbEdit::contextMenuEvent(QContextMenuEvent* event) {
    guarded([&] {
        EditMenu menu;
        menu.canUndo = isUndoAvailable();
        menu.canChange = link_.canModify();
        menu.hasSelection = hasSelectedText();
        menu.hasText = !text().isEmpty();
        menu.undo = [this] { change(&QLineEdit::undo); };
        menu.cut = [this] { change(&QLineEdit::cut); };
        menu.copy = [this] { copy(); };
        menu.paste = [this] { change(&QLineEdit::paste); };
        menu.remove = [this] { change(&QLineEdit::del); };
        menu.selectAll = [this] { selectAll(); };
        menu.exec(this, event->globalPos());
        event->accept();
    });
}

void DbEdit::focusInEvent(QFocusEvent* event) {
    guarded([&] {
        if (!focused_) {
            focused_ = true;
            link_.reset(); // the edit text while focused
        }
        // Unfocused, the box shows the beginning of a long text; typing goes on at its end
        // unless a click placed the cursor.
        if (event->reason() != Qt::MouseFocusReason)
            end(false);
        QLineEdit::focusInEvent(event);
    });
}

void DbEdit::focusOutEvent(QFocusEvent* event) {
    guarded([&] {
        QLineEdit::focusOutEvent(event);
        if (!focused_ || !leaves(event))
            return;
        link_.writeBack(); // a refused text takes the focus back and raises
        focused_ = false;
        link_.reset();
    });
}
