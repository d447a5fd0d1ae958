// The glyph buttons as the window system draws them: the frame for the
// button's state, whole, where the button's layout puts it, and the other
// frame nowhere.
#include <memory>
#include <optional>
#include <string>

#include "Main.h"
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

}  // namespace
