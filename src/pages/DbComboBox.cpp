#include "DbComboBox.h"

#include "EditKeys.h"
#include "EditMenu.h"
#include "ErrorReport.h"
#include "Field.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <limits>

namespace {

// Focus that goes to a menu or to another window comes back unchanged: the control
// has not been left.
bool leaves(const QFocusEvent* event) {
    return event->reason() != Qt::PopupFocusReason &&
           event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace

DbComboBox::DbComboBox(QWidget* parent) : QComboBox(parent), link_(*this, *this) {
    setEditable(true);
    // The text is exactly what the user typed or picked: no completion, and Enter adds
    // nothing to the list.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setMaxLength(std::numeric_limits<int>::max()); // no limit, as for a memo
    lineEdit()->installEventFilter(this);
    setWritable(false);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { link_.setModified(); });
    connect(this, &QComboBox::activated, this,
            [this](int index) { guarded([&] { picked(index); }); });
}

void DbComboBox::setDataField(const QString& name) {
    link_.setFieldName(name);
}

void DbComboBox::setDataSource(DataSource* source) {
    link_.setDataSource(source);
}

void DbComboBox::showText(const QString& text) {
    QScopedValueRollback<bool> loading(loading_, true);
    const int index = findText(text);
    if (index != currentIndex())
        setCurrentIndex(index);
    if (text != currentText())
        setEditText(text);
}

void DbComboBox::loadField() {
    const Field* field = link_.field();
    showText(field ? field->editText() : QString());
}

void DbComboBox::setWritable(bool writable) {
    lineEdit()->setReadOnly(!writable);
    lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, true);
}

void DbComboBox::storeField() {
    try {
        link_.field()->setText(currentText());
    } catch (...) {
        setFocus();
        lineEdit()->selectAll();
        throw;
    }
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

void DbComboBox::change(void (QLineEdit::*action)()) {
    if (link_.edit())
        (lineEdit()->*action)();
}

void DbComboBox::showEditMenu(const QPoint& globalPos) {
    QLineEdit* edit = lineEdit();
    EditMenu menu;
    menu.canUndo = edit->isUndoAvailable();
    menu.canChange = link_.canModify();
    menu.hasSelection = edit->hasSelectedText();
    menu.hasText = !edit->text().isEmpty();
    menu.undo = [this] { change(&QLineEdit::undo); };
    menu.cut = [this] { change(&QLineEdit::cut); };
    menu.copy = [edit] { edit->copy(); };
    menu.paste = [this] { change(&QLineEdit::paste); };
    menu.remove = [this] { change(&QLineEdit::del); };
    menu.selectAll = [edit] { edit->selectAll(); };
    menu.exec(this, globalPos);
}

bool DbComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::ContextMenu) {
        guarded([&] { showEditMenu(static_cast<QContextMenuEvent*>(event)->globalPos()); });
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void DbComboBox::keyPressEvent(QKeyEvent* event) {
    guarded([&] {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            link_.reset();
            lineEdit()->selectAll();
            event->accept();
            return;
        }
        if (EditKeys::isTypedText(event) && link_.refusesTyped(event->text())) {
            event->accept();
            return;
        }
        // Up and Down would pick another item: dropped when the edit cannot start.
        if (EditKeys::changesChoiceBox(event) && !link_.edit() &&
            (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
            event->accept();
            return;
        }
        QComboBox::keyPressEvent(event);
    });
}

void DbComboBox::inputMethodEvent(QInputMethodEvent* event) {
    guarded([&] {
        const bool changes = !event->commitString().isEmpty() || !event->preeditString().isEmpty();
        if (changes && (link_.refusesTyped(event->commitString()) || !link_.edit())) {
            event->accept();
            return;
        }
        QComboBox::inputMethodEvent(event);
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

void DbComboBox::focusInEvent(QFocusEvent* event) {
    guarded([&] {
        focused_ = true;
        QComboBox::focusInEvent(event);
    });
}

void DbComboBox::focusOutEvent(QFocusEvent* event) {
    guarded([&] {
        QComboBox::focusOutEvent(event);
        if (!focused_ || !leaves(event))
            return;
        link_.writeBack(); // a refused text takes the focus back and raises
        focused_ = false;
    });
}
