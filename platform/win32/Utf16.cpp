#include "Utf16.h"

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

}  // namespace

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = Length(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), wide);
    return out;
}

std::string Narrow(std::wstring_view utf16) { return ToUtf8(utf16, 0).value_or(std::string()); }

std::optional<std::string> NarrowIfValid(std::wstring_view utf16) { return ToUtf8(utf16, WC_ERR_INVALID_CHARS); }

std::string WindowText(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return Narrow(text);
}

void PutWindowText(HWND window, std::string_view utf8) {
    const std::wstring text = Widen(utf8);
    SetWindowTextW(window, text.c_str());
}

}  // namespace platform::win32
