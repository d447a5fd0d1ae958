// A push button with a small picture left of its caption.
#pragma once

#include <memory>
#include <vector>

#include "Picture.h"
#include "TControl.h"

namespace platform {

class TForm;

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
