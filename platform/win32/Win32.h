// The Win32 API for the backend's sources. Include it after the neutral
// headers: <windows.h> makes macros of names the neutral layer uses
// (MessageBox, MB_OK, ...).
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>

// backend::TApplicationPeer::MessageBox is a method, not the system's A/W pair.
#undef MessageBox
