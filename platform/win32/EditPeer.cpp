// The peer of TEdit: a single-line edit control with a sunken border.
#include "TEdit.h"

#include "ControlPeer.h"
#include "FormPeer.h"
#include "Utf16.h"

namespace platform::win32 {

namespace {

class EditPeer final : public ControlPeer<backend::TEditPeer> {
public:
    EditPeer(TEdit &owner, backend::TFormPeer &form)
        // ES_AUTOHSCROLL: without it the text could not grow past the visible width.
        : ControlPeer(owner, form, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE) {
        // No length limit of its own (the system's default is 32767 characters).
        SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);
        Subclass(AccessibleProcedure);
    }

    void SetBounds(const TRect &bounds) override { PlaceChild(bounds); }
    std::string Text() const override { return WindowText(Handle()); }
    void SetText(const std::string &text) override { PutWindowText(Handle(), text); }
    void SetReadOnly(bool readOnly) override {
        // Only a change: each one is a round trip to the server under Wine.
        if (readOnly == readOnly_) return;
        readOnly_ = readOnly;
        SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    }
    // What screen readers get from our object; for those that take the
    // system's own name of an edit, the label also stands just before the
    // field in the window order (LabelPeer.cpp).
    void SetAccessibleName(const std::string &name) override { accessible_.Name = Widen(name); }

    void SelectAll() override { SendMessageW(Handle(), EM_SETSEL, 0, -1); }
    HBRUSH OnColorStatic(HDC dc) override {
        // A read-only edit asks as a static would; it keeps the look of the others.
        if (!readOnly_) return nullptr;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }

private:
    bool readOnly_ = false;
};

}  // namespace
}  // namespace platform::win32

namespace platform::backend {

std::unique_ptr<TEditPeer> NewEdit(TEdit &owner, TFormPeer &form) {
    return std::make_unique<win32::EditPeer>(owner, form);
}

}  // namespace platform::backend
