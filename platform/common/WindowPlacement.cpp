#include "WindowPlacement.h"

#include <algorithm>

namespace platform {
namespace {

// The start of a run of length size within [low, low + room), as near to
// wanted as it goes; size <= room. In 64 bits, so no sum overflows.
long long Fit(long long wanted, long long size, long long low, long long room) {
    return std::clamp(wanted, low, low + room - size);
}

}  // namespace

TRect PlaceWindow(const TRect &designed, const TRect &available) {
    if (available.Width <= 0 || available.Height <= 0) return designed;
    TRect placed;
    placed.Width = std::clamp(designed.Width, 1, available.Width);
    placed.Height = std::clamp(designed.Height, 1, available.Height);
    placed.Left = static_cast<int>(Fit(designed.Left, placed.Width, available.Left, available.Width));
    placed.Top = static_cast<int>(Fit(designed.Top, placed.Height, available.Top, available.Height));
    return placed;
}

}  // namespace platform
