// The Win32 API without the parts no file here uses, and without the min and
// max macros that would stand in for std::min and std::max.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
