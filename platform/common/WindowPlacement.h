// Where a top-level window opens, for every backend: its designed outer
// rectangle, kept on the screen.
#pragma once

namespace platform {

// A rectangle in screen pixels: outer top-left corner and size.
struct TScreenRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TScreenRect &, const TScreenRect &) = default;
};

// The outer rectangle for a window designed as designed on a screen whose
// available area (without task bars and docks) is available: designed itself
// where it lies wholly within available; else no larger than available in
// either direction, then moved the least distance that brings all of it
// inside. An empty available area (no screen known) keeps designed.
TScreenRect PlaceWindow(const TScreenRect &designed, const TScreenRect &available);

}  // namespace platform
