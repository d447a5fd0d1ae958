// The main window as the design lays it out, its start-up, focus and tab
// order, and the platform layer's scaling and design binding, on whichever
// backend the test program is built with.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Exception.h"
#include "Main.h"
#include "MessageBox.h"
#include "Published.h"
#include "Scaling.h"
#include "TApplication.h"
#include "WindowTest.h"

namespace {

using platform::TRect;
using platform::TShowRequest;
using Key = WindowDriver::Key;

// The tab stops in the designed order.
const std::vector<std::string> kTabOrder = {"edMon", "edDay",   "edYear",     "edTimet", "edHour",
                                            "edMin", "edSec",   "bLocalTime", "bGmTime", "bMkTime",
                                            "edDateTime", "edIsdst", "edWday"};

// What the time library should give for the design's initial texts (TZ is UTC).
const std::string kStartTimet = std::to_string(SecondsOf(1980, 1, 1, 12, 25, 0));
const std::string kStartSerial = SerialText(1980, 1, 1, 12, 25, 0);

// A form with a few fields and one handler, for designs that do not fit it.
class ProbeForm : public platform::TForm {
public:
    platform::TEdit *edOne = nullptr;
    platform::TBitBtn *bOne = nullptr;
    platform::TLabel *lbOne = nullptr;
    platform::TLabel *lbTwo = nullptr;
    void oneClick(platform::TObject *) {}
};

using ProbePublished = platform::TPublished<ProbeForm>;
constexpr ProbePublished::Field kProbeFields[] = {{"edOne", &ProbeForm::edOne},
                                                  {"bOne", &ProbeForm::bOne},
                                                  {"lbOne", &ProbeForm::lbOne},
                                                  {"lbTwo", &ProbeForm::lbTwo}};
constexpr ProbePublished::Method kProbeMethods[] = {{"oneClick", &ProbeForm::oneClick}};
constexpr ProbePublished kProbePublished{.ClassName = "ProbeForm", .Fields = kProbeFields, .Methods = kProbeMethods};

// A design for the probe form: CONTROLS on a form of SIDE by SIDE pixels,
// designed at 120 pixels per inch and loaded at the same.
constexpr int kProbePixelsPerInch = 120;
platform::TFormDesign ProbeDesign(std::span<const platform::TControlDesign> controls, int side) {
    return {.Caption = "Probe",
            .Bounds = {0, 0, side, side},
            .FontName = "MS Sans Serif",
            .FontHeight = 13,
            .FontBold = true,
            .PixelsPerInch = kProbePixelsPerInch,
            .TextHeight = 16,
            .Controls = controls};
}

template <class Row>
std::string RowName(const testing::TestParamInfo<Row> &info) {
    return info.param.name;
}

}  // namespace

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        Reports().clear();
        form = std::make_unique<TMainForm>();
    }
    void TearDown() override {
        ParkHintHandler();
        form.reset();
    }

    // The design's edge positions on this screen, by the scaling rule worked
    // out in floating point.
    int Scaled(int designPixels) const {
        return static_cast<int>(std::lround(designPixels * form->TextHeight() / 16.0));
    }

    void ShowActive() {
        form->ShowAsRequested(TShowRequest::Normal);
        ASSERT_TRUE(Driver().Activate(*form));
        ASSERT_TRUE(Driver().IdleUntil([] { return NameOfFocus() == "edMon"; })) << NameOfFocus();
    }

    std::unique_ptr<TMainForm> form;
};

