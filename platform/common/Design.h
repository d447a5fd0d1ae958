// A form's design as data: the window's settings and its controls in the
// order they are made. Sizes are pixels at the design's pixels per inch.
// Rows are written with designated initialisers; what a row leaves out keeps
// the default below.
#pragma once

#include <span>
#include <string_view>

#include "Geometry.h"

namespace platform {

inline constexpr int kNoTabOrder = -1;

struct TControlDesign {
    std::string_view Kind = {};         // "TLabel", "TEdit", "TBitBtn" or "TStatusBar"
    std::string_view Name = {};         // the control's name and the form's field bound to it
    TRect Bounds = {};
    std::string_view Text = {};         // caption, an edit's initial text, a status bar's text (UTF-8)
    std::string_view Hint = {};         // UTF-8; empty: the parent's counts
    int TabOrder = kNoTabOrder;         // place among the controls that take the focus
    bool ReadOnly = false;              // edits only
    std::string_view Glyph = {};        // buttons only: a program picture, NumGlyphs frames side by side
    int NumGlyphs = 1;
    std::string_view OnClick = {};      // buttons only: the form's published handler, empty for none
    std::string_view FocusControl = {}; // labels only: the edit field the label names, for assistive tools
};

struct TFormDesign {
    std::string_view Caption = {};
    TRect Bounds = {};                  // outer bounds in screen pixels, never scaled
    std::string_view FontName = {};
    int FontHeight = 0;                 // character height in pixels, as TFont::Height (Backend.h)
    bool FontBold = false;
    int PixelsPerInch = kDefaultPixelsPerInch;  // of the screen the design was made on
    int TextHeight = 0;                 // of "0" in the design's font on that screen
    std::string_view OnShow = {};       // the form's published handler, empty for none
    std::span<const TControlDesign> Controls = {};
};

}  // namespace platform
