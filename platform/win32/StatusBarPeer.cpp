// The peer of TStatusBar: the common controls' status bar in simple mode, with a size grip.
#include "TStatusBar.h"

#include "ControlPeer.h"
#include "FormPeer.h"
#include "Utf16.h"

namespace platform::win32 {

namespace {

// Screen readers get no description of the status bar: its hint is not passed on.
class StatusBarPeer final : public ControlPeer<backend::TStatusBarPeer, THintDescription::None> {
public:
    StatusBarPeer(TStatusBar &owner, backend::TFormPeer &form)
        // CCS_NORESIZE and CCS_NOPARENTALIGN: the form places it (along the
        // bottom of the content, which may be scrolled), not the control itself.
        : ControlPeer(owner, form, STATUSCLASSNAMEW, SBARS_SIZEGRIP | CCS_NORESIZE | CCS_NOPARENTALIGN) {
        SendMessageW(Handle(), SB_SIMPLE, TRUE, 0);
    }

    void SetBounds(const TRect &bounds) override {
        height_ = bounds.Height;
        OnFormResized();
    }
    void SetSimpleText(const std::string &text) override {
        const std::wstring wide = Widen(text);
        SendMessageW(Handle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    // Bottom-aligned across the whole width of the content.
    void OnFormResized() override {
        const TSize content = Form().ContentSize();
        PlaceChild({0, content.Height - height_, content.Width, height_});
    }

private:
    int height_ = 0;
};

}  // namespace
}  // namespace platform::win32

namespace platform::backend {

std::unique_ptr<TStatusBarPeer> NewStatusBar(TStatusBar &owner, TFormPeer &form) {
    return std::make_unique<win32::StatusBarPeer>(owner, form);
}

}  // namespace platform::backend
