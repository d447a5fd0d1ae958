// The form's system window: its class, its life, fonts, focus, showing and
// messages; its scrolling is in FormScrolling.cpp.
#include "FormPeer.h"

#include <algorithm>

#include "ApplicationPeer.h"
#include "ControlPeer.h"
#include "Utf16.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"TForm";
// The window's extra bytes hold its FormPeer: a lookup without a round
// trip to the system (a window property is one under Wine), and only windows
// of this class have them.
constexpr int kSelfOffset = 0;
ATOM formClass = 0;

// Every form there is, for the application's restore.
std::vector<FormPeer *> &Forms() {
    static std::vector<FormPeer *> forms;
    return forms;
}

}  // namespace

void FormPeer::RegisterWindowClass() {
    if (formClass != 0) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormPeer::WindowProc;
    windowClass.cbWndExtra = sizeof(FormPeer *);
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    formClass = RegisterClassExW(&windowClass);
}

FormPeer *FormPeerOf(HWND window) {
    // Another process's form (another instance of a program) has the same
    // class name, and its extra bytes point into that process.
    if (window == nullptr || formClass == 0) return nullptr;
    DWORD process = 0;
    if (GetWindowThreadProcessId(window, &process) == 0 || process != GetCurrentProcessId()) return nullptr;
    if (GetClassLongPtrW(window, GCW_ATOM) != formClass) return nullptr;
    return reinterpret_cast<FormPeer *>(GetWindowLongPtrW(window, kSelfOffset));
}

