// A form's published fields and handlers: the table, name to member, through
// which loading a design binds each control to the field of its name and each
// event to the handler of its name. A form declares one:
//
//   const platform::TPublished<TMainForm> kPublished{
//       .ClassName = "TMainForm",
//       .Fields = kFields,    // {"edMon", &TMainForm::edMon}, ...
//       .Methods = kMethods,  // {"FormShow", &TMainForm::FormShow}, ...
//   };
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "Design.h"
#include "Exception.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TObject.h"
#include "TStatusBar.h"

namespace platform {

// What loading a design asks of a form's table.
class TBinding {
public:
    // Stores control in the field of that name. Throws Exception when there is
    // no such field or it holds another kind.
    virtual void BindField(std::string_view name, TControl &control) const = 0;
    // The handler of that name, bound to the form; NoHandler for an empty
    // name. Throws Exception when there is no such handler.
    virtual TNotifyEvent Handler(std::string_view name) const = 0;

protected:
    ~TBinding() = default;
};

template <class Form>
struct TPublished {
    using FieldMember = std::variant<TLabel *Form::*, TEdit *Form::*, TBitBtn *Form::*,
                                     TStatusBar *Form::*>;
    // The design's Kind of each FieldMember alternative, in the same order.
    static constexpr std::string_view kKinds[] = {"TLabel", "TEdit", "TBitBtn", "TStatusBar"};
    static_assert(std::size(kKinds) == std::variant_size_v<FieldMember>);
    using MethodMember = void (Form::*)(TObject *Sender);

    struct Field {
        std::string_view Name;
        FieldMember Member;
    };
    struct Method {
        std::string_view Name;
        MethodMember Member;
    };

    std::string_view ClassName;
    std::span<const Field> Fields;
    std::span<const Method> Methods;
};

// Checks of a design against a form's table that need no form object, for a
// static_assert beside the design; loading still throws for what they miss.

// Every control of the design has a published field of its kind.
template <class Form>
constexpr bool ControlsArePublished(std::span<const TControlDesign> controls, const TPublished<Form> &published) {
    for (const TControlDesign &control : controls) {
        bool found = false;
        for (const auto &field : published.Fields)
            if (field.Name == control.Name)
                found = TPublished<Form>::kKinds[field.Member.index()] == control.Kind;
        if (!found) return false;
    }
    return true;
}

// Every published field is a control of the design, and no two share a name.
template <class Form>
constexpr bool FieldsAreDesigned(std::span<const TControlDesign> controls, const TPublished<Form> &published) {
    for (std::size_t i = 0; i < published.Fields.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (published.Fields[j].Name == published.Fields[i].Name) return false;
        bool found = false;
        for (const TControlDesign &control : controls) found = found || control.Name == published.Fields[i].Name;
        if (!found) return false;
    }
    return true;
}

// Every handler that the design names is published.
template <class Form>
constexpr bool HandlersArePublished(const TFormDesign &design, const TPublished<Form> &published) {
    const auto isPublished = [&](std::string_view name) {
        if (name.empty()) return true;
        for (const auto &method : published.Methods)
            if (method.Name == name) return true;
        return false;
    };
    if (!isPublished(design.OnShow)) return false;
    for (const TControlDesign &control : design.Controls)
        if (!isPublished(control.OnClick)) return false;
    return true;
}

// Every label's FocusControl is an edit field of the design.
constexpr bool FocusControlsAreEdits(std::span<const TControlDesign> controls) {
    for (const TControlDesign &label : controls) {
        if (label.FocusControl.empty()) continue;
        bool found = false;
        for (const TControlDesign &control : controls)
            found = found || (control.Name == label.FocusControl && control.Kind == "TEdit");
        if (!found) return false;
    }
    return true;
}

// The table of Form over one form object.
template <class Form>
class TPublishedBinding final : public TBinding {
public:
    TPublishedBinding(Form &form, const TPublished<Form> &published)
        : form_(form), published_(published) {}

    void BindField(std::string_view name, TControl &control) const override {
        for (const auto &field : published_.Fields) {
            if (field.Name != name) continue;
            std::visit(
                [&]<class Kind>(Kind *Form::*member) {
                    auto *typed = dynamic_cast<Kind *>(&control);
                    if (typed == nullptr)
                        throw Exception("The field " + std::string(name) + " of " +
                                        std::string(published_.ClassName) + " cannot hold a " +
                                        std::string(control.ClassName()));
                    form_.*member = typed;
                },
                field.Member);
            return;
        }
        throw Exception("The design names " + std::string(name) + ", which " +
                        std::string(published_.ClassName) + " does not publish");
    }

    TNotifyEvent Handler(std::string_view name) const override {
        if (name.empty()) return NoHandler;
        for (const auto &method : published_.Methods) {
            if (method.Name != name) continue;
            Form *form = &form_;
            const auto member = method.Member;
            return [form, member](TObject *Sender) { (form->*member)(Sender); };
        }
        throw Exception("The design names the handler " + std::string(name) + ", which " +
                        std::string(published_.ClassName) + " does not publish");
    }

private:
    Form &form_;
    const TPublished<Form> &published_;
};

}  // namespace platform
