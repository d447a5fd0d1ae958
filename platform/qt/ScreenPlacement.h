// The screen area a top-level window is kept within on Qt.
#pragma once

#include <QRect>

namespace platform::qt {

// The available area (without panels and docks) of the screen under the
// centre of outer, a window's designed outer rectangle, or of the primary
// screen when none is under it; empty without a screen. On a scaled screen,
// where a frame's width in device-independent pixels is rounded and the
// window can come out up to half a pixel wider, an area that outer does not
// fit keeps one pixel in hand on each side.
QRect AvailableAreaFor(const QRect &outer);

}  // namespace platform::qt
