// A form's design as data: the window's settings and its controls in the
// order they are made. Sizes are pixels at the design's pixels per inch.
#pragma once

#include <span>
#include <string_view>

namespace platform {

struct TControlDesign {
    std::string_view Kind;     // "TLabel", "TEdit", "TBitBtn" or "TStatusBar"
    std::string_view Name;     // the control's name and the form's field bound to it
    int Left, Top, Width, Height;
    std::string_view Text;     // caption, or an edit's initial text (UTF-8)
    std::string_view Hint;     // UTF-8; empty: the parent's counts
    int TabOrder;              // position among the tab stops; -1 for none
    bool TabStop;
    bool ReadOnly;             // edits only
    std::string_view Glyph;    // buttons only: a program picture, NumGlyphs frames side by side
    int NumGlyphs;
    std::string_view OnClick;  // buttons only: the form's handler, empty for none
};

struct TFormDesign {
    std::string_view Caption;
    int Left, Top, Width, Height;  // outer bounds in screen pixels, never scaled
    std::string_view FontName;
    int FontHeight;                // negative: character height without internal leading
    bool FontBold;
    int PixelsPerInch;             // of the screen the design was made on
    int TextHeight;                // of "0" in the design's font on that screen
    std::string_view OnShow;       // the form's handler, empty for none
    std::span<const TControlDesign> Controls;
};

}  // namespace platform
