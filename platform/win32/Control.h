// What every control's system window shares: it lives on its form, which
// hands it the notifications the system sends to the parent (WM_COMMAND,
// WM_DRAWITEM, WM_CTLCOLOR...), the font and the form's resizing.
#pragma once

#include <string>

#include "TControl.h"
#include "Win32.h"

namespace platform::win32 {

class TFormWindow;

class TChildWindow {
public:
    TChildWindow(const TChildWindow &) = delete;
    TChildWindow &operator=(const TChildWindow &) = delete;
    virtual ~TChildWindow();

    HWND Handle() const { return handle_; }
    TControl &Control() const { return control_; }
    TFormWindow &Form() const { return form_; }
    // The system has destroyed the window with its form's: nothing is left
    // to destroy or to look up by its handle.
    void ForgetWindow() { handle_ = nullptr; }

    // Where the form's notifications go; each default does nothing.
    virtual void OnCommand(WORD /*code*/) {}
    virtual bool OnDrawItem(const DRAWITEMSTRUCT & /*item*/) { return false; }
    // The brush for WM_CTLCOLORSTATIC, or null for the system's.
    virtual HBRUSH OnColorStatic(HDC /*dc*/) { return nullptr; }
    // After the form's font has changed; the font is already set on the window.
    virtual void OnFontChanged() {}
    // After the form's client area or its scroll position has changed.
    virtual void OnFormResized() {}
    // When the focus enters by the Tab key or by the form's activation.
    virtual void OnFocusByKeyboard() {}

protected:
    TChildWindow(TControl &control, TFormWindow &form, const wchar_t *windowClass, DWORD style,
                 DWORD exStyle = 0);

    // The rectangle in the form's content (the client area as if unscrolled).
    TRect ChildBounds() const;
    void PlaceChild(const TRect &bounds);

private:
    TControl &control_;
    TFormWindow &form_;
    HWND handle_;
};

// The control of ours that window is, or null.
TChildWindow *ChildOf(HWND window);

}  // namespace platform::win32
