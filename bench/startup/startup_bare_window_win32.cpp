// A bare Win32 window of the same size, ending once it is on the screen.
#include "PaintedQuitsWin32.h"

// Registers a class whose messages go straight to DefWindowProcW, shows one empty window of it and
// pumps messages until the loop is told to quit.
int main() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"Bare";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, L"Bare", L"Bare", WS_OVERLAPPEDWINDOW, 388, 176, 504, 292, nullptr,
                                  nullptr, instance, nullptr);
    QuitWhenPainted();
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, so testing above 0 ends the loop on
    // both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
