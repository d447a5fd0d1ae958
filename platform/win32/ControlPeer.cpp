/*
 * Keeps a control's system window on its form, from creation to destruction, and lets a subclass
 * procedure see its messages first. The form's list of children is what leads from a handle back
 * to the object, so a peer can be found only between Add() and Remove(). The procedure it replaces
 * waits in the window's user data, where each message not answered here picks it up.
 */
#include "ControlPeer.h"

#include "FormPeer.h"

namespace platform::win32 {

ChildPeer::ChildPeer(TControl &control, backend::TFormPeer &form, const wchar_t *windowClass,
                     DWORD style, DWORD exStyle)
    : control_(control), form_(static_cast<FormPeer &>(form)) {
    handle_ = CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                              form_.Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(form_.Font()), FALSE);
    // Until this call ChildPeerOf() finds nothing for the window, so notifications sent during its
    // creation reach no half-built object.
    form_.Add(*this);
}

ChildPeer::~ChildPeer() {
    // Comes first, while handle_ is still set: the form clears its tab order and last focus by
    // that handle, and messages from DestroyWindow then find no peer.
    form_.Remove(*this);
    if (handle_ == nullptr) return;
    if (subclassed_) SetWindowLongPtrW(handle_, GWLP_WNDPROC, GetWindowLongPtrW(handle_, GWLP_USERDATA));
    DestroyWindow(handle_);
}

void ChildPeer::Subclass(WNDPROC procedure) {
    // Saved before the switch, since CallSystemProcedure() needs it from the first message on.
    // Call this once per window: a second call would save the subclass procedure as the system's,
    // and it would call itself without end.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, GetWindowLongPtrW(handle_, GWLP_WNDPROC));
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    subclassed_ = true;
}

LRESULT ChildPeer::CallSystemProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto system = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return CallWindowProcW(system, window, message, wParam, lParam);
}

LRESULT CALLBACK ChildPeer::AccessibleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only this message pays for the lookup of the peer; if AnswerGetObject() declines, the
    // system's procedure answers.
    if (message == WM_GETOBJECT)
        if (const ChildPeer *child = ChildPeerOf(window)) {
            LRESULT answer = 0;
            if (AnswerGetObject(window, wParam, lParam, child->AccessibleTexts(), answer)) return answer;
        }
    return CallSystemProcedure(window, message, wParam, lParam);
}

TRect ChildPeer::ChildBounds() const {
    RECT rect;
    GetWindowRect(handle_, &rect);
    MapWindowPoints(HWND_DESKTOP, form_.Handle(), reinterpret_cast<POINT *>(&rect), 2);
    const TPoint scroll = form_.ScrollPosition();
    return {rect.left + scroll.X, rect.top + scroll.Y, rect.right - rect.left, rect.bottom - rect.top};
}

void ChildPeer::PlaceChild(const TRect &bounds) {
    const TPoint scroll = form_.ScrollPosition();
    SetWindowPos(handle_, nullptr, bounds.Left - scroll.X, bounds.Top - scroll.Y, bounds.Width,
                 bounds.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

ChildPeer *ChildPeerOf(HWND window) {
    // Found through the form it lives on: the system's controls have no
    // place of their own for it that nothing else may use.
    if (window == nullptr) return nullptr;
    // Only the direct parent counts, so a window nested inside a control gives null.
    const FormPeer *form = FormPeerOf(GetAncestor(window, GA_PARENT));
    return form != nullptr ? form->ChildWithHandle(window) : nullptr;
}

}  // namespace platform::win32
