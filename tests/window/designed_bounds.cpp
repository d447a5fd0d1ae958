// Prints the main window's designed outer rectangle, "left top width height",
// for the scripts that check where the installed program opens.
#include <cstdio>

#include "Main.h"

int main() {
    const platform::TRect &bounds = MainFormDesign().Bounds;
    std::printf("%d %d %d %d\n", bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    return 0;
}
