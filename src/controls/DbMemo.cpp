#include "DbMemo.h"

#include "EditKeys.h"
#include "EditMenu.h"
#include "Field.h"
#include "MemoText.h"
#include "UnbrokenRun.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QTextBlock>

#include <algorithm>

namespace {

// Backspace, and Ctrl+Backspace where the platform deletes a word with it.
bool deletesBackwards(const QKeyEvent& event) {
    return event.key() == Qt::Key_Backspace || event.matches(QKeySequence::DeleteStartOfWord);
}

} // namespace

DbMemo::DbMemo(QWidget* parent) : DataBoundControl(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setWritable(false);
    EditMenu::attach(*this, link_);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (loading_)
            return;
        link_.setModified();
        if (wordWrapMode() != QTextOption::WrapAnywhere &&
            UnbrokenRun::isAt(*document(), textCursor().position()))
            setWordWrapMode(QTextOption::WrapAnywhere);
    });
}

void DbMemo::loadField() {
    const Field* field = link_.field();
    const QString text = MemoText::asShown(field ? field->asString() : QString());
    // Reloading the same text would move the cursor away from where the user types.
    if (MemoText::holdsText(*document(), text))
        return;
    QScopedValueRollback<bool> loading(loading_, true);
    const QTextOption::WrapMode wrap = UnbrokenRun::isIn(text)
                                           ? QTextOption::WrapAnywhere
                                           : QTextOption::WrapAtWordBoundaryOrAnywhere;
    // Neither the text going nor the one coming is laid out by words while holding a long run.
    if (wrap == QTextOption::WrapAnywhere)
        setWordWrapMode(wrap);
    const MemoText::Paragraphs shown = MemoText::paragraphs(text);
    setPlainText(shown.text);
    document()->setUndoRedoEnabled(false); // the text as loaded is where undo stops
    MemoText::markPieces(*document(), shown.pieces);
    document()->setUndoRedoEnabled(true);
    setWordWrapMode(wrap);
}

void DbMemo::setWritable(bool writable) {
    setReadOnly(!writable);
    if (!writable) // a caret to move and select with, as a read-only memo has
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAttribute(Qt::WA_InputMethodEnabled, true);
}

void DbMemo::storeField() {
    link_.field()->setValue(MemoText::storedText(*document()));
}

void DbMemo::selectText() {
    // The cursor stays where it is: a long text selected whole would go at one keystroke.
}

QMimeData* DbMemo::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(
        MemoText::storedText(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void DbMemo::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText())
        return;
    insertText(source->text());
}

