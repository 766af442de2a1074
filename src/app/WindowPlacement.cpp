#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint centredOrigin(const QRect& screen, const QSize& outer) {
    const int left = std::max(0, (screen.width() - outer.width()) / 2);
    const int top = std::max(0, (screen.height() - outer.height()) / 2);
    return screen.topLeft() + QPoint(left, top);
}

void centreOnPrimaryScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before the first showing the window system has not told the frame's size yet, so
    // this is the client area on most systems; move() places the frame's corner.
    window.move(centredOrigin(screen->geometry(), window.frameGeometry().size()));
}
