// Ends the message loop the first time a top-level window of the thread has
// been painted, so that a process's run time is its start-up up to the
// window on the screen. A hook, so the program's own code stays as it is.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

inline LRESULT CALLBACK PaintedQuitsHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto *call = reinterpret_cast<const CWPRETSTRUCT *>(lParam);
    if (code == HC_ACTION && call->message == WM_PAINT && GetParent(call->hwnd) == nullptr &&
        IsWindowVisible(call->hwnd))
        PostQuitMessage(0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

inline void QuitWhenPainted() {
    SetWindowsHookExW(WH_CALLWNDPROCRET, PaintedQuitsHook, nullptr, GetCurrentThreadId());
}
