// A backend that draws nothing: each peer keeps what the neutral classes
// told it, and a test plays the window system by setting what the system
// would report and calling the neutral classes back as a backend does
// (Backend.h). With it every rule of the neutral part runs without a window,
// on every build the project makes.
#pragma once

#include <string>
#include <vector>

#include "Backend.h"
#include "TForm.h"

namespace recording {

using platform::TControl;
using platform::TFont;
using platform::TRect;
using platform::TShowRequest;
using platform::TSize;

// What the system reports to the application object: set before it is made,
// or between the calls that read it.
struct TSystem {
    std::string ExecutableName = "probe";
    int PixelsPerInch = 96;
    TShowRequest StartupRequest = TShowRequest::Normal;
    TControl *UnderPointer = nullptr;
};
TSystem &System();

// A report the program showed, as the system's box would show it.
struct TBoxedReport {
    std::string Text, Caption;
    platform::TMessageBoxKind Kind;
};
std::vector<TBoxedReport> &BoxedReports();

// A form's window: a frame of 4 pixels and a caption bar of 24 around its
// client area, as the page draws it; "0" measures 3 pixels more than the
// font's character height.
class FormPeer final : public platform::backend::TFormPeer {
public:
    static constexpr int kFrame = 4;
    static constexpr int kCaptionBar = 24;

    explicit FormPeer(platform::TForm &owner) : owner_(owner) {}

    TRect Bounds() const override { return bounds_; }
    void SetBounds(const TRect &bounds) override { bounds_ = bounds; }
    void SetDescription(const std::string &hint) override { description_ = hint; }
    void SetCaption(const std::string &caption) override { caption_ = caption; }
    void SetFont(const TFont &font) override { font_ = font; }
    int TextHeight() const override { return font_.Height + 3; }
    void SetClientExtent(TSize extent) override { extent_ = extent; }
    TSize ClientSize() const override;
    void SetTabOrder(std::span<TControl *const> order) override { tabOrder_.assign(order.begin(), order.end()); }
    void ShowAsRequested(TShowRequest request) override { requests_.push_back(request); }
    void Activate() override { ++activations_; }
    TRect AvailableArea() const override { return availableArea_; }

    // What the form was told.
    const std::string &Caption() const { return caption_; }
    const TFont &Font() const { return font_; }
    TSize Extent() const { return extent_; }
    const std::vector<TControl *> &TabOrder() const { return tabOrder_; }
    const std::vector<TShowRequest> &Requests() const { return requests_; }

    // The system's side: the screen's available area, and the user
    // resizing the window by its frame (reported as a backend does).
    void SetAvailableArea(const TRect &area) { availableArea_ = area; }
    void ResizeOuter(TSize size);

private:
    platform::TForm &owner_;
    TRect bounds_;
    std::string description_, caption_;
    TFont font_;
    TSize extent_;
    std::vector<TControl *> tabOrder_;
    std::vector<TShowRequest> requests_;
    int activations_ = 0;
    TRect availableArea_{0, 0, 1024, 768};
};

// An edit: its text, and how often it was asked to select all of it.
class EditPeer final : public platform::backend::TEditPeer {
public:
    TRect Bounds() const override { return bounds_; }
    void SetBounds(const TRect &bounds) override { bounds_ = bounds; }
    void SetDescription(const std::string &hint) override { description_ = hint; }
    std::string Text() const override { return text_; }
    void SetText(const std::string &text) override { text_ = text; }
    void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
    void SelectAll() override { ++selectAlls_; }
    void SetAccessibleName(const std::string &name) override { accessibleName_ = name; }

    int SelectAlls() const { return selectAlls_; }
    const std::string &AccessibleName() const { return accessibleName_; }
    bool ReadOnly() const { return readOnly_; }

private:
    TRect bounds_;
    std::string description_, text_, accessibleName_;
    bool readOnly_ = false;
    int selectAlls_ = 0;
};

// The peer of control, as this backend made it.
FormPeer &PeerOf(const platform::TForm &form);
EditPeer &PeerOf(const platform::TEdit &edit);

}  // namespace recording
