#include "TForm.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "Dispatch.h"
#include "Exception.h"
#include "Scaling.h"
#include "TApplication.h"
#include "WindowPlacement.h"

namespace platform {
namespace {

// What a design's kind makes, whether it takes the focus, whether it lies
// along the bottom outside the controls' extent, and what of its row it takes.
struct TKind {
    std::string_view Name;
    std::unique_ptr<TControl> (*Make)(TForm &form, std::string name);
    bool TabStop;
    bool AlignedBottom;
    void (*Setup)(TControl &control, const TControlDesign &row, const TBinding &binding);
};

template <class Control>
std::unique_ptr<TControl> Make(TForm &form, std::string name) {
    return std::make_unique<Control>(form, std::move(name));
}

void SetUpLabel(TControl &control, const TControlDesign &row, const TBinding &) {
    static_cast<TLabel &>(control).SetCaption(std::string(row.Text));
}

void SetUpEdit(TControl &control, const TControlDesign &row, const TBinding &) {
    auto &edit = static_cast<TEdit &>(control);
    edit.SetText(std::string(row.Text));
    edit.SetReadOnly(row.ReadOnly);
}

void SetUpBitBtn(TControl &control, const TControlDesign &row, const TBinding &binding) {
    auto &button = static_cast<TBitBtn &>(control);
    button.SetCaption(std::string(row.Text));
    if (!row.Glyph.empty()) {
        const TPicture *glyph = Application != nullptr ? Application->Picture(row.Glyph) : nullptr;
        if (glyph == nullptr)
            throw Exception("The design names the picture " + std::string(row.Glyph) +
                            ", which the program does not have");
        button.SetGlyph(*glyph, row.NumGlyphs);
    }
    button.OnClick = binding.Handler(row.OnClick);
}

void SetUpStatusBar(TControl &control, const TControlDesign &row, const TBinding &) {
    static_cast<TStatusBar &>(control).SetSimpleText(std::string(row.Text));
}

constexpr TKind kKinds[] = {
    {"TLabel", Make<TLabel>, false, false, SetUpLabel},
    {"TEdit", Make<TEdit>, true, false, SetUpEdit},
    {"TBitBtn", Make<TBitBtn>, true, false, SetUpBitBtn},
    {"TStatusBar", Make<TStatusBar>, false, true, SetUpStatusBar},
};

const TKind &FindKind(std::string_view name) {
    for (const TKind &kind : kKinds)
        if (kind.Name == name) return kind;
    throw Exception("The design names the unknown control kind " + std::string(name));
}

}  // namespace

TForm::TForm() : TControl(nullptr, {}), peer_(backend::NewForm(*this)) { SetPeer(*peer_); }

TForm::~TForm() {
    peer_->BeginDestroy();
    // The controls' peers live in the form's window: they go first.
    controlsInOrder_.clear();
    tabOrder_.clear();
    controls_.clear();
}

int TForm::ScreenPixelsPerInch() {
    constexpr int kNoScreen = 96;
    return Application != nullptr ? Application->Peer().ScreenPixelsPerInch() : kNoScreen;
}

void TForm::ShowAsRequested(TShowRequest request) {
    // Only the first request decides when the show event runs.
    if (showing_ == TShowing::NeverShown && request == TShowRequest::Minimized)
        showing_ = TShowing::WaitingForRestore;
    if (!placed_) {
        placed_ = true;
        const TRect bounds = peer_->Bounds();
        const TRect placed = PlaceWindow(bounds, peer_->AvailableArea());
        if (placed != bounds) peer_->SetBounds(placed);
    }
    peer_->ShowAsRequested(request);
}

void TForm::LoadDesign(const TFormDesign &design, const TBinding &binding, int pixelsPerInch) {
    TakeCaptionAndBounds(design);
    TakeFont(design, pixelsPerInch);
    MakeControls(design, binding);
    TakeTabOrder(design);
    NameLabelFields(design);
    OnShow = binding.Handler(design.OnShow);
    TakeExtent(design);
}

void TForm::TakeCaptionAndBounds(const TFormDesign &design) {
    caption_ = std::string(design.Caption);
    peer_->SetCaption(caption_);
    peer_->SetBounds(design.Bounds);
}

// The font first, scaled to the screen; the controls follow its text height.
void TForm::TakeFont(const TFormDesign &design, int pixelsPerInch) {
    font_ = {std::string(design.FontName),
             ScaledFontHeight(design.FontHeight, design.PixelsPerInch, pixelsPerInch),
             design.FontBold};
    peer_->SetFont(font_);
    textHeight_ = peer_->TextHeight();
}

// One control a row, in the design's order: made by its kind, bound to the
// field of its name, its hint and the kind's setup given, then placed.
void TForm::MakeControls(const TFormDesign &design, const TBinding &binding) {
    for (const TControlDesign &row : design.Controls) {
        const TKind &kind = FindKind(row.Kind);
        controls_.push_back(kind.Make(*this, std::string(row.Name)));
        TControl &control = *controls_.back();
        controlsInOrder_.push_back(&control);
        binding.BindField(row.Name, control);
        control.SetHint(std::string(row.Hint));
        kind.Setup(control, row, binding);
        control.SetBounds(ScaledBounds(row.Bounds, textHeight_, design.TextHeight));
    }
}

// The controls of a kind that takes the focus and have a place in the order,
// by that place; equal places keep the design's order.
void TForm::TakeTabOrder(const TFormDesign &design) {
    std::vector<std::pair<int, TControl *>> tabStops;
    for (std::size_t i = 0; i < design.Controls.size(); ++i) {
        const TControlDesign &row = design.Controls[i];
        if (FindKind(row.Kind).TabStop && row.TabOrder != kNoTabOrder)
            tabStops.emplace_back(row.TabOrder, controlsInOrder_[i]);
    }
    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &stop : tabStops) tabOrder_.push_back(stop.second);
    peer_->SetTabOrder(tabOrder_);
}

