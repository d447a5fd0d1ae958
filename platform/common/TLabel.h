// A caption on the form's background, sized to its text; never takes the focus.
#pragma once

#include <memory>

#include "TControl.h"

namespace platform {

class TEdit;
class TForm;

class TLabel : public TControl {
public:
    TLabel(TForm &form, std::string name);
    ~TLabel() override;
    // The kind a design names it by.
    static constexpr std::string_view kClassName = "TLabel";
    std::string_view ClassName() const override { return kClassName; }

    const std::string &Caption() const { return caption_; }
    void SetCaption(std::string caption);

    // The field the label names, or null: assistive tools read the caption
    // as the field's name, after every change of either.
    TEdit *FocusControl() const { return focusControl_; }
    void SetFocusControl(TEdit &field);

private:
    std::unique_ptr<backend::TLabelPeer> peer_;
    std::string caption_;
    TEdit *focusControl_ = nullptr;
};

}  // namespace platform
