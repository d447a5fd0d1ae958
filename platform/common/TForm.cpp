#include "TForm.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "ControlKinds.h"
#include "Dispatch.h"
#include "Exception.h"
#include "Scaling.h"
#include "TApplication.h"
#include "WindowPlacement.h"

namespace platform {
namespace {

template <class Control>
std::unique_ptr<TControl> Make(TForm &form, std::string name) {
    return std::make_unique<Control>(form, std::move(name));
}

// Each kind's rules: whether it takes the focus, whether it lies along the
// bottom outside the controls' extent, and what of its row it takes.
template <class Control>
struct TKindRules;

template <>
struct TKindRules<TLabel> {
    static constexpr bool TabStop = false, AlignedBottom = false;
    static void SetUp(TLabel &label, const TControlDesign &row, const TBinding &) {
        label.SetCaption(std::string(row.Text));
    }
};

template <>
struct TKindRules<TEdit> {
    static constexpr bool TabStop = true, AlignedBottom = false;
    static void SetUp(TEdit &edit, const TControlDesign &row, const TBinding &) {
        edit.SetText(std::string(row.Text));
        edit.SetReadOnly(row.ReadOnly);
    }
};

template <>
struct TKindRules<TBitBtn> {
    static constexpr bool TabStop = true, AlignedBottom = false;
    static void SetUp(TBitBtn &button, const TControlDesign &row, const TBinding &binding) {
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
};

template <>
struct TKindRules<TStatusBar> {
    static constexpr bool TabStop = false, AlignedBottom = true;
    static void SetUp(TStatusBar &bar, const TControlDesign &row, const TBinding &) {
        bar.SetSimpleText(std::string(row.Text));
    }
};

template <class Control>
void SetUpAs(TControl &control, const TControlDesign &row, const TBinding &binding) {
    TKindRules<Control>::SetUp(static_cast<Control &>(control), row, binding);
}

}  // namespace

// What a design's kind makes, whether it takes the focus, whether it lies
// along the bottom outside the controls' extent, and what of its row it takes.
struct TForm::TKind {
    std::string_view Name;
    std::unique_ptr<TControl> (*Make)(TForm &form, std::string name);
    bool TabStop;
    bool AlignedBottom;
    void (*Setup)(TControl &control, const TControlDesign &row, const TBinding &binding);
};

namespace {

template <class... Kinds>
constexpr std::array<TForm::TKind, sizeof...(Kinds)> KindsOf(TKindList<Kinds...>) {
    return {TForm::TKind{Kinds::kClassName, Make<Kinds>, TKindRules<Kinds>::TabStop,
                         TKindRules<Kinds>::AlignedBottom, SetUpAs<Kinds>}...};
}

constexpr auto kKinds = KindsOf(TControlKinds{});

const TForm::TKind &FindKind(std::string_view name) {
    for (const TForm::TKind &kind : kKinds)
        if (kind.Name == name) return kind;
    throw Exception(DesignFaultMessage({TDesignFault::TWhat::UnknownKind, name}, {}));
}

}  // namespace

std::string DesignFaultMessage(const TDesignFault &fault, std::string_view className) {
    using Fault = TDesignFault::TWhat;
    const std::string name(fault.Name), other(fault.Other), table(className);
    switch (fault.What) {
    case Fault::None: break;
    case Fault::UnknownKind: return "The design names the unknown control kind " + name;
    case Fault::UnpublishedField: return "The design names " + name + ", which " + table + " does not publish";
    case Fault::FieldOfAnotherKind: return "The field " + name + " of " + table + " cannot hold a " + other;
    case Fault::UnpublishedHandler:
        return "The design names the handler " + name + ", which " + table + " does not publish";
    case Fault::NotALabel: return "The design has " + name + " name an edit field, which only a label does";
    case Fault::NotAnEdit:
        return "The design's label " + name + " names " + other + ", which is no edit field of the form";
    }
    return {};
}

// A control as the design made it: its row, its kind and the control.
struct TForm::TMade {
    const TControlDesign &Row;
    const TKind &Kind;
    TControl &Control;
};

TForm::TForm() : TControl(nullptr, {}), peer_(backend::NewForm(*this)) { SetPeer(*peer_); }

TForm::~TForm() {
    peer_->BeginDestroy();
    // The controls' peers live in the form's window: they go first.
    controlsInOrder_.clear();
    tabOrder_.clear();
    alignedControls_.clear();
    alignedHeights_.clear();
    controls_.clear();
}

int TForm::ScreenPixelsPerInch() {
    return Application != nullptr ? Application->Peer().ScreenPixelsPerInch() : kDefaultPixelsPerInch;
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
    // The check a static_assert beside the design makes when building.
    if (const TDesignFault fault = binding.FaultOf(design); !fault.Fits())
        throw Exception(DesignFaultMessage(fault, binding.ClassName()));
    TakeCaptionAndBounds(design);
    TakeFont(design, pixelsPerInch);
    const std::vector<TMade> made = MakeControls(design, binding);
    TakeTabOrder(made);
    NameLabelFields(made);
    OnShow = binding.Handler(design.OnShow);
    TakeExtent(made);
    ArrangeAligned();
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
// field of its name, its hint and the kind's setup given, then placed; a
// control along the bottom keeps only its height, and is placed once the
// extent is known.
std::vector<TForm::TMade> TForm::MakeControls(const TFormDesign &design, const TBinding &binding) {
    std::vector<TMade> made;
    for (const TControlDesign &row : design.Controls) {
        const TKind &kind = FindKind(row.Kind);
        controls_.push_back(kind.Make(*this, std::string(row.Name)));
        TControl &control = *controls_.back();
        controlsInOrder_.push_back(&control);
        made.push_back({row, kind, control});
        binding.BindField(row.Name, control);
        control.SetHint(std::string(row.Hint));
        kind.Setup(control, row, binding);
        const TRect scaled = ScaledBounds(row.Bounds, textHeight_, design.TextHeight);
        if (kind.AlignedBottom) {
            alignedControls_.push_back(&control);
            alignedHeights_.push_back(scaled.Height);
        } else {
            control.SetBounds(scaled);
        }
    }
    return made;
}

// The controls of a kind that takes the focus and have a place in the order,
// by that place; equal places keep the design's order.
void TForm::TakeTabOrder(const std::vector<TMade> &made) {
    std::vector<std::pair<int, TControl *>> tabStops;
    for (const TMade &control : made)
        if (control.Kind.TabStop && control.Row.TabOrder != kNoTabOrder)
            tabStops.emplace_back(control.Row.TabOrder, &control.Control);
    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &stop : tabStops) tabOrder_.push_back(stop.second);
    peer_->SetTabOrder(tabOrder_);
}

// Each label's field by its name, once every control is made: a label
// may name a field that the design makes after it (FitOfDesign has made
// sure that it is a label naming an edit).
void TForm::NameLabelFields(const std::vector<TMade> &made) {
    for (const TMade &control : made) {
        if (control.Row.FocusControl.empty()) continue;
        auto *label = dynamic_cast<TLabel *>(&control.Control);
        auto *field = dynamic_cast<TEdit *>(FindControl(control.Row.FocusControl));
        if (label != nullptr && field != nullptr) label->SetFocusControl(*field);
    }
}

// The client area the controls need: as far right and down as they reach
// where they were placed (a label has sized itself to its caption), and
// below that the height of those that lie along the bottom.
void TForm::TakeExtent(const std::vector<TMade> &made) {
    int right = 0;
    int bottom = 0;
    for (const TMade &control : made) {
        if (control.Kind.AlignedBottom) continue;
        const TRect placed = control.Control.Bounds();
        right = std::max(right, placed.Right());
        bottom = std::max(bottom, placed.Bottom());
    }
    int alignedHeight = 0;
    for (const int height : alignedHeights_) alignedHeight += height;
    extent_ = {right, bottom + alignedHeight};
    peer_->SetClientExtent(extent_);
}

// From the bottom up: the last one made lies lowest, each one above the next.
void TForm::ArrangeAligned() noexcept {
    const TSize area = peer_->ClientSize();
    int bottom = area.Height;
    for (std::size_t i = alignedControls_.size(); i-- > 0;) {
        bottom -= alignedHeights_[i];
        alignedControls_[i]->SetBounds({0, bottom, area.Width, alignedHeights_[i]});
    }
}

void TForm::ClientResized() noexcept { ArrangeAligned(); }

TControl *TForm::NextTabStop(const TControl *from, bool forwards) const {
    if (tabOrder_.empty()) return nullptr;
    const std::size_t count = tabOrder_.size();
    const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), from);
    if (at == tabOrder_.end()) return forwards ? tabOrder_.front() : tabOrder_.back();
    const auto index = static_cast<std::size_t>(at - tabOrder_.begin());
    return tabOrder_[(index + (forwards ? 1 : count - 1)) % count];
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
