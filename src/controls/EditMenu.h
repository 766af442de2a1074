#pragma once

#include <QPoint>

#include <functional>

class FieldDataLink;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The right-click menu of a data-bound control. Qt's own menu leaves out the changing
// entries while a control is read-only, but a bound control is read-only until an edit
// starts, so the controls offer these entries and start the edit when one is chosen.
struct EditMenu {
    bool canUndo = false;
    bool canChange = false; // the control could take a change (its field can be modified)
    bool hasSelection = false;
    bool hasText = false;
    std::function<void()> undo;
    std::function<void()> cut;
    std::function<void()> copy;
    std::function<void()> paste;
    std::function<void()> remove;
    std::function<void()> selectAll;

    // Shows the menu at `globalPos` and runs the chosen entry through the error guard.
    void exec(QWidget* owner, const QPoint& globalPos) const;

    // Gives an edit box (or a choice box's edit part) and a memo this menu in place of
    // Qt's own; a change starts the edit through `link` first and is dropped when it
    // cannot start. `owner` is the control.
    static void attach(QLineEdit& edit, FieldDataLink& link, QWidget* owner);
    static void attach(QPlainTextEdit& memo, FieldDataLink& link);
};
