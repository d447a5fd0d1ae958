/*
 * Keeps the bar's text and passes it to the peer only when it changes.
 */
#include "TStatusBar.h"

#include <utility>

#include "TForm.h"

namespace platform {

TStatusBar::TStatusBar(TForm &form, std::string name)
    : TControl(&form, std::move(name)), peer_(backend::NewStatusBar(*this, form.FormPeer())) {
    SetPeer(*peer_);
}

TStatusBar::~TStatusBar() = default;

void TStatusBar::SetSimpleText(std::string text) {
    // The held text starts empty, so a first empty text never reaches the peer.
    if (text == simpleText_) return;
    simpleText_ = std::move(text);
    peer_->SetSimpleText(simpleText_);
}

}  // namespace platform
