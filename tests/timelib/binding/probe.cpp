// A program that links the time library as the window does. Its first line
// shows that it got past the loader.
#include <cstdio>

#include "quilvex.h"

int main() {
    std::puts("probe started");
    TTimeRec rec{};
    int timeVal = 0;
    return cgmtime(&rec, &timeVal) == 1 && clocaltime(&rec, &timeVal) == 1 && cmktime(&rec, &timeVal) == 1 ? 0 : 1;
}
