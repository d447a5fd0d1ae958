// A program that links the time library as the window does. Its first line
// shows that it got past the loader, its second that the calls went through.
#include <cstdint>
#include <cstdio>

#include "quilvex.h"

int main() {
    std::puts("probe started");
    std::fflush(stdout);
    TTimeRec rec{};
    std::int32_t timeVal = 0;
    const bool answered = cgmtime(&rec, &timeVal) == 1 && clocaltime(&rec, &timeVal) == 1 && cmktime(&rec, &timeVal) == 1;
    std::puts(answered ? "probe called the library" : "probe got no answer");
    return answered ? 0 : 1;
}
