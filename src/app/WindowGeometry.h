#pragma once

class QWidget;

// The main window's size, place and maximised state, kept in the program's settings from
// one start to the next.
namespace WindowGeometry {

// Keeps where `window` stands now (its size and place before it was maximised).
void save(const QWidget& window);

// Shows `window` as it was kept at its last close, brought within the screen it stood on
// and maximised when it was. A window never kept, or kept on a screen that is gone, opens
// centred on the primary screen and grows by what its pages lack.
void restoreAndShow(QWidget& window);

} // namespace WindowGeometry
