// Where a top-level window opens, for every backend: its designed outer
// rectangle, kept on the screen.
#pragma once

#include "Geometry.h"

namespace platform {

// The outer rectangle, in screen pixels, for a window designed as designed
// on a screen whose available area (without task bars and docks) is
// available: designed itself where it lies wholly within available; else no
// larger than available in either direction, then moved the least distance
// that brings all of it inside. An empty available area (no screen known)
// keeps designed.
TRect PlaceWindow(const TRect &designed, const TRect &available);

}  // namespace platform
