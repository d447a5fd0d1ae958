#include "Main.h"

#include "Hint.h"
#include "TApplication.h"

TMainForm *MainForm = nullptr;
TTimeRec TimeRec{};
std::int32_t TimeVal = 0;
std::int32_t CallResult = 0;

namespace {

conversion::SharedValues Shared() { return {TimeRec, TimeVal, CallResult}; }

// The edit of each conversion::Field, in the enum's order.
constexpr platform::TEdit *TMainForm::*kFieldEdits[] = {
    &TMainForm::edMon,  &TMainForm::edDay, &TMainForm::edYear,  &TMainForm::edWday,
    &TMainForm::edHour, &TMainForm::edMin, &TMainForm::edSec,   &TMainForm::edIsdst,
    &TMainForm::edTimet, &TMainForm::edDateTime,
};
static_assert(std::size(kFieldEdits) == static_cast<std::size_t>(conversion::Field::DateTime) + 1);

}  // namespace

TMainForm::TMainForm(QWidget *Owner) : TForm(Owner) { LoadDesign(MainFormDesign()); }

std::string TMainForm::Text(conversion::Field field) const {
    return (this->*kFieldEdits[static_cast<std::size_t>(field)])->Text().toStdString();
}

void TMainForm::SetText(conversion::Field field, const std::string &text) {
    (this->*kFieldEdits[static_cast<std::size_t>(field)])->SetText(QString::fromStdString(text));
}

void TMainForm::blcltimeClick(QObject *) { conversion::LclTime(*this, Shared()); }

void TMainForm::bgmtimeClick(QObject *) { conversion::GmTime(*this, Shared()); }

void TMainForm::bmktimeClick(QObject *) { conversion::MkTime(*this, Shared()); }

void TMainForm::FormShow(QObject *Sender) {
    platform::Application->SetOnHint(this, &TMainForm::ShowHint);
    bmktimeClick(Sender);
}

void TMainForm::ShowHint(QObject *) {
    stBar->SetSimpleText(platform::GetLongHint(platform::Application->Hint()));
}
