#include "Main.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>
#include <variant>

#include "Commands.h"
#include "Hint.h"
#include "MainDesign.h"
#include "Published.h"
#include "TApplication.h"

TMainForm *MainForm = nullptr;
TTimeRec TimeRec{};
std::int32_t TimeVal = 0;
std::int32_t CallResult = 0;

namespace {

conversion::SharedValues Shared() { return {TimeRec, TimeVal, CallResult}; }

// The published edit of that name; no constant (a compile error) for a name
// that is not a published edit.
consteval platform::TEdit *TMainForm::*PublishedEdit(std::string_view name) {
    using Member = platform::TEdit *TMainForm::*;
    for (const auto &field : kMainFormFields)
        if (field.Name == name && std::holds_alternative<Member>(field.Member)) return std::get<Member>(field.Member);
    throw "not a published edit";
}

consteval auto FieldEdits() {
    using main_design::kFieldCount;
    std::array<platform::TEdit *TMainForm::*, kFieldCount> edits{};
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const main_design::FieldEdit &edit = main_design::kFieldEditNames[i];
        if (edit.Field != static_cast<conversion::Field>(i)) throw "out of the enum's order";
        edits[i] = PublishedEdit(edit.Name);
    }
    return edits;
}
constexpr auto kFieldEdits = FieldEdits();

}  // namespace

TMainForm::TMainForm() { LoadDesign(MainFormDesign(), kMainFormPublished); }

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
