// Text crosses into the system as UTF-16 and comes back as UTF-8; the neutral
// layer and the program only ever see UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Win32.h"

namespace platform::win32 {

// Any valid UTF-8 text and its UTF-16 form convert into each other unchanged.
// A byte that is no part of a valid UTF-8 character, or a lone surrogate,
// becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
// The same as Narrow for valid UTF-16; nothing for a text with a lone surrogate.
std::optional<std::string> NarrowIfValid(std::wstring_view utf16);

// A window's whole text (caption, or an edit's contents), read and replaced.
std::string WindowText(HWND window);
void PutWindowText(HWND window, std::string_view utf8);

}  // namespace platform::win32
