// Pixel geometry: points, sizes and rectangles as the design and the window
// systems give them (left, top, width, height).
#pragma once

namespace platform {

// The pixels per inch of a screen nobody has measured: the systems' own
// default (Windows at 100 %, Qt without a screen, CSS's pixel).
inline constexpr int kDefaultPixelsPerInch = 96;

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TSize &, const TSize &) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    int Right() const { return Left + Width; }    // one past the last column
    int Bottom() const { return Top + Height; }   // one past the last row
    TPoint TopLeft() const { return {Left, Top}; }
    TSize Size() const { return {Width, Height}; }
    TPoint Centre() const { return {Left + Width / 2, Top + Height / 2}; }
    friend bool operator==(const TRect &, const TRect &) = default;
};

}  // namespace platform
