// The glyph buttons as the window system draws them: the frame for the
// button's state, whole, where the button's layout puts it, and the other
// frame nowhere.
#include <memory>
#include <optional>
#include <string>

#include "Main.h"
#include "Published.h"
#include "WindowTest.h"

namespace {

// Where every opaque pixel of frame shows unchanged in shot, the top-left
// corner of the first such place; none when it shows nowhere whole.
std::optional<platform::TPoint> FindFrame(const platform::TPicture &shot, const platform::TPicture &frame) {
    for (int top = 0; top + frame.Height <= shot.Height; ++top)
        for (int left = 0; left + frame.Width <= shot.Width; ++left) {
            bool shown = true;
            for (int y = 0; y < frame.Height && shown; ++y)
                for (int x = 0; x < frame.Width && shown; ++x) {
                    const std::uint32_t pixel = frame.At(x, y);
                    if (pixel >> 24 == 0xFF) shown = shot.At(left + x, top + y) == pixel;
                }
            if (shown) return platform::TPoint{left, top};
        }
    return std::nullopt;
}

struct GlyphRow {
    const char *name;
    bool enabled;
};
class GlyphTest : public testing::TestWithParam<GlyphRow> {};

std::string GlyphRowName(const testing::TestParamInfo<GlyphRow> &row) { return row.param.name; }

TEST_P(GlyphTest, TheFrameOfTheStateShowsWhereTheLayoutPutsIt) {
    auto form = std::make_unique<TMainForm>();
    form->ShowAsRequested(platform::TShowRequest::Normal);
    ASSERT_TRUE(Driver().WaitOnScreen(*form));
    for (platform::TBitBtn *button : {form->bLocalTime, form->bGmTime, form->bMkTime}) {
        SCOPED_TRACE(button->Name());
        ASSERT_EQ(button->GlyphFrames().size(), 2u);
        if (!GetParam().enabled) Driver().Disable(*button);
        const platform::TPicture shot = Driver().Snapshot(*button);
        ASSERT_EQ(shot.Width, button->Bounds().Width);
        ASSERT_EQ(shot.Height, button->Bounds().Height);
        const platform::TPicture &shown = button->GlyphFrames()[GetParam().enabled ? 0 : 1];
        const platform::TPicture &hidden = button->GlyphFrames()[GetParam().enabled ? 1 : 0];
        const std::optional<platform::TPoint> at = FindFrame(shot, shown);
        ASSERT_TRUE(at.has_value()) << "the frame of the state is not drawn whole";
        // Centred from top to bottom; left of the caption, the two centred
        // together, so left of the middle.
        EXPECT_EQ(at->Y, (shot.Height - shown.Height) / 2);
        EXPECT_LT(at->X + shown.Width, shot.Width / 2);
        EXPECT_GT(at->X, 0);
        EXPECT_FALSE(FindFrame(shot, hidden).has_value()) << "the other frame is drawn too";
    }
    form.reset();
}
INSTANTIATE_TEST_SUITE_P(States, GlyphTest,
                         testing::Values(GlyphRow{"Enabled", true}, GlyphRow{"Disabled", false}), GlyphRowName);

// The layout with the program's own picture, on a face of 100 by 30 with a
// caption measuring 20 pixels; every rule of it is the neutral rules' test
// (NeutralRulesTest.cpp).
class LayoutForm : public platform::TForm {
public:
    platform::TBitBtn *bOne = nullptr;
};
using LayoutPublished = platform::TPublished<LayoutForm>;
constexpr LayoutPublished::Field kLayoutFields[] = {{"bOne", &LayoutForm::bOne}};
constexpr LayoutPublished kLayoutPublished{.ClassName = "LayoutForm", .Fields = kLayoutFields, .Methods = {}};

struct LayoutRow {
    const char *name;
    const char *caption, *glyph;
    int numGlyphs;
    bool enabled;
    platform::TGlyphLayout layout;
};
class GlyphLayoutTest : public testing::TestWithParam<LayoutRow> {};

std::string LayoutRowName(const testing::TestParamInfo<LayoutRow> &row) { return row.param.name; }

TEST_P(GlyphLayoutTest, FrameAndPlaces) {
    const LayoutRow row = GetParam();
    const platform::TControlDesign controls[] = {{.Kind = "TBitBtn", .Name = "bOne", .Bounds = {0, 0, 100, 30},
                                                  .Text = row.caption, .TabOrder = 0, .Glyph = row.glyph,
                                                  .NumGlyphs = row.numGlyphs}};
    const platform::TFormDesign design{.Caption = "Layout", .Bounds = {0, 0, 200, 100}, .FontName = "MS Sans Serif",
                                       .FontHeight = 13, .TextHeight = 16, .Controls = controls};
    LayoutForm form;
    form.LoadDesign(design, kLayoutPublished, 96);
    const int captionWidth = std::string(row.caption).empty() ? 0 : 20;
    EXPECT_EQ(form.bOne->Layout({100, 30}, row.enabled, captionWidth), row.layout);
}
INSTANTIATE_TEST_SUITE_P(
    Buttons, GlyphLayoutTest,
    testing::Values(LayoutRow{"EnabledTheFirstFrame", "Go", "ArrowUp", 2, true, {0, {30, 7, 16, 16}, {50, 0, 20, 30}}}),
    LayoutRowName);

}  // namespace
