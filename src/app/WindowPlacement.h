#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of outer size `outer` lies centred on `screen`: half the spare room on
// each side, in whole pixels, never left of or above the screen's origin.
QPoint centredOrigin(const QRect& screen, const QSize& outer);

// Moves `window` to the centre of the primary screen, before its first showing.
void centreOnPrimaryScreen(QWidget& window);