// Every control of the design: its kind, the field bound to it, its text,
// hint and place on this screen.
TEST_F(MainWindowTest, Controls) {
    struct Row {
        const char *name, *kind;
        TRect bounds;
        const char *text, *hint;
    };
    const Row rows[] = {
        // Labels size themselves to their captions: only the corner counts.
        {"Label1", "TLabel", {24, 176, 0, 0}, "C Library Time_t", ""},
        {"Label2", "TLabel", {24, 64, 0, 0}, "Hour", ""},
        {"Label3", "TLabel", {144, 64, 0, 0}, "Min", ""},
        {"Label4", "TLabel", {264, 64, 0, 0}, "Sec", ""},
        {"Label5", "TLabel", {24, 8, 0, 0}, "Month", ""},
        {"Label6", "TLabel", {144, 8, 0, 0}, "Day", ""},
        {"Label7", "TLabel", {264, 8, 0, 0}, "Year", ""},
        {"Label8", "TLabel", {312, 176, 0, 0}, "Delphi TDateTime", ""},
        {"Label9", "TLabel", {384, 64, 0, 0}, "IsDST", ""},
        {"Label10", "TLabel", {384, 8, 0, 0}, "Wday/ Yday", ""},
        {"edMon", "TEdit", {24, 24, 97, 24}, "1", "Month: January (1)  to  December (12)"},
        {"edDay", "TEdit", {144, 24, 97, 24}, "1", "Day: 1  to  31"},
        {"edYear", "TEdit", {264, 24, 97, 24}, "1980", "Year: 1970  to  2038"},
        {"edTimet", "TEdit", {24, 192, 165, 24}, "", "\"C\" Library time_t: msec since Jan 1, 1970  00:00:00"},
        {"edHour", "TEdit", {24, 80, 97, 24}, "12", "Hour: 0 (midnight)  to  23"},
        {"edMin", "TEdit", {144, 80, 97, 24}, "25", "Minute: 0  to  59"},
        {"edSec", "TEdit", {264, 80, 97, 24}, "0", "Second: 0  to  59"},
        {"bLocalTime", "TBitBtn", {24, 125, 115, 34}, "LclTime", "Use time_t to calculate local time"},
        {"bGmTime", "TBitBtn", {368, 125, 115, 34}, "GmTime", "Use time_t and TZ vars to calculate GM time"},
        {"bMkTime", "TBitBtn", {197, 125, 115, 34}, "MkTime", "Use info above to make time_t"},
        {"edDateTime", "TEdit", {312, 192, 173, 24}, "", "TDateTime equivalent to time_t"},
        {"stBar", "TStatusBar", {0, 232, 496, 28}, "", ""},
        {"edIsdst", "TEdit", {384, 80, 97, 24}, "-1", "Is Daylight Savings Time: 1 Yes, 0 No, -1 Compute"},
        {"edWday", "TEdit", {384, 24, 97, 24}, "", "Day of Week (1-7)/ Day of Year (1-366)  (read only)"},
    };
    // The published fields, as the form's code sees them.
    const std::map<std::string, platform::TControl *> fields = {
        {"edMon", form->edMon},     {"edDay", form->edDay},       {"edYear", form->edYear},
        {"edTimet", form->edTimet}, {"edHour", form->edHour},     {"edMin", form->edMin},
        {"edSec", form->edSec},     {"Label1", form->Label1},     {"Label2", form->Label2},
        {"Label3", form->Label3},   {"Label4", form->Label4},     {"Label5", form->Label5},
        {"Label6", form->Label6},   {"Label7", form->Label7},     {"bLocalTime", form->bLocalTime},
        {"bGmTime", form->bGmTime}, {"bMkTime", form->bMkTime},   {"edDateTime", form->edDateTime},
        {"Label8", form->Label8},   {"stBar", form->stBar},       {"edIsdst", form->edIsdst},
        {"Label9", form->Label9},   {"edWday", form->edWday},     {"Label10", form->Label10}};
    ASSERT_EQ(form->Controls().size(), std::size(rows));

    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(row.name);
        platform::TControl *control = form->FindControl(row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(form->Controls()[i], control) << "made in the design's order";
        EXPECT_EQ(control->ClassName(), row.kind);
        EXPECT_EQ(fields.at(row.name), control);
        EXPECT_EQ(control->Parent(), form.get());
        EXPECT_EQ(control->Hint(), row.hint);
        std::string text;
        if (auto *label = dynamic_cast<platform::TLabel *>(control)) text = label->Caption();
        if (auto *edit = dynamic_cast<platform::TEdit *>(control)) text = edit->Text();
        if (auto *button = dynamic_cast<platform::TBitBtn *>(control)) text = button->Caption();
        if (auto *bar = dynamic_cast<platform::TStatusBar *>(control)) text = bar->SimpleText();
        EXPECT_EQ(text, row.text);
    }

    // Placed as the window comes up (its show runs MkTime, which fills two texts).
    form->ShowAsRequested(TShowRequest::Normal);
    ASSERT_TRUE(Driver().WaitOnScreen(*form));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const platform::TControl *control = form->FindControl(row.name);
        const TRect expected{Scaled(row.bounds.Left), Scaled(row.bounds.Top),
                             Scaled(row.bounds.Right()) - Scaled(row.bounds.Left),
                             Scaled(row.bounds.Bottom()) - Scaled(row.bounds.Top)};
        const TRect placed = control->Bounds();
        if (std::string(row.kind) == "TLabel") {
            EXPECT_EQ(placed.TopLeft(), expected.TopLeft());
            EXPECT_GT(placed.Width, 0);
        } else if (std::string(row.kind) == "TStatusBar") {
            // Bottom-aligned across the whole client area.
            const platform::TSize client = Driver().ClientSize(*form);
            EXPECT_EQ(placed.Height, expected.Height);
            EXPECT_EQ(placed.Bottom(), client.Height);
            EXPECT_EQ(placed.Width, client.Width);
            EXPECT_EQ(placed.Left, 0);
        } else {
            EXPECT_EQ(placed, expected);
        }
    }
}

