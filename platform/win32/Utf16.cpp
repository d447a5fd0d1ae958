/*
 * Window text is read by sending the window messages, length first and then the copy, and is
 * written through SetWindowTextW.
 */
#include "Utf16.h"

namespace platform::win32 {

std::string WindowText(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    // WM_GETTEXT's size includes the terminating null, its result does not: "abc" passes 4 and is
    // cut back to 3.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                        reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return Narrow(text);
}

void PutWindowText(HWND window, std::string_view utf8) {
    const std::wstring text = Widen(utf8);
    // No length is passed, so a null character inside the text ends it there.
    SetWindowTextW(window, text.c_str());
}

}  // namespace platform::win32
