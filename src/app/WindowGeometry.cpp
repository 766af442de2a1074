/*
 * Remembers the window's normal rectangle and maximised flag in the settings and turns them into a
 * placement at the next start. The stored rectangle is weighed against the screens present now;
 * when it is invalid or overlaps none of them, the first-start placement is used instead.
 */
#include "WindowGeometry.h"

#include "SettingsFile.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace WindowGeometry {

namespace {

const QString placeKey = QStringLiteral("window/geometry");
const QString maximisedKey = QStringLiteral("window/maximised");

// The screens' available areas, the primary one first.
QList<QRect> availableAreas() {
    // The order settles ties: restoredPlacement() takes only a strictly larger overlap, so the
    // earlier area, the primary one, wins.
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas << screen->availableGeometry();
    return areas;
}

} // namespace

void save(const QWidget& window) {
    QSettings s = SettingsFile::open();
    s.setValue(placeKey, window.normalGeometry());
    s.setValue(maximisedKey, window.isMaximized());
    s.sync();
}

void restoreAndShow(QWidget& window) {
    const QSettings s = SettingsFile::open();
    const QRect kept = s.value(placeKey).toRect();
    const std::optional<QRect> placed =
        kept.isValid() ? restoredPlacement(kept, expectedFrame(window), availableAreas())
                       : std::nullopt;
    if (!placed) {
        placeOnPrimaryScreen(window);
        window.show();
        // Must follow show(), because the lack is measured on visible pages only.
        growToShowPages(window);
        return;
    }
    // Set before maximising too, so leaving the maximised state has this rectangle to return to.
    window.setGeometry(*placed);
    if (s.value(maximisedKey).toBool())
        window.showMaximized();
    else
        window.show();
}

} // namespace WindowGeometry
