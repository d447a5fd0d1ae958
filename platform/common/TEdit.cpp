/*
 * Wraps the system's edit field and decides, from how the focus came and last went, whether to
 * select its text.
 */
#include "TEdit.h"

#include <utility>

#include "TForm.h"

namespace platform {

TEdit::TEdit(TForm &form, std::string name)
    : TControl(&form, std::move(name)), peer_(backend::NewEdit(*this, form.FormPeer())) {
    SetPeer(*peer_);
}

TEdit::~TEdit() = default;

void TEdit::FocusEntered(TFocusSource source) noexcept {
    // After leaving with the window, Activation gives false and the selection stays; Keyboard
    // selects whatever the flag says.
    const bool selectAll = source == TFocusSource::Keyboard ||
                           (source == TFocusSource::Activation && !leftWithWindow_);
    leftWithWindow_ = false;
    if (selectAll) peer_->SelectAll();
}

void TEdit::FocusLeft(bool withWindow) noexcept { leftWithWindow_ = withWindow; }

void TEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    peer_->SetReadOnly(readOnly);
}

}  // namespace platform
