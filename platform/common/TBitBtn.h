// A push button with a small picture left of its caption.
#pragma once

#include <memory>
#include <vector>

#include "Picture.h"
#include "TControl.h"

namespace platform {

class TForm;

// Where a button's face shows its glyph and its caption, in the button's
// pixels (a backend whose system moves both while it is held down adds that).
struct TGlyphLayout {
    int Frame = -1;  // the frame drawn (TBitBtn::GlyphFrames()), -1 for none
    TRect Glyph;     // where it lies: the frame's size; empty without one
    TRect Caption;   // as wide as the caption measures, as high as the face

    bool operator==(const TGlyphLayout &) const = default;
};

class TBitBtn : public TControl {
public:
    // Pixels between the glyph and the caption.
    static constexpr int Spacing = 4;

    TBitBtn(TForm &form, std::string name);
    ~TBitBtn() override;
    // The kind a design names it by.
    static constexpr std::string_view kClassName = "TBitBtn";
    std::string_view ClassName() const override { return kClassName; }

    // Drawn as it stands: no "&" accelerator.
    const std::string &Caption() const { return caption_; }
    void SetCaption(std::string caption);

    // glyph holds numGlyphs equal frames side by side: the first is drawn
    // while the button is enabled, the second while it is disabled. In each
    // frame the colour of its bottom-left pixel is transparent.
    void SetGlyph(const TPicture &glyph, int numGlyphs);
    const std::vector<TPicture> &GlyphFrames() const { return frames_; }

    // The layout of a face of that size, enabled or not, whose caption
    // measures captionWidth pixels in the form's font: the first frame
    // while enabled, the second (where there is one) while disabled, and
    // none where that frame has no pixels; glyph and caption side by side,
    // Spacing between them only where there are both, centred together
    // across the face and each on its own from top to bottom.
    TGlyphLayout Layout(TSize face, bool enabled, int captionWidth) const;

    // Runs with the button as sender when it is clicked.
    TNotifyEvent OnClick = NoHandler;

    // Called by the backend on a click: runs OnClick inside Dispatch.
    void Click() noexcept;

private:
    std::unique_ptr<backend::TBitBtnPeer> peer_;
    std::string caption_;
    std::vector<TPicture> frames_;
};

}  // namespace platform
