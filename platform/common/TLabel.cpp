#include "TLabel.h"

#include <utility>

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
}

}  // namespace platform
