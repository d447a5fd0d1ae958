// Text crosses into the system as UTF-16 and comes back as UTF-8; the neutral
// layer and the programs only ever see UTF-8. No window in it: the window's
// backend and convert-test share it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::win32 {

// Any valid UTF-8 text and its UTF-16 form convert into each other unchanged.
// A byte that is no part of a valid UTF-8 character, or a lone surrogate,
// becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
// The same as Narrow for valid UTF-16; nothing for a text with a lone surrogate.
std::optional<std::string> NarrowIfValid(std::wstring_view utf16);
// The same as Widen for valid UTF-8; nothing for a text with a byte that is
// no part of a valid character (a file name must not change on the way).
std::optional<std::wstring> WidenIfValid(std::string_view utf8);

}  // namespace platform::win32
