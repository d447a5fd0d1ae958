// The program's pictures: compiled into it as XPM text, handed to the
// application by name (as the loader finds a resource in an executable), and
// decoded here, so that no backend needs an image reader of its own.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

struct TPictureResource {
    std::string_view Name;
    const char *const *Xpm;  // the lines of an XPM picture, one character a pixel
};

// Pixels row by row from the top, each 0xAARRGGBB; alpha is 0 or 255.
struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    std::uint32_t At(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
};

// Decodes an XPM picture with one character a pixel and "c #RRGGBB" or
// "c None" colours. Throws Exception when the text is not such a picture.
TPicture DecodeXpm(const char *const *xpm);

// A glyph's frames: picture cut into numGlyphs equal frames side by side; in
// each, the pixels of the colour of that frame's bottom-left pixel become
// transparent. Empty for an empty picture or numGlyphs below 1.
std::vector<TPicture> GlyphFrames(const TPicture &picture, int numGlyphs);

}  // namespace platform
