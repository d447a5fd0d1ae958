// Every rule the neutral classes decide, run through the recording backend
// (recording/RecordingBackend.h) without a window: the same program on
// Linux, under Wine and under Node. Each test plays the window system the
// way a backend does: it sets what the system reports and calls the
// neutral classes back.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Exception.h"
#include "Published.h"
#include "RecordingBackend.h"
#include "ShowRequest.h"
#include "TApplication.h"
#include "TForm.h"
#include "TabKey.h"

// Rectangles and sizes as a failure shows them.
namespace platform {
void PrintTo(const TRect &rect, std::ostream *out) {
    *out << '{' << rect.Left << ", " << rect.Top << ", " << rect.Width << ", " << rect.Height << '}';
}
void PrintTo(const TSize &size, std::ostream *out) { *out << '{' << size.Width << ", " << size.Height << '}'; }
}  // namespace platform

namespace {

using platform::TControlDesign;
using platform::TFocusSource;
using platform::TRect;
using platform::TShowRequest;
using platform::TSize;

// A glyph of two frames of 16 by 16 side by side: a dark arrow on a
// background whose colour is each frame's bottom-left pixel.
std::vector<std::string> ArrowRows() {
    std::vector<std::string> rows = {"32 16 2 1", ". c #C0C0C0", "# c #000080"};
    for (int y = 0; y < 16; ++y) {
        std::string row(32, '.');
        for (int x = 8 - y / 2; x < 8 + y / 2; ++x) row[static_cast<std::size_t>(x)] = row[16u + static_cast<std::size_t>(x)] = '#';
        if (y == 15) row[0] = row[16] = '.';
        rows.push_back(row);
    }
    return rows;
}

// The application object the tests share, with the one picture "Arrow".
class Program : public testing::Environment {
public:
    void SetUp() override {
        rows_ = ArrowRows();
        for (const std::string &row : rows_) pointers_.push_back(row.c_str());
        pointers_.push_back(nullptr);
        pictures_.push_back({"Arrow", pointers_.data()});
        static int argc = 1;
        static char name[] = "probe";
        static char *argv[] = {name, nullptr};
        application_ = std::make_unique<platform::TApplication>(argc, argv, pictures_);
    }
    void TearDown() override { application_.reset(); }

private:
    std::vector<std::string> rows_;
    std::vector<const char *> pointers_;
    std::vector<platform::TPictureResource> pictures_;
    std::unique_ptr<platform::TApplication> application_;
};
testing::Environment *const program = testing::AddGlobalTestEnvironment(new Program);

// A form with a few fields of each kind and one handler.
class ProbeForm : public platform::TForm {
public:
    platform::TLabel *lbOne = nullptr;
    platform::TLabel *lbTwo = nullptr;
    platform::TEdit *edOne = nullptr;
    platform::TEdit *edTwo = nullptr;
    platform::TEdit *edThree = nullptr;
    platform::TBitBtn *bOne = nullptr;
    platform::TStatusBar *stUpper = nullptr;
    platform::TStatusBar *stLower = nullptr;
    int shows = 0;
    void oneClick(platform::TObject *) {}
    void FormShow(platform::TObject *) { ++shows; }
};
using ProbePublished = platform::TPublished<ProbeForm>;
constexpr ProbePublished::Field kProbeFields[] = {
    {"lbOne", &ProbeForm::lbOne}, {"lbTwo", &ProbeForm::lbTwo},       {"edOne", &ProbeForm::edOne},
    {"edTwo", &ProbeForm::edTwo}, {"edThree", &ProbeForm::edThree},   {"bOne", &ProbeForm::bOne},
    {"stUpper", &ProbeForm::stUpper}, {"stLower", &ProbeForm::stLower}};
constexpr ProbePublished::Method kProbeMethods[] = {{"oneClick", &ProbeForm::oneClick},
                                                    {"FormShow", &ProbeForm::FormShow}};
constexpr ProbePublished kProbePublished{.ClassName = "ProbeForm", .Fields = kProbeFields, .Methods = kProbeMethods};

// controls on a form of 300 by 200 at (40, 30), designed where "0" measured
// 16 in a font of 13: the recording form measures the same, so that nothing
// is scaled.
platform::TFormDesign ProbeDesign(std::span<const TControlDesign> controls) {
    return {.Caption = "Probe",
            .Bounds = {40, 30, 300, 200},
            .FontName = "MS Sans Serif",
            .FontHeight = 13,
            .PixelsPerInch = 96,
            .TextHeight = 16,
            .OnShow = "FormShow",
            .Controls = controls};
}

std::unique_ptr<ProbeForm> Loaded(std::span<const TControlDesign> controls) {
    auto form = std::make_unique<ProbeForm>();
    form->LoadDesign(ProbeDesign(controls), kProbePublished, 96);
    return form;
}

std::string NameOf(const platform::TControl *control) { return control != nullptr ? control->Name() : "(none)"; }

// Made in one order, tabbed through in another (edOne, edTwo, bOne); edThree
// has no place in the order, edTwo and bOne share one (the design's order
// then decides), and labels and status bars never take the focus.
constexpr TControlDesign kTabControls[] = {
    {.Kind = "TLabel", .Name = "lbOne", .Bounds = {8, 4, 40, 16}, .Text = "One", .TabOrder = 0},
    {.Kind = "TEdit", .Name = "edTwo", .Bounds = {8, 24, 80, 24}, .Text = "two", .TabOrder = 1},
    {.Kind = "TEdit", .Name = "edThree", .Bounds = {8, 56, 80, 24}, .Text = "three"},
    {.Kind = "TEdit", .Name = "edOne", .Bounds = {8, 88, 80, 24}, .Text = "one", .TabOrder = 0},
    {.Kind = "TBitBtn", .Name = "bOne", .Bounds = {8, 120, 80, 24}, .Text = "Go", .TabOrder = 1},
    {.Kind = "TStatusBar", .Name = "stLower", .Bounds = {0, 150, 300, 20}, .TabOrder = 2},
};

TEST(TabOrder, EveryStopByItsPlaceAndTheDesignsOrderForEqualPlaces) {
    const auto form = Loaded(kTabControls);
    std::vector<std::string> order;
    for (const platform::TControl *control : form->TabOrder()) order.push_back(NameOf(control));
    EXPECT_EQ(order, (std::vector<std::string>{"edOne", "edTwo", "bOne"}));
    // The backend is handed the same order.
    EXPECT_EQ(recording::PeerOf(*form).TabOrder(), form->TabOrder());
}

TEST(TabOrder, WhereTabAndShiftTabGoFromEachControl) {
    const auto form = Loaded(kTabControls);
    struct Row {
        const char *from;  // null: no control has the focus
        bool forwards;
        const char *to;
    };
    const Row rows[] = {
        {"edOne", true, "edTwo"},   {"edTwo", true, "bOne"},    {"bOne", true, "edOne"},
        {"bOne", false, "edTwo"},   {"edOne", false, "bOne"},   {"edThree", true, "edOne"},
        {"edThree", false, "bOne"}, {"lbOne", true, "edOne"},   {"stLower", false, "bOne"},
        {nullptr, true, "edOne"},   {nullptr, false, "bOne"},
    };
    for (const Row &row : rows) {
        const platform::TControl *from = row.from != nullptr ? form->FindControl(row.from) : nullptr;
        EXPECT_EQ(NameOf(form->NextTabStop(from, row.forwards)), row.to)
            << (row.from != nullptr ? row.from : "none") << (row.forwards ? " Tab" : " Shift+Tab");
    }
}

TEST(TabOrder, AFormWithoutStopsSendsTheFocusNowhere) {
    const TControlDesign controls[] = {{.Kind = "TLabel", .Name = "lbOne", .Bounds = {8, 4, 40, 16}, .Text = "One"},
                                       {.Kind = "TEdit", .Name = "edOne", .Bounds = {8, 24, 80, 24}}};
    const auto form = Loaded(controls);
    EXPECT_EQ(form->NextTabStop(nullptr, true), nullptr);
    EXPECT_EQ(form->NextTabStop(form->edOne, false), nullptr);
}

TEST(TabKey, OnlyTabAndShiftTabMoveTheFocus) {
    using platform::TTabMove;
    struct Row {
        const char *chord;
        platform::TModifiers held;
        TTabMove move;
    };
    const Row rows[] = {
        {"Tab", {}, TTabMove::Forwards},
        {"Shift+Tab", {.Shift = true}, TTabMove::Backwards},
        {"Ctrl+Tab", {.Control = true}, TTabMove::None},
        {"Ctrl+Shift+Tab", {.Shift = true, .Control = true}, TTabMove::None},
        {"Alt+Tab", {.Alt = true}, TTabMove::None},
        {"Alt+Shift+Tab", {.Shift = true, .Alt = true}, TTabMove::None},
        {"logo+Tab", {.Logo = true}, TTabMove::None},
    };
    for (const Row &row : rows) EXPECT_EQ(platform::TabMoveOf(row.held), row.move) << row.chord;
}

// The layout every backend draws, on a face of 100 by 30 with a caption
// measuring 20 pixels (none for an empty caption).
TEST(GlyphLayout, FrameAndPlaces) {
    struct Row {
        const char *why;
        const char *caption, *glyph;
        int numGlyphs;
        bool enabled;
        platform::TGlyphLayout layout;
    };
    const Row rows[] = {
        {"enabled: the first frame", "Go", "Arrow", 2, true, {0, {30, 7, 16, 16}, {50, 0, 20, 30}}},
        {"disabled: the second", "Go", "Arrow", 2, false, {1, {30, 7, 16, 16}, {50, 0, 20, 30}}},
        {"no caption, no gap", "", "Arrow", 2, true, {0, {42, 7, 16, 16}, {58, 0, 0, 30}}},
        {"one frame, disabled too", "Go", "Arrow", 1, false, {0, {22, 7, 32, 16}, {58, 0, 20, 30}}},
        {"no glyph: the caption centred", "Go", "", 1, true, {-1, {}, {40, 0, 20, 30}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const TControlDesign controls[] = {{.Kind = "TBitBtn", .Name = "bOne", .Bounds = {0, 0, 100, 30},
                                            .Text = row.caption, .TabOrder = 0, .Glyph = row.glyph,
                                            .NumGlyphs = row.numGlyphs}};
        const auto form = Loaded(controls);
        const int captionWidth = std::string(row.caption).empty() ? 0 : 20;
        EXPECT_EQ(form->bOne->Layout({100, 30}, row.enabled, captionWidth), row.layout);
    }
}

TEST(ShowWords, TheSettingsWordsAndEverythingElseNormal) {
    struct Row {
        const char *setting;
        TShowRequest request;
    };
    const Row rows[] = {
        {"normal", TShowRequest::Normal},       {"maximized", TShowRequest::Maximized},
        {"maximised", TShowRequest::Maximized}, {"minimized", TShowRequest::Minimized},
        {"minimised", TShowRequest::Minimized}, {"", TShowRequest::Normal},
        {"hidden", TShowRequest::Normal},       {"Maximized", TShowRequest::Normal},
        {" minimized", TShowRequest::Normal},
    };
    for (const Row &row : rows)
        EXPECT_EQ(platform::ShowRequestFromSetting(row.setting), row.request) << '"' << row.setting << '"';
}

// Two bars along the bottom under an edit: the extent makes room for both,
// and each lies across the whole width, the last one made lowest, wherever
// the window is resized to.
TEST(Alignment, BarsStackAlongTheBottomTheLastLowestAcrossTheWidth) {
    const TControlDesign controls[] = {
        {.Kind = "TStatusBar", .Name = "stUpper", .Bounds = {5, 0, 10, 20}},
        {.Kind = "TEdit", .Name = "edOne", .Bounds = {8, 8, 100, 24}, .TabOrder = 0},
        {.Kind = "TStatusBar", .Name = "stLower", .Bounds = {0, 90, 300, 18}},
    };
    const auto form = Loaded(controls);
    recording::FormPeer &window = recording::PeerOf(*form);
    EXPECT_EQ(form->ControlsExtent(), (TSize{108, 32 + 20 + 18}));
    EXPECT_EQ(window.Extent(), form->ControlsExtent());
    struct Row {
        const char *why;
        TSize outer;
        TRect upper, lower;
    };
    const Row rows[] = {
        // The client area of 300 by 200 is 292 by 168.
        {"as designed", {300, 200}, {0, 130, 292, 20}, {0, 150, 292, 18}},
        {"larger", {500, 400}, {0, 330, 492, 20}, {0, 350, 492, 18}},
        // Smaller than the extent: the bars lie at its bottom, under the edit.
        {"smaller than the controls", {60, 50}, {0, 32, 108, 20}, {0, 52, 108, 18}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        window.ResizeOuter(row.outer);
        EXPECT_EQ(form->stUpper->Bounds(), row.upper);
        EXPECT_EQ(form->stLower->Bounds(), row.lower);
    }
    EXPECT_EQ(form->AlignedBottom(), (std::vector<platform::TControl *>{form->stUpper, form->stLower}));
}

// What the backend reports of one edit's focus, in order, and how often the
// edit then selects its whole text.
TEST(SelectAll, KeyboardAndAFirstActivationSelectComingBackKeepsTheSelection) {
    struct Step {
        bool entered;
        TFocusSource source;  // entered
        bool withWindow;      // left
    };
    constexpr Step kKeyboard{true, TFocusSource::Keyboard, false};
    constexpr Step kActivation{true, TFocusSource::Activation, false};
    constexpr Step kPointer{true, TFocusSource::Pointer, false};
    constexpr Step kProgram{true, TFocusSource::Program, false};
    constexpr Step kLeft{false, TFocusSource::Program, false};
    constexpr Step kLeftWithWindow{false, TFocusSource::Program, true};
    struct Row {
        const char *why;
        std::vector<Step> steps;
        int selectAlls;
    };
    const Row rows[] = {
        {"Tab into it", {kKeyboard}, 1},
        {"the form's activation gives it the first focus", {kActivation}, 1},
        {"a click keeps the caret where it was put", {kPointer}, 0},
        {"the program moves it", {kProgram}, 0},
        {"the window left and come back to", {kPointer, kLeftWithWindow, kActivation}, 0},
        {"tabbed in, the window left and come back to", {kKeyboard, kLeftWithWindow, kActivation}, 1},
        {"left for another control, then the activation brings it back", {kPointer, kLeft, kActivation}, 1},
        {"back with the window, then left and activated again", {kLeftWithWindow, kActivation, kLeft, kActivation}, 1},
        {"the window left, but Tab brings it back", {kLeftWithWindow, kKeyboard}, 1},
        {"the window left, a click comes first", {kLeftWithWindow, kPointer, kLeft, kActivation}, 1},
    };
    const TControlDesign controls[] = {{.Kind = "TEdit", .Name = "edOne", .Bounds = {8, 8, 100, 24}, .TabOrder = 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const auto form = Loaded(controls);
        for (const Step &step : row.steps) {
            if (step.entered) form->edOne->FocusEntered(step.source);
            else form->edOne->FocusLeft(step.withWindow);
        }
        EXPECT_EQ(recording::PeerOf(*form->edOne).SelectAlls(), row.selectAlls);
    }
}

TEST(DesignFaults, ADesignThatDoesNotFitTheFormFailsAtLoadNamingTheFault) {
    struct Row {
        const char *why;
        const char *kind, *field, *onClick, *glyph, *labelNames, *editNames;
        const char *message;  // empty: the design fits
    };
    const Row rows[] = {
        {"every name exists", "TEdit", "edOne", "oneClick", "Arrow", "edOne", "", ""},
        {"a field the form lacks", "TEdit", "edNine", "oneClick", "Arrow", "", "",
         "The design names edNine, which ProbeForm does not publish"},
        {"a handler the form lacks", "TEdit", "edOne", "twoClick", "Arrow", "", "",
         "The design names the handler twoClick, which ProbeForm does not publish"},
        {"an unknown kind", "TMemo", "edOne", "oneClick", "Arrow", "", "",
         "The design names the unknown control kind TMemo"},
        {"a field of another kind", "TLabel", "edOne", "oneClick", "Arrow", "", "",
         "The field edOne of ProbeForm cannot hold a TLabel"},
        {"a picture the program lacks", "TEdit", "edOne", "oneClick", "Arrows", "", "",
         "The design names the picture Arrows, which the program does not have"},
        {"a label naming a control the form lacks", "TEdit", "edOne", "oneClick", "Arrow", "edNine", "",
         "The design's label lbOne names edNine, which is no edit field of the form"},
        {"a label naming a button", "TEdit", "edOne", "oneClick", "Arrow", "bOne", "",
         "The design's label lbOne names bOne, which is no edit field of the form"},
        {"a label naming a label", "TEdit", "edOne", "oneClick", "Arrow", "lbOne", "",
         "The design's label lbOne names lbOne, which is no edit field of the form"},
        {"a field naming a field", "TEdit", "edOne", "oneClick", "Arrow", "", "edOne",
         "The design has edOne name an edit field, which only a label does"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const TControlDesign controls[] = {
            {.Kind = "TLabel", .Name = "lbOne", .Bounds = {50, 1, 10, 16}, .Text = "One",
             .FocusControl = row.labelNames},
            {.Kind = row.kind, .Name = row.field, .Bounds = {0, 36, 50, 24}, .TabOrder = 0,
             .FocusControl = row.editNames},
            {.Kind = "TBitBtn", .Name = "bOne", .Bounds = {0, 70, 50, 24}, .TabOrder = 1, .Glyph = row.glyph,
             .NumGlyphs = 2, .OnClick = row.onClick}};
        ProbeForm form;
        std::string message;
        try {
            form.LoadDesign(ProbeDesign(controls), kProbePublished, 96);
        } catch (const platform::Exception &fault) {
            message = fault.what();
        }
        EXPECT_EQ(message, row.message);
        if (!message.empty()) {
            // Nothing is made from a design that does not fit.
            EXPECT_TRUE(form.Controls().empty() || std::string(row.glyph) == "Arrows");
            continue;
        }
        EXPECT_EQ(form.edOne, form.FindControl("edOne"));
        EXPECT_EQ(form.lbOne->FocusControl(), form.edOne);
        // The label names its field for assistive tools, after every change.
        EXPECT_EQ(recording::PeerOf(*form.edOne).AccessibleName(), "One");
        form.lbOne->SetCaption("Uno");
        EXPECT_EQ(recording::PeerOf(*form.edOne).AccessibleName(), "Uno");
    }
}

// When the show event runs: at the first showing, before the window is on
// the screen; after a minimised first showing, at the first restore; never
// again. The system's part: Shown() when the program's showing maps the
// window (not for a minimised start, whose first showing is the taskbar
// entry alone on Windows and in the page, but may be on Qt), Restored() for
// each restore.
TEST(FirstRestore, TheShowEventRunsOnceAtTheFirstShowingOrTheFirstRestore) {
    enum class Event { ShowNormal, ShowMinimized, ShowMaximized, Shown, Restored };
    using enum Event;
    struct Row {
        const char *why;
        std::vector<Event> events;
        std::vector<int> shows;       // after each event
        std::vector<bool> waiting;    // WaitsForFirstRestore after each event
    };
    const Row rows[] = {
        {"a normal start", {ShowNormal, Shown, Restored, Shown}, {0, 1, 1, 1}, {false, false, false, false}},
        {"a maximised start", {ShowMaximized, Shown}, {0, 1}, {false, false}},
        {"a minimised start", {ShowMinimized, Restored, Restored}, {0, 1, 1}, {true, false, false}},
        {"a minimised start the system maps", {ShowMinimized, Shown, Restored}, {0, 0, 1}, {true, true, false}},
        {"minimised after a normal start", {ShowNormal, Shown, ShowMinimized, Restored}, {0, 1, 1, 1},
         {false, false, false, false}},
        {"a restore before any showing", {Restored, ShowNormal, Shown}, {0, 0, 1}, {false, false, false}},
    };
    const TControlDesign controls[] = {{.Kind = "TEdit", .Name = "edOne", .Bounds = {8, 8, 100, 24}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const auto form = Loaded(controls);
        std::vector<int> shows;
        std::vector<bool> waiting;
        for (const Event event : row.events) {
            switch (event) {
            case ShowNormal: form->ShowAsRequested(TShowRequest::Normal); break;
            case ShowMinimized: form->ShowAsRequested(TShowRequest::Minimized); break;
            case ShowMaximized: form->ShowAsRequested(TShowRequest::Maximized); break;
            case Shown: form->Shown(); break;
            case Restored: form->Restored(); break;
            }
            shows.push_back(form->shows);
            waiting.push_back(form->WaitsForFirstRestore());
        }
        EXPECT_EQ(shows, row.shows);
        EXPECT_EQ(waiting, row.waiting);
    }
}

// The first showing keeps the designed window on the screen; a later one
// leaves it where the user put it.
TEST(FirstShowing, PlacesTheWindowOnTheScreenOnce) {
    struct Row {
        const char *why;
        TRect available, placed;
    };
    const Row rows[] = {
        {"on the screen as designed", {0, 0, 1024, 768}, {40, 30, 300, 200}},
        {"a screen too small", {0, 0, 200, 150}, {0, 0, 200, 150}},
        {"a screen off to the right", {500, 0, 800, 600}, {500, 30, 300, 200}},
    };
    const TControlDesign controls[] = {{.Kind = "TEdit", .Name = "edOne", .Bounds = {8, 8, 100, 24}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        const auto form = Loaded(controls);
        recording::FormPeer &window = recording::PeerOf(*form);
        window.SetAvailableArea(row.available);
        form->ShowAsRequested(TShowRequest::Normal);
        EXPECT_EQ(window.Bounds(), row.placed);
        EXPECT_EQ(window.Requests(), (std::vector<TShowRequest>{TShowRequest::Normal}));
        window.SetBounds({-500, -500, 300, 200});
        window.SetAvailableArea({0, 0, 1024, 768});
        form->ShowAsRequested(TShowRequest::Normal);
        EXPECT_EQ(window.Bounds(), (TRect{-500, -500, 300, 200}));
    }
}

// The design's font scaled to the screen, and the controls to the height
// "0" measures in it there; a label sized to its caption.
TEST(Scaling, TheFontByPixelsPerInchTheControlsByTheMeasuredText) {
    struct Row {
        const char *why;
        int pixelsPerInch, fontHeight;
        TRect edit;
    };
    // Designed at 120 pixels per inch, "0" measuring 16 in the font of 13;
    // the recording form's "0" is 3 more than the font's height.
    const Row rows[] = {
        {"as designed", 120, 13, {16, 32, 80, 24}},
        {"96 pixels per inch: 0 measures 13", 96, 10, {13, 26, 65, 20}},
        {"144 pixels per inch: 0 measures 19", 144, 16, {19, 38, 95, 29}},
    };
    const TControlDesign controls[] = {
        {.Kind = "TLabel", .Name = "lbOne", .Bounds = {16, 8, 1, 1}, .Text = "Month"},
        {.Kind = "TEdit", .Name = "edOne", .Bounds = {16, 32, 80, 24}, .TabOrder = 0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.why);
        platform::TFormDesign design = ProbeDesign(controls);
        design.PixelsPerInch = 120;
        ProbeForm form;
        form.LoadDesign(design, kProbePublished, row.pixelsPerInch);
        EXPECT_EQ(form.Font().Height, row.fontHeight);
        EXPECT_EQ(form.edOne->Bounds(), row.edit);
        EXPECT_EQ(form.lbOne->Bounds().Size(), (TSize{7 * 5, 16}));
        // The window's outer size is the design's, whatever the screen.
        EXPECT_EQ(form.FormPeer().Bounds(), design.Bounds);
    }
}

// The hint line's idle step: the long part of the hint of the control under
// the pointer, or of its form where it has none.
TEST(IdleHint, TheLongPartOfTheHintUnderThePointer) {
    const TControlDesign controls[] = {
        {.Kind = "TEdit", .Name = "edOne", .Bounds = {8, 8, 100, 24}, .Hint = "Month|The month, 1 to 12"},
        {.Kind = "TEdit", .Name = "edTwo", .Bounds = {8, 40, 100, 24}},
    };
    const auto form = Loaded(controls);
    form->SetHint("Form|The form's own");
    struct Row {
        const char *why;
        platform::TControl *under;
        const char *hint;
    };
    const Row rows[] = {
        {"over a control with a hint", form->edOne, "The month, 1 to 12"},
        {"over one without: its form's", form->edTwo, "The form's own"},
        {"over the form", form.get(), "The form's own"},
        {"outside the program", nullptr, ""},
    };
    for (const Row &row : rows) {
        recording::System().UnderPointer = row.under;
        platform::Application->Idle();
        EXPECT_EQ(platform::Application->Hint(), row.hint) << row.why;
    }
    recording::System().UnderPointer = nullptr;
}

}  // namespace
