// A window opens at its designed place and size where they fit the screen's
// available area, and else as near to them as all of it stays on the screen.
#include "WindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {
std::ostream &operator<<(std::ostream &out, const TRect &r) {
    return out << r.Left << ',' << r.Top << ' ' << r.Width << 'x' << r.Height;
}
}  // namespace platform

namespace {

using platform::TRect;

constexpr TRect kDesigned{388, 176, 504, 292};

TEST(WindowPlacementTest, KeepsTheDesignWhereItFitsAndElseStaysOnTheScreen) {
    struct Row {
        const char *why;
        TRect available, placed;
    } rows[] = {
        {"1024 by 768: fits as designed", {0, 0, 1024, 768}, kDesigned},
        {"exactly as large as needed", {388, 176, 504, 292}, kDesigned},
        {"800 by 600: moved left, same size", {0, 0, 800, 600}, {296, 176, 504, 292}},
        {"1024 by 768 at scale 2 (512 by 384)", {0, 0, 512, 384}, {8, 92, 504, 292}},
        {"a panel over the top: moved down", {0, 200, 1024, 568}, {388, 200, 504, 292}},
        {"smaller than the window: shrunk to the area", {0, 0, 341, 256}, {0, 0, 341, 256}},
        {"too narrow only", {0, 0, 400, 768}, {0, 176, 400, 292}},
        {"a second screen left of the first", {-1280, 0, 1280, 1024}, {-504, 176, 504, 292}},
        {"no screen known", {0, 0, 0, 0}, kDesigned},
    };
    for (const Row &row : rows) EXPECT_EQ(platform::PlaceWindow(kDesigned, row.available), row.placed) << row.why;
}

TEST(WindowPlacementTest, EveryPlacementLiesWithinTheArea) {
    // Hostile areas: far from the origin, tiny, at the ends of the int range.
    const TRect areas[] = {{2147483000, 2147483000, 600, 600}, {-2147483647, -2147483647, 100, 100},
                                 {5, 7, 1, 1}, {0, 0, 2147483647, 2147483647}};
    for (const TRect &area : areas) {
        const TRect placed = platform::PlaceWindow(kDesigned, area);
        EXPECT_GE(placed.Left, area.Left);
        EXPECT_GE(placed.Top, area.Top);
        EXPECT_LE(static_cast<long long>(placed.Left) + placed.Width, static_cast<long long>(area.Left) + area.Width);
        EXPECT_LE(static_cast<long long>(placed.Top) + placed.Height, static_cast<long long>(area.Top) + area.Height);
        EXPECT_GE(placed.Width, 1);
        EXPECT_GE(placed.Height, 1);
    }
}

}  // namespace
