#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of outer size `outer` lies centred on `screen`: half the spare room on
// each side, in whole pixels, never left of or above the screen's origin.
QPoint centredOrigin(const QRect& screen, const QSize& outer);

// The first showing's client rectangle: the designed `client` size, made smaller where the
// window with its `frame` (title bar and borders) would not fit the screen's `available`
// area (without panels and docks); centred on `screen`, then moved so the whole frame lies
// in the available area.
QRect firstPlacement(const QRect& screen, const QRect& available, const QSize& client,
                     const QMargins& frame);

// Sizes and moves `window` for its first showing on the primary screen.
void placeOnPrimaryScreen(QWidget& window);

// What the pages of `window`, as now laid out, lack to show whole without scrolling: a
// style whose tabs or frames take more room than the designed ones leaves them less.
QSize roomThePagesLack(const QWidget& window);

// Grows the shown `window` by what its pages lack, within the primary screen's available
// area, and centres it again; a window at the designed look needs nothing and stays.
void growToShowPages(QWidget& window);
