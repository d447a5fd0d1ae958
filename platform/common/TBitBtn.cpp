#include "TBitBtn.h"

#include <utility>

#include "Dispatch.h"
#include "TForm.h"

namespace platform {

TBitBtn::TBitBtn(TForm &form, std::string name)
    : TControl(&form, std::move(name)), peer_(backend::NewBitBtn(*this, form.FormPeer())) {
    SetPeer(*peer_);
}

TBitBtn::~TBitBtn() = default;

void TBitBtn::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    peer_->SetCaption(caption_);
}

void TBitBtn::SetGlyph(const TPicture &glyph, int numGlyphs) {
    frames_ = platform::GlyphFrames(glyph, numGlyphs);
    peer_->SetGlyph(frames_, Spacing);
}

void TBitBtn::Click() noexcept {
    Dispatch([this] { OnClick(this); });
}

}  // namespace platform
