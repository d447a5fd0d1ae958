// The peer of TLabel: a static text control that sizes itself to its caption.
#include "TLabel.h"

#include "ControlPeer.h"
#include "FormPeer.h"
#include "Utf16.h"

namespace platform::win32 {

namespace {

// Screen readers get no description of a label: its hint is not passed on.
class LabelPeer final : public ControlPeer<backend::TLabelPeer, HintDescription::None> {
public:
    LabelPeer(TLabel &owner, backend::TFormPeer &form)
        // SS_NOPREFIX: an "&" is shown, not taken as an accelerator.
        : ControlPeer(owner, form, L"STATIC", SS_LEFT | SS_NOPREFIX) {}

    void SetBounds(const TRect &bounds) override {
        corner_ = bounds.TopLeft();
        FitToCaption();
    }
    void SetCaption(const std::string &caption) override {
        caption_ = Widen(caption);
        PutWindowText(Handle(), caption);
        FitToCaption();
    }
    void SetFocusControl(backend::TControlPeer &control) override {
        // The system names an edit after the static text before it in the
        // window order, looking back no further than the previous tab stop
        // (Wine: as far as the nearest static text): the label goes just
        // before its field.
        const auto *field = dynamic_cast<const ChildPeer *>(&control);
        if (field == nullptr) return;
        HWND before = GetWindow(field->Handle(), GW_HWNDPREV);
        if (before == Handle()) return;
        SetWindowPos(Handle(), before != nullptr ? before : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    void OnFontChanged() override { FitToCaption(); }

private:
    void FitToCaption() {
        RECT size{};
        TEXTMETRICW metrics{};
        Form().Measure([&](HDC dc) {
            DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &size,
                      DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            GetTextMetricsW(dc, &metrics);
        });
        // An empty caption keeps the height of a line.
        PlaceChild({corner_.X, corner_.Y, size.right, std::max<int>(size.bottom, metrics.tmHeight)});
    }

    std::wstring caption_;
    TPoint corner_;
};

}  // namespace
}  // namespace platform::win32

namespace platform::backend {

std::unique_ptr<TLabelPeer> NewLabel(TLabel &owner, TFormPeer &form) {
    return std::make_unique<win32::LabelPeer>(owner, form);
}

}  // namespace platform::backend
