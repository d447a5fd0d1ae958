// A single-line edit field. Its text lives in the system's control, where
// the user types it.
#pragma once

#include <memory>

#include "TControl.h"

namespace platform {

class TForm;

class TEdit : public TControl {
public:
    TEdit(TForm &form, std::string name);
    ~TEdit() override;
    // The kind a design names it by.
    static constexpr std::string_view kClassName = "TEdit";
    std::string_view ClassName() const override { return kClassName; }

    // The whole text, UTF-8.
    std::string Text() const { return peer_->Text(); }
    void SetText(const std::string &text) { peer_->SetText(text); }

    // The user can focus, select and copy, but not change the text.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // The whole text is selected when the focus comes by keyboard, and when
    // the form's activation brings it to an edit that did not just lose it
    // with the window: leaving the window and coming back keeps the
    // selection the user made, as a click into the field keeps the caret
    // where it was put. A user who tabs into a field means to replace what
    // is there; one who comes back to the window means to go on.
    void FocusEntered(TFocusSource source) noexcept override;
    void FocusLeft(bool withWindow) noexcept override;

    // For backends and test drivers.
    backend::TEditPeer &EditPeer() const { return *peer_; }

private:
    std::unique_ptr<backend::TEditPeer> peer_;
    bool readOnly_ = false;
    bool leftWithWindow_ = false;  // lost the focus only because the window did
};

}  // namespace platform
