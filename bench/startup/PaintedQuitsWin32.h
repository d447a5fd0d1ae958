// Ends the message loop the first time a top-level window of the thread has
// been painted, so that a process's run time is its start-up up to the
// window on the screen. A hook, so the program's own code stays as it is.
// Under Wine every message sent while the hook is in place costs three round
// trips to the server, so each program installs it just before it shows its
// window (what it does before that is not slowed by the measuring), and the
// hook takes itself out once it has seen the painting (what the program does
// on its way out is not slowed either).
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

inline HHOOK paintedQuitsHook = nullptr;

inline LRESULT CALLBACK PaintedQuitsHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto *call = reinterpret_cast<const CWPRETSTRUCT *>(lParam);
    if (code == HC_ACTION && call->message == WM_PAINT && GetParent(call->hwnd) == nullptr &&
        IsWindowVisible(call->hwnd) && paintedQuitsHook != nullptr) {
        UnhookWindowsHookEx(paintedQuitsHook);
        paintedQuitsHook = nullptr;
        PostQuitMessage(0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

inline void QuitWhenPainted() {
    paintedQuitsHook = SetWindowsHookExW(WH_CALLWNDPROCRET, PaintedQuitsHook, nullptr, GetCurrentThreadId());
}
