// The peer of TStatusBar: the common controls' status bar in simple mode, with a size grip.
#include "TStatusBar.h"

#include "ControlPeer.h"
#include "FormPeer.h"
#include "Utf16.h"

namespace platform::win32 {

namespace {

// Screen readers get no description of the status bar: its hint is not passed on.
class StatusBarPeer final : public ControlPeer<backend::TStatusBarPeer, HintDescription::None> {
public:
    StatusBarPeer(TStatusBar &owner, backend::TFormPeer &form)
        // CCS_NORESIZE and CCS_NOPARENTALIGN: TForm places it (along the
        // bottom of the content, which may be scrolled), not the control itself.
        : ControlPeer(owner, form, STATUSCLASSNAMEW, SBARS_SIZEGRIP | CCS_NORESIZE | CCS_NOPARENTALIGN) {
        SendMessageW(Handle(), SB_SIMPLE, TRUE, 0);
    }

    void SetBounds(const TRect &bounds) override { PlaceChild(bounds); }
    void SetSimpleText(const std::string &text) override {
        const std::wstring wide = Widen(text);
        SendMessageW(Handle(), SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(wide.c_str()));
    }
};

}  // namespace
}  // namespace platform::win32

namespace platform::backend {

std::unique_ptr<TStatusBarPeer> NewStatusBar(TStatusBar &owner, TFormPeer &form) {
    return std::make_unique<win32::StatusBarPeer>(owner, form);
}

}  // namespace platform::backend
