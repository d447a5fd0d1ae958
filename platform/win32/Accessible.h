// What a screen reader reads of a control beyond the system's own reading of
// its window. Readers ask a window for its object by WM_GETOBJECT (MSAA); a
// control with texts of its own answers with the system's object for it, its
// name and description replaced by those texts. The system offers no other
// way that Wine takes as well: its annotation service sets nothing there.
#pragma once

#include <string>

#include "Win32.h"

namespace platform::win32 {

struct ReaderTexts {
    std::wstring Name;         // empty: the system's own (a button's caption, ...)
    std::wstring Description;  // empty: the system's own, which is none
};

// The answer to a WM_GETOBJECT (wParam, lParam as it came) to a window with
// these texts: true with the answer set, or false when the system's own
// answer serves (another object than the client area, no texts, or the
// accessibility libraries cannot be had). Never throws.
bool AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, const ReaderTexts &texts,
                     LRESULT &answer) noexcept;

}  // namespace platform::win32
