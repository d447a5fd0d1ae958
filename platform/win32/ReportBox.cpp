#include "ReportBox.h"

#include <vector>

#include "MessageBox.h"
#include "ReportBoxText.h"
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

// The system's style for a neutral box's kind (MessageBox.h).
UINT BoxStyle(TMessageBoxKind kind) {
    switch (kind) {
    case TMessageBoxKind::Error: return MB_OK | MB_ICONERROR;
    case TMessageBoxKind::Plain: break;
    }
    return MB_OK;
}

}  // namespace

int ShowReportBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind) {
    // The system's box grows with its text and wraps it between words only:
    // past what a screen holds the user's own text loses its middle, and a
    // long run gets places to break, so that the box and its OK button stay
    // on the screen. (The box's own Ctrl+C copies what it shows.)
    const HWND active = GetActiveWindow();
    // Modal to the program: its windows take no input while the box is open;
    // other programs' windows are not touched.
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), DisableWindow, reinterpret_cast<LPARAM>(&disabled));
    const std::wstring wideText = Widen(report.box.text);
    const std::wstring wideCaption = Widen(caption);
    const int result = MessageBoxW(active, wideText.c_str(), wideCaption.c_str(), BoxStyle(kind));
    for (HWND window : disabled)
        if (IsWindow(window)) EnableWindow(window, TRUE);
    if (active != nullptr && IsWindow(active)) SetActiveWindow(active);
    return result == IDOK ? kOkPressed : 0;
}

}  // namespace platform::win32