// What a screen reader reads of the window, on every system: each field named
// by its label's caption, each button by its own, each described by its hint.
TEST_F(MainWindowTest, ScreenReaderTexts) {
    const std::pair<const char *, const char *> names[] = {
        {"edMon", "Month"},          {"edDay", "Day"},
        {"edYear", "Year"},          {"edTimet", "C Library Time_t"},
        {"edHour", "Hour"},          {"edMin", "Min"},
        {"edSec", "Sec"},            {"edDateTime", "Delphi TDateTime"},
        {"edIsdst", "IsDST"},        {"edWday", "Wday/ Yday"},
        {"bLocalTime", "LclTime"},   {"bGmTime", "GmTime"},
        {"bMkTime", "MkTime"}};
    form->ShowAsRequested(TShowRequest::Normal);
    ASSERT_TRUE(Driver().WaitOnScreen(*form));
    for (const auto &[name, caption] : names) {
        SCOPED_TRACE(name);
        const platform::TControl *control = form->FindControl(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Driver().AccessibleName(*control), caption);
        EXPECT_EQ(Driver().AccessibleDescription(*control), control->Hint());
    }
}

TEST_F(MainWindowTest, WindowSettings) {
    EXPECT_EQ(form->Caption(), "Convert Test");
    EXPECT_TRUE(form->Font().Bold);
    EXPECT_EQ(form->Font().Name, "MS Sans Serif");
    EXPECT_TRUE(form->Hint().empty());
    EXPECT_FALSE(Driver().IsOnScreen(*form)) << "created hidden";
    form->ShowAsRequested(TShowRequest::Normal);
    ASSERT_TRUE(Driver().WaitOnScreen(*form));
    // Outer bounds, frame included, never scaled.
    EXPECT_EQ(form->Bounds(), (TRect{388, 176, 504, 292}));
    // The extent: edDateTime's right edge, the lowest bottom plus the status bar.
    EXPECT_EQ(form->ControlsExtent(),
              (platform::TSize{Scaled(312 + 173), Scaled(192 + 24) + Scaled(232 + 28) - Scaled(232)}));
    EXPECT_FALSE(form->edMon->ReadOnly());
    EXPECT_TRUE(form->edWday->ReadOnly());
    // Two 16 by 16 frames, each transparent where its bottom-left pixel's colour is.
    for (const platform::TBitBtn *button : {form->bLocalTime, form->bGmTime, form->bMkTime}) {
        SCOPED_TRACE(button->Name());
        ASSERT_EQ(button->GlyphFrames().size(), 2u);
        for (const platform::TPicture &frame : button->GlyphFrames()) {
            EXPECT_EQ(frame.Width, 16);
            EXPECT_EQ(frame.Height, 16);
            EXPECT_EQ(frame.At(0, 15), 0u);
            const auto opaque = std::count_if(frame.Pixels.begin(), frame.Pixels.end(),
                                              [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; });
            EXPECT_GT(opaque, 16) << "the arrow is drawn";
            EXPECT_LT(opaque, 16 * 16 / 2) << "around it the olive background is transparent";
        }
        // Enabled, the arrow is filled; the disabled frame is an outline, olive inside.
        EXPECT_EQ(button->GlyphFrames()[0].At(8, 8) >> 24, 0xFFu);
        EXPECT_EQ(button->GlyphFrames()[1].At(8, 8), 0u);
    }
}

