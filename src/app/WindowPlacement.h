#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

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

// The client rectangle `client` made to fit, with its `frame`, into `available`: smaller
// where it does not fit, then moved the least that puts the whole frame inside.
QRect keptWithin(const QRect& available, const QRect& client, const QMargins& frame);

// `client` grown by `by` about its centre, kept with its `frame` within `available`.
QRect grownInPlace(const QRect& client, const QSize& by, const QMargins& frame,
                   const QRect& available);

// Where a window last shown with the client rectangle `kept` opens among the screens whose
// available areas are `areas`: on the one its frame overlapped most, kept within it; none
// when it overlaps no screen there is now.
std::optional<QRect> restoredPlacement(const QRect& kept, const QMargins& frame,
                                       const QList<QRect>& areas);

// The frame the window system puts around `window`: as it reports it once the window is
// shown, before that a title bar and borders as large as common desktops draw them.
QMargins expectedFrame(const QWidget& window);

// Sizes and moves `window` for its first showing on the primary screen.
void placeOnPrimaryScreen(QWidget& window);

// What the pages of `window`, as now laid out, lack to show whole without scrolling: a
// style whose tabs or frames take more room than the designed ones leaves them less.
QSize roomThePagesLack(const QWidget& window);

// Grows the shown `window` by what its pages lack, about its centre and within its screen's
// available area; a window at the designed look needs nothing and stays.
void growToShowPages(QWidget& window);
