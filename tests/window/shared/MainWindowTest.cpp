// The main window as the design lays it out, its start-up, focus and tab
// order, and the platform layer's scaling and design binding, on whichever
// backend the test program is built with. The design is checked against the
// window's table once (MainFormDesign.IsTheWindowsTable); every other test
// reads what it expects from the design and the published table.
#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Exception.h"
#include "Main.h"
#include "MessageBox.h"
#include "Published.h"
#include "Scaling.h"
#include "TApplication.h"
#include "WindowTest.h"

namespace {

using platform::TControlDesign;
using platform::TRect;
using platform::TShowRequest;
using Key = WindowDriver::Key;

const platform::TFormDesign &Design() { return MainFormDesign(); }

// The number an edit field of the design starts with.
int InitialNumber(std::string_view name) { return std::stoi(std::string(DesignOf(name).Text)); }

// The names of the form's tab stops, in its tab order.
std::vector<std::string> TabStopNames(const platform::TForm &form) {
    std::vector<std::string> names;
    for (const platform::TControl *control : form.TabOrder()) names.push_back(control->Name());
    return names;
}

// The text a control shows: a label's or a button's caption, an edit's text,
// a status bar's simple text.
std::string TextOf(const platform::TControl &control) {
    if (auto *label = dynamic_cast<const platform::TLabel *>(&control)) return label->Caption();
    if (auto *edit = dynamic_cast<const platform::TEdit *>(&control)) return edit->Text();
    if (auto *button = dynamic_cast<const platform::TBitBtn *>(&control)) return button->Caption();
    if (auto *bar = dynamic_cast<const platform::TStatusBar *>(&control)) return bar->SimpleText();
    return "(a control of no known kind)";
}

// What the time library should give for the design's initial texts (TZ is UTC).
std::int64_t StartTimet() {
    return SecondsOf(InitialNumber("edYear"), InitialNumber("edMon"), InitialNumber("edDay"),
                     InitialNumber("edHour"), InitialNumber("edMin"), InitialNumber("edSec"));
}
std::string StartSerial() {
    return SerialText(InitialNumber("edYear"), InitialNumber("edMon"), InitialNumber("edDay"),
                      InitialNumber("edHour"), InitialNumber("edMin"), InitialNumber("edSec"));
}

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

}  // namespace

