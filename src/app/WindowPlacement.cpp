#include "WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

#include <algorithm>

QPoint centredOrigin(const QRect& screen, const QSize& outer) {
    const int left = std::max(0, (screen.width() - outer.width()) / 2);
    const int top = std::max(0, (screen.height() - outer.height()) / 2);
    return screen.topLeft() + QPoint(left, top);
}

QRect keptWithin(const QRect& available, const QRect& client, const QMargins& frame) {
    const QSize room = available.size().shrunkBy(frame);
    const QSize fitting = client.size().boundedTo(room).expandedTo(QSize(1, 1));
    QRect outer(client.topLeft() - QPoint(frame.left(), frame.top()), fitting.grownBy(frame));
    outer.moveLeft(std::clamp(outer.left(), available.left(),
                              std::max(available.left(), available.right() - outer.width() + 1)));
    outer.moveTop(std::clamp(outer.top(), available.top(),
                             std::max(available.top(), available.bottom() - outer.height() + 1)));
    return outer.marginsRemoved(frame);
}

QRect firstPlacement(const QRect& screen, const QRect& available, const QSize& client,
                     const QMargins& frame) {
    const QSize fitting = client.boundedTo(available.size().shrunkBy(frame));
    const QRect outer(centredOrigin(screen, fitting.grownBy(frame)), fitting.grownBy(frame));
    // A panel may cover the centred window's edge: move it into the available area.
    return keptWithin(available, outer.marginsRemoved(frame), frame);
}

QRect grownInPlace(const QRect& client, const QSize& by, const QMargins& frame,
                   const QRect& available) {
    const QMargins growth(by.width() / 2, by.height() / 2, by.width() - by.width() / 2,
                          by.height() - by.height() / 2);
    return keptWithin(available, client.marginsAdded(growth), frame);
}

std::optional<QRect> restoredPlacement(const QRect& kept, const QMargins& frame,
                                       const QList<QRect>& areas) {
    const QRect outer = kept.marginsAdded(frame);
    qint64 most = 0;
    std::optional<QRect> placed;
    for (const QRect& area : areas) {
        const QRect common = outer.intersected(area);
        const qint64 overlap = qint64(common.width()) * common.height();
        if (overlap > most) {
            most = overlap;
            placed = keptWithin(area, kept, frame);
        }
    }
    return placed;
}

QMargins expectedFrame(const QWidget& window) {
    const QMargins known(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(),
                         window.frameGeometry().right() - window.geometry().right(),
                         window.frameGeometry().bottom() - window.geometry().bottom());
    if (!known.isNull())
        return known;
    // Before the first showing the window system has not told the frame's size yet.
    const int border = 4;
    const int titleBar =
        std::max(32, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
    return {border, titleBar, border, border};
}

void placeOnPrimaryScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect client = firstPlacement(screen->geometry(), screen->availableGeometry(),
                                        window.size(), expectedFrame(window));
    window.resize(client.size());
    // move() places the frame's corner; at the first showing the frame is expected.
    window.move(client.topLeft() -
                QPoint(expectedFrame(window).left(), expectedFrame(window).top()));
}

QSize roomThePagesLack(const QWidget& window) {
    QSize lack(0, 0);
    for (const QScrollArea* scroller :
         window.findChildren<QScrollArea*>(QStringLiteral("pageScroller"))) {
        // Only the page on top is laid out; the others share its room.
        if (!scroller->isVisible() || !scroller->widget())
            continue;
        const QSize room = scroller->maximumViewportSize();
        const QSize page = scroller->widget()->minimumSize();
        lack = lack.expandedTo(QSize(page.width() - room.width(), page.height() - room.height()));
    }
    return lack;
}

void growToShowPages(QWidget& window) {
    const QSize lack = roomThePagesLack(window);
    const QScreen* screen = window.screen();
    if (lack == QSize(0, 0) || window.isMaximized() || window.isFullScreen() || !screen)
        return;
    const QMargins frame = expectedFrame(window);
    // The client's own place: just after the showing the window system may not yet have
    // told the frame's size, and a frame corner placed then would count it as none, putting
    // the title bar above the screen.
    window.setGeometry(grownInPlace(window.geometry(), lack, frame, screen->availableGeometry()));
}
