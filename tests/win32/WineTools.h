// What the test tools that read Windows programs from outside share (the
// window and shell readers, the window tests' driver): text between UTF-16
// and UTF-8, a COM apartment for the calling thread, and the accessible name
// or description of a window as a screen reader asks for it (MSAA).
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
#include <ole2.h>
#include <oleacc.h>

#include <string>
#include <string_view>

namespace wine_tools {

inline std::string Utf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

inline std::wstring Wide(const char *text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), size);
    out.resize(static_cast<std::size_t>(size > 0 ? size - 1 : 0));
    return out;
}

// COM for the calling thread while it lives, single-threaded, as a program
// with windows has it; left as it was where the thread had it already
// otherwise.
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

    bool Ready() const { return SUCCEEDED(result_); }

private:
    HRESULT result_;
};

// The accessible name (or description) of the window's client area, asked
// from its object as a screen reader does, in a thread with COM; "" where
// there is none. From another process the object comes by way of COM.
inline std::wstring AccessibleText(HWND window, bool description) {
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void **>(&object))))
        return {};
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    const HRESULT read = description ? object->get_accDescription(self, &text) : object->get_accName(self, &text);
    std::wstring got;
    if (read == S_OK && text != nullptr) got.assign(text, SysStringLen(text));
    SysFreeString(text);
    object->Release();
    return got;
}

}  // namespace wine_tools