struct ScrollRow {
    const char *name;
    int widthCut, heightCut;
};
class ScrollTest : public MainWindowTest, public testing::WithParamInterface<ScrollRow> {};

TEST_P(ScrollTest, ScrollsWhenSmallerThanControls) {
    const ScrollRow row = GetParam();
    form->ShowAsRequested(TShowRequest::Normal);
    ASSERT_TRUE(Driver().WaitOnScreen(*form));
    const platform::TSize extent = form->ControlsExtent();
    Driver().ResizeClient(*form, {extent.Width - row.widthCut, extent.Height - row.heightCut});
    EXPECT_TRUE(Driver().IdleUntil([&] {
        return Driver().ScrollBarVisible(*form, true) == (row.widthCut > 0) &&
               Driver().ScrollBarVisible(*form, false) == (row.heightCut > 0);
    }));
}
INSTANTIATE_TEST_SUITE_P(Cuts, ScrollTest,
                         testing::Values(ScrollRow{"NarrowerOnly", 1, -100}, ScrollRow{"LowerOnly", -100, 1},
                                         ScrollRow{"Both", 1, 1}, ScrollRow{"Neither", -100, -100}),
                         RowName<ScrollRow>);

TEST(ScalingRule, FontFollowsPixelsPerInchAndControlsFollowTheText) {
    struct Row {
        const char *why;
        int pixelsPerInch, fontHeight, textHeight;
        TRect bLocalTime;
    };
    const Row rows[] = {
        {"96 ppi, 0 measures 13", 96, 10, 13, {20, 102, 93, 27}},
        {"120 ppi, 0 measures 16: nothing scaled", 120, 13, 16, {24, 125, 115, 34}},
        {"144 ppi font", 144, 16, 16, {24, 125, 115, 34}},
        {"96 ppi but 0 still 16: controls stay", 96, 10, 16, {24, 125, 115, 34}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(platform::ScaledFontHeight(13, 120, row.pixelsPerInch), row.fontHeight);
        EXPECT_EQ(platform::ScaledBounds({24, 125, 115, 34}, row.textHeight, 16), row.bLocalTime);
    }
}

struct TabRow {
    const char *name;
    Key key;
};
class TabOrderTest : public MainWindowTest, public testing::WithParamInterface<TabRow> {};

TEST_P(TabOrderTest, GoesThroughAllAndWraps) {
    ShowActive();
    std::vector<std::string> expected;
    if (GetParam().key == Key::Tab) {
        expected.assign(kTabOrder.begin() + 1, kTabOrder.end());
    } else {
        expected.assign(kTabOrder.rbegin(), kTabOrder.rend() - 1);
    }
    expected.push_back("edMon");
    std::vector<std::string> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Driver().Press(GetParam().key);
        visited.push_back(NameOfFocus());
    }
    EXPECT_EQ(visited, expected);
}
INSTANTIATE_TEST_SUITE_P(Keys, TabOrderTest,
                         testing::Values(TabRow{"TabThroughAllBackToEdMon", Key::Tab},
                                         TabRow{"ShiftTabTheSameWayBackwards", Key::ShiftTab}),
                         RowName<TabRow>);

