// The class library's rules that need no window and no form: the title from
// the program file's name, the long part of a hint, pictures and glyph
// frames, and the rounding of the scaling rule (the report text:
// ReportTextTest.cpp; the rules of forms and controls: NeutralRulesTest.cpp).
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "ApplicationTitle.h"
#include "Exception.h"
#include "Hint.h"
#include "Picture.h"
#include "Scaling.h"
#include "TApplication.h"

namespace {

// ASCII lower-casing stands in for the system's; the rule decides only
// which characters it is applied to.
std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

TEST(ApplicationTitle, FileNameWithoutFolderCutAtTheFirstDotLowerCasedAfterTheFirst) {
    struct Row {
        const char *path, *separators, *title;
    };
    const Row rows[] = {
        {"/opt/SAMPLE.V2.EXE", "/", "Sample"},
        {"probe.exe", "/", "probe"},
        {"/usr/bin/ConvertTest", "/", "Converttest"},
        {"a.b.c", "/", "a"},
        {"/x", "/", "x"},
        {".hidden", "/", ""},
        {"/dir.d/NoDot", "/", "Nodot"},
        // Windows: "\" and "/" both end a folder.
        {"C:\\Program Files\\CONVERT.EXE", "\\/", "Convert"},
        {"C:/Tools\\bin/PROBE.exe", "\\/", "Probe"},
        // Linux: a "\" is part of the name.
        {"/tmp/A\\B.exe", "/", "A\\b"},
        // The first character is kept whole, however many bytes it has.
        {"/tmp/\xC3\x89T\xC3\x89.exe", "/", "\xC3\x89t\xC3\x89"},
        {"/tmp/\xF0\x9D\x90\x80" "BC.x", "/", "\xF0\x9D\x90\x80" "bc"},
        // A byte that is no part of a character is one of its own.
        {"/tmp/\xC3XY", "/", "\xC3xy"},
        {"/tmp/\x80PROBE", "/", "\x80probe"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(platform::ApplicationTitle(platform::FileNameOf(row.path, row.separators), AsciiLower), row.title)
            << row.path;
}

// The one table of the long part; the window's line shows the long part of
// the application's hint, which is a long part already (HintLineTest).
TEST(Hint, LongPartFollowsTheFirstBar) {
    const std::pair<const char *, const char *> rows[] = {
        {"plain", "plain"},
        {"short|long", "long"},
        {"a|b|c", "b|c"},
        {"short|", ""},
        {"|", ""},
        {"", ""},
        {"\xC3\xA9|\xE4\xB8\xAD", "\xE4\xB8\xAD"},
        {"\u00e9|\u00fc\u4e2d", "\u00fc\u4e2d"},  // characters of two and three bytes around the bar
    };
    for (const auto &[hint, longPart] : rows) EXPECT_EQ(platform::GetLongHint(hint), longPart) << hint;
}

TEST(Picture, DecodesColoursAndNone) {
    const char *const xpm[] = {"3 2 3 1", "a c #FF0000", "b c None", "c c #00ff80", "abc", "cba"};
    const platform::TPicture picture = platform::DecodeXpm(xpm);
    ASSERT_EQ(picture.Width, 3);
    ASSERT_EQ(picture.Height, 2);
    EXPECT_EQ(picture.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(picture.At(1, 0), 0u);
    EXPECT_EQ(picture.At(2, 0), 0xFF00FF80u);
    EXPECT_EQ(picture.At(0, 1), 0xFF00FF80u);
}

TEST(Picture, ReadsWhiteSpaceHotSpotsOtherKeysAndWiderPixels) {
    // Tabs and runs of blanks part the words; a hot spot follows the header's
    // four numbers; a colour line may name other keys before "c".
    const char *const xpm[] = {"\t2  1\t2 2 0 0 XPMEXT", "ab s background c None",
                               "cd\tm #FFFFFF  c\t#0000FF", "abcd"};
    const platform::TPicture picture = platform::DecodeXpm(xpm);
    ASSERT_EQ(picture.Width, 2);
    ASSERT_EQ(picture.Height, 1);
    EXPECT_EQ(picture.Pixels, (std::vector<std::uint32_t>{0u, 0xFF0000FFu}));
}

TEST(Picture, MalformedPicturesThrow) {
    const char *const shortRow[] = {"2 1 1 1", "a c #000000", "a", nullptr};
    const char *const unknownColour[] = {"1 1 1 1", "a c #000000", "b", nullptr};
    const char *const badColour[] = {"1 1 1 1", "a c red", "a", nullptr};
    const char *const badHeader[] = {"one by one", nullptr};
    const char *const shortHeader[] = {"1 1 1", "a c #000000", "a", nullptr};
    const char *const hugeNumber[] = {"99999999999 1 1 1", "a c #000000", "a", nullptr};
    const char *const twoSigns[] = {"+-1 1 1 1", "a c #000000", "a", nullptr};
    const char *const noColourKey[] = {"1 1 1 1", "a m #000000", "a", nullptr};
    for (const char *const *xpm : {&shortRow[0], &unknownColour[0], &badColour[0], &badHeader[0], &shortHeader[0],
                                   &hugeNumber[0], &twoSigns[0], &noColourKey[0]})
        EXPECT_THROW(platform::DecodeXpm(xpm), platform::Exception) << xpm[0];
}

TEST(Picture, GlyphFramesMakeEachFramesBottomLeftColourTransparent) {
    // Two frames of 2 by 2: the first keyed on red, the second on green.
    const char *const xpm[] = {"4 2 3 1", "r c #FF0000", "g c #00FF00", "b c #0000FF",
                               "brgb", "rrgg"};
    const auto frames = platform::GlyphFrames(platform::DecodeXpm(xpm), 2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].Pixels, (std::vector<std::uint32_t>{0xFF0000FF, 0, 0, 0}));
    EXPECT_EQ(frames[1].Pixels, (std::vector<std::uint32_t>{0, 0xFF0000FF, 0, 0}));
    EXPECT_TRUE(platform::GlyphFrames(platform::DecodeXpm(xpm), 0).empty());
}

TEST(Scaling, MulDivRoundsHalvesAwayFromZero) {
    struct Row {
        int number, numerator, denominator, result;
    };
    const Row rows[] = {
        {-13, 96, 120, -10},  {-13, 144, 120, -16}, {5, 1, 2, 3},  {-5, 1, 2, -3},
        {5, -1, 2, -3},       {7, 13, 16, 6},       {0, 13, 16, 0}, {2147483647, 2, 2, 2147483647},
    };
    for (const Row &row : rows)
        EXPECT_EQ(platform::MulDiv(row.number, row.numerator, row.denominator), row.result)
            << row.number << " * " << row.numerator << " / " << row.denominator;
}
