/*
 * Shows a right-click menu for edit boxes and memos and runs the chosen entry. Each request fills
 * a new EditMenu from the control's state at that moment, and exec builds a QMenu from it and
 * waits until it closes. Entries that change the text call link.edit() first and do nothing when
 * it returns false, while copying and selecting need no edit. The memo's cut and delete go through
 * MemoText, because its paragraphs may be pieces of one longer line.
 */
#include "EditMenu.h"

#include "ErrorReport.h"
#include "FieldDataLink.h"
#include "MemoText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

// An entry that changes the text: it starts the edit first.
template <typename Editor>
std::function<void()> changing(Editor& editor, FieldDataLink& link, void (Editor::*action)()) {
    // Holds references, so the editor and the link must still exist when the entry is chosen.
    return [&editor, &link, action] {
        if (link.edit())
            (editor.*action)();
    };
}

} // namespace

void EditMenu::exec(QWidget* owner, const QPoint& globalPos) const {
    QMenu menu(owner);
    auto add = [&menu](const QString& text, bool enabled, const std::function<void()>& run) {
        QAction* action = menu.addAction(text);
        // An entry without a function is greyed out, since calling an empty std::function would
        // throw.
        action->setEnabled(enabled && bool(run));
        // The function is copied into the slot, and the guard sits inside it because exceptions
        // must not pass through Qt's signal delivery.
        QObject::connect(action, &QAction::triggered, &menu, [run] { guarded(run); });
    };
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Only text counts: with just an image on the clipboard, Paste is greyed out.
    const bool canPaste = clipboard && !clipboard->text().isEmpty();
    add(QCoreApplication::translate("EditMenu", "&Undo"), canUndo && canChange, undo);
    menu.addSeparator();
    add(QCoreApplication::translate("EditMenu", "Cu&t"), hasSelection && canChange, cut);
    add(QCoreApplication::translate("EditMenu", "&Copy"), hasSelection, copy);
    add(QCoreApplication::translate("EditMenu", "&Paste"), canPaste && canChange, paste);
    add(QCoreApplication::translate("EditMenu", "&Delete"), hasSelection && canChange, remove);
    menu.addSeparator();
    add(QCoreApplication::translate("EditMenu", "Select &All"), hasText, selectAll);
    menu.exec(globalPos);
}

void EditMenu::attach(QLineEdit& edit, FieldDataLink& link, QWidget* owner) {
    edit.setContextMenuPolicy(Qt::CustomContextMenu);
    // The owner is the context object, so the connection ends with the control even when the edit
    // box is only a part of it.
    QObject::connect(&edit, &QWidget::customContextMenuRequested, owner,
                     [&edit, &link, owner](const QPoint& pos) {
                         guarded([&] {
                             EditMenu menu;
                             menu.canUndo = edit.isUndoAvailable();
                             // Asks canModify() rather than isEditing(), so the changing entries
                             // are enabled before an edit has begun.
                             menu.canChange = link.canModify();
                             menu.hasSelection = edit.hasSelectedText();
                             menu.hasText = !edit.text().isEmpty();
                             menu.undo = changing(edit, link, &QLineEdit::undo);
                             menu.cut = changing(edit, link, &QLineEdit::cut);
                             menu.copy = [&edit] { edit.copy(); };
                             menu.paste = changing(edit, link, &QLineEdit::paste);
                             // Without a selection del() would take the character right of the
                             // cursor, which is why exec enables this entry only with one.
                             menu.remove = changing(edit, link, &QLineEdit::del);
                             menu.selectAll = [&edit] { edit.selectAll(); };
                             menu.exec(owner, edit.mapToGlobal(pos));
                         });
                     });
}

void EditMenu::attach(QPlainTextEdit& memo, FieldDataLink& link) {
    memo.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&memo, &QWidget::customContextMenuRequested, &memo,
                     [&memo, &link](const QPoint& pos) {
                         guarded([&] {
                             EditMenu menu;
                             menu.canUndo = memo.document()->isUndoAvailable();
                             menu.canChange = link.canModify();
                             menu.hasSelection = memo.textCursor().hasSelection();
                             menu.hasText = !memo.document()->isEmpty();
                             menu.undo = changing(memo, link, &QPlainTextEdit::undo);
                             // Fetches the cursor when the entry runs, not when the menu opens.
                             // textCursor() returns a copy, but removing through it still changes
                             // the memo's document. MemoText restores the first paragraph's
                             // format, so a selection starting at the start of a piece leaves that
                             // piece joined to its line.
                             const auto removeSelection = [&memo] {
                                 QTextCursor cursor = memo.textCursor();
                                 MemoText::removeSelection(cursor);
                             };
                             // The edit is asked for before copying, so a cut that cannot start
                             // leaves the clipboard alone; copying comes before removal, which
                             // ends the selection.
                             menu.cut = [&memo, &link, removeSelection] {
                                 if (!link.edit())
                                     return;
                                 memo.copy();
                                 removeSelection();
                             };
                             menu.copy = [&memo] { memo.copy(); };
                             menu.paste = changing(memo, link, &QPlainTextEdit::paste);
                             menu.remove = [&link, removeSelection] {
                                 if (link.edit())
                                     removeSelection();
                             };
                             menu.selectAll = [&memo] { memo.selectAll(); };
                             // A scroll area reports the place in its viewport.
                             menu.exec(&memo, memo.viewport()->mapToGlobal(pos));
                         });
                     });
}
