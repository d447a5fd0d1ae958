// What every control's system window shares: it lives on its form, which
// hands it the notifications the system sends to the parent (WM_COMMAND,
// WM_DRAWITEM, WM_CTLCOLOR...), the font and the form's resizing.
#pragma once

#include <string>

#include "Accessible.h"
#include "Backend.h"
#include "TControl.h"
#include "Utf16.h"
#include "Win32.h"

namespace platform::win32 {

class FormPeer;

class ChildPeer {
public:
    ChildPeer(const ChildPeer &) = delete;
    ChildPeer &operator=(const ChildPeer &) = delete;
    virtual ~ChildPeer();

    HWND Handle() const { return handle_; }
    TControl &Owner() const { return control_; }
    FormPeer &Form() const { return form_; }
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

    // What screen readers read of it besides the system's reading of its
    // window; they get it from a window that Subclass() has given
    // AccessibleProcedure.
    const ReaderTexts &AccessibleTexts() const { return accessible_; }

protected:
    // form is the form's peer, a FormPeer.
    ChildPeer(TControl &control, backend::TFormPeer &form, const wchar_t *windowClass, DWORD style,
              DWORD exStyle = 0);

    // The rectangle in the form's content (the client area as if unscrolled).
    TRect ChildBounds() const;
    void PlaceChild(const TRect &bounds);

    // Puts procedure before the system's for this window until the control
    // goes. The system's is kept in the window's user data, which the system
    // leaves to the program that made the window: read for every message
    // without the round trip to the server that a window property is under Wine.
    void Subclass(WNDPROC procedure);
    // A subclass procedure that answers screen readers with AccessibleTexts()
    // and hands every other message to the system's.
    static LRESULT CALLBACK AccessibleProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    ReaderTexts accessible_;

private:
    static LRESULT CallSystemProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    TControl &control_;
    FormPeer &form_;
    HWND handle_;
    bool subclassed_ = false;
};

// The control of ours that window is, or null.
ChildPeer *ChildPeerOf(HWND window);

// Whether screen readers get a control's hint as its description.
enum class HintDescription { Given, None };

// What every control's peer is: a system window on its form answering its
// Interface (Backend.h), placed in the form's content.
template <class Interface, HintDescription Hint = HintDescription::Given>
class ControlPeer : public Interface, public ChildPeer {
public:
    TRect Bounds() const override { return ChildBounds(); }
    void SetDescription(const std::string &hint) override {
        if constexpr (Hint == HintDescription::Given) accessible_.Description = Widen(hint);
    }

protected:
    using ChildPeer::ChildPeer;
};

}  // namespace platform::win32
