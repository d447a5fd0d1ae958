// A window's text as UTF-8: the backend's part of the UTF-16 boundary
// (Utf16Text.h holds the conversions themselves).
#pragma once

#include <string>
#include <string_view>

#include "Utf16Text.h"
#include "Win32.h"

namespace platform::win32 {

// A window's whole text (caption, or an edit's contents), read and replaced.
std::string WindowText(HWND window);
void PutWindowText(HWND window, std::string_view utf8);

}  // namespace platform::win32
