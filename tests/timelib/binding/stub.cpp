// A time library that lacks cgmtime, to show the loader refusing it.
#include <cstdint>

#if defined(_WIN32)
#define STUB_EXPORT __declspec(dllexport)
#else
#define STUB_EXPORT __attribute__((visibility("default")))
#endif

extern "C" STUB_EXPORT std::int32_t cmktime(void *, std::int32_t *) { return 0; }
extern "C" STUB_EXPORT std::int32_t clocaltime(void *, std::int32_t *) { return 0; }