void DbMemo::insertText(const QString& text) {
    if (UnbrokenRun::isIn(text))
        setWordWrapMode(QTextOption::WrapAnywhere);
    QTextCursor cursor = textCursor();
    MemoText::insert(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void DbMemo::breakLine() {
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    MemoText::removeSelection(cursor);
    // At a cut between two pieces the line already shows broken: the break becomes real.
    if (!MemoText::breakAtCut(cursor))
        cursor.insertBlock(QTextBlockFormat()); // a new line, never a piece
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void DbMemo::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (commit.isEmpty() && event->replacementLength() == 0) {
        DataBoundControl::inputMethodEvent(event); // composing: nothing changes yet
        return;
    }
    guarded([&] {
        if (!link_.lets(*event)) {
            event->accept();
            return;
        }
        const QTextCursor cursor = textCursor();
        const int removedFrom =
            cursor.hasSelection()
                ? cursor.selectionStart()
                : std::max(cursor.position() + std::min(event->replacementStart(), 0), 0);
        if (!MemoText::asShown(commit).contains(QLatin1Char('\n'))) {
            MemoText::keepingLineStart(*document(), removedFrom,
                                       [&] { QPlainTextEdit::inputMethodEvent(event); });
            return;
        }
        // Committed text holding line breaks (an input method pasting its clipboard) goes in
        // as lines, as pasted text does.
        QInputMethodEvent rest(event->preeditString(), event->attributes());
        rest.setCommitString(QString(), event->replacementStart(), event->replacementLength());
        MemoText::keepingLineStart(*document(), removedFrom,
                                   [&] { QPlainTextEdit::inputMethodEvent(&rest); });
        insertText(commit);
        event->accept();
    });
}

void DbMemo::dropEvent(QDropEvent* event) {
    guarded([&] {
        QTextCursor dragged = textCursor();
        const QObject* source = event->source();
        if ((source != viewport() && source != this) || event->dropAction() != Qt::MoveAction ||
            !dragged.hasSelection()) {
            QPlainTextEdit::dropEvent(event); // text from elsewhere goes in as pasted text does
            return;
        }
        // Text moved within the memo: Qt would remove it as it removes a selection (see
        // MemoText::keepingLineStart), so it is copied to where it is dropped and then removed
        // here.
        const int at = cursorForPosition(event->position().toPoint()).position();
        if (at >= dragged.selectionStart() && at <= dragged.selectionEnd()) {
            QDragLeaveEvent leave; // dropped onto itself: nothing moves
            QPlainTextEdit::dragLeaveEvent(&leave);
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        QPlainTextEdit::dropEvent(event);
        dragged.joinPreviousEditBlock(); // undone with the copy
        MemoText::removeSelection(dragged);
        dragged.endEditBlock();
    });
}

void DbMemo::stepOverCut(const QKeyEvent& event) {
    QTextCursor cursor = textCursor();
    const bool atCut = (cursor.atBlockStart() && MemoText::continuesLine(cursor.block())) ||
                       (cursor.atBlockEnd() && MemoText::continuesLine(cursor.block().next()));
    if (!atCut)
        return; // nearly every key: nothing to step over
    const bool deletesBack = deletesBackwards(event);
    const bool deletesOn = event.matches(QKeySequence::Delete) ||
                           event.matches(QKeySequence::DeleteEndOfWord) ||
                           event.matches(QKeySequence::DeleteEndOfLine);
    const bool movesBack = event.matches(QKeySequence::MoveToPreviousChar);
    const bool movesOn = event.matches(QKeySequence::MoveToNextChar);
    const bool selectsBack = event.matches(QKeySequence::SelectPreviousChar);
    const bool selectsOn = event.matches(QKeySequence::SelectNextChar);
    const bool selects = selectsBack || selectsOn;
    if (!(deletesBack || deletesOn || movesBack || movesOn || selects) ||
        (cursor.hasSelection() && !selects))
        return; // a selection is deleted or left as a whole
    // The arrow keys move by the screen, which is the other way in a right-to-left line.
    const bool arrows = movesBack || movesOn || selects;
    if (arrows && cursor.block().textDirection() == Qt::RightToLeft)
        return;
    const int position = cursor.position();
    MemoText::stepOverCuts(cursor, deletesBack || movesBack || selectsBack,
                           selects ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
    if (cursor.position() != position)
        setTextCursor(cursor);
}

void DbMemo::keyPressEvent(QKeyEvent* event) {
    guarded([&] {
        const bool changes = EditKeys::changesMemo(event);
        if (!link_.lets(*event, changes)) {
            event->accept();
        } else if (event->matches(QKeySequence::InsertParagraphSeparator) ||
                   (event->key() == Qt::Key_J && event->modifiers() == Qt::ControlModifier)) {
            breakLine(); // Ctrl+J is a line feed
            event->accept();
        } else {
            stepOverCut(*event);
            // Undoing gives back the paragraphs as they were.
            if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
                !changes) {
                QPlainTextEdit::keyPressEvent(event);
            } else {
                const QTextCursor cursor = textCursor();
                const int removedFrom = cursor.hasSelection() ? cursor.selectionStart()
                                        : deletesBackwards(*event)
                                            ? std::max(cursor.position() - 1, 0)
                                            : cursor.position();
                MemoText::keepingLineStart(*document(), removedFrom,
                                           [&] { QPlainTextEdit::keyPressEvent(event); });
            }
        }
    });
}
