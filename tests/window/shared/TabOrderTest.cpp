// Tab and Shift+Tab on a form whose tab order is not the order its controls
// were made in: the keys reach the form's order (where it sends the focus
// from every place is the neutral rules' test, NeutralRulesTest.cpp), and an
// edit they bring the focus to has its whole text selected.
#include <memory>
#include <string>

#include "Published.h"
#include "TForm.h"
#include "WindowTest.h"

namespace {

using Key = WindowDriver::Key;

class TabForm : public platform::TForm {
public:
    platform::TEdit *edSecond = nullptr;
    platform::TEdit *edOutside = nullptr;
    platform::TEdit *edFirst = nullptr;
    platform::TBitBtn *bLast = nullptr;
    platform::TLabel *lbName = nullptr;
};

using TabPublished = platform::TPublished<TabForm>;
constexpr TabPublished::Field kTabFields[] = {{"edSecond", &TabForm::edSecond},
                                              {"edOutside", &TabForm::edOutside},
                                              {"edFirst", &TabForm::edFirst},
                                              {"bLast", &TabForm::bLast},
                                              {"lbName", &TabForm::lbName}};
constexpr TabPublished kTabPublished{.ClassName = "TabForm", .Fields = kTabFields, .Methods = {}};

// Made in one order, tabbed through in another: edFirst, edSecond, bLast.
// edOutside takes no place in the order; the label takes no focus.
constexpr platform::TControlDesign kTabControls[] = {
    {.Kind = "TLabel", .Name = "lbName", .Bounds = {8, 4, 40, 16}, .Text = "Name"},
    {.Kind = "TEdit", .Name = "edSecond", .Bounds = {8, 24, 80, 24}, .Text = "two", .TabOrder = 1},
    {.Kind = "TEdit", .Name = "edOutside", .Bounds = {8, 56, 80, 24}, .Text = "out"},
    {.Kind = "TEdit", .Name = "edFirst", .Bounds = {8, 88, 80, 24}, .Text = "one", .TabOrder = 0},
    {.Kind = "TBitBtn", .Name = "bLast", .Bounds = {8, 120, 80, 24}, .Text = "Go", .TabOrder = 2},
};
constexpr platform::TFormDesign kTabDesign{.Caption = "Tabs",
                                           .Bounds = {40, 40, 200, 200},
                                           .FontName = "MS Sans Serif",
                                           .FontHeight = 13,
                                           .PixelsPerInch = 96,
                                           .TextHeight = 16,
                                           .Controls = kTabControls};

struct TabRow {
    const char *name;
    const char *from;
    Key key;
    const char *to;
};
class TabOrderTest : public testing::TestWithParam<TabRow> {};

std::string TabRowName(const testing::TestParamInfo<TabRow> &row) { return row.param.name; }

TEST_P(TabOrderTest, KeyMovesTheFocusByTheOrder) {
    const TabRow row = GetParam();
    auto form = std::make_unique<TabForm>();
    form->LoadDesign(kTabDesign, kTabPublished, 96);
    form->ShowAsRequested(platform::TShowRequest::Normal);
    ASSERT_TRUE(Driver().Activate(*form));
    ASSERT_TRUE(Driver().IdleUntil([] { return NameOfFocus() == "edFirst"; })) << NameOfFocus();
    platform::TControl *from = form->FindControl(row.from);
    ASSERT_NE(from, nullptr);
    Driver().Focus(*from);
    ASSERT_EQ(NameOfFocus(), row.from);
    Driver().Press(row.key);
    EXPECT_EQ(NameOfFocus(), row.to);
    // An edit the keyboard brings the focus to has its whole text selected.
    if (auto *edit = dynamic_cast<platform::TEdit *>(form->FindControl(row.to))) {
        EXPECT_EQ(Driver().SelectedText(*edit), edit->Text());
    }
    form.reset();
}
INSTANTIATE_TEST_SUITE_P(
    Starts, TabOrderTest,
    testing::Values(TabRow{"TabFromTheLastWrapsToTheFirst", "bLast", Key::Tab, "edFirst"},
                    TabRow{"ShiftTabFromOutsideTheOrderGoesToTheLast", "edOutside", Key::ShiftTab, "bLast"}),
    TabRowName);

}  // namespace
