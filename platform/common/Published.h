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

#include "ControlKinds.h"
#include "Design.h"
#include "Exception.h"
#include "TObject.h"

namespace platform {

// What is wrong with a design against a form's table, found by FitOfDesign
// both when building (a static_assert beside the design) and when loading.
struct TDesignFault {
    enum class TWhat {
        None,                // the design fits
        UnknownKind,         // Name: a control whose kind is none of the table's
        UnpublishedField,    // Name: a control with no field of its name
        FieldOfAnotherKind,  // Name: a control whose field holds another kind, Other
        UnpublishedHandler,  // Name: a handler the table does not publish
        NotALabel,           // Name: a control other than a label that names a field
        NotAnEdit,           // Name: a label naming Other, which is no edit of the design
    };
    TWhat What = TWhat::None;
    std::string_view Name = {};
    std::string_view Other = {};

    constexpr bool Fits() const { return What == TWhat::None; }
};

// The report of a fault, the table being className's; "" for none.
std::string DesignFaultMessage(const TDesignFault &fault, std::string_view className);

// What loading a design asks of a form's table.
class TBinding {
public:
    // The first thing in design that does not fit the table (FitOfDesign).
    virtual TDesignFault FaultOf(const TFormDesign &design) const = 0;
    virtual std::string_view ClassName() const = 0;
    // Stores control in the field of that name. Throws Exception, with
    // FaultOf's message, when there is no such field or it holds another kind.
    virtual void BindField(std::string_view name, TControl &control) const = 0;
    // The handler of that name, bound to the form; NoHandler for an empty
    // name. Throws Exception, with FaultOf's message, when there is none.
    virtual TNotifyEvent Handler(std::string_view name) const = 0;

protected:
    ~TBinding() = default;
};

// Form's members of each kind of a list, one alternative a kind, and the
// kinds' names (their classes' own) in the same order.
template <class Form, class List>
struct TMembersOf;
template <class Form, class... Kinds>
struct TMembersOf<Form, TKindList<Kinds...>> {
    using Variant = std::variant<Kinds *Form::*...>;
    static constexpr std::string_view kNames[] = {Kinds::kClassName...};
};

template <class Form>
struct TPublished {
    using FieldMember = typename TMembersOf<Form, TControlKinds>::Variant;
    // The design's Kind of each FieldMember alternative, in the same order.
    static constexpr auto &kKinds = TMembersOf<Form, TControlKinds>::kNames;
    static constexpr std::string_view KindOf(const FieldMember &member) { return kKinds[member.index()]; }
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

// Whether design fits the form's table, in the order loading meets it:
// every control of a kind the table knows, with a published field of its
// name and kind; every handler it names published; every FocusControl on a
// label, naming an edit of the design. The first fault, or a fault that Fits().
template <class Form>
constexpr TDesignFault FitOfDesign(const TFormDesign &design, const TPublished<Form> &published) {
    using Fault = TDesignFault::TWhat;
    const auto isPublished = [&](std::string_view name) {
        if (name.empty()) return true;
        for (const auto &method : published.Methods)
            if (method.Name == name) return true;
        return false;
    };
    const auto isKnownKind = [](std::string_view kind) {
        for (std::string_view known : TPublished<Form>::kKinds)
            if (known == kind) return true;
        return false;
    };
    for (const TControlDesign &control : design.Controls) {
        if (!isKnownKind(control.Kind)) return {Fault::UnknownKind, control.Kind};
        bool found = false, sameKind = false;
        for (const auto &field : published.Fields) {
            if (field.Name != control.Name) continue;
            found = true;
            sameKind = TPublished<Form>::KindOf(field.Member) == control.Kind;
        }
        if (!found) return {Fault::UnpublishedField, control.Name};
        if (!sameKind) return {Fault::FieldOfAnotherKind, control.Name, control.Kind};
        if (!isPublished(control.OnClick)) return {Fault::UnpublishedHandler, control.OnClick};
    }
    if (!isPublished(design.OnShow)) return {Fault::UnpublishedHandler, design.OnShow};
    for (const TControlDesign &label : design.Controls) {
        if (label.FocusControl.empty()) continue;
        if (label.Kind != TLabel::kClassName) return {Fault::NotALabel, label.Name};
        bool found = false;
        for (const TControlDesign &control : design.Controls)
            found = found || (control.Name == label.FocusControl && control.Kind == TEdit::kClassName);
        if (!found) return {Fault::NotAnEdit, label.Name, label.FocusControl};
    }
    return {};
}

// Every published field is a control of the design, and no two share a name:
// the table's own completeness, for a static_assert beside the design (a
// form may load a design that leaves some of its fields out).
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

// The table of Form over one form object.
template <class Form>
class TPublishedBinding final : public TBinding {
public:
    TPublishedBinding(Form &form, const TPublished<Form> &published)
        : form_(form), published_(published) {}

    TDesignFault FaultOf(const TFormDesign &design) const override { return FitOfDesign(design, published_); }
    std::string_view ClassName() const override { return published_.ClassName; }

    void BindField(std::string_view name, TControl &control) const override {
        for (const auto &field : published_.Fields) {
            if (field.Name != name) continue;
            std::visit(
                [&]<class Kind>(Kind *Form::*member) {
                    auto *typed = dynamic_cast<Kind *>(&control);
                    if (typed == nullptr)
                        Refuse({TDesignFault::TWhat::FieldOfAnotherKind, name, control.ClassName()});
                    form_.*member = typed;
                },
                field.Member);
            return;
        }
        Refuse({TDesignFault::TWhat::UnpublishedField, name});
    }

    TNotifyEvent Handler(std::string_view name) const override {
        if (name.empty()) return NoHandler;
        for (const auto &method : published_.Methods) {
            if (method.Name != name) continue;
            Form *form = &form_;
            const auto member = method.Member;
            return [form, member](TObject *Sender) { (form->*member)(Sender); };
        }
        Refuse({TDesignFault::TWhat::UnpublishedHandler, name});
    }

private:
    // What FaultOf finds first, met again by a caller that did not ask it.
    [[noreturn]] void Refuse(const TDesignFault &fault) const {
        throw Exception(DesignFaultMessage(fault, published_.ClassName));
    }

    Form &form_;
    const TPublished<Form> &published_;
};

}  // namespace platform