FormPeer::FormPeer(TForm &owner) : owner_(owner) {
    RegisterWindowClass();
    ApplicationPeer &application = TheApplicationPeer();
    // Owned by the application's window: no taskbar entry of its own, and
    // minimised together with it.
    handle_ = CreateWindowExW(0, kWindowClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              application.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(handle_, kSelfOffset, reinterpret_cast<LONG_PTR>(this));
    if (HICON icon = application.Icon()) {
        SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    Forms().push_back(this);
}

FormPeer::~FormPeer() {
    std::erase(Forms(), this);
    EndWindow();
    if (measuring_ != nullptr) {
        SelectObject(measuring_, measuringFont_);
        DeleteDC(measuring_);
    }
    if (font_ != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(font_);
}

void FormPeer::BeginDestroy() {
    // One DestroyWindow takes every child with it: the form is taken off the
    // screen once, not redrawn and its visible region worked out again for
    // each child that goes.
    for (ChildPeer *child : children_) child->ForgetWindow();
    tabOrder_.clear();
    lastFocus_ = nullptr;
    EndWindow();
}

void FormPeer::EndWindow() {
    if (handle_ == nullptr) return;
    // Unbound, the messages of its end go to the system's handling, not to a
    // form that is being destroyed.
    SetWindowLongPtrW(handle_, kSelfOffset, 0);
    DestroyWindow(handle_);
    handle_ = nullptr;
}

void FormPeer::Add(ChildPeer &child) { children_.push_back(&child); }

ChildPeer *FormPeer::ChildWithHandle(HWND window) const {
    for (ChildPeer *child : children_)
        if (child->Handle() == window) return child;
    return nullptr;
}

void FormPeer::Remove(ChildPeer &child) {
    std::erase(children_, &child);
    std::erase(tabOrder_, child.Handle());
    if (lastFocus_ == child.Handle()) lastFocus_ = nullptr;
}

TRect FormPeer::Bounds() const {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    RECT rect;
    // Minimised, the window's rectangle is the icon's; the normal one counts.
    if (IsIconic(handle_) && GetWindowPlacement(handle_, &placement))
        rect = placement.rcNormalPosition;
    else
        GetWindowRect(handle_, &rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void FormPeer::SetBounds(const TRect &bounds) {
    // The outer rectangle, frame and title bar included, whatever their size.
    SetWindowPos(handle_, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormPeer::SetDescription(const std::string &) {
    // A top-level window's name for assistive tools is its caption.
}

void FormPeer::SetCaption(const std::string &caption) { PutWindowText(handle_, caption); }

void FormPeer::SetFont(const TFont &font) {
    const std::wstring name = Widen(font.Name);
    // A negative height asks for the character height, internal leading left out.
    HFONT created = CreateFontW(-font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name.c_str());
    if (created == nullptr) return;
    HFONT old = font_;
    font_ = created;
    if (measuring_ != nullptr) SelectObject(measuring_, font_);
    for (ChildPeer *child : children_) {
        SendMessageW(child->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        child->OnFontChanged();
    }
    if (old != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(old);
}

void FormPeer::Measure(const std::function<void(HDC)> &measure) const {
    if (measuring_ == nullptr) {
        measuring_ = CreateCompatibleDC(nullptr);
        if (measuring_ != nullptr) measuringFont_ = SelectObject(measuring_, font_);
    }
    if (measuring_ != nullptr) {
        measure(measuring_);
        return;
    }
    HDC dc = GetDC(handle_);
    HGDIOBJ old = SelectObject(dc, font_);
    measure(dc);
    SelectObject(dc, old);
    ReleaseDC(handle_, dc);
}

int FormPeer::TextHeight() const {
    SIZE size{};
    Measure([&size](HDC dc) { GetTextExtentPoint32W(dc, L"0", 1, &size); });
    return size.cy;
}

void FormPeer::SetTabOrder(std::span<TControl *const> order) {
    tabOrder_.clear();
    for (TControl *control : order)
        for (ChildPeer *child : children_)
            if (&child->Owner() == control) tabOrder_.push_back(child->Handle());
}

void FormPeer::TabFrom(bool backwards) {
    const ChildPeer *focused = ChildWithHandle(GetFocus());
    const TControl *target = owner_.NextTabStop(focused != nullptr ? &focused->Owner() : nullptr, !backwards);
    for (ChildPeer *child : children_) {
        if (&child->Owner() != target) continue;
        SetFocus(child->Handle());
        child->Owner().FocusEntered(TFocusSource::Keyboard);
        return;
    }
}

void FormPeer::FocusOnActivation() {
    ChildPeer *target = lastFocus_ != nullptr ? ChildWithHandle(lastFocus_) : nullptr;
    if (target == nullptr)
        if (const TControl *first = owner_.NextTabStop(nullptr, true))
            for (ChildPeer *child : children_)
                if (&child->Owner() == first) target = child;
    if (target == nullptr) return;
    SetFocus(target->Handle());
    target->Owner().FocusEntered(TFocusSource::Activation);
}

void FormPeer::ShowAsRequested(TShowRequest request) {
    ApplicationPeer &application = TheApplicationPeer();
    if (request == TShowRequest::Minimized) {
        // Only the taskbar entry, minimised; the form comes with the first restore.
        application.ShowEntry(true);
        return;
    }
    application.ShowEntry(false);
    // Before the window is on the screen; an error is reported inside.
    owner_.Shown();
    ShowWindow(handle_, request == TShowRequest::Maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    UpdateWindow(handle_);
}

void FormPeer::OnRestored() {
    const bool waiting = owner_.WaitsForFirstRestore();
    owner_.Restored();
    if (!waiting) return;
    ShowWindow(handle_, SW_SHOWNORMAL);
    UpdateWindow(handle_);
}

void RestoreForms() {
    const std::vector<FormPeer *> forms = Forms();  // a show event may make or end forms
    for (FormPeer *form : forms)
        if (std::find(Forms().begin(), Forms().end(), form) != Forms().end()) form->OnRestored();
}

void FormPeer::Activate() {
    SetForegroundWindow(handle_);
    SetActiveWindow(handle_);
}

TRect FormPeer::AvailableArea() const {
    // The work area of the monitor the form's rectangle lies on (the nearest
    // one when it lies on none), without task bars.
    RECT outer{};
    GetWindowRect(handle_, &outer);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromRect(&outer, MONITOR_DEFAULTTONEAREST), &info)) return {};
    const RECT &work = info.rcWork;
    return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

LRESULT CALLBACK FormPeer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    FormPeer *self = FormPeerOf(window);
    return self != nullptr ? self->OnMessage(message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormPeer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (ChildPeer *child = ChildPeerOf(reinterpret_cast<HWND>(lParam))) {
            child->OnCommand(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_DRAWITEM:
        if (ChildPeer *child = ChildPeerOf(reinterpret_cast<const DRAWITEMSTRUCT *>(lParam)->hwndItem))
            if (child->OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam))) return TRUE;
        break;
    case WM_CTLCOLORSTATIC:
        if (ChildPeer *child = ChildPeerOf(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = child->OnColorStatic(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_SIZE:
        UpdateScrollBars();
        break;
    case WM_HSCROLL:
        OnScroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_VSCROLL:
        OnScroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            // Where the focus was comes back with the next activation.
            HWND focus = GetFocus();
            if (ChildPeer *child = ChildWithHandle(focus)) {
                lastFocus_ = focus;
                child->Owner().FocusLeft(true);
            }
        } else if (HIWORD(wParam) == 0) {
            FocusOnActivation();
            return 0;
        }
        break;
    case WM_SETFOCUS:
        FocusOnActivation();
        return 0;
    case WM_SYSCOMMAND:
        // The whole program minimises to its taskbar entry.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
            TheApplicationPeer().Minimize();
            return 0;
        }
        break;
    case WM_CLOSE:
        owner_.CloseRequested();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace platform::win32

namespace platform::backend {

std::unique_ptr<TFormPeer> NewForm(TForm &owner) { return std::make_unique<win32::FormPeer>(owner); }

}  // namespace platform::backend