// Each label's field by its name, once every control is made: a label
// may name a field that the design makes after it.
void TForm::NameLabelFields(const TFormDesign &design) {
    for (std::size_t i = 0; i < design.Controls.size(); ++i) {
        const TControlDesign &row = design.Controls[i];
        if (row.FocusControl.empty()) continue;
        auto *label = dynamic_cast<TLabel *>(controlsInOrder_[i]);
        if (label == nullptr)
            throw Exception("The design has " + std::string(row.Name) +
                            " name an edit field, which only a label does");
        auto *field = dynamic_cast<TEdit *>(FindControl(row.FocusControl));
        if (field == nullptr)
            throw Exception("The design's label " + std::string(row.Name) + " names " +
                            std::string(row.FocusControl) + ", which is no edit field of the form");
        label->SetFocusControl(*field);
    }
}

// The client area the controls need: as far right and down as they reach
// where they were placed (a label has sized itself to its caption), and
// below that the height of those that lie along the bottom.
void TForm::TakeExtent(const TFormDesign &design) {
    int right = 0;
    int bottom = 0;
    int alignedHeight = 0;
    for (std::size_t i = 0; i < design.Controls.size(); ++i) {
        const TControlDesign &row = design.Controls[i];
        if (FindKind(row.Kind).AlignedBottom) {
            alignedHeight += ScaledBounds(row.Bounds, textHeight_, design.TextHeight).Height;
        } else {
            const TRect placed = controlsInOrder_[i]->Bounds();
            right = std::max(right, placed.Right());
            bottom = std::max(bottom, placed.Bottom());
        }
    }
    extent_ = {right, bottom + alignedHeight};
    peer_->SetClientExtent(extent_);
}

TControl *TForm::FindControl(std::string_view name) const {
    for (TControl *control : controlsInOrder_)
        if (control->Name() == name) return control;
    return nullptr;
}

void TForm::Shown() noexcept {
    if (showing_ != TShowing::NeverShown) return;
    showing_ = TShowing::Shown;
    DoShow();
}

void TForm::Restored() noexcept {
    if (showing_ != TShowing::WaitingForRestore) return;
    showing_ = TShowing::Shown;
    DoShow();
}

void TForm::DoShow() noexcept {
    Dispatch([this] { OnShow(this); });
}

void TForm::CloseRequested() noexcept {
    Dispatch([this] {
        if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
    });
}

}  // namespace platform
