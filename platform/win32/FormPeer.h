// The form's system window: a top-level window of the class "TForm", owned by
// the application's window, whose client area holds the controls (what it
// must do: TFormPeer in Backend.h).
#pragma once

#include <functional>
#include <vector>

#include "Backend.h"
#include "TForm.h"
#include "Win32.h"

namespace platform::win32 {

class ChildPeer;

class FormPeer final : public backend::TFormPeer {
public:
    explicit FormPeer(TForm &owner);
    ~FormPeer() override;
    FormPeer(const FormPeer &) = delete;
    FormPeer &operator=(const FormPeer &) = delete;

    HWND Handle() const { return handle_; }
    TForm &Owner() const { return owner_; }
    HFONT Font() const { return font_; }
    // Runs measure with a device context that has the form's font selected:
    // one of the screen's, kept for every measuring, so that the system is
    // not asked for a window's own each time (a round trip to the server
    // under Wine); the form window's own only when none could be made.
    void Measure(const std::function<void(HDC)> &measure) const;
    // How far the content is scrolled, and its size: the client area, or the
    // controls' extent where that is larger.
    TPoint ScrollPosition() const { return scroll_; }
    TSize ContentSize() const;

    void Add(ChildPeer &child);
    void Remove(ChildPeer &child);
    // The control of this form whose window that is, or null.
    ChildPeer *ChildWithHandle(HWND window) const;

    // Tab or Shift+Tab, from the message loop.
    void TabFrom(bool backwards);
    // The application's window came back from minimised, and the form with
    // it (see TFormPeer::ShowAsRequested in Backend.h).
    void OnRestored();

    TRect Bounds() const override;
    void SetBounds(const TRect &bounds) override;
    void SetDescription(const std::string &hint) override;
    void SetCaption(const std::string &caption) override;
    void SetFont(const TFont &font) override;
    int TextHeight() const override;
    void SetClientExtent(TSize extent) override;
    TSize ClientSize() const override { return ContentSize(); }
    void SetTabOrder(std::span<TControl *const> order) override;
    void ShowAsRequested(TShowRequest request) override;
    void Activate() override;
    TRect AvailableArea() const override;
    void BeginDestroy() override;

private:
    static void RegisterWindowClass();
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // On activation: the focus back where it was when the window was left,
    // else in the first tab stop.
    void FocusOnActivation();
    // Destroys the window, once.
    void EndWindow();
    // Scrolling (FormScrolling.cpp).
    void UpdateScrollBars();
    void ScrollTo(TPoint position);
    void OnScroll(int bar, WORD request);

    TForm &owner_;
    HWND handle_ = nullptr;
    HFONT font_ = nullptr;
    mutable HDC measuring_ = nullptr;
    mutable HGDIOBJ measuringFont_ = nullptr;  // the context's own, selected back at the end
    std::vector<ChildPeer *> children_;
    std::vector<HWND> tabOrder_;
    HWND lastFocus_ = nullptr;
    TSize extent_;
    TPoint scroll_;
    bool updatingScrollBars_ = false;
};

// The application's window came back from minimised: each form's OnRestored().
void RestoreForms();

// The form of ours that window is, or null.
FormPeer *FormPeerOf(HWND window);

}  // namespace platform::win32