TEST_F(MainWindowTest, StartupMkTimeBeforeVisible) {
    std::vector<std::string> seen;
    Driver().WhenOnScreen(*form, [&] {
        seen.push_back(form->edTimet->Text());
        seen.push_back(form->edDateTime->Text());
    });
    form->ShowAsRequested(TShowRequest::Normal);
    ASSERT_TRUE(Driver().IdleUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{kStartTimet, kStartSerial}));
    // FormShow put the form's ShowHint in the slot: a new hint reaches the line.
    platform::Application->SetHint("probe");
    EXPECT_EQ(form->stBar->SimpleText(), "probe");
    platform::Application->SetHint({});
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MainWindowTest, FailingFirstRunIsReported) {
    form->edMon->SetText("abc");
    form->ShowAsRequested(TShowRequest::Normal);
    ASSERT_TRUE(Driver().WaitOnScreen(*form));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].text.find("'abc'"), std::string::npos);
    // One OK button and the stop icon: the system's MB_OK | MB_ICONERROR.
    EXPECT_EQ(Reports()[0].kind, platform::TMessageBoxKind::Error);
    EXPECT_EQ(Reports()[0].caption, platform::Application->Title());
    EXPECT_TRUE(form->edDateTime->Text().empty());
}

TEST_F(MainWindowTest, FocusAndSelectionInEdMon) {
    ShowActive();
    EXPECT_EQ(Driver().SelectedText(*form->edMon), "1");
}

struct TypingRow {
    const char *name;
    const char *typed;
    bool pressKey;
    Key key;
};
class ReadOnlyTest : public MainWindowTest, public testing::WithParamInterface<TypingRow> {};

TEST_P(ReadOnlyTest, TypingIntoWdayChangesNothing) {
    const TypingRow row = GetParam();
    ShowActive();
    const std::string text = "3/ 45";
    form->edWday->SetText(text);
    Driver().SetClipboardText("9");
    Driver().Focus(*form->edWday);
    EXPECT_EQ(Driver().SelectedText(*form->edWday), text);
    if (*row.typed != '\0') Driver().Type(row.typed);
    if (row.pressKey) Driver().Press(row.key);
    EXPECT_EQ(form->edWday->Text(), text);
    // It can still be selected and copied.
    Driver().SelectAll(*form->edWday);
    Driver().Press(Key::Copy);
    EXPECT_EQ(Driver().ClipboardText(), text);
}
INSTANTIATE_TEST_SUITE_P(Keys, ReadOnlyTest,
                         testing::Values(TypingRow{"Letters", "abc", false, Key::Tab},
                                         TypingRow{"Digits", "42", false, Key::Tab},
                                         TypingRow{"Backspace", "", true, Key::Backspace},
                                         TypingRow{"Delete", "", true, Key::Delete},
                                         TypingRow{"Paste", "", true, Key::Paste},
                                         TypingRow{"Cut", "", true, Key::Cut}),
                         RowName<TypingRow>);

struct ShowRow {
    const char *name;
    TShowRequest request;
    bool minimized, maximized;
};
class ShowRequestTest : public MainWindowTest, public testing::WithParamInterface<ShowRow> {};

TEST_P(ShowRequestTest, StartsAsRequested) {
    const ShowRow row = GetParam();
    form->ShowAsRequested(row.request);
    EXPECT_TRUE(Driver().IdleUntil([&] {
        return Driver().IsOnScreen(*form) && Driver().IsMinimized(*form) == row.minimized &&
               Driver().IsMaximized(*form) == row.maximized;
    }));
    // A minimised start leaves MkTime for the first restore.
    EXPECT_EQ(form->edDateTime->Text().empty(), row.minimized);
    if (row.minimized) {
        Driver().Restore(*form);
        EXPECT_TRUE(Driver().IdleUntil([&] { return form->edDateTime->Text() == kStartSerial; }))
            << form->edDateTime->Text();
    }
    // Later minimising and restoring never runs the show event again.
    form->edDateTime->SetText("kept");
    Driver().Minimize(*form);
    Driver().Restore(*form);
    IdleSteps(3);
    EXPECT_EQ(form->edDateTime->Text(), "kept");
}
INSTANTIATE_TEST_SUITE_P(Requests, ShowRequestTest,
                         testing::Values(ShowRow{"Normal", TShowRequest::Normal, false, false},
                                         ShowRow{"Maximized", TShowRequest::Maximized, false, true},
                                         ShowRow{"Minimized", TShowRequest::Minimized, true, false}),
                         RowName<ShowRow>);