// The design and the published table as the window's tables give them: the
// one place where their values are written out.
TEST(MainFormDesign, IsTheWindowsTable) {
    const platform::TFormDesign &design = Design();
    EXPECT_EQ(design.Caption, "Convert Test");
    EXPECT_EQ(design.Bounds, (TRect{388, 176, 504, 292}));
    EXPECT_EQ(design.FontName, "MS Sans Serif");
    EXPECT_TRUE(design.FontBold);
    EXPECT_EQ(design.PixelsPerInch, 120);
    EXPECT_EQ(design.TextHeight, 16);
    EXPECT_EQ(design.OnShow, "FormShow");

    struct Row {
        const char *name, *kind;
        TRect bounds;
        const char *text, *hint;
        int tabOrder;
        const char *names;  // a label: the field it names; a button: its click handler
    };
    constexpr int kNone = platform::kNoTabOrder;
    const Row rows[] = {
        {"Label1", "TLabel", {24, 176, 114, 16}, "C Library Time_t", "", kNone, "edTimet"},
        {"Label2", "TLabel", {24, 64, 34, 16}, "Hour", "", kNone, "edHour"},
        {"Label3", "TLabel", {144, 64, 25, 16}, "Min", "", kNone, "edMin"},
        {"Label4", "TLabel", {264, 64, 28, 16}, "Sec", "", kNone, "edSec"},
        {"Label5", "TLabel", {24, 8, 42, 16}, "Month", "", kNone, "edMon"},
        {"Label6", "TLabel", {144, 8, 29, 16}, "Day", "", kNone, "edDay"},
        {"Label7", "TLabel", {264, 8, 34, 16}, "Year", "", kNone, "edYear"},
        {"Label8", "TLabel", {312, 176, 128, 16}, "Delphi TDateTime", "", kNone, "edDateTime"},
        {"Label9", "TLabel", {384, 64, 44, 16}, "IsDST", "", kNone, "edIsdst"},
        {"Label10", "TLabel", {384, 8, 88, 16}, "Wday/ Yday", "", kNone, "edWday"},
        {"edMon", "TEdit", {24, 24, 97, 24}, "1", "Month: January (1)  to  December (12)", 0, ""},
        {"edDay", "TEdit", {144, 24, 97, 24}, "1", "Day: 1  to  31", 1, ""},
        {"edYear", "TEdit", {264, 24, 97, 24}, "1980", "Year: 1970  to  2038", 2, ""},
        {"edTimet", "TEdit", {24, 192, 165, 24}, "", "\"C\" Library time_t: msec since Jan 1, 1970  00:00:00", 3, ""},
        {"edHour", "TEdit", {24, 80, 97, 24}, "12", "Hour: 0 (midnight)  to  23", 4, ""},
        {"edMin", "TEdit", {144, 80, 97, 24}, "25", "Minute: 0  to  59", 5, ""},
        {"edSec", "TEdit", {264, 80, 97, 24}, "0", "Second: 0  to  59", 6, ""},
        {"bLocalTime", "TBitBtn", {24, 125, 115, 34}, "LclTime", "Use time_t to calculate local time", 7,
         "blcltimeClick"},
        {"bGmTime", "TBitBtn", {368, 125, 115, 34}, "GmTime", "Use time_t and TZ vars to calculate GM time", 8,
         "bgmtimeClick"},
        {"bMkTime", "TBitBtn", {197, 125, 115, 34}, "MkTime", "Use info above to make time_t", 9, "bmktimeClick"},
        {"edDateTime", "TEdit", {312, 192, 173, 24}, "", "TDateTime equivalent to time_t", 10, ""},
        {"stBar", "TStatusBar", {0, 232, 496, 28}, "", "", 11, ""},
        {"edIsdst", "TEdit", {384, 80, 97, 24}, "-1", "Is Daylight Savings Time: 1 Yes, 0 No, -1 Compute", 12, ""},
        {"edWday", "TEdit", {384, 24, 97, 24}, "", "Day of Week (1-7)/ Day of Year (1-366)  (read only)", 13, ""},
    };
    ASSERT_EQ(design.Controls.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row &row = rows[i];
        const TControlDesign &control = design.Controls[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(control.Name, row.name) << "made in this order";
        EXPECT_EQ(control.Kind, row.kind);
        EXPECT_EQ(control.Bounds, row.bounds);
        EXPECT_EQ(control.Text, row.text);
        EXPECT_EQ(control.Hint, row.hint);
        EXPECT_EQ(control.TabOrder, row.tabOrder);
        EXPECT_EQ(control.ReadOnly, control.Name == "edWday");
        EXPECT_EQ(control.Kind == "TLabel" ? control.FocusControl : control.OnClick, row.names);
        if (control.Kind == "TBitBtn") {
            EXPECT_EQ(control.Glyph, control.Name == "bMkTime" ? "ArrowDown" : "ArrowUp");
            EXPECT_EQ(control.NumGlyphs, 2);
        }
    }

    // The published fields and handlers in declaration order.
    const char *const fields[] = {"edMon",  "edDay",      "edYear",  "edTimet", "edHour",  "edMin",
                                  "edSec",  "Label1",     "Label2",  "Label3",  "Label4",  "Label5",
                                  "Label6", "Label7",     "bLocalTime", "bGmTime", "bMkTime", "edDateTime",
                                  "Label8", "stBar",      "edIsdst", "Label9",  "edWday",  "Label10"};
    ASSERT_EQ(kMainFormPublished.Fields.size(), std::size(fields));
    for (std::size_t i = 0; i < std::size(fields); ++i) EXPECT_EQ(kMainFormPublished.Fields[i].Name, fields[i]);
    const char *const methods[] = {"blcltimeClick", "bgmtimeClick", "bmktimeClick", "FormShow", "ShowHint"};
    ASSERT_EQ(kMainFormPublished.Methods.size(), std::size(methods));
    for (std::size_t i = 0; i < std::size(methods); ++i) EXPECT_EQ(kMainFormPublished.Methods[i].Name, methods[i]);
}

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
        return static_cast<int>(std::lround(designPixels * form->TextHeight() / double(Design().TextHeight)));
    }
    TRect ScaledRect(const TRect &design) const {
        return {Scaled(design.Left), Scaled(design.Top), Scaled(design.Right()) - Scaled(design.Left),
                Scaled(design.Bottom()) - Scaled(design.Top)};
    }

    void ShowActive() {
        form->ShowAsRequested(TShowRequest::Normal);
        ASSERT_TRUE(Driver().Activate(*form));
        ASSERT_FALSE(form->TabOrder().empty());
        const std::string first = form->TabOrder().front()->Name();
        ASSERT_TRUE(Driver().IdleUntil([&] { return NameOfFocus() == first; })) << NameOfFocus();
    }

    std::unique_ptr<TMainForm> form;
};

