// The design of TMainForm, made on a screen of 120 pixels per inch.
#include "Main.h"

namespace {

using platform::TControlDesign;

constexpr char kUpArrow[] = "ArrowUp";
constexpr char kDownArrow[] = "ArrowDown";
constexpr int kNone = -1;  // no place in the tab order

// Kind, Name, Left, Top, Width, Height, Text, Hint, TabOrder, TabStop, ReadOnly,
// Glyph, NumGlyphs, OnClick; in the order the controls are made.
constexpr TControlDesign kControls[] = {
    {"TLabel", "Label1", 24, 176, 114, 16, "C Library Time_t", "", kNone, false, false, "", 0, ""},
    {"TLabel", "Label2", 24, 64, 34, 16, "Hour", "", kNone, false, false, "", 0, ""},
    {"TLabel", "Label3", 144, 64, 25, 16, "Min", "", kNone, false, false, "", 0, ""},
    {"TLabel", "Label4", 264, 64, 28, 16, "Sec", "", kNone, false, false, "", 0, ""},
    {"TLabel", "Label5", 24, 8, 42, 16, "Month", "", kNone, false, false, "", 0, ""},
    {"TLabel", "Label6", 144, 8, 29, 16, "Day", "", kNone, false, false, "", 0, ""},
    {"TLabel", "Label7", 264, 8, 34, 16, "Year", "", kNone, false, false, "", 0, ""},
    {"TLabel", "Label8", 312, 176, 128, 16, "Delphi TDateTime", "", kNone, false, false, "", 0, ""},
    {"TLabel", "Label9", 384, 64, 44, 16, "IsDST", "", kNone, false, false, "", 0, ""},
    {"TLabel", "Label10", 384, 8, 88, 16, "Wday/ Yday", "", kNone, false, false, "", 0, ""},
    {"TEdit", "edMon", 24, 24, 97, 24, "1", "Month: January (1)  to  December (12)", 0, true,
     false, "", 0, ""},
    {"TEdit", "edDay", 144, 24, 97, 24, "1", "Day: 1  to  31", 1, true, false, "", 0, ""},
    {"TEdit", "edYear", 264, 24, 97, 24, "1980", "Year: 1970  to  2038", 2, true, false, "", 0, ""},
    {"TEdit", "edTimet", 24, 192, 165, 24, "",
     "\"C\" Library time_t: msec since Jan 1, 1970  00:00:00", 3, true, false, "", 0, ""},
    {"TEdit", "edHour", 24, 80, 97, 24, "12", "Hour: 0 (midnight)  to  23", 4, true, false, "", 0,
     ""},
    {"TEdit", "edMin", 144, 80, 97, 24, "25", "Minute: 0  to  59", 5, true, false, "", 0, ""},
    {"TEdit", "edSec", 264, 80, 97, 24, "0", "Second: 0  to  59", 6, true, false, "", 0, ""},
    {"TBitBtn", "bLocalTime", 24, 125, 115, 34, "LclTime", "Use time_t to calculate local time",
     7, true, false, kUpArrow, 2, "blcltimeClick"},
    {"TBitBtn", "bGmTime", 368, 125, 115, 34, "GmTime",
     "Use time_t and TZ vars to calculate GM time", 8, true, false, kUpArrow, 2, "bgmtimeClick"},
    {"TBitBtn", "bMkTime", 197, 125, 115, 34, "MkTime", "Use info above to make time_t", 9, true,
     false, kDownArrow, 2, "bmktimeClick"},
    {"TEdit", "edDateTime", 312, 192, 173, 24, "", "TDateTime equivalent to time_t", 10, true,
     false, "", 0, ""},
    {"TStatusBar", "stBar", 0, 232, 496, 28, "", "", 11, false, false, "", 0, ""},
    {"TEdit", "edIsdst", 384, 80, 97, 24, "-1", "Is Daylight Savings Time: 1 Yes, 0 No, -1 Compute",
     12, true, false, "", 0, ""},
    {"TEdit", "edWday", 384, 24, 97, 24, "", "Day of Week (1-7)/ Day of Year (1-366)  (read only)",
     13, true, true, "", 0, ""},
};

constexpr platform::TFormDesign kDesign{
    .Caption = "Convert Test",
    .Left = 388,
    .Top = 176,
    .Width = 504,
    .Height = 292,
    .FontName = "MS Sans Serif",
    .FontHeight = -13,
    .FontBold = true,
    .PixelsPerInch = 120,
    .TextHeight = 16,
    .OnShow = "FormShow",
    .Controls = kControls,
};

}  // namespace

const platform::TFormDesign &MainFormDesign() { return kDesign; }
