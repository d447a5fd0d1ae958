#include "ReportBox.h"

#include <vector>

#include "MessageBox.h"
#include "ReportText.h"
#include "Utf16.h"
#include "Win32.h"

namespace platform::win32 {

namespace {

// For EnumThreadWindows: disables a window that takes input and lists it.
BOOL CALLBACK DisableWindow(HWND window, LPARAM list) {
    if (IsWindowVisible(window) && IsWindowEnabled(window)) {
        EnableWindow(window, FALSE);
        reinterpret_cast<std::vector<HWND> *>(list)->push_back(window);
    }
    return TRUE;
}

// The system's style for a neutral box's flags (MessageBox.h).
UINT BoxStyle(unsigned flags) {
    UINT style = MB_OK;  // the one set of buttons a neutral box has
    if ((flags & kStopIcon) != 0) style |= MB_ICONERROR;
    return style;
}

}  // namespace

int ShowReportBox(const std::string &text, const std::string &caption, unsigned flags,
                  const std::optional<TextSpan> &quoted) {
    // The system's box grows with its text and wraps it between words only:
    // past what a screen holds the user's own text loses its middle, and a
    // long run gets places to break, so that the box and its OK button stay
    // on the screen. (The box's own Ctrl+C copies what it shows.)
    const std::string shown = ReportBoxText(text, quoted).text;
    const HWND active = GetActiveWindow();
    // Modal to the program: its windows take no input while the box is open;
    // other programs' windows are not touched.
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    const std::wstring wideText = Widen(shown);
    const std::wstring wideCaption = Widen(caption);
    const int result = MessageBoxW(active, wideText.c_str(), wideCaption.c_str(), BoxStyle(flags));
    for (HWND window : disabled)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    if (active != nullptr && IsWindow(active)) SetActiveWindow(active);
    return result == IDOK ? kOkPressed : 0;
}

}  // namespace platform::win32
