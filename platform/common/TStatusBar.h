// The status bar along the bottom of the form, with a sizing grip, showing
// one text across its whole width.
#pragma once

#include <memory>

#include "TControl.h"

namespace platform {

class TForm;

class TStatusBar : public TControl {
public:
    TStatusBar(TForm &form, std::string name);
    ~TStatusBar() override;
    // The kind a design names it by.
    static constexpr std::string_view kClassName = "TStatusBar";
    std::string_view ClassName() const override { return kClassName; }

    const std::string &SimpleText() const { return simpleText_; }
    // Assigning the text already held does nothing; another is shown at once.
    void SetSimpleText(std::string text);

private:
    std::unique_ptr<backend::TStatusBarPeer> peer_;
    std::string simpleText_;
};

}  // namespace platform
