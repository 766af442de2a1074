#pragma once

#include <QPoint>

#include <functional>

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
};
