// Adapting a design made on one screen to another: the font follows the
// pixels per inch, the controls follow the height of the font's text.
#pragma once

#include "Geometry.h"

namespace platform {

// number * numerator / denominator, rounded to the nearest integer with halves
// away from zero, computed in 64 bits. denominator must not be 0.
int MulDiv(int number, int numerator, int denominator);

// The font height for the screen: designHeight when the screen has the
// design's pixels per inch, else designHeight * screen / design rounded.
int ScaledFontHeight(int designHeight, int designPixelsPerInch, int screenPixelsPerInch);

// A control's bounds for a font whose text is textHeight pixels high where the
// design's was designTextHeight: each edge scaled on its own, so that width
// and height follow from the rounded edges. Unchanged when the heights agree.
TRect ScaledBounds(const TRect &design, int textHeight, int designTextHeight);

}  // namespace platform
