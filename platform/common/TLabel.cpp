/*
 * Shows a caption and keeps the linked edit's accessible name equal to it, whichever of the two is
 * set first.
 */
#include "TLabel.h"

#include <utility>

#include "TEdit.h"
#include "TForm.h"

namespace platform {

TLabel::TLabel(TForm &form, std::string name)
    : TControl(&form, std::move(name)), peer_(backend::NewLabel(*this, form.FormPeer())) {
    SetPeer(*peer_);
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    peer_->SetCaption(caption_);
    if (focusControl_ != nullptr) focusControl_->EditPeer().SetAccessibleName(caption_);
}

void TLabel::SetFocusControl(TEdit &field) {
    if (focusControl_ == &field) return;
    // The edit named before must not keep this caption as its accessible name once the label moves
    // on.
    if (focusControl_ != nullptr) focusControl_->EditPeer().SetAccessibleName({});
    focusControl_ = &field;
    peer_->SetFocusControl(field.Peer());
    field.EditPeer().SetAccessibleName(caption_);
}

}  // namespace platform
