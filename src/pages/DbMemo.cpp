#include "DbMemo.h"

#include "EditKeys.h"
#include "EditMenu.h"
#include "ErrorReport.h"
#include "Field.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTextBlock>

namespace {

// Focus that goes to a menu or to another window comes back unchanged: the control
// has not been left.
bool leaves(const QFocusEvent* event) {
    return event->reason() != Qt::PopupFocusReason &&
           event->reason() != Qt::ActiveWindowFocusReason;
}

// The memo holds every line break as a paragraph: CR LF, a lone CR and the Unicode
// separators all read back from it as LF.
QString asShown(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent), link_(*this, *this) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setWritable(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_)
            link_.setModified();
    });
}

void DbMemo::setDataField(const QString& name) {
    link_.setFieldName(name);
}

void DbMemo::setDataSource(DataSource* source) {
    link_.setDataSource(source);
}

QString DbMemo::text() const {
    // The raw text keeps no-break spaces, which the plain-text view turns into spaces.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void DbMemo::loadField() {
    const Field* field = link_.field();
    const QString text = field ? field->asString() : QString();
    // Reloading the same text would move the cursor away from where the user types.
    if (asShown(text) == this->text())
        return;
    QScopedValueRollback<bool> loading(loading_, true);
    setPlainText(text);
}

void DbMemo::setWritable(bool writable) {
    setReadOnly(!writable);
    if (!writable) // a caret to move and select with, as a read-only memo has
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAttribute(Qt::WA_InputMethodEnabled, true);
}

void DbMemo::storeField() {
    try {
        link_.field()->setValue(text());
    } catch (...) {
        setFocus();
        throw;
    }
}

void DbMemo::change(const std::function<void()>& action) {
    if (link_.edit())
        action();
}

void DbMemo::keyPressEvent(QKeyEvent* event) {
    guarded([&] {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            link_.reset();
            event->accept();
            return;
        }
        if (EditKeys::isTypedText(event) && link_.refusesTyped(event->text())) {
            event->accept();
            return;
        }
        if (EditKeys::changesMemo(event)) {
            if (!link_.edit()) {
                event->accept();
                return;
            }
            if (event->key() == Qt::Key_J && event->modifiers() == Qt::ControlModifier) {
                textCursor().insertBlock(); // Ctrl+J is a line feed
                event->accept();
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(event);
    });
}

void DbMemo::inputMethodEvent(QInputMethodEvent* event) {
    guarded([&] {
        const bool changes = !event->commitString().isEmpty() || !event->preeditString().isEmpty();
        if (changes && (link_.refusesTyped(event->commitString()) || !link_.edit())) {
            event->accept();
            return;
        }
        QPlainTextEdit::inputMethodEvent(event);
    });
}

void DbMemo::contextMenuEvent(QContextMenuEvent* event) {
    guarded([&] {
        EditMenu menu;
        menu.canUndo = document()->isUndoAvailable();
        menu.canChange = link_.canModify();
        menu.hasSelection = textCursor().hasSelection();
        menu.hasText = !document()->isEmpty();
        menu.undo = [this] { change([this] { undo(); }); };
        menu.cut = [this] { change([this] { cut(); }); };
        menu.copy = [this] { copy(); };
        menu.paste = [this] { change([this] { paste(); }); };
        menu.remove = [this] { change([this] { textCursor().removeSelectedText(); }); };
        menu.selectAll = [this] { selectAll(); };
        menu.exec(this, event->globalPos());
        event->accept();
    });
}

void DbMemo::focusInEvent(QFocusEvent* event) {
    guarded([&] {
        focused_ = true;
        QPlainTextEdit::focusInEvent(event);
    });
}

void DbMemo::focusOutEvent(QFocusEvent* event) {
    guarded([&] {
        QPlainTextEdit::focusOutEvent(event);
        if (!focused_ || !leaves(event))
            return;
        link_.writeBack(); // a refused text takes the focus back and raises
        focused_ = false;
    });
}
