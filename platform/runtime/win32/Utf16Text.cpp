#include "Utf16Text.h"

#include "WindowsApi.h"

#include <climits>

namespace platform::win32 {

namespace {

// The system's converters count in int.
int Length(std::size_t size) { return size > INT_MAX ? INT_MAX : static_cast<int>(size); }

// flags 0: what is no character becomes U+FFFD; WC_ERR_INVALID_CHARS: the
// conversion fails instead.
std::optional<std::string> ToUtf8(std::wstring_view utf16, DWORD flags) {
    if (utf16.empty()) return std::string();
    const int size = Length(utf16.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, flags, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return std::nullopt;
    std::string out(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, flags, utf16.data(), size, out.data(), bytes, nullptr, nullptr) != bytes)
        return std::nullopt;
    return out;
}

// flags 0: what is no character becomes U+FFFD; MB_ERR_INVALID_CHARS: the
// conversion fails instead.
std::optional<std::wstring> ToUtf16(std::string_view utf8, DWORD flags) {
    if (utf8.empty()) return std::wstring();
    const int size = Length(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
    if (wide <= 0) return std::nullopt;
    std::wstring out(static_cast<std::size_t>(wide), L'\0');
    if (MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, out.data(), wide) != wide) return std::nullopt;
    return out;
}

}  // namespace

std::wstring Widen(std::string_view utf8) { return ToUtf16(utf8, 0).value_or(std::wstring()); }

std::optional<std::wstring> WidenIfValid(std::string_view utf8) { return ToUtf16(utf8, MB_ERR_INVALID_CHARS); }

std::string Narrow(std::wstring_view utf16) { return ToUtf8(utf16, 0).value_or(std::string()); }

std::optional<std::string> NarrowIfValid(std::wstring_view utf16) { return ToUtf8(utf16, WC_ERR_INVALID_CHARS); }

}  // namespace platform::win32
