// The hint line under the mouse pointer and the error report, as the user
// meets them in the running window, on whichever backend the test program is
// built with.
#include <memory>
#include <string>
#include <string_view>

#include "Dispatch.h"
#include "Exception.h"
#include "Main.h"
#include "MessageBox.h"
#include "TApplication.h"
#include "WindowTest.h"

namespace {

using platform::TShowRequest;

// Where MovePointerTo puts the pointer on no control.
constexpr char kFreeArea[] = "free area";

// The hint of the design's control of that name: all that the line shows of
// it, since no hint of the design holds a "|".
std::string HintOf(std::string_view name) { return std::string(DesignOf(name).Hint); }

}  // namespace

class HintLineTest : public testing::Test {
protected:
    void SetUp() override {
        Reports().clear();
        Driver().MovePointerToScreen({0, 0});
        form = std::make_unique<TMainForm>();
        MainForm = form.get();
        const platform::TRect designed = form->Bounds();
        form->SetBounds({100, 100, designed.Width, designed.Height});
    }
    void TearDown() override {
        // The slot outlives each test's window: park it first.
        ParkHintHandler();
        platform::Application->SetHint({});
        MainForm = nullptr;
        form.reset();
        CaptureReports();  // some tests put their own in its place
    }

    // Stands in the hint slot after the form installed its own, counting the
    // calls and passing each on to the form.
    void CountingShowHint(platform::TObject *sender) {
        ++handlerCalls;
        form->ShowHint(sender);
    }

    void ShowWindow() {
        form->ShowAsRequested(TShowRequest::Normal);
        ASSERT_TRUE(Driver().WaitOnScreen(*form));
        handlerCalls = 0;
        platform::Application->SetOnHint(this, &HintLineTest::CountingShowHint);
    }

    // The centre of the control of that name; kFreeArea: a point of the
    // window's client area that no control covers.
    void MovePointerTo(const std::string &name) {
        if (name == kFreeArea) {
            Driver().MovePointerTo(*form, {Driver().ClientSize(*form).Width - 5, 5});
            return;
        }
        const platform::TControl &control = *form->FindControl(name);
        const platform::TRect bounds = control.Bounds();
        Driver().MovePointerTo(control, {bounds.Width / 2, bounds.Height / 2});
    }

    const std::string &Line() const { return form->stBar->SimpleText(); }
    bool LineBecomes(const std::string &text) const {
        return Driver().IdleUntil([&] { return Line() == text; });
    }

    std::unique_ptr<TMainForm> form;
    int handlerCalls = 0;
};

// The line shows the hint of the control under the pointer, as the design
// gives it (none for a label, the status bar or the window itself).
struct PointerRow {
    const char *name, *target;
};
class PointerTest : public HintLineTest, public testing::WithParamInterface<PointerRow> {};

TEST_P(PointerTest, LineFollowsThePointer) {
    const std::string target = GetParam().target;
    const std::string line = target == kFreeArea ? std::string() : HintOf(target);
    ShowWindow();
    // From a field with a hint, so that every row is a change.
    MovePointerTo("edDay");
    ASSERT_TRUE(LineBecomes(HintOf("edDay"))) << Line();
    handlerCalls = 0;
    MovePointerTo(target);
    EXPECT_TRUE(LineBecomes(line)) << Line();
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(platform::Application->Hint(), line);
}
INSTANTIATE_TEST_SUITE_P(
    Targets, PointerTest,
    testing::Values(PointerRow{"AnEdit", "edMon"}, PointerRow{"TheReadOnlyEdit", "edWday"},
                    PointerRow{"TheTimeValue", "edTimet"}, PointerRow{"AButton", "bMkTime"},
                    PointerRow{"AnotherButton", "bGmTime"}, PointerRow{"ALabel", "Label6"},
                    PointerRow{"TheStatusBar", "stBar"}, PointerRow{"TheFreeArea", kFreeArea}),
    RowName<PointerRow>);

TEST_F(HintLineTest, MovingWithinAControlChangesNothing) {
    ShowWindow();
    MovePointerTo("edDay");
    ASSERT_TRUE(LineBecomes(HintOf("edDay"))) << Line();
    const int calls = handlerCalls;
    const platform::TRect area = form->edDay->Bounds();
    for (int x = 2; x < area.Width - 3; x += 7) {
        Driver().MovePointerTo(*form->edDay, {x, area.Height / 2});
        IdleSteps(2);
    }
    EXPECT_EQ(handlerCalls, calls);
    EXPECT_EQ(Line(), HintOf("edDay"));
}

TEST_F(HintLineTest, LeavingTheWindowEmptiesTheLine) {
    ShowWindow();
    MovePointerTo("edYear");
    ASSERT_TRUE(LineBecomes(HintOf("edYear"))) << Line();
    const platform::TRect outer = form->Bounds();
    Driver().MovePointerToScreen({outer.Right() + 50, outer.Bottom() + 50});
    EXPECT_TRUE(LineBecomes("")) << Line();
}

