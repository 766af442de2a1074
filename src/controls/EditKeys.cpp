/*
 * Sorts key presses by whether they begin a change, from the key event alone and with no state
 * kept. The memo's test builds on the edit box's, and both it and the choice box's rest on the
 * same checks for typed text and for cutting, pasting and undoing.
 */
#include "EditKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace EditKeys {

namespace {

bool isKey(const QKeyEvent* event, int key, Qt::KeyboardModifiers modifiers) {
    // The keypad flag is masked out, so Shift+Insert on the keypad counts too; other modifiers
    // must match exactly, so Ctrl+Shift+V is not Ctrl+V here.
    return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == modifiers;
}

bool cutsPastesOrUndoes(const QKeyEvent* event) {
    return event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
           event->matches(QKeySequence::Undo) || isKey(event, Qt::Key_V, Qt::ControlModifier) ||
           isKey(event, Qt::Key_X, Qt::ControlModifier) ||
           isKey(event, Qt::Key_Insert, Qt::ShiftModifier);
}

} // namespace

bool isTypedText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // AltGr can arrive as Ctrl+Alt, so Alt beside Ctrl keeps the character as typed text.
    const bool command =
        (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier);
    return !command;
}

bool changesEditBox(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy))
        return false;
    return isTypedText(event) || event->key() == Qt::Key_Backspace ||
           event->key() == Qt::Key_Delete || cutsPastesOrUndoes(event);
}

bool changesMemo(const QKeyEvent* event) {
    return changesEditBox(event) || event->key() == Qt::Key_Return ||
           event->key() == Qt::Key_Enter || isKey(event, Qt::Key_J, Qt::ControlModifier);
}

bool changesChoiceBox(const QKeyEvent* event) {
    // Must precede the range test: Ctrl+C carries Key_C, which lies between Space and ydiaeresis
    // and would count as a change.
    if (event->matches(QKeySequence::Copy))
        return false;
    const int key = event->key();
    if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis)
        return true;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return true;
    // Qt numbers these keys far above ydiaeresis, so the range test misses them.
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        return true;
    default:
        return isTypedText(event) || cutsPastesOrUndoes(event);
    }
}

} // namespace EditKeys
