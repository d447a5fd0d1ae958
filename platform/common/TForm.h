// A top-level window built from its design: controls made and bound to the
// form's published fields and handlers by name, scaled once to the screen,
// scrolling when it is made smaller than its controls.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Design.h"
#include "Published.h"
#include "TControl.h"

namespace platform {

class TForm : public TControl {
public:
    // Created hidden, without controls.
    TForm();
    ~TForm() override;
    // The kind a design names it by.
    static constexpr std::string_view kClassName = "TForm";
    std::string_view ClassName() const override { return kClassName; }

    // Makes the design's controls on the form, binds each to the field of the
    // same name and the named handlers, gives each label the edit it names,
    // then scales them to a screen of pixelsPerInch (the screen's own when
    // left out). Throws Exception, before making anything, when the design
    // does not fit the binding's table (the fault FitOfDesign finds,
    // Published.h), and when it names a picture the program does not have.
    // Call it once, before the first showing.
    void LoadDesign(const TFormDesign &design, const TBinding &binding, int pixelsPerInch);
    template <class Form>
    void LoadDesign(const TFormDesign &design, const TPublished<Form> &published, int pixelsPerInch) {
        LoadDesign(design, TPublishedBinding<Form>(static_cast<Form &>(*this), published),
                   pixelsPerInch);
    }
    template <class Form>
    void LoadDesign(const TFormDesign &design, const TPublished<Form> &published) {
        LoadDesign(design, published, ScreenPixelsPerInch());
    }

    const std::string &Caption() const { return caption_; }
    // The font of the form and all its controls, scaled to the screen.
    const TFont &Font() const { return font_; }
    // The height of "0" in that font, which the controls were scaled by.
    int TextHeight() const { return textHeight_; }

    // The controls in the order the design made them.
    const std::vector<TControl *> &Controls() const { return controlsInOrder_; }
    // The control of that name, or null.
    TControl *FindControl(std::string_view name) const;
    // The controls that take the focus, in tab order.
    const std::vector<TControl *> &TabOrder() const { return tabOrder_; }
    // Where Tab (forwards) or Shift+Tab moves the focus from the control that
    // has it: the next or the previous stop in tab order, wrapping around at
    // either end; from a control outside the order, or from none, the first
    // stop or the last. Null when the form has no tab stops.
    TControl *NextTabStop(const TControl *from, bool forwards) const;
    // The client area the controls need; smaller than that, the form scrolls.
    TSize ControlsExtent() const { return extent_; }
    // The controls that lie along the bottom (status bars), stacked in the
    // order the design made them, the last one lowest, each across the
    // whole width of the area the controls lie in at its designed height.
    // The form places them whenever that area changes its size.
    const std::vector<TControl *> &AlignedBottom() const { return alignedControls_; }

    // The show event, with the form as sender (when: Backend.h, TFormPeer's
    // ShowAsRequested).
    TNotifyEvent OnShow = NoHandler;

    // Shows the form normal, maximised or minimised. The first showing keeps
    // it on the screen: at its bounds where they lie within the screen's
    // available area, else moved and, if it must be, shrunk (PlaceWindow),
    // its client area then scrolling.
    void ShowAsRequested(TShowRequest request);

    // Called by the backend (Backend.h).
    void Shown() noexcept;
    void Restored() noexcept;
    void CloseRequested() noexcept;
    void ClientResized() noexcept;
    // A minimised first showing whose show event has not run yet.
    bool WaitsForFirstRestore() const { return showing_ == TShowing::WaitingForRestore; }
    backend::TFormPeer &FormPeer() const { return *peer_; }

    // What a design's kind is to loading (TForm.cpp).
    struct TKind;

private:
    enum class TShowing { NeverShown, WaitingForRestore, Shown };
    struct TMade;

    static int ScreenPixelsPerInch();
    // LoadDesign's steps, in their order.
    void TakeCaptionAndBounds(const TFormDesign &design);
    void TakeFont(const TFormDesign &design, int pixelsPerInch);
    std::vector<TMade> MakeControls(const TFormDesign &design, const TBinding &binding);
    void TakeTabOrder(const std::vector<TMade> &made);
    void NameLabelFields(const std::vector<TMade> &made);
    void TakeExtent(const std::vector<TMade> &made);
    void ArrangeAligned() noexcept;
    void DoShow() noexcept;

    std::unique_ptr<backend::TFormPeer> peer_;
    // After peer_, so that the controls go first.
    std::vector<std::unique_ptr<TControl>> controls_;
    std::vector<TControl *> controlsInOrder_;
    std::vector<TControl *> tabOrder_;
    // The controls along the bottom, with their heights.
    std::vector<TControl *> alignedControls_;
    std::vector<int> alignedHeights_;
    std::string caption_;
    TFont font_;
    int textHeight_ = 0;
    TSize extent_;
    bool placed_ = false;
    TShowing showing_ = TShowing::NeverShown;
};

}  // namespace platform
