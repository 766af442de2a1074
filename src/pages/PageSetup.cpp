/*
 * Gives record pages a common look, binds their data controls and keeps Tab inside a page.
 * fitLabels and bindControls search the page's children at every depth, so they reach only
 * controls that already exist when they run.
 */
#include "PageSetup.h"

#include "Appearance.h"
#include "DbComboBox.h"
#include "DbEdit.h"
#include "DbGrid.h"
#include "DbMemo.h"
#include "ErrorReport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace PageSetup {

void paintCommandButtons(std::initializer_list<QPushButton*> buttons) {
    for (QPushButton* button : buttons) {
        button->setFont(Appearance::button());
        Appearance::setTextColour(*button, QPalette::ButtonText, Appearance::blue());
    }
}

void fitLabels(QWidget& page) {
    for (QLabel* label : page.findChildren<QLabel*>())
        label->adjustSize();
}

void bindControls(QWidget& page, DataSource& source) {
    for (DbEdit* edit : page.findChildren<DbEdit*>())
        guarded([&] { edit->setDataSource(&source); });
    for (DbComboBox* box : page.findChildren<DbComboBox*>())
        guarded([&] { box->setDataSource(&source); });
    for (DbMemo* memo : page.findChildren<DbMemo*>())
        guarded([&] { memo->setDataSource(&source); });
    for (DbGrid* grid : page.findChildren<DbGrid*>())
        guarded([&] { grid->setDataSource(&source); });
}

bool focusNextOnPage(QWidget& page, bool next) {
    QWidget* current = QApplication::focusWidget();
    if (!current || !page.isAncestorOf(current))
        return false;
    // The window's focus chain holds the page's controls in the page's tab order;
    // walking it from the focused control and skipping what lies outside the page
    // comes round to the page's other end.
    for (QWidget* w = next ? current->nextInFocusChain() : current->previousInFocusChain();
         w && w != current; w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // A widget with a focus proxy is passed over because setFocus on it would land on the
        // proxy instead. The mask is compared with the whole TabFocus value, so StrongFocus passes
        // and ClickFocus alone does not.
        if (!page.isAncestorOf(w) || w->focusProxy() || !w->isVisibleTo(&page) || !w->isEnabled() ||
            (w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // The walk came back to the starting control, so nothing else on the page can take the focus
    // and the caller learns that it did not move.
    return false;
}

} // namespace PageSetup
