#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "WindowPlacement.h"

namespace platform {

QSize KeepOnScreen(QWidget *window, QSize outerSize) {
    const QRect designed(window->pos(), outerSize);
    const QScreen *screen = QGuiApplication::screenAt(designed.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return outerSize;
    QRect area = screen->availableGeometry();
    // Scaled, a frame's width in device-independent pixels is rounded, and the
    // window can come out up to half of one wider: keep one pixel in hand.
    if (!area.contains(designed) && screen->devicePixelRatio() > 1.0) area -= QMargins(1, 1, 1, 1);
    const TScreenRect placed = PlaceWindow({designed.x(), designed.y(), designed.width(), designed.height()},
                                           {area.x(), area.y(), area.width(), area.height()});
    const QSize size(placed.Width, placed.Height);
    if (placed.Left != designed.x() || placed.Top != designed.y()) window->move(placed.Left, placed.Top);
    if (size != outerSize) window->resize(size);
    return size;
}

}  // namespace platform
