/*
 * Opens a cell's editor through the view, tracks whether its text has unwritten typing, and writes
 * or drops that typing. open() makes the widget and remembers its column, markTyped() flags a
 * change, and finish() or discard() ends it. Both close through the grid, which calls closed() to
 * reset editor_ and typed_.
 */
#include "DbGridCellEditor.h"

#include "DbGrid.h"
#include "DbGridDelegate.h"
#include "DbGridModel.h"
#include "Field.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

void DbGridCellEditor::setChoices(const QString& fieldName, const QStringList& choices) {
    // Lower-cased here and in offerChoices(), so the field name matches whatever its case.
    choices_.insert(fieldName.toLower(), choices);
}

QWidget* DbGridCellEditor::active() const {
    return grid_.state() == QAbstractItemView::EditingState ? editor_.data() : nullptr;
}

TypedText& DbGridCellEditor::typing() {
    if (!active())
        typed_.clear(); // Qt closed the editor on its own, dropping the typing
    return typed_;
}

void DbGridCellEditor::open(const QModelIndex& cell, QKeyEvent* key) {
    typed_.clear();
    // AllEditTriggers forces the edit although the grid has its own triggers switched off.
    if (!grid_.edit(cell, QAbstractItemView::AllEditTriggers, nullptr))
        return;
    editor_ = grid_.indexWidget(cell);
    // write() uses this column, not the grid's current one.
    column_ = cell.column();
    if (!editor_)
        return;
    editor_->installEventFilter(&grid_);
    offerChoices();
    // Sent last, so the first character already meets the event filter and the completer.
    if (key)
        QCoreApplication::sendEvent(editor_, key);
}

void DbGridCellEditor::offerChoices() {
    const Field* field = grid_.gridModel()->fieldAt(column_);
    if (!field)
        return;
    const auto found = choices_.constFind(field->fieldName().toLower());
    if (found == choices_.constEnd() || found->isEmpty())
        return;
    auto* lineEditor = qobject_cast<QLineEdit*>(editor_);
    if (!lineEditor)
        return;
    // Owned by the line editor and deleted with it.
    auto* completer = new QCompleter(*found, lineEditor);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    // A chosen text is typing like any other.
    QObject::connect(completer, qOverload<const QString&>(&QCompleter::activated), &grid_,
                     [this] { markTyped(); });
    QObject::connect(completer, qOverload<const QString&>(&QCompleter::highlighted), &grid_,
                     [this] { markTyped(); });
    lineEditor->setCompleter(completer);
}

void DbGridCellEditor::write() {
    QWidget* editor = active();
    Field* field = editor ? grid_.gridModel()->fieldAt(column_) : nullptr;
    if (!field)
        return;
    // A refused text stays for the user to correct; the focus stays in the grid.
    typed_.writeBack(
        *editor, [&] { field->setText(DbGridDelegate::textOf(editor)); },
        [editor] { DbGridDelegate::selectAllOf(editor); });
}

void DbGridCellEditor::finish() {
    if (!active())
        return;
    // When the field refuses the text, write() throws and discard() is not reached, so the editor
    // stays open.
    write();
    discard();
}

void DbGridCellEditor::discard() {
    if (QWidget* editor = active()) {
        typed_.clear();
        grid_.closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DbGridCellEditor::escape(RecordSet* records) {
    typing().escape(records, [this] { discard(); });
}

void DbGridCellEditor::closed(QWidget* editor) {
    // Another widget's closing must not clear the state of the present editor.
    if (editor == editor_) {
        editor_ = nullptr;
        typed_.clear();
    }
}
