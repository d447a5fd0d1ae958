// Keeps a top-level window's designed outer rectangle on the screen it opens on.
#pragma once

#include <QSize>

class QWidget;

namespace platform {

// For a window not yet shown, moved to its designed outer top-left corner and
// designed with the outer size outerSize: where that rectangle does not lie
// within the available area of the screen under it, moves the window and, if
// it must, shrinks it so that all of it does (PlaceWindow). Returns the outer
// size the window is to have.
QSize KeepOnScreen(QWidget *window, QSize outerSize);

}  // namespace platform
