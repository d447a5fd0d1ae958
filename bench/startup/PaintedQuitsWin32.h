// Ends the message loop the first time a top-level window of the thread has
// been painted, its controls included, and writes the moment to standard
// output as "painted NS"
// (nanoseconds since 1970, the clock `date +%s%N` reads), so that a
// process's start-up is measured from exec up to its window on the screen;
// what the program does on its way out is not start-up. A hook, so the
// program's own code stays as it is.
// Under Wine every message sent while the hook is in place costs three round
// trips to the server, so each program installs it just before it shows its
// window (what it does before that is not slowed by the measuring), and the
// hook takes itself out once it has seen the painting.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <cstdio>

inline HHOOK paintedQuitsHook = nullptr;

inline LRESULT CALLBACK PaintedQuitsHook(int code, WPARAM wParam, LPARAM lParam) {
    const auto *call = reinterpret_cast<const CWPRETSTRUCT *>(lParam);
    if (code == HC_ACTION && call->message == WM_PAINT && GetParent(call->hwnd) == nullptr &&
        IsWindowVisible(call->hwnd) && paintedQuitsHook != nullptr) {
        UnhookWindowsHookEx(paintedQuitsHook);
        paintedQuitsHook = nullptr;
        // The window paints itself before its controls: they paint now.
        RedrawWindow(call->hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        FILETIME now;
        GetSystemTimePreciseAsFileTime(&now);
        // Hundreds of nanoseconds since 1601.
        const unsigned long long since1601 =
            (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
        constexpr unsigned long long k1970 = 116444736000000000ULL;
        std::printf("painted %llu\n", (since1601 - k1970) * 100);
        std::fflush(stdout);
        PostQuitMessage(0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

inline void QuitWhenPainted() {
    paintedQuitsHook = SetWindowsHookExW(WH_CALLWNDPROCRET, PaintedQuitsHook, nullptr, GetCurrentThreadId());
}