struct CommandRow {
    const char *name;
    const char *button, *timet, *month;
    std::int64_t expectedTimet;  // -1: the field keeps its text
    int expectedYear;            // 0: the field keeps its text
    const char *reported;
};
class CommandTest : public MainWindowTest, public testing::WithParamInterface<CommandRow> {};

TEST_P(CommandTest, ButtonsRunCommands) {
    const CommandRow row = GetParam();
    ShowActive();
    form->edTimet->SetText(row.timet);
    form->edMon->SetText(row.month);
    Reports().clear();
    Driver().Click(*form->FindControl(row.button));
    EXPECT_EQ(form->edTimet->Text(), row.expectedTimet < 0 ? row.timet : std::to_string(row.expectedTimet));
    EXPECT_EQ(form->edYear->Text(), row.expectedYear == 0 ? "1980" : std::to_string(row.expectedYear));
    const std::string reported = row.reported;
    ASSERT_EQ(Reports().size(), reported.empty() ? 0u : 1u);
    if (!reported.empty()) {
        EXPECT_NE(Reports()[0].text.find(reported), std::string::npos) << Reports()[0].text;
    }
    // The loop goes on: the window still takes clicks.
    EXPECT_TRUE(Driver().IsOnScreen(*form));
}
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTest,
    testing::Values(CommandRow{"MkTimeFillsTimet", "bMkTime", "", "1", SecondsOf(1980, 1, 1, 12, 25, 0), 0, ""},
                    // 86400 is 1970-01-02; $7FFFFFFF is 2038-01-19.
                    CommandRow{"LclTimeFillsTheCalendar", "bLocalTime", "86400", "1", -1, 1970, ""},
                    CommandRow{"GmTimeFillsTheCalendar", "bGmTime", "$7FFFFFFF", "1", -1, 2038, ""},
                    CommandRow{"ABadMonthIsReported", "bMkTime", "", "abc", -1, 0, "'abc'"},
                    CommandRow{"AnEmptyTimetIsReported", "bLocalTime", "", "1", -1, 0, "''"}),
    RowName<CommandRow>);

struct HintSlotRow {
    const char *name;
    std::vector<std::string> assigned;
    int calls;
};
class HintSlotTest : public testing::TestWithParam<HintSlotRow> {
public:
    void CountHint(platform::TObject *sender) {
        EXPECT_EQ(sender, platform::Application);
        ++calls;
    }

protected:
    int calls = 0;
};

TEST_P(HintSlotTest, HandlerCalledPerChangedTextOnly) {
    platform::TApplication &application = *platform::Application;
    application.SetHint({});
    application.SetOnHint<HintSlotTest>(this, &HintSlotTest::CountHint);
    for (const std::string &hint : GetParam().assigned) application.SetHint(hint);
    EXPECT_EQ(calls, GetParam().calls);
    EXPECT_EQ(application.Hint(), GetParam().assigned.back());
    ParkHintHandler();
}
INSTANTIATE_TEST_SUITE_P(Texts, HintSlotTest,
                         testing::Values(HintSlotRow{"TheEmptyTextItStartsWith", {""}, 0},
                                         HintSlotRow{"ANewText", {"a"}, 1},
                                         HintSlotRow{"TheSameTextTwice", {"a", "a"}, 1},
                                         HintSlotRow{"TwoDifferentTexts", {"a", "b"}, 2},
                                         HintSlotRow{"BackToEmpty", {"a", ""}, 2}),
                         RowName<HintSlotRow>);

struct DesignRow {
    const char *name;
    const char *kind, *field, *onClick, *glyph;
    bool fits;
};
class DesignFitTest : public testing::TestWithParam<DesignRow> {};

