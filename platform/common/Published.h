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

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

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
