/*
 * Creates a control's system window on its form and ties the two together. A window property leads
 * from the handle back to the object, from construction until the destructor takes it off.
 * Positions are given and returned in the form's content, and the scroll position converts them to
 * and from the client area.
 */
#include "Control.h"

#include "Form.h"

namespace platform::win32 {

namespace {
// The window property that leads from a system window to its control.
constexpr wchar_t kChildProperty[] = L"platform.TChildWindow";
}  // namespace

TChildWindow::TChildWindow(TControl &control, TFormWindow &form, const wchar_t *windowClass,
                           DWORD style, DWORD exStyle)
    : control_(control), form_(form) {
    handle_ = CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                              form.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    SetPropW(handle_, kChildProperty, this);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(form.Font()), FALSE);
    form_.Add(*this);
}

TChildWindow::~TChildWindow() {
    form_.Remove(*this);
    if (handle_ == nullptr) return;
    // The property has to go while the window still exists; after ForgetWindow() there is no
    // handle to take it from.
    RemovePropW(handle_, kChildProperty);
    DestroyWindow(handle_);
}

TRect TChildWindow::ChildBounds() const {
    RECT rect;
    GetWindowRect(handle_, &rect);
    MapWindowPoints(HWND_DESKTOP, form_.Handle(), reinterpret_cast<POINT *>(&rect), 2);
    // Scrolled down by 100, a control at client top 20 has content top 120; PlaceChild() subtracts
    // the same 100 again.
    const TPoint scroll = form_.ScrollPosition();
    return {rect.left + scroll.X, rect.top + scroll.Y, rect.right - rect.left, rect.bottom - rect.top};
}

void TChildWindow::PlaceChild(const TRect &bounds) {
    const TPoint scroll = form_.ScrollPosition();
    SetWindowPos(handle_, nullptr, bounds.Left - scroll.X, bounds.Top - scroll.Y, bounds.Width,
                 bounds.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

TChildWindow *ChildOf(HWND window) {
    return window == nullptr ? nullptr : static_cast<TChildWindow *>(GetPropW(window, kChildProperty));
}

}  // namespace platform::win32
