/*
 * Picks a screen for a rectangle and returns its free area: at scale 1.5, 1920 by 1040 becomes
 * 1918 by 1038 if the rectangle sticks out.
 */
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>

namespace platform::qt {

QRect AvailableAreaFor(const QRect &outer) {
    const QScreen *screen = QGuiApplication::screenAt(outer.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    QRect area = screen->availableGeometry();
    if (!area.contains(outer) && screen->devicePixelRatio() > 1.0) area -= QMargins(1, 1, 1, 1);
    return area;
}

}  // namespace platform::qt
