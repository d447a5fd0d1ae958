// A single-line edit field. Its text lives in the system's control, where
// the user types it.
#pragma once

#include <memory>

#include "TControl.h"

namespace platform {

class TForm;

class TEdit : public TControl {
public:
    TEdit(TForm &form, std::string name);
    ~TEdit() override;
    // The kind a design names it by.
    static constexpr std::string_view kClassName = "TEdit";
    std::string_view ClassName() const override { return kClassName; }

    // The whole text, UTF-8.
    std::string Text() const { return peer_->Text(); }
    void SetText(const std::string &text) { peer_->SetText(text); }

    // The user can focus, select and copy, but not change the text.
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // For backends and test drivers.
    backend::TEditPeer &EditPeer() const { return *peer_; }

private:
    std::unique_ptr<backend::TEditPeer> peer_;
    bool readOnly_ = false;
};

}  // namespace platform
