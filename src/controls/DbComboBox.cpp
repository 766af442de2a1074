#include "DbComboBox.h"

#include "ByteLimit.h"
#include "EditKeys.h"
#include "EditMenu.h"
#include "Field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <limits>

DbComboBox::DbComboBox(QWidget* parent)
    : DataBoundControl(parent), limit_(new ByteLimitValidator(this)) {
    setEditable(true);
    // No focus from the wheel: over a box the user is not in, it scrolls the page.
    setFocusPolicy(Qt::StrongFocus);
    // The text is exactly what the user typed or picked: no completion, and Enter adds
    // nothing to the list.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // The column's byte limit alone; Qt's own default would cut long stored text.
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    lineEdit()->setValidator(limit_);
    connect(lineEdit(), &QLineEdit::textChanged, limit_, &ByteLimitValidator::setTextBefore);
    EditMenu::attach(*lineEdit(), link_, this);
    setWritable(false);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { link_.setModified(); });
    connect(this, &QComboBox::activated, this,
            [this](int index) { guarded([&] { picked(index); }); });
}

void DbComboBox::showText(const QString& text) {
    const int index = findText(text);
    if (index != currentIndex())
        setCurrentIndex(index);
    if (text != currentText())
        ByteLimitValidator::showWhole(*lineEdit(), text); // a stored value shows whole
}

int DbComboBox::byteLimit() const {
    return limit_->limit();
}

void DbComboBox::loadField() {
    const Field* field = link_.field();
    // A choice box takes the first text column it shows as its limit, and keeps it.
    if (field && limit_->limit() == 0 && isTextKind(field->kind()) && field->size() > 0)
        limit_->setLimit(field->size());
    showText(field ? field->editText() : QString());
    if (!link_.isFocused())
        lineEdit()->setCursorPosition(0); // a long text shows its beginning, as in an edit box
}

void DbComboBox::setWritable(bool writable) {
    lineEdit()->setReadOnly(!writable);
    lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, true);
}

void DbComboBox::storeField() {
    link_.field()->setText(currentText());
}

void DbComboBox::selectText() {
    lineEdit()->selectAll();
}

void DbComboBox::picked(int index) {
    // The list already shows the pick; starting the edit reloads the record, so the pick
    // is shown again once the edit has begun, or taken back when it cannot begin.
    const QString text = itemText(index);
    if (!link_.edit()) {
        link_.reset();
        return;
    }
    showText(text);
    link_.setModified();
}

void DbComboBox::keyPressEvent(QKeyEvent* event) {
    guarded([&] {
        // Every change key starts the edit, but only Up and Down, which would pick
        // another item, are dropped when it cannot start.
        const bool picks = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
        if (!link_.lets(*event, false) ||
            (EditKeys::changesChoiceBox(event) && !link_.edit() && picks))
            event->accept();
        else
            QComboBox::keyPressEvent(event);
    });
}

void DbComboBox::wheelEvent(QWheelEvent* event) {
    guarded([&] {
        // Scrolling over a box the user is not in scrolls the page, not the record.
        if (!hasFocus()) {
            event->ignore();
            return;
        }
        QComboBox::wheelEvent(event);
    });
}
