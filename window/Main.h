// Unit Main: the program's one window and the values it holds for the run.
#pragma once

#include <cstdint>
#include <string>

#include "Design.h"
#include "FieldsAndValues.h"
#include "Published.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TForm.h"
#include "TLabel.h"
#include "TStatusBar.h"
#include "quilvex.h"

class TMainForm : public platform::TForm, public conversion::FieldTexts {
public:
    // Published: the design binds each to the control of the same name
    // (kMainFormPublished below).
    platform::TEdit *edMon = nullptr;
    platform::TEdit *edDay = nullptr;
    platform::TEdit *edYear = nullptr;
    platform::TEdit *edTimet = nullptr;
    platform::TEdit *edHour = nullptr;
    platform::TEdit *edMin = nullptr;
    platform::TEdit *edSec = nullptr;
    platform::TLabel *Label1 = nullptr;
    platform::TLabel *Label2 = nullptr;
    platform::TLabel *Label3 = nullptr;
    platform::TLabel *Label4 = nullptr;
    platform::TLabel *Label5 = nullptr;
    platform::TLabel *Label6 = nullptr;
    platform::TLabel *Label7 = nullptr;
    platform::TBitBtn *bLocalTime = nullptr;
    platform::TBitBtn *bGmTime = nullptr;
    platform::TBitBtn *bMkTime = nullptr;
    platform::TEdit *edDateTime = nullptr;
    platform::TLabel *Label8 = nullptr;
    platform::TStatusBar *stBar = nullptr;
    platform::TEdit *edIsdst = nullptr;
    platform::TLabel *Label9 = nullptr;
    platform::TEdit *edWday = nullptr;
    platform::TLabel *Label10 = nullptr;

    void blcltimeClick(platform::TObject *Sender);
    void bgmtimeClick(platform::TObject *Sender);
    void bmktimeClick(platform::TObject *Sender);
    void FormShow(platform::TObject *Sender);
    void ShowHint(platform::TObject *Sender);

    // Created hidden, with its design loaded and scaled to the screen.
    TMainForm();

    // The ten fields the commands read and write, as UTF-8.
    std::string Text(conversion::Field field) const override;
    void SetText(conversion::Field field, const std::string &text) override;
};

using TMainFormPublished = platform::TPublished<TMainForm>;

// The published fields in declaration order, and the published handlers: the
// design binds each control and event to the member of its name.
inline constexpr TMainFormPublished::Field kMainFormFields[] = {
    {"edMon", &TMainForm::edMon},       {"edDay", &TMainForm::edDay},
    {"edYear", &TMainForm::edYear},     {"edTimet", &TMainForm::edTimet},
    {"edHour", &TMainForm::edHour},     {"edMin", &TMainForm::edMin},
    {"edSec", &TMainForm::edSec},       {"Label1", &TMainForm::Label1},
    {"Label2", &TMainForm::Label2},     {"Label3", &TMainForm::Label3},
    {"Label4", &TMainForm::Label4},     {"Label5", &TMainForm::Label5},
    {"Label6", &TMainForm::Label6},     {"Label7", &TMainForm::Label7},
    {"bLocalTime", &TMainForm::bLocalTime}, {"bGmTime", &TMainForm::bGmTime},
    {"bMkTime", &TMainForm::bMkTime},   {"edDateTime", &TMainForm::edDateTime},
    {"Label8", &TMainForm::Label8},     {"stBar", &TMainForm::stBar},
    {"edIsdst", &TMainForm::edIsdst},   {"Label9", &TMainForm::Label9},
    {"edWday", &TMainForm::edWday},     {"Label10", &TMainForm::Label10},
};

inline constexpr TMainFormPublished::Method kMainFormMethods[] = {
    {"blcltimeClick", &TMainForm::blcltimeClick},
    {"bgmtimeClick", &TMainForm::bgmtimeClick},
    {"bmktimeClick", &TMainForm::bmktimeClick},
    {"FormShow", &TMainForm::FormShow},
    {"ShowHint", &TMainForm::ShowHint},
};

inline constexpr TMainFormPublished kMainFormPublished{
    .ClassName = "TMainForm", .Fields = kMainFormFields, .Methods = kMainFormMethods};

// The window's design: settings and controls at 120 pixels per inch.
const platform::TFormDesign &MainFormDesign();

extern TMainForm *MainForm;

// Held for the whole run; zero at start, never reset.
extern TTimeRec TimeRec;
extern std::int32_t TimeVal;
extern std::int32_t CallResult;
