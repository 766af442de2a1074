#pragma once

#include <initializer_list>

class DataSource;
class QPushButton;
class QWidget;

// What the record pages share in setting up their controls.
namespace PageSetup {

// The command buttons' look: 宋体 14 pixels in blue.
void paintCommandButtons(std::initializer_list<QPushButton*> buttons);

// Labels size themselves to their captions in the font they show.
void fitLabels(QWidget& page);

// Binds every data-bound control on `page` (edit boxes, choice boxes, memos, grids) to
// `source`. A control whose column is missing reports it; the others still bind.
void bindControls(QWidget& page, DataSource& source);

// Tab and Shift+Tab go round the page's own controls in the page's tab order, from the
// last back to the first and the other way; true when the focus moved.
bool focusNextOnPage(QWidget& page, bool next);

} // namespace PageSetup