TEST_F(HintLineTest, TabMovesLeaveTheLineUnchanged) {
    ShowWindow();
    ASSERT_TRUE(Driver().Activate(*form));
    MovePointerTo("edHour");
    ASSERT_TRUE(LineBecomes(HintOf("edHour"))) << Line();
    const int calls = handlerCalls;
    // Once round the tab order, each press taking the focus to the next stop.
    for (std::size_t i = 0; i < form->TabOrder().size(); ++i) {
        const platform::TControl *from = Driver().Focused();
        Driver().Press(WindowDriver::Key::Tab);
        IdleSteps(2);
        EXPECT_EQ(Driver().Focused(), form->NextTabStop(from, true)) << "after Tab from " << (from != nullptr ? from->Name() : std::string("none"));
    }
    EXPECT_EQ(Line(), HintOf("edHour"));
    EXPECT_EQ(handlerCalls, calls);
}

TEST_F(HintLineTest, DisabledControlsStillShowTheirHint) {
    ShowWindow();
    Driver().Disable(*form->edSec);
    MovePointerTo("edSec");
    EXPECT_TRUE(LineBecomes(HintOf("edSec"))) << Line();
}

TEST_F(HintLineTest, PointerRestingWhenTheWindowComesUp) {
    // Where edIsdst will be once the window is up, from a twin window at the
    // same place; no move afterwards.
    {
        TMainForm twin;
        twin.SetBounds(form->Bounds());
        twin.ShowAsRequested(TShowRequest::Normal);
        ASSERT_TRUE(Driver().WaitOnScreen(twin));
        const platform::TRect field = twin.edIsdst->Bounds();
        Driver().MovePointerTo(*twin.edIsdst, {field.Width / 2, field.Height / 2});
        ParkHintHandler();  // the twin installed its own
    }
    // The twin's hint is not the program's: a program starts with none.
    platform::Application->SetHint("");
    form->ShowAsRequested(TShowRequest::Normal);
    EXPECT_TRUE(LineBecomes("Is Daylight Savings Time: 1 Yes, 0 No, -1 Compute")) << Line();
}

struct LongPartRow {
    const char *name, *hint, *line;
};
class LongPartTest : public HintLineTest, public testing::WithParamInterface<LongPartRow> {};

TEST_P(LongPartTest, LongPartFollowsTheFirstBar) {
    ShowWindow();
    form->edMin->SetHint(GetParam().hint);
    MovePointerTo("edMin");
    EXPECT_TRUE(LineBecomes(GetParam().line)) << Line();
}
INSTANTIATE_TEST_SUITE_P(Bars, LongPartTest,
                         testing::Values(LongPartRow{"None", "plain", "plain"},
                                         LongPartRow{"One", "short|long", "long"},
                                         // The current hint is a long part already; the handler
                                         // takes the long part of that once more.
                                         LongPartRow{"TwoTheLineShowsWhatFollowsTheSecond", "a|b|c", "c"},
                                         LongPartRow{"EmptyLongPart", "short|", ""},
                                         LongPartRow{"MultiByteAroundTheBar", "\u00e9|\u00fc\u4e2d", "\u00fc\u4e2d"}),
                         RowName<LongPartRow>);

struct ReportRow {
    const char *name, *message, *shown;
};
class ErrorReportTest : public HintLineTest, public testing::WithParamInterface<ReportRow> {};

TEST_P(ErrorReportTest, FullStopCaptionAndFlags) {
    platform::Dispatch([&] { throw platform::EConvertError(GetParam().message); });
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].text, GetParam().shown);
    EXPECT_EQ(Reports()[0].caption, platform::Application->Title());
    EXPECT_EQ(Reports()[0].kind, platform::TMessageBoxKind::Error);
}
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorReportTest,
    testing::Values(ReportRow{"ALetterGetsAFullStop", "Invalid argument to date encode", "Invalid argument to date encode."},
                    ReportRow{"AFullStopStaysSingle", "Done.", "Done."},
                    ReportRow{"AnExclamationMark", "Stop!", "Stop!"},
                    ReportRow{"ATrailingSpace", "space ", "space "},
                    ReportRow{"ACommaAHyphenABracket", "a,-)", "a,-)"},
                    ReportRow{"ASlashIsAboveTheFullStop", "a/", "a/."},
                    ReportRow{"AMultiByteLastCharacter", "caf\u00e9", "caf\u00e9."},
                    ReportRow{"AFourByteLastCharacter", "x\U0001F600", "x\U0001F600."},
                    ReportRow{"AnEmptyMessage", "", ""},
                    ReportRow{"MarkupAndFormatDirectivesAsTyped", "<b>%s%n</b>", "<b>%s%n</b>."}),
    RowName<ReportRow>);

