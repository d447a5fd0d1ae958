/*
 * Scales font heights and control bounds by integer ratios, with MulDiv doing the rounding for
 * both.
 */
#include "Scaling.h"

#include <cstdint>
#include <cstdlib>

namespace platform {

int MulDiv(int number, int numerator, int denominator) {
    // Widened before multiplying, since the product of two ints can exceed an int.
    const std::int64_t product = std::int64_t{number} * numerator;
    const std::int64_t half = std::llabs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    // Rounding works on magnitudes, so halves move away from zero: 5 * 1 / 2 gives (5 + 1) / 2 =
    // 3, and -5 gives -3.
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int ScaledFontHeight(int designHeight, int designPixelsPerInch, int screenPixelsPerInch) {
    if (screenPixelsPerInch == designPixelsPerInch) return designHeight;
    return MulDiv(designHeight, screenPixelsPerInch, designPixelsPerInch);
}

TRect ScaledBounds(const TRect &design, int textHeight, int designTextHeight) {
    if (textHeight == designTextHeight) return design;
    const int left = MulDiv(design.Left, textHeight, designTextHeight);
    const int top = MulDiv(design.Top, textHeight, designTextHeight);
    // At 3/2, edges 1 and 2 become 2 and 3, so the width stays 1.
    const int right = MulDiv(design.Right(), textHeight, designTextHeight);
    const int bottom = MulDiv(design.Bottom(), textHeight, designTextHeight);
    return {left, top, right - left, bottom - top};
}

}  // namespace platform
