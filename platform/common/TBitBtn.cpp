/*
 * Keeps a button's caption and glyph frames, passes each change on to the peer, and computes where
 * both go on a face of a given size. Layout uses the stored frames and caption but takes the
 * caption's width from its caller.
 */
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
    peer_->SetGlyph(frames_);
}

TGlyphLayout TBitBtn::Layout(TSize face, bool enabled, int captionWidth) const {
    TGlyphLayout layout;
    // A disabled button uses the second frame if there is one, else the first.
    const std::size_t frame = !enabled && frames_.size() > 1 ? 1 : 0;
    const TPicture *glyph = frame < frames_.size() && !frames_[frame].Pixels.empty() ? &frames_[frame] : nullptr;
    if (glyph != nullptr) layout.Frame = static_cast<int>(frame);
    const int glyphWidth = glyph != nullptr ? glyph->Width : 0;
    const int gap = glyph != nullptr && !caption_.empty() ? Spacing : 0;
    // Glyph, gap and caption are centred as one block: on a face 100 wide, with a glyph of 16,
    // Spacing 4 and a caption of 40, left is 20 and the caption starts at 40.
    const int left = (face.Width - (glyphWidth + gap + captionWidth)) / 2;
    if (glyph != nullptr) layout.Glyph = {left, (face.Height - glyph->Height) / 2, glyph->Width, glyph->Height};
    layout.Caption = {left + glyphWidth + gap, 0, captionWidth, face.Height};
    return layout;
}

void TBitBtn::Click() noexcept {
    Dispatch([this] { OnClick(this); });
}

}  // namespace platform