struct TypedRow {
    const char *name, *month, *day, *shown;
    int storedMonth;
};
class TypedTextTest : public HintLineTest, public testing::WithParamInterface<TypedRow> {};

TEST_P(TypedTextTest, ConversionErrorsKeepWhatTheUserTyped) {
    const TypedRow row = GetParam();
    ShowWindow();
    Reports().clear();
    const std::string serial = form->edDateTime->Text();
    TimeRec.Mon = 1;
    form->edMon->SetText(row.month);
    form->edDay->SetText(row.day);
    Driver().Click(*form->bMkTime);
    const std::string shown = row.shown;
    ASSERT_EQ(Reports().size(), shown.empty() ? 0u : 1u);
    if (!shown.empty()) {
        EXPECT_EQ(Reports()[0].text, shown);
        EXPECT_EQ(form->edDateTime->Text(), serial);
    }
    EXPECT_EQ(form->edMon->Text(), row.month);
    EXPECT_EQ(form->edDay->Text(), row.day);
    EXPECT_EQ(TimeRec.Mon, row.storedMonth);
    // The window goes on working: the hint line too.
    MovePointerTo("edSec");
    EXPECT_TRUE(LineBecomes(HintOf("edSec"))) << Line();
}
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedTextTest,
    testing::Values(TypedRow{"AWordInTheDay", "5", "word", "'word' is not a valid integer value.", 5},
                    TypedRow{"AnEmptyMonth", "", "1", "'' is not a valid integer value.", 1},
                    TypedRow{"MarkupInTheMonth", "<i>3</i>", "1", "'<i>3</i>' is not a valid integer value.", 1},
                    TypedRow{"Month0BroughtIntoRange", "0", "1", "", 12},
                    TypedRow{"AYearNoSerialReaches", "1", "1", "", 1}),
    RowName<TypedRow>);

// Past 2038 the library has no answer and leaves the typed values in the
// record, so the serial sees them as typed.
struct NoAnswerRow {
    const char *name;
    const char *texts[5];  // month, day, year, hour, second
    const char *shown;
};
class NoAnswerTest : public HintLineTest, public testing::WithParamInterface<NoAnswerRow> {};

TEST_P(NoAnswerTest, SerialErrorsAfterACallWithNoAnswer) {
    const NoAnswerRow row = GetParam();
    ShowWindow();
    Reports().clear();
    const std::string timet = form->edTimet->Text(), serial = form->edDateTime->Text();
    platform::TEdit *const edits[] = {form->edMon, form->edDay, form->edYear, form->edHour, form->edSec};
    for (int i = 0; i < 5; ++i) edits[i]->SetText(row.texts[i]);
    Driver().Click(*form->bMkTime);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].text, row.shown);
    EXPECT_EQ(CallResult, 0);
    EXPECT_EQ(TimeRec.Year, 2039);
    EXPECT_EQ(form->edTimet->Text(), timet);
    EXPECT_EQ(form->edDateTime->Text(), serial);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(edits[i]->Text(), row.texts[i]);
}
INSTANTIATE_TEST_SUITE_P(
    Records, NoAnswerTest,
    testing::Values(NoAnswerRow{"Second60", {"1", "1", "2039", "12", "60"}, "Invalid argument to time encode."},
                    NoAnswerRow{"February30", {"2", "30", "2039", "12", "0"}, "Invalid argument to date encode."},
                    NoAnswerRow{"Month13AndHour25TheDateFirst", {"13", "1", "2039", "25", "0"},
                                "Invalid argument to date encode."}),
    RowName<NoAnswerRow>);

TEST_F(HintLineTest, AFailingFirstRunIsReportedBeforeTheWindowIsUp) {
    bool onScreenAtReport = true, handlerInstalled = false;
    platform::SetMessageBoxFunction([&](const std::string &text, const std::string &caption, platform::TMessageBoxKind kind) {
        onScreenAtReport = Driver().IsOnScreen(*form);
        // The form's ShowHint is in the slot: a new hint reaches the line.
        platform::Application->SetHint("probe");
        handlerInstalled = Line() == "probe";
        platform::Application->SetHint({});
        Reports().push_back({text, caption, kind});
        return platform::kOkPressed;
    });
    ParkHintHandler();
    form->edYear->SetText("year");
    form->ShowAsRequested(TShowRequest::Normal);
    ASSERT_TRUE(Driver().WaitOnScreen(*form));
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].text, "'year' is not a valid integer value.");
    EXPECT_FALSE(onScreenAtReport);
    EXPECT_TRUE(handlerInstalled);
    EXPECT_EQ(TimeRec.Mon, 1);  // read before the year
    // The line works from then on.
    MovePointerTo("edDay");
    EXPECT_TRUE(LineBecomes(HintOf("edDay"))) << Line();
}