// Every control of the design, made in its order: its kind, the published
// field bound to it, its text, hint and place on this screen.
TEST_F(MainWindowTest, Controls) {
    const platform::TFormDesign &design = Design();
    ASSERT_EQ(form->Controls().size(), design.Controls.size());
    for (std::size_t i = 0; i < design.Controls.size(); ++i) {
        const TControlDesign &row = design.Controls[i];
        const std::string name(row.Name);
        SCOPED_TRACE(name);
        platform::TControl *control = form->FindControl(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(form->Controls()[i], control) << "made in the design's order";
        EXPECT_EQ(control->Name(), name);
        EXPECT_EQ(control->ClassName(), row.Kind);
        EXPECT_EQ(control->Parent(), form.get());
        EXPECT_EQ(control->Hint(), row.Hint);
        EXPECT_EQ(TextOf(*control), row.Text);
    }
    // The published fields, as the form's code sees them: each holds the
    // control of its name.
    for (const auto &field : kMainFormPublished.Fields) {
        SCOPED_TRACE(std::string(field.Name));
        const platform::TControl *held =
            std::visit([&](auto member) -> const platform::TControl * { return form.get()->*member; }, field.Member);
        EXPECT_NE(held, nullptr);
        EXPECT_EQ(held, form->FindControl(field.Name));
    }

    // Placed as the window comes up (its show runs MkTime, which fills two texts).
    form->ShowAsRequested(TShowRequest::Normal);
    ASSERT_TRUE(Driver().WaitOnScreen(*form));
    for (const TControlDesign &row : design.Controls) {
        SCOPED_TRACE(std::string(row.Name));
        const platform::TControl *control = form->FindControl(row.Name);
        const TRect expected = ScaledRect(row.Bounds);
        const TRect placed = control->Bounds();
        if (row.Kind == "TLabel") {
            // Labels size themselves to their captions: only the corner counts.
            EXPECT_EQ(placed.TopLeft(), expected.TopLeft());
            EXPECT_GT(placed.Width, 0);
        } else if (row.Kind == "TStatusBar") {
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
// by the caption of the label that names it, each button by its own, each
// described by its hint.
TEST_F(MainWindowTest, ScreenReaderTexts) {
    form->ShowAsRequested(TShowRequest::Normal);
    ASSERT_TRUE(Driver().WaitOnScreen(*form));
    int read = 0;
    for (const TControlDesign &row : Design().Controls) {
        const std::string_view named = row.Kind == "TLabel" ? row.FocusControl : row.Name;
        if (row.Kind != "TLabel" && row.Kind != "TBitBtn") continue;
        SCOPED_TRACE(std::string(named));
        const platform::TControl *control = form->FindControl(named);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(Driver().AccessibleName(*control), row.Text);
        EXPECT_EQ(Driver().AccessibleDescription(*control), control->Hint());
        ++read;
    }
    EXPECT_EQ(static_cast<std::size_t>(read), form->TabOrder().size()) << "every field and button is named";
}

TEST_F(MainWindowTest, WindowSettings) {
    const platform::TFormDesign &design = Design();
    EXPECT_EQ(form->Caption(), design.Caption);
    EXPECT_EQ(form->Font().Bold, design.FontBold);
    EXPECT_EQ(form->Font().Name, design.FontName);
    EXPECT_TRUE(form->Hint().empty());
    EXPECT_FALSE(Driver().IsOnScreen(*form)) << "created hidden";
    form->ShowAsRequested(TShowRequest::Normal);
    ASSERT_TRUE(Driver().WaitOnScreen(*form));
    // Outer bounds, frame included, never scaled.
    EXPECT_EQ(form->Bounds(), design.Bounds);
    // The extent: as far right and down as the controls reach on this screen
    // (a label as it sized itself), and under that the status bar.
    platform::TSize extent{0, 0};
    int bar = 0;
    for (const TControlDesign &row : design.Controls) {
        const TRect placed = row.Kind == "TLabel" ? form->FindControl(row.Name)->Bounds() : ScaledRect(row.Bounds);
        if (row.Kind == "TStatusBar") {
            bar += placed.Height;
        } else {
            extent.Width = std::max(extent.Width, placed.Right());
            extent.Height = std::max(extent.Height, placed.Bottom());
        }
    }
    extent.Height += bar;
    EXPECT_EQ(form->ControlsExtent(), extent);
    for (const TControlDesign &row : design.Controls) {
        if (row.Kind != "TEdit") continue;
        SCOPED_TRACE(std::string(row.Name));
        EXPECT_EQ(dynamic_cast<const platform::TEdit &>(*form->FindControl(row.Name)).ReadOnly(), row.ReadOnly);
    }
    // Two 16 by 16 frames, each transparent where its bottom-left pixel's colour is.
    for (const platform::TBitBtn *button : {form->bLocalTime, form->bGmTime, form->bMkTime}) {
        SCOPED_TRACE(button->Name());
        ASSERT_EQ(button->GlyphFrames().size(), static_cast<std::size_t>(DesignOf(button->Name()).NumGlyphs));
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

// The design's font and bLocalTime on other screens: where "0" measures as
// at design, nothing moves.
TEST(ScalingRule, FontFollowsPixelsPerInchAndControlsFollowTheText) {
    const platform::TFormDesign &design = Design();
    const TRect designed = DesignOf("bLocalTime").Bounds;
    struct Row {
        const char *why;
        int pixelsPerInch, fontHeight, textHeight;
        TRect bLocalTime;
    };
    const Row rows[] = {
        {"96 ppi, 0 measures 13", 96, 10, 13, {20, 102, 93, 27}},
        {"120 ppi, 0 measures 16: nothing scaled", 120, 13, 16, designed},
        {"144 ppi font", 144, 16, 16, designed},
        {"96 ppi but 0 still 16: controls stay", 96, 10, 16, designed},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(platform::ScaledFontHeight(design.FontHeight, design.PixelsPerInch, row.pixelsPerInch),
                  row.fontHeight);
        EXPECT_EQ(platform::ScaledBounds(designed, row.textHeight, design.TextHeight), row.bLocalTime);
    }
}

struct TabRow {
    const char *name;
    Key key;
};
class MainTabOrderTest : public MainWindowTest, public testing::WithParamInterface<TabRow> {};

TEST_P(MainTabOrderTest, GoesThroughAllAndWraps) {
    ShowActive();
    const std::vector<std::string> stops = TabStopNames(*form);
    ASSERT_FALSE(stops.empty());
    std::vector<std::string> expected;
    if (GetParam().key == Key::Tab) {
        expected.assign(stops.begin() + 1, stops.end());
    } else {
        expected.assign(stops.rbegin(), stops.rend() - 1);
    }
    expected.push_back(stops.front());
    std::vector<std::string> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Driver().Press(GetParam().key);
        visited.push_back(NameOfFocus());
    }
    EXPECT_EQ(visited, expected);
}
INSTANTIATE_TEST_SUITE_P(Keys, MainTabOrderTest,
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
    EXPECT_EQ(seen, (std::vector<std::string>{std::to_string(StartTimet()), StartSerial()}));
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

// The keys that change a field's text, into the read-only field and into a
// writable one beside it: the read-only one keeps its text, the writable
// one takes each key. Both can be selected and copied afterwards.
struct TypingRow {
    const char *name;
    const char *field;
    const char *typed;
    bool pressKey;
    Key key;
    const char *after;  // the field's text afterwards
};
class ReadOnlyTest : public MainWindowTest, public testing::WithParamInterface<TypingRow> {};

TEST_P(ReadOnlyTest, OnlyTheWritableFieldTakesTheKeys) {
    const TypingRow row = GetParam();
    ShowActive();
    auto &edit = *dynamic_cast<platform::TEdit *>(form->FindControl(row.field));
    const std::string text = "3/ 45";
    edit.SetText(text);
    Driver().SetClipboardText("9");
    Driver().Focus(edit);
    EXPECT_EQ(Driver().SelectedText(edit), text);
    if (*row.typed != '\0') Driver().Type(row.typed);
    if (row.pressKey) Driver().Press(row.key);
    EXPECT_EQ(edit.Text(), row.after);
    if (row.key == Key::Cut && *row.after == '\0') {
        EXPECT_EQ(Driver().ClipboardText(), text) << "cut, not deleted";
    }
    edit.SetText(text);
    Driver().SelectAll(edit);
    Driver().Press(Key::Copy);
    EXPECT_EQ(Driver().ClipboardText(), text);
}
INSTANTIATE_TEST_SUITE_P(Keys, ReadOnlyTest,
                         testing::Values(TypingRow{"LettersReadOnly", "edWday", "abc", false, Key::Tab, "3/ 45"},
                                         TypingRow{"LettersWritable", "edDay", "abc", false, Key::Tab, "abc"},
                                         TypingRow{"DigitsReadOnly", "edWday", "42", false, Key::Tab, "3/ 45"},
                                         TypingRow{"DigitsWritable", "edDay", "42", false, Key::Tab, "42"},
                                         TypingRow{"BackspaceReadOnly", "edWday", "", true, Key::Backspace, "3/ 45"},
                                         TypingRow{"BackspaceWritable", "edDay", "", true, Key::Backspace, ""},
                                         TypingRow{"DeleteReadOnly", "edWday", "", true, Key::Delete, "3/ 45"},
                                         TypingRow{"DeleteWritable", "edDay", "", true, Key::Delete, ""},
                                         TypingRow{"PasteReadOnly", "edWday", "", true, Key::Paste, "3/ 45"},
                                         TypingRow{"PasteWritable", "edDay", "", true, Key::Paste, "9"},
                                         TypingRow{"CutReadOnly", "edWday", "", true, Key::Cut, "3/ 45"},
                                         TypingRow{"CutWritable", "edDay", "", true, Key::Cut, ""}),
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
        EXPECT_TRUE(Driver().IdleUntil([&] { return form->edDateTime->Text() == StartSerial(); }))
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
    EXPECT_EQ(form->edYear->Text(),
              row.expectedYear == 0 ? std::string(DesignOf("edYear").Text) : std::to_string(row.expectedYear));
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
    testing::Values(CommandRow{"MkTimeFillsTimet", "bMkTime", "", "1", StartTimet(), 0, ""},
                    // 86400 is 1970-01-02; $7FFFFFFF is 2038-01-19.
                    CommandRow{"LclTimeFillsTheCalendar", "bLocalTime", "86400", "1", -1, 1970, ""},
                    CommandRow{"GmTimeFillsTheCalendar", "bGmTime", "$7FFFFFFF", "1", -1, 2038, ""},
                    CommandRow{"ABadMonthIsReported", "bMkTime", "", "abc", -1, 0, "'abc'"},
                    CommandRow{"AnEmptyTimetIsReported", "bLocalTime", "", "1", -1, 0, "''"}),
    RowName<CommandRow>);

// The serial MkTime shows for the time of day in the fields, as the exact
// oracle has it: 03:00 is an exact eighth of a day, a tie at the hundredths
// that the text rounds up.
struct SerialRow {
    const char *name;
    int hour, minute, second;
};
class SerialShownTest : public MainWindowTest, public testing::WithParamInterface<SerialRow> {};

TEST_P(SerialShownTest, MkTimeShowsTheSerialOfTheFields) {
    const SerialRow row = GetParam();
    ShowActive();
    form->edHour->SetText(std::to_string(row.hour));
    form->edMin->SetText(std::to_string(row.minute));
    form->edSec->SetText(std::to_string(row.second));
    Driver().Click(*form->bMkTime);
    EXPECT_EQ(form->edDateTime->Text(), SerialText(InitialNumber("edYear"), InitialNumber("edMon"),
                                                   InitialNumber("edDay"), row.hour, row.minute, row.second));
    EXPECT_TRUE(Reports().empty());
}
INSTANTIATE_TEST_SUITE_P(Times, SerialShownTest,
                         testing::Values(SerialRow{"AnEighthOfADayRoundsUp", 3, 0, 0},
                                         SerialRow{"FiveEighthsRoundUp", 15, 0, 0},
                                         SerialRow{"Midnight", 0, 0, 0},
                                         SerialRow{"TheLastSecond", 23, 59, 59}),
                         RowName<SerialRow>);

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
    testing::Values(NamingRow{"ALabelNamesAFieldAwayFromIt", "edOne", "", true}),
    RowName<NamingRow>);
