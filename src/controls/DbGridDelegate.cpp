/*
 * Makes, fills, places and reads the grid's cell editors. createEditor picks a multi-line box for
 * a memo whose text is shown and a line edit otherwise; the other methods tell the two apart by
 * casting to QPlainTextEdit. Typing in either is reported to the grid through markCellTyped, and
 * setEditorData leaves the editor alone once the grid calls its cell modified.
 */
#include "DbGridDelegate.h"

#include "ByteLimit.h"
#include "DbGrid.h"
#include "DbGridModel.h"
#include "Field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

DbGridDelegate::DbGridDelegate(DbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* DbGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    const Field* field = grid_->gridModel()->fieldAt(index.column());
    if (grid_->gridModel()->showsText(field)) {
        auto* editor = new QPlainTextEdit(parent);
        editor->setObjectName(QStringLiteral("memoCellEditor"));
        editor->setTabChangesFocus(true);
        editor->setAccessibleName(field->displayName());
        connect(editor, &QPlainTextEdit::textChanged, grid_, [grid = grid_, editor] {
            // Loading the stored text is no typing.
            if (editor->property("loaded").toBool())
                grid->markCellTyped();
        });
        return editor;
    }
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    ByteLimitValidator::attach(*editor, field ? ByteLimitValidator::limitOf(*field) : 0,
                               [grid = grid_] { grid->markCellTyped(); });
    return editor;
}

void DbGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (grid_->isCellModified())
        return; // typing is never overwritten
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* lines = qobject_cast<QPlainTextEdit*>(editor)) {
        // setPlainText emits textChanged at once, so the property is lowered around it; otherwise
        // opening a cell would mark it as typed in.
        lines->setProperty("loaded", false);
        lines->setPlainText(text);
        lines->moveCursor(QTextCursor::End);
        lines->setProperty("loaded", true);
        return;
    }
    // createEditor makes only these two kinds of editor, so what is no QPlainTextEdit must be a
    // QLineEdit.
    ByteLimitValidator::showWhole(*static_cast<QLineEdit*>(editor), text);
}

// Empty so that a commit by the view stores nothing; QStyledItemDelegate would write the editor's
// value into the model.
void DbGridDelegate::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const {}

void DbGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    if (!qobject_cast<QPlainTextEdit*>(editor)) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // A few lines tall over the rows below, within the grid's visible part.
    QRect place = option.rect;
    const int lines = 4;
    // With a line spacing of 16 the box is 4 * 16 + 8 = 72 pixels high, or as high as the cell if
    // that is more.
    place.setHeight(std::max(place.height(), lines * editor->fontMetrics().lineSpacing() + 8));
    const QRect room = editor->parentWidget() ? editor->parentWidget()->rect() : place;
    // A box reaching below the visible part moves up, though its bottom never rises above the
    // cell's own. At top 280 a 72-pixel box ends at 351; if the view ends at 299, it moves to span
    // 228 to 299.
    if (place.bottom() > room.bottom())
        place.moveBottom(std::max(room.bottom(), option.rect.bottom()));
    editor->setGeometry(place);
}

QString DbGridDelegate::textOf(const QWidget* editor) {
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(editor))
        return lines->toPlainText();
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    return QString();
}

void DbGridDelegate::selectAllOf(QWidget* editor) {
    if (auto* lines = qobject_cast<QPlainTextEdit*>(editor))
        lines->selectAll();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
}

bool DbGridDelegate::editorTakes(const QWidget* editor, const QKeyEvent* key) {
    if (!qobject_cast<const QPlainTextEdit*>(editor))
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !(key->modifiers() & Qt::ControlModifier);
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return !(key->modifiers() & Qt::ControlModifier);
    default:
        return false;
    }
}

// Calls QObject's filter, which lets events through, in place of QStyledItemDelegate's.
bool DbGridDelegate::eventFilter(QObject* object, QEvent* event) {
    // Qt's own handling would commit and close the editor on Tab, Enter, Escape and the
    // loss of the focus.
    return QObject::eventFilter(object, event);
}
