#include "Main.h"

#include "Commands.h"
#include "Hint.h"
#include "Published.h"
#include "TApplication.h"

TMainForm *MainForm = nullptr;
TTimeRec TimeRec{};
std::int32_t TimeVal = 0;
std::int32_t CallResult = 0;

namespace {

using Published = platform::TPublished<TMainForm>;

// In declaration order.
constexpr Published::Field kFields[] = {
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

constexpr Published::Method kMethods[] = {
    {"blcltimeClick", &TMainForm::blcltimeClick},
    {"bgmtimeClick", &TMainForm::bgmtimeClick},
    {"bmktimeClick", &TMainForm::bmktimeClick},
    {"FormShow", &TMainForm::FormShow},
    {"ShowHint", &TMainForm::ShowHint},
};

constexpr Published kPublished{.ClassName = "TMainForm", .Fields = kFields, .Methods = kMethods};

conversion::SharedValues Shared() { return {TimeRec, TimeVal, CallResult}; }

// The edit of each conversion::Field, in the enum's order.
constexpr platform::TEdit *TMainForm::*kFieldEdits[] = {
    &TMainForm::edMon,  &TMainForm::edDay, &TMainForm::edYear,  &TMainForm::edWday,
    &TMainForm::edHour, &TMainForm::edMin, &TMainForm::edSec,   &TMainForm::edIsdst,
    &TMainForm::edTimet, &TMainForm::edDateTime,
};
static_assert(std::size(kFieldEdits) == static_cast<std::size_t>(conversion::Field::DateTime) + 1);

}  // namespace

TMainForm::TMainForm() { LoadDesign(MainFormDesign(), kPublished); }

std::string TMainForm::Text(conversion::Field field) const {
    return (this->*kFieldEdits[static_cast<std::size_t>(field)])->Text();
}

void TMainForm::SetText(conversion::Field field, const std::string &text) {
    (this->*kFieldEdits[static_cast<std::size_t>(field)])->SetText(text);
}

void TMainForm::blcltimeClick(platform::TObject *) { conversion::LclTime(*this, Shared()); }

void TMainForm::bgmtimeClick(platform::TObject *) { conversion::GmTime(*this, Shared()); }

void TMainForm::bmktimeClick(platform::TObject *) { conversion::MkTime(*this, Shared()); }

void TMainForm::FormShow(platform::TObject *Sender) {
    platform::Application->SetOnHint(this, &TMainForm::ShowHint);
    bmktimeClick(Sender);
}

// The idle step has already taken the long part and calls this only when the
// application's hint changed. Taking the long part again is the handler's own
// rule (a hint with two "|" shows what follows the second), and SetSimpleText
// then skips a text equal to the one shown: two different hints can have the
// same long part ("a|b" after "b"), and the line is not repainted for that.
void TMainForm::ShowHint(platform::TObject *) {
    stBar->SetSimpleText(platform::GetLongHint(platform::Application->Hint()));
}
