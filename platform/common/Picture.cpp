/*
 * Turns XPM text into pixels and cuts pixels into glyph frames. DecodeXpm works in the order of
 * the lines: the header's counts say how many colour lines fill the palette, and the palette then
 * resolves the pixel rows. Words splits the header and the colour lines, while rows are cut at
 * fixed widths. Unreadable input leaves through Malformed, so a decoded picture holds exactly
 * width times height pixels, as the unchecked At in GlyphFrames needs.
 */
#include "Picture.h"

#include <charconv>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "Exception.h"

namespace platform {
namespace {

[[noreturn]] void Malformed(const std::string &why) {
    throw Exception("A program picture is not a readable XPM picture: " + why);
}

std::uint32_t ParseColour(const std::string &value) {
    if (value == "None" || value == "none") return 0;
    std::uint32_t rgb = 0;
    const char *first = value.data() + 1;
    const char *last = value.data() + value.size();
    // The size is tested first, so from_chars sees exactly six characters, and stopping short of
    // last means one was no hex digit. "#FF8000" gives 0xFFFF8000.
    if (value.size() != 7 || value[0] != '#' ||
        std::from_chars(first, last, rgb, 16).ptr != last)
        Malformed("the colour " + value + " is not #RRGGBB or None");
    return 0xFF000000u | rgb;
}

// Reads the text's words one by one, parted by white space, and numbers as
// the C++ streams read them; without the streams themselves, whose locale the
// program would otherwise set up at start for the pictures alone.
class Words {
public:
    explicit Words(const char *text) : at_(text), end_(text + std::strlen(text)) {}

    bool Next(std::string_view &word) {
        SkipSpace();
        const char *start = at_;
        while (at_ != end_ && !IsSpace(*at_)) ++at_;
        word = std::string_view(start, static_cast<std::size_t>(at_ - start));
        return !word.empty();
    }

    bool Next(int &number) {
        SkipSpace();
        const char *start = at_;
        // from_chars accepts no "+", so it is skipped here, but not before a "-": "+-5" fails
        // instead of reading as -5.
        if (start != end_ && *start == '+' && start + 1 != end_ && *(start + 1) != '-') ++start;
        const auto [ptr, error] = std::from_chars(start, end_, number);
        if (error != std::errc{}) return false;
        at_ = ptr;
        return true;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    void SkipSpace() {
        while (at_ != end_ && IsSpace(*at_)) ++at_;
    }

    const char *at_;
    const char *end_;
};

}  // namespace

TPicture DecodeXpm(const char *const *xpm) {
    if (xpm == nullptr || xpm[0] == nullptr) Malformed("no header");
    Words header(xpm[0]);
    int width = 0, height = 0, colours = 0, perPixel = 0;
    if (!(header.Next(width) && header.Next(height) && header.Next(colours) && header.Next(perPixel)) ||
        width < 1 || height < 1 ||
        colours < 1 || perPixel < 1 || width > 4096 || height > 4096)
        Malformed(std::string("the header \"") + xpm[0] + "\"");
    const auto charsPerPixel = static_cast<std::size_t>(perPixel);

    std::map<std::string, std::uint32_t> palette;
    for (int i = 1; i <= colours; ++i) {
        const char *line = xpm[i];
        if (line == nullptr || std::strlen(line) < charsPerPixel) Malformed("a colour line is missing");
        // The pixel's characters are taken by position because a space may be one of them, which
        // Words would skip.
        Words rest(line + charsPerPixel);
        // What follows is pairs of key and value. In "s border c #FF0000" the pair "s border" is
        // passed over; when the line runs out, key is left empty and the test below rejects it.
        std::string_view key, value;
        while (rest.Next(key) && key != "c") rest.Next(value);
        if (key != "c" || !rest.Next(value)) Malformed(std::string("no colour in \"") + line + "\"");
        palette[std::string(line, charsPerPixel)] = ParseColour(std::string(value));
    }

    TPicture picture{width, height, {}};
    picture.Pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const char *row = xpm[1 + colours + y];
        if (row == nullptr || std::strlen(row) != charsPerPixel * static_cast<std::size_t>(width))
            Malformed("row " + std::to_string(y) + " is missing or of another width");
        for (int x = 0; x < width; ++x) {
            const auto found = palette.find(std::string(row + charsPerPixel * static_cast<std::size_t>(x),
                                                        charsPerPixel));
            if (found == palette.end()) Malformed("row " + std::to_string(y) + " has an unknown colour");
            picture.Pixels.push_back(found->second);
        }
    }
    return picture;
}

std::vector<TPicture> GlyphFrames(const TPicture &picture, int numGlyphs) {
    std::vector<TPicture> frames;
    if (picture.Pixels.empty() || numGlyphs < 1) return frames;
    // The division rounds down: 50 columns in 4 frames give 12 each and the last 2 are dropped.
    // More frames than columns give 0, hence no frames.
    const int frameWidth = picture.Width / numGlyphs;
    if (frameWidth < 1) return frames;
    for (int i = 0; i < numGlyphs; ++i) {
        TPicture frame{frameWidth, picture.Height, {}};
        frame.Pixels.reserve(static_cast<std::size_t>(frameWidth) *
                             static_cast<std::size_t>(picture.Height));
        // Read from the source for each frame, so frames may differ in background: with 2 frames
        // of 16 columns, the second takes its colour from column 16.
        const std::uint32_t transparent = picture.At(i * frameWidth, picture.Height - 1);
        for (int y = 0; y < picture.Height; ++y)
            for (int x = 0; x < frameWidth; ++x) {
                const std::uint32_t pixel = picture.At(i * frameWidth + x, y);
                frame.Pixels.push_back(pixel == transparent ? 0u : pixel);
            }
        frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace platform
