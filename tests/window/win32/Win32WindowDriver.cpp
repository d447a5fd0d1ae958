// The window tests' driver on the Win32 backend: acts as a user does through
// the system's input queue (SendInput, SetCursorPos) and reads back what the
// system shows, running the application's own message loop meanwhile.
#include <chrono>
#include <cstdint>
#include <vector>

#include "TApplication.h"
#include "WindowDriver.h"
#include "ApplicationPeer.h"
#include "ControlPeer.h"
#include "FormPeer.h"
#include "Utf16.h"
#include "WineTools.h"

namespace {

using platform::win32::TheApplicationPeer;

// How long a wait for the window system may take before it counts as failed.
constexpr int kWaitMs = 5000;
using platform::win32::ChildPeerOf;

// Forms keep their peer behind FormPeer(), other controls behind Peer(), so the run-time type
// picks the way to the handle. A control whose peer is not a ChildPeer makes the reference
// dynamic_cast throw std::bad_cast instead of giving a wrong handle.
HWND HandleOf(const platform::TControl &control) {
    if (auto *form = dynamic_cast<const platform::TForm *>(&control))
        return static_cast<platform::win32::FormPeer &>(form->FormPeer()).Handle();
    return dynamic_cast<platform::win32::ChildPeer &>(control.Peer()).Handle();
}

// Chosen by overload when the static type is already TForm, which spares the run-time test.
HWND HandleOf(const platform::TForm &form) {
    return static_cast<platform::win32::FormPeer &>(form.FormPeer()).Handle();
}

// Each pair is a virtual key and whether it goes down. The whole list goes out in one SendInput
// call, so the user's own typing cannot fall between the events.
void SendKeys(std::initializer_list<std::pair<WORD, bool>> keys) {
    std::vector<INPUT> inputs;
    for (const auto &[key, down] : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The modifier goes down first and comes up last, so the key is struck while it is held and
// nothing stays pressed for the next input.
void Chord(WORD modifier, WORD key) { SendKeys({{modifier, true}, {key, true}, {key, false}, {modifier, false}}); }

// Input and window messages only take effect once the program's loop has run, so an action ends in
// Settle, or in IdleUntil where there is a state to wait for. Use it on the thread that owns the
// windows: focus, active window, message queue and the hook are all per thread here.
class Win32WindowDriver final : public WindowDriver {
public:
    bool IdleUntil(const std::function<bool()> &done, int timeoutMs) override {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // One round as the program's loop runs it: the queue, then the idle step.
            TheApplicationPeer().ProcessMessages();
            // Tested before the deadline, so even a timeout of 0 runs one round and gives the
            // condition one chance.
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            // Wakes on the next message, or after a moment to go idle again.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }

    bool WaitOnScreen(platform::TForm &form) override {
        HWND window = HandleOf(form);
        // A window counts once it is visible and has no area left to paint. With a null rectangle
        // GetUpdateRect only tells whether such an area exists.
        return IdleUntil([window] { return IsOnScreen(window) && !GetUpdateRect(window, nullptr, FALSE); },
                         kWaitMs);
    }

    bool Activate(platform::TForm &form) override {
        HWND window = HandleOf(form);
        SetForegroundWindow(window);
        SetActiveWindow(window);
        // Success is judged by this thread's active window, not by what the two calls above
        // return.
        return IdleUntil([window] { return GetActiveWindow() == window; }, kWaitMs);
    }

    // Holds one request at a time and returns at once. The callback later runs from ShownHook,
    // inside the call that shows the form, so no wait has to be running for it to fire.
    void WhenOnScreen(platform::TForm &form, std::function<void()> then) override {
        pendingWindow_ = HandleOf(form);
        pending_ = std::move(then);
        // This kind of hook is called after the window procedure has handled a message, so the
        // form has done its own work for being shown by then. The thread id limits it to windows
        // of the calling thread.
        hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, ShownHook, nullptr, GetCurrentThreadId());
    }

    // Minimised, a form is on the screen as the program's taskbar entry.
    bool IsOnScreen(const platform::TForm &form) override {
        HWND window = HandleOf(form);
        return IsWindowVisible(window) || (IsMinimized(form) && IsWindowVisible(TheApplicationPeer().Handle()));
    }
    // Either window may be the minimised one. When it is the application's, every form counts as
    // minimised.
    bool IsMinimized(const platform::TForm &form) override {
        HWND window = HandleOf(form);
        return IsIconic(TheApplicationPeer().Handle()) || IsIconic(window);
    }
    bool IsMaximized(const platform::TForm &form) override { return IsZoomed(HandleOf(form)) != FALSE; }

    void Minimize(platform::TForm &form) override {
        // Sent as the system menu's command, so the form's window procedure sees it as it would a
        // user's; SendMessageW returns once that is handled, and Settle takes what was posted
        // meanwhile.
        SendMessageW(HandleOf(form), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        Settle();
    }
    void Restore(platform::TForm &form) override {
        // A minimised program comes back through its taskbar entry.
        HWND application = TheApplicationPeer().Handle();
        SendMessageW(IsIconic(application) ? application : HandleOf(form), WM_SYSCOMMAND, SC_RESTORE, 0);
        Settle();
    }

    platform::TSize ClientSize(const platform::TForm &form) override {
        RECT client;
        GetClientRect(HandleOf(form), &client);
        // A client rectangle starts at 0, 0, so right and bottom are the width and height.
        return {client.right, client.bottom};
    }
    void ResizeClient(platform::TForm &form, platform::TSize size) override {
        HWND window = HandleOf(form);
        // The new outer size is the old one plus the change in the client area: outer 816 x 639
        // with client 800 x 600, asked for 400 x 300, becomes 416 x 339.
        RECT outer, client;
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        // As the frame is dragged: the frame keeps its size, the client area takes the change.
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + size.Width - client.right,
                     outer.bottom - outer.top + size.Height - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
        Settle();
    }
    bool ScrollBarVisible(const platform::TForm &form, bool horizontal) override {
        const LONG style = GetWindowLongW(HandleOf(form), GWL_STYLE);
        return (style & (horizontal ? WS_HSCROLL : WS_VSCROLL)) != 0;
    }

    void MovePointerTo(const platform::TControl &control, platform::TPoint offset) override {
        POINT origin{0, 0};
        HWND window = HandleOf(control);
        // The offset counts from the client area's corner for a form, but from the outer corner,
        // border included, for any other control.
        if (dynamic_cast<const platform::TForm *>(&control) != nullptr) {
            ClientToScreen(window, &origin);
        } else {
            RECT rect;
            GetWindowRect(window, &rect);
            origin = {rect.left, rect.top};
        }
        MovePointerToScreen({origin.x + offset.X, origin.y + offset.Y});
    }
    void MovePointerToScreen(platform::TPoint point) override {
        SetCursorPos(point.X, point.Y);
        Settle();
    }

    void Click(platform::TControl &control) override {
        RECT rect;
        GetWindowRect(HandleOf(control), &rect);
        // The button events below carry no position and act where the pointer is, so it has to be
        // moved first. A control from 100 to 180 across and 40 to 64 down is clicked at 140, 52.
        SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        INPUT inputs[2]{};
        inputs[0].type = inputs[1].type = INPUT_MOUSE;
        inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, inputs, sizeof(INPUT));
        Settle();
    }

    // Keys go to whatever has the keyboard focus, so the form must be active and the control
    // focused beforehand.
    void Press(Key key) override {
        switch (key) {
        case Key::Tab: SendKeys({{VK_TAB, true}, {VK_TAB, false}}); break;
        case Key::ShiftTab: Chord(VK_SHIFT, VK_TAB); break;
        case Key::Backspace: SendKeys({{VK_BACK, true}, {VK_BACK, false}}); break;
        case Key::Delete: SendKeys({{VK_DELETE, true}, {VK_DELETE, false}}); break;
        // The virtual key code of a letter is its upper-case character; a lower-case one here
        // would name a different key.
        case Key::Copy: Chord(VK_CONTROL, 'C'); break;
        case Key::Cut: Chord(VK_CONTROL, 'X'); break;
        case Key::Paste: Chord(VK_CONTROL, 'V'); break;
        }
        Settle();
    }

    void Type(const std::string &text) override {
        std::vector<INPUT> inputs;
        for (wchar_t unit : platform::win32::Widen(text)) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            // With KEYEVENTF_UNICODE the character travels in wScan and wVk must stay 0, so the
            // text does not depend on the keyboard layout. Each code unit gets its own press and
            // release: "ab" makes four events.
            input.ki.wScan = unit;
            input.ki.dwFlags = KEYEVENTF_UNICODE;
            inputs.push_back(input);
            input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
            inputs.push_back(input);
        }
        if (!inputs.empty()) SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        Settle();
    }

    void Focus(platform::TControl &control) override {
        HWND window = HandleOf(control);
        SetFocus(window);
        // SetFocus does not say how the focus came, so the control is told here that it was the
        // keyboard. Where ChildPeerOf finds no peer, moving the focus is all that happens.
        if (platform::win32::ChildPeer *child = ChildPeerOf(window))
            child->Owner().FocusEntered(platform::TFocusSource::Keyboard);
        Settle();
    }
    // Null when the focused window belongs to neither a child peer nor a form peer.
    platform::TControl *Focused() override {
        HWND focus = GetFocus();
        if (platform::win32::ChildPeer *child = ChildPeerOf(focus)) return &child->Owner();
        if (platform::win32::FormPeer *form = platform::win32::FormPeerOf(focus)) return &form->Owner();
        return nullptr;
    }
    std::string SelectedText(const platform::TEdit &edit) override {
        HWND window = HandleOf(edit);
        DWORD start = 0, end = 0;
        SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // The selection is counted in wide code units, so the text is widened before it is cut and
        // narrowed afterwards.
        const std::wstring text = platform::win32::Widen(edit.Text());
        // Both tests guard substr: a start past the end of the text would throw, and a start of 5
        // with an end of 2 would wrap to a huge length.
        if (start > end || end > text.size()) return {};
        return platform::win32::Narrow(std::wstring_view(text).substr(start, end - start));
    }
    void SelectAll(platform::TEdit &edit) override {
        SendMessageW(HandleOf(edit), EM_SETSEL, 0, -1);
        Settle();
    }

    // An empty result may mean empty text, no text on the clipboard, or a clipboard that could not
    // be opened.
    std::string ClipboardText() override {
        std::string text;
        if (!OpenClipboard(nullptr)) return text;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto *wide = static_cast<const wchar_t *>(GlobalLock(data))) {
                // The handle stays the clipboard's, so the text is copied before CloseClipboard
                // and the memory is unlocked but not freed.
                text = platform::win32::Narrow(wide);
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        return text;
    }
    void SetClipboardText(const std::string &text) override {
        const std::wstring wide = platform::win32::Widen(text);
        if (!OpenClipboard(nullptr)) return;
        EmptyClipboard();
        // One unit more for the terminating zero that CF_UNICODETEXT needs: "abc" takes 4 units, 8
        // bytes.
        HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
        if (data != nullptr) {
            auto *target = static_cast<wchar_t *>(GlobalLock(data));
            wide.copy(target, wide.size());
            target[wide.size()] = L'\0';
            GlobalUnlock(data);
            // Once SetClipboardData succeeds the system owns the memory; only after a failure is
            // it still ours to free.
            if (SetClipboardData(CF_UNICODETEXT, data) == nullptr) GlobalFree(data);
        }
        CloseClipboard();
    }

    platform::TPicture Snapshot(const platform::TControl &control) override {
        HWND window = HandleOf(control);
        // Repaints the window at once, so that the copy below shows its present state.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Settle();
        RECT client{};
        GetClientRect(window, &client);
        platform::TPicture picture{client.right, client.bottom, {}};
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = client.right;
        info.bmiHeader.biHeight = -client.bottom;  // rows from the top
        info.bmiHeader.biPlanes = 1;
        // At 32 bits a row needs no padding, so pixel x, y is at y * width + x and the loop below
        // can run straight through.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        HDC dc = GetDC(window);
        void *bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // If the bitmap cannot be made, the picture keeps its size but has no pixels.
        if (bitmap != nullptr && bits != nullptr) {
            HDC memory = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(memory, bitmap);
            BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
            // GDI may batch drawing calls; the copy must be finished before the bits are read
            // directly.
            GdiFlush();
            const auto *pixels = static_cast<const std::uint32_t *>(bits);
            // The top byte of a BI_RGB pixel carries no alpha, so it is set to opaque: 0x00336699
            // becomes 0xFF336699.
            for (int i = 0; i < client.right * client.bottom; ++i) picture.Pixels.push_back(pixels[i] | 0xFF000000u);
            // A bitmap cannot be deleted while it is selected into a device context.
            SelectObject(memory, old);
            DeleteDC(memory);
        }
        if (bitmap != nullptr) DeleteObject(bitmap);
        ReleaseDC(window, dc);
        return picture;
    }

    void Disable(platform::TControl &control) override {
        // Acts on the window itself; the control object is not called.
        EnableWindow(HandleOf(control), FALSE);
        Settle();
    }

    std::string AccessibleName(const platform::TControl &control) override {
        return AccessibleText(control, false);
    }
    std::string AccessibleDescription(const platform::TControl &control) override {
        return AccessibleText(control, true);
    }

private:
    // As a screen reader asks (MSAA), from this process, where another
    // one's object would come by way of COM.
    static std::string AccessibleText(const platform::TControl &control, bool description) {
        // Has to outlive the query, which uses COM.
        const wine_tools::ComApartment com;
        return platform::win32::Narrow(wine_tools::AccessibleText(HandleOf(control), description));
    }

    // Stricter than the public overload, which accepts a minimised form: WaitOnScreen needs the
    // form's own window to be showing.
    static bool IsOnScreen(HWND window) {
        return IsWindowVisible(window) && !IsIconic(window) && !IsIconic(TheApplicationPeer().Handle());
    }

    // Until the input sent has been handled: the system queues what
    // SendInput and SetCursorPos make before they return, so two rounds of
    // the loop in a row that find the queue empty mean it is done.
    void Settle() {
        // The limit keeps a program that never stops posting messages from hanging the test; when
        // it runs out, Settle returns without a sign.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        int quiet = 0;
        while (quiet < 2 && std::chrono::steady_clock::now() < end) {
            TheApplicationPeer().ProcessMessages();
            // The status covers input still queued and input that arrived since the last check, so
            // either one starts the count again.
            if (GetQueueStatus(QS_ALLINPUT) != 0) {
                quiet = 0;
                continue;
            }
            ++quiet;
            // Gives a late message a moment to arrive between the two quiet rounds.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
        }
    }

    static LRESULT CALLBACK ShownHook(int code, WPARAM wParam, LPARAM lParam) {
        const auto *call = reinterpret_cast<const CWPRETSTRUCT *>(lParam);
        // The message also comes for moves and resizes; SWP_SHOWWINDOW picks out the one that
        // shows the window. The structure is read only for HC_ACTION.
        if (code == HC_ACTION && call->hwnd == pendingWindow_ && call->message == WM_WINDOWPOSCHANGED &&
            (reinterpret_cast<const WINDOWPOS *>(call->lParam)->flags & SWP_SHOWWINDOW) != 0 && pending_) {
            // The request is taken out and the hook removed before the callback runs, so messages
            // it causes cannot fire it twice and it may itself call WhenOnScreen again.
            auto then = std::move(pending_);
            pending_ = nullptr;
            UnhookWindowsHookEx(hook_);
            then();
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // Static because a hook procedure gets no pointer to the driver; all instances share this one
    // request.
    static inline HWND pendingWindow_ = nullptr;
    static inline std::function<void()> pending_;
    static inline HHOOK hook_ = nullptr;
};

}  // namespace

std::unique_ptr<WindowDriver> MakeWindowDriver() { return std::make_unique<Win32WindowDriver>(); }
