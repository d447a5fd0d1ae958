// A time library that lacks cgmtime, to show the loader refusing it.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t cmktime(void *, std::int32_t *) { return 0; }
extern "C" __attribute__((visibility("default"))) std::int32_t clocaltime(void *, std::int32_t *) { return 0; }
