// The design of TMainForm, made on a screen of 120 pixels per inch, as data
// of its own: the window loads it, and convert-test takes its fields'
// initial texts and their labels' words from it. Plain C++, no toolkit.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "Design.h"
#include "FieldTexts.h"

namespace main_design {

inline constexpr char kUpArrow[] = "ArrowUp";
inline constexpr char kDownArrow[] = "ArrowDown";

// In the order the controls are made. Each label names the field under it.
inline constexpr platform::TControlDesign kMainFormControls[] = {
    {.Kind = "TLabel", .Name = "Label1", .Bounds = {24, 176, 114, 16}, .Text = "C Library Time_t",
     .FocusControl = "edTimet"},
    {.Kind = "TLabel", .Name = "Label2", .Bounds = {24, 64, 34, 16}, .Text = "Hour",
     .FocusControl = "edHour"},
    {.Kind = "TLabel", .Name = "Label3", .Bounds = {144, 64, 25, 16}, .Text = "Min",
     .FocusControl = "edMin"},
    {.Kind = "TLabel", .Name = "Label4", .Bounds = {264, 64, 28, 16}, .Text = "Sec",
     .FocusControl = "edSec"},
    {.Kind = "TLabel", .Name = "Label5", .Bounds = {24, 8, 42, 16}, .Text = "Month",
     .FocusControl = "edMon"},
    {.Kind = "TLabel", .Name = "Label6", .Bounds = {144, 8, 29, 16}, .Text = "Day",
     .FocusControl = "edDay"},
    {.Kind = "TLabel", .Name = "Label7", .Bounds = {264, 8, 34, 16}, .Text = "Year",
     .FocusControl = "edYear"},
    {.Kind = "TLabel", .Name = "Label8", .Bounds = {312, 176, 128, 16}, .Text = "Delphi TDateTime",
     .FocusControl = "edDateTime"},
    {.Kind = "TLabel", .Name = "Label9", .Bounds = {384, 64, 44, 16}, .Text = "IsDST",
     .FocusControl = "edIsdst"},
    {.Kind = "TLabel", .Name = "Label10", .Bounds = {384, 8, 88, 16}, .Text = "Wday/ Yday",
     .FocusControl = "edWday"},
    {.Kind = "TEdit", .Name = "edMon", .Bounds = {24, 24, 97, 24}, .Text = "1",
     .Hint = "Month: January (1)  to  December (12)", .TabOrder = 0},
    {.Kind = "TEdit", .Name = "edDay", .Bounds = {144, 24, 97, 24}, .Text = "1",
     .Hint = "Day: 1  to  31", .TabOrder = 1},
    {.Kind = "TEdit", .Name = "edYear", .Bounds = {264, 24, 97, 24}, .Text = "1980",
     .Hint = "Year: 1970  to  2038", .TabOrder = 2},
    {.Kind = "TEdit", .Name = "edTimet", .Bounds = {24, 192, 165, 24},
     .Hint = "\"C\" Library time_t: msec since Jan 1, 1970  00:00:00", .TabOrder = 3},
    {.Kind = "TEdit", .Name = "edHour", .Bounds = {24, 80, 97, 24}, .Text = "12",
     .Hint = "Hour: 0 (midnight)  to  23", .TabOrder = 4},
    {.Kind = "TEdit", .Name = "edMin", .Bounds = {144, 80, 97, 24}, .Text = "25",
     .Hint = "Minute: 0  to  59", .TabOrder = 5},
    {.Kind = "TEdit", .Name = "edSec", .Bounds = {264, 80, 97, 24}, .Text = "0",
     .Hint = "Second: 0  to  59", .TabOrder = 6},
    {.Kind = "TBitBtn", .Name = "bLocalTime", .Bounds = {24, 125, 115, 34}, .Text = "LclTime",
     .Hint = "Use time_t to calculate local time", .TabOrder = 7, .Glyph = kUpArrow,
     .NumGlyphs = 2, .OnClick = "blcltimeClick"},
    {.Kind = "TBitBtn", .Name = "bGmTime", .Bounds = {368, 125, 115, 34}, .Text = "GmTime",
     .Hint = "Use time_t and TZ vars to calculate GM time", .TabOrder = 8, .Glyph = kUpArrow,
     .NumGlyphs = 2, .OnClick = "bgmtimeClick"},
    {.Kind = "TBitBtn", .Name = "bMkTime", .Bounds = {197, 125, 115, 34}, .Text = "MkTime",
     .Hint = "Use info above to make time_t", .TabOrder = 9, .Glyph = kDownArrow,
     .NumGlyphs = 2, .OnClick = "bmktimeClick"},
    {.Kind = "TEdit", .Name = "edDateTime", .Bounds = {312, 192, 173, 24},
     .Hint = "TDateTime equivalent to time_t", .TabOrder = 10},
    // In the tab order, but a status bar never takes the focus.
    {.Kind = "TStatusBar", .Name = "stBar", .Bounds = {0, 232, 496, 28}, .TabOrder = 11},
    {.Kind = "TEdit", .Name = "edIsdst", .Bounds = {384, 80, 97, 24}, .Text = "-1",
     .Hint = "Is Daylight Savings Time: 1 Yes, 0 No, -1 Compute", .TabOrder = 12},
    {.Kind = "TEdit", .Name = "edWday", .Bounds = {384, 24, 97, 24},
     .Hint = "Day of Week (1-7)/ Day of Year (1-366)  (read only)", .TabOrder = 13,
     .ReadOnly = true},
};

inline constexpr platform::TFormDesign kMainFormDesign{
    .Caption = "Convert Test",
    .Bounds = {388, 176, 504, 292},
    .FontName = "MS Sans Serif",
    .FontHeight = 13,
    .FontBold = true,
    .PixelsPerInch = 120,
    .TextHeight = 16,
    .OnShow = "FormShow",
    .Controls = kMainFormControls,
};

// The edit of each conversion::Field, by name, in the enum's order.
struct FieldEdit {
    conversion::Field Field;
    std::string_view Name;
};
inline constexpr FieldEdit kFieldEditNames[] = {
    {conversion::Field::Mon, "edMon"},     {conversion::Field::Day, "edDay"},
    {conversion::Field::Year, "edYear"},   {conversion::Field::Wday, "edWday"},
    {conversion::Field::Hour, "edHour"},   {conversion::Field::Min, "edMin"},
    {conversion::Field::Sec, "edSec"},     {conversion::Field::Isdst, "edIsdst"},
    {conversion::Field::Timet, "edTimet"}, {conversion::Field::DateTime, "edDateTime"},
};
inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(conversion::Field::DateTime) + 1;
static_assert(std::size(kFieldEditNames) == kFieldCount);

// The name of the edit that holds the field.
constexpr std::string_view EditName(conversion::Field field) {
    return kFieldEditNames[static_cast<std::size_t>(field)].Name;
}

// The field's text when the window is made: its edit's design text.
constexpr std::string_view InitialText(conversion::Field field) {
    for (const platform::TControlDesign &row : kMainFormControls)
        if (row.Name == EditName(field)) return row.Text;
    return {};
}

// The caption of the label that names the field, or "" for a field that no
// label names.
constexpr std::string_view LabelText(conversion::Field field) {
    for (const platform::TControlDesign &row : kMainFormControls)
        if (row.Kind == "TLabel" && row.FocusControl == EditName(field)) return row.Text;
    return {};
}

}  // namespace main_design