TEST_P(DesignFitTest, DesignThatDoesNotFitFailsAtLoad) {
    const DesignRow row = GetParam();
    const platform::TControlDesign controls[] = {
        {.Kind = row.kind, .Name = row.field, .Bounds = {0, 0, 10, 10}, .TabOrder = 0},
        {.Kind = "TBitBtn", .Name = "bOne", .Bounds = {0, 20, 10, 10}, .TabOrder = 1, .Glyph = row.glyph,
         .NumGlyphs = 2, .OnClick = row.onClick}};
    const platform::TFormDesign design = ProbeDesign(controls, 100);
    ProbeForm probe;
    if (row.fits) {
        probe.LoadDesign(design, kProbePublished, kProbePixelsPerInch);
        EXPECT_EQ(probe.edOne, probe.FindControl("edOne"));
        EXPECT_EQ(probe.bOne, probe.FindControl("bOne"));
    } else {
        EXPECT_THROW(probe.LoadDesign(design, kProbePublished, kProbePixelsPerInch), platform::Exception);
    }
}
INSTANTIATE_TEST_SUITE_P(
    Designs, DesignFitTest,
    testing::Values(DesignRow{"AllNamesExist", "TEdit", "edOne", "oneClick", "ArrowUp", true},
                    DesignRow{"AFieldTheFormLacks", "TEdit", "edTwo", "oneClick", "ArrowUp", false},
                    DesignRow{"AHandlerTheFormLacks", "TEdit", "edOne", "twoClick", "ArrowUp", false},
                    DesignRow{"AnUnknownKind", "TMemo", "edOne", "oneClick", "ArrowUp", false},
                    DesignRow{"AFieldOfAnotherKind", "TLabel", "edOne", "oneClick", "ArrowUp", false},
                    DesignRow{"APictureTheProgramLacks", "TEdit", "edOne", "oneClick", "Arrow", false}),
    RowName<DesignRow>);

// Which label names which field is the design's word alone: lbOne names edOne
// from wherever it stands, although lbTwo is the label made just before the
// field and its corner touches the field's.
struct NamingRow {
    const char *name;
    const char *labelNames, *editNames;  // the FocusControl of lbOne and of edOne
    bool fits;
};
class LabelNamingTest : public testing::TestWithParam<NamingRow> {};

TEST_P(LabelNamingTest, TheDesignSaysWhichFieldALabelNames) {
    const NamingRow row = GetParam();
    const platform::TControlDesign controls[] = {
        {.Kind = "TLabel", .Name = "lbOne", .Bounds = {50, 1, 10, 16}, .Text = "One",
         .FocusControl = row.labelNames},
        {.Kind = "TLabel", .Name = "lbTwo", .Bounds = {0, 20, 10, 16}, .Text = "Two"},
        {.Kind = "TEdit", .Name = "edOne", .Bounds = {0, 36, 50, 24}, .TabOrder = 0,
         .FocusControl = row.editNames},
        {.Kind = "TBitBtn", .Name = "bOne", .Bounds = {0, 70, 50, 24}, .Text = "Go", .TabOrder = 1,
         .OnClick = "oneClick"}};
    const platform::TFormDesign design = ProbeDesign(controls, 200);
    ProbeForm probe;
    if (!row.fits) {
        EXPECT_THROW(probe.LoadDesign(design, kProbePublished, kProbePixelsPerInch), platform::Exception);
        return;
    }
    probe.LoadDesign(design, kProbePublished, kProbePixelsPerInch);
    EXPECT_EQ(probe.lbOne->FocusControl(), probe.edOne);
    EXPECT_EQ(probe.lbTwo->FocusControl(), nullptr);
    // A screen reader reads a window on the screen (a page's accessibility
    // tree holds nothing hidden).
    probe.ShowAsRequested(TShowRequest::Normal);
    ASSERT_TRUE(Driver().WaitOnScreen(probe));
    EXPECT_EQ(Driver().AccessibleName(*probe.edOne), "One");
    // The name follows the caption.
    probe.lbOne->SetCaption("Uno");
    EXPECT_EQ(Driver().AccessibleName(*probe.edOne), "Uno");
}
INSTANTIATE_TEST_SUITE_P(
    Designs, LabelNamingTest,
    testing::Values(NamingRow{"ALabelNamesAFieldAwayFromIt", "edOne", "", true},
                    NamingRow{"ALabelNamesAControlTheFormLacks", "edTwo", "", false},
                    NamingRow{"ALabelNamesAButton", "bOne", "", false},
                    NamingRow{"ALabelNamesALabel", "lbTwo", "", false},
                    NamingRow{"AFieldNamesAField", "", "edOne", false}),
    RowName<NamingRow>);
