#include "ApplicationPeer.h"

#include "ApplicationTitle.h"
#include "Bitmap.h"
#include "ControlPeer.h"
#include "DecimalSymbol.h"
#include "FormPeer.h"
#include "ReportBox.h"
#include "TForm.h"
#include "TabKey.h"
#include "Utf16.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"TApplication";
ApplicationPeer *theApplication = nullptr;

FormPeer *MainFormPeer(const TApplication &application) {
    TForm *form = application.MainForm();
    return form == nullptr ? nullptr : &static_cast<FormPeer &>(form->FormPeer());
}

}  // namespace

ApplicationPeer &TheApplicationPeer() { return *theApplication; }

ApplicationPeer::ApplicationPeer(TApplication &owner) : owner_(owner) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass);
    // Zero-sized: it is on the screen only as the taskbar entry. Popup,
    // caption and system menu give that entry its title and menu.
    handle_ = CreateWindowExW(0, kWindowClass, L"",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                              0, 0, 0, 0, nullptr, nullptr, instance, this);
    theApplication = this;
    ReadUserDecimalSeparator();
}

ApplicationPeer::~ApplicationPeer() {
    DestroyWindow(handle_);
    if (ownIcon_) DestroyIcon(icon_);
    UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr));
    if (theApplication == this) theApplication = nullptr;
}

std::string ApplicationPeer::ExecutableName() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            // Either slash ends a folder.
            return std::string(FileNameOf(Narrow(path), "\\/"));
        }
        path.resize(path.size() * 2);  // cut short: try a longer buffer
    }
}

std::string ApplicationPeer::LowerCase(std::string_view text) const {
    std::wstring wide = Widen(text);
    CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Narrow(wide);
}

int ApplicationPeer::ScreenPixelsPerInch() const {
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

TShowRequest ShowRequestFromShowCommand(bool given, WORD showCommand) {
    if (!given) return TShowRequest::Normal;
    switch (showCommand) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        return TShowRequest::Minimized;
    case SW_SHOWMAXIMIZED:
        return TShowRequest::Maximized;
    default:
        return TShowRequest::Normal;
    }
}

TShowRequest ApplicationPeer::StartupShowRequest() const {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return ShowRequestFromShowCommand((startup.dwFlags & STARTF_USESHOWWINDOW) != 0,
                                      startup.wShowWindow);
}

void ApplicationPeer::SetIconAndTitle(const TPicture *icon, const std::string &title) {
    PutWindowText(handle_, title);
    // The icon resource the file carries is the same picture in the system's
    // form; a program without resources (a test) gets it from the picture.
    HICON chosen = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    bool own = false;
    if (chosen == nullptr && icon != nullptr) {
        chosen = NewIcon(*icon);
        own = chosen != nullptr;
    }
    if (ownIcon_) DestroyIcon(icon_);
    icon_ = chosen;
    ownIcon_ = own;
    SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
    SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
}

void ApplicationPeer::ShowEntry(bool minimized) {
    ShowWindow(handle_, minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNOACTIVATE);
}

void ApplicationPeer::Minimize() {
    // The forms go with the taskbar entry and come back with its restore
    // (the system does not hide owned windows of a minimised owner itself
    // everywhere: Wine keeps them on the screen).
    ShowOwnedPopups(handle_, FALSE);
    ShowWindow(handle_, SW_MINIMIZE);
}

bool ApplicationPeer::PreTranslate(const MSG &message) {
    // Tab and Shift+Tab go by the form's tab order, not by the dialog manager.
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
    const auto held = [](int key) { return GetKeyState(key) < 0; };
    const TTabMove move = TabMoveOf({.Shift = held(VK_SHIFT),
                                     .Control = held(VK_CONTROL),
                                     .Alt = held(VK_MENU),
                                     .Logo = held(VK_LWIN) || held(VK_RWIN)});
    if (move == TTabMove::None) return false;
    ChildPeer *child = ChildPeerOf(message.hwnd);
    if (child == nullptr) return false;
    child->Form().TabFrom(move == TTabMove::Backwards);
    return true;
}

bool ApplicationPeer::ProcessMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            terminated_ = true;
            return false;
        }
        if (PreTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The queue is empty: the idle step, before the loop waits.
    owner_.Idle();
    return !terminated_;
}

void ApplicationPeer::Run() {
    terminated_ = false;
    while (ProcessMessages()) WaitMessage();
}

void ApplicationPeer::Terminate() { PostQuitMessage(0); }

TControl *ApplicationPeer::ControlUnderPointer() const {
    POINT point;
    if (!GetCursorPos(&point)) return nullptr;
    // WindowFromPoint passes over labels (they let the pointer through) and
    // disabled controls; the form's own search below finds them.
    HWND window = WindowFromPoint(point);
    if (window == nullptr) return nullptr;
    HWND root = GetAncestor(window, GA_ROOT);
    FormPeer *form = FormPeerOf(root);
    if (form == nullptr) return nullptr;
    POINT client = point;
    ScreenToClient(root, &client);
    RECT area;
    GetClientRect(root, &area);
    if (PtInRect(&area, client)) {
        HWND child = ChildWindowFromPointEx(root, client, CWP_SKIPINVISIBLE);
        if (ChildPeer *control = ChildPeerOf(child)) return &control->Owner();
    }
    return &form->Owner();
}

int ApplicationPeer::ShowMessageBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind) {
    return ShowReportBox(report, caption, kind);
}

LRESULT CALLBACK ApplicationPeer::WindowProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto *self = static_cast<ApplicationPeer *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->handle_ = window;
    }
    auto *self = reinterpret_cast<ApplicationPeer *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self != nullptr ? self->OnMessage(message, wParam, lParam)
                           : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT ApplicationPeer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTINGCHANGE:
        // The regional settings may have changed: the thread takes the
        // user's locale again, and the next date serial its decimal symbol.
        SetThreadLocale(LOCALE_USER_DEFAULT);
        ReadUserDecimalSeparator();
        break;
    case WM_CLOSE:
        // Close on the taskbar entry's menu is the main form's close request.
        if (TForm *form = owner_.MainForm()) form->CloseRequested();
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) {
            ShowOwnedPopups(handle_, TRUE);
            RestoreForms();
        }
        break;
    case WM_ACTIVATE:
        // Activating the taskbar entry activates the main form.
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0)
            if (FormPeer *form = MainFormPeer(owner_))
                if (IsWindowVisible(form->Handle()) && IsWindowEnabled(form->Handle())) {
                    SetActiveWindow(form->Handle());
                    return 0;
                }
        break;
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace platform::win32

namespace platform::backend {

std::unique_ptr<TApplicationPeer> NewApplication(TApplication &owner, int &, char **) {
    return std::make_unique<win32::ApplicationPeer>(owner);
}

}  // namespace platform::backend
