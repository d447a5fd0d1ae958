// The page's script functions that the program calls, declared noexcept: a
// script throws no C++ exception, so a call of one is a plain call, never
// routed through the exception handling's script trampoline (invoke_*) and a
// function pointer. As EM_JS and EM_ASYNC_JS otherwise (the second sleeps:
// the loop's waits).
#pragma once

#include <emscripten.h>

#define CT_PAGE_JS(ret, name, params, ...)                    \
    _EM_JS(ret, name##_script, name, params, #__VA_ARGS__) \
    extern "C" ret name params noexcept EM_IMPORT(name)

#define CT_PAGE_ASYNC_JS(ret, name, params, ...)                                                       \
    _EM_JS(ret, name##_script, __asyncjs__##name, params,                                              \
           "{ return Asyncify.handleAsync(async () => " #__VA_ARGS__ "); }")                           \
    extern "C" ret name params noexcept EM_IMPORT(__asyncjs__##name)
