#include "TEdit.h"

#include <utility>

#include "TForm.h"

namespace platform {

TEdit::TEdit(TForm &form, std::string name)
    : TControl(&form, std::move(name)), peer_(backend::NewEdit(*this, form.FormPeer())) {
    SetPeer(*peer_);
}

TEdit::~TEdit() = default;

void TEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    peer_->SetReadOnly(readOnly);
}

}  // namespace platform
