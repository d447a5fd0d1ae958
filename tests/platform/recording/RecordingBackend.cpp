/*
 * Implements the factory functions of platform::backend with peers that store or ignore what they
 * are told and answer from values a test sets. The neutral classes call the peers through their
 * interfaces. A test works from the other side: it changes System(), or reaches a peer through
 * PeerOf, and ResizeOuter then calls back into the form. System() and BoxedReports() are shared by
 * the whole process and keep their contents from one test to the next until a test changes them.
 */
#include "RecordingBackend.h"

#include <algorithm>
#include <cctype>

#include "TApplication.h"
#include "TBitBtn.h"
#include "TEdit.h"
#include "TLabel.h"
#include "TStatusBar.h"

namespace recording {

using namespace platform;

TSystem &System() {
    static TSystem system;
    return system;
}

std::vector<TBoxedReport> &BoxedReports() {
    static std::vector<TBoxedReport> reports;
    return reports;
}

// The frame counts on both sides, the caption bar once, and the extent is a lower limit for each
// direction on its own. An outer 504x292 leaves 496x260; with an extent of 600x200 the answer is
// 600x260.
TSize FormPeer::ClientSize() const {
    const int width = bounds_.Width - 2 * kFrame;
    const int height = bounds_.Height - 2 * kFrame - kCaptionBar;
    return {std::max(width, extent_.Width), std::max(height, extent_.Height)};
}

// The new size is stored before the owner is called, so a ClientSize() asked from within
// ClientResized() already gives the new one. SetBounds makes no such call.
void FormPeer::ResizeOuter(TSize size) {
    bounds_.Width = size.Width;
    bounds_.Height = size.Height;
    owner_.ClientResized();
}

// The cast to a reference throws std::bad_cast if the form's peer is of another type.
FormPeer &PeerOf(const TForm &form) { return dynamic_cast<FormPeer &>(form.FormPeer()); }

EditPeer &PeerOf(const TEdit &edit) { return dynamic_cast<EditPeer &>(edit.EditPeer()); }

namespace {

// A control placed where it is told.
template <class Interface>
class ControlPeer : public Interface {
public:
    TRect Bounds() const override { return bounds_; }
    void SetBounds(const TRect &bounds) override { bounds_ = bounds; }
    void SetDescription(const std::string &hint) override { description_ = hint; }

protected:
    TRect bounds_;
    std::string description_;
};

// A label keeps its corner and sizes itself to its caption: 7 pixels a
// byte, 16 high.
class LabelPeer final : public ControlPeer<backend::TLabelPeer> {
public:
    // The width and height passed in are dropped, since Fit() derives both from the caption.
    void SetBounds(const TRect &bounds) override {
        bounds_.Left = bounds.Left;
        bounds_.Top = bounds.Top;
        Fit();
    }
    void SetCaption(const std::string &caption) override {
        caption_ = caption;
        Fit();
    }
    void SetFocusControl(backend::TControlPeer &) override {}

private:
    void Fit() {
        bounds_.Width = 7 * static_cast<int>(caption_.size());
        bounds_.Height = 16;
    }
    std::string caption_;
};

class BitBtnPeer final : public ControlPeer<backend::TBitBtnPeer> {
public:
    void SetCaption(const std::string &) override {}
    void SetGlyph(std::span<const TPicture>) override {}
};

class StatusBarPeer final : public ControlPeer<backend::TStatusBarPeer> {
public:
    void SetSimpleText(const std::string &) override {}
};

class ApplicationPeer final : public backend::TApplicationPeer {
public:
    std::string ExecutableName() const override { return System().ExecutableName; }
    std::string LowerCase(std::string_view text) const override {
        std::string lower(text);
        // std::tolower is undefined for negative values other than EOF, which a plain char above
        // 127 may be, hence the unsigned char.
        for (char &c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lower;
    }
    int ScreenPixelsPerInch() const override { return System().PixelsPerInch; }
    TShowRequest StartupShowRequest() const override { return System().StartupRequest; }
    void SetIconAndTitle(const TPicture *, const std::string &) override {}
    // No loop: the program's Run() returns at once, as after a close.
    void Run() override {}
    void Terminate() override {}
    TControl *ControlUnderPointer() const override { return System().UnderPointer; }
    int ShowMessageBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind) override {
        // Keeps the report's full text and returns at once.
        BoxedReports().push_back({report.full, caption, kind});
        return 0;
    }
};

}  // namespace
}  // namespace recording

namespace platform::backend {

std::unique_ptr<TApplicationPeer> NewApplication(TApplication &, int &, char **) {
    return std::make_unique<recording::ApplicationPeer>();
}
// Only the form's peer is given its owner, which it holds by reference for ResizeOuter, so the
// form must outlive any such call.
std::unique_ptr<TFormPeer> NewForm(TForm &owner) { return std::make_unique<recording::FormPeer>(owner); }
std::unique_ptr<TLabelPeer> NewLabel(TLabel &, TFormPeer &) { return std::make_unique<recording::LabelPeer>(); }
std::unique_ptr<TEditPeer> NewEdit(TEdit &, TFormPeer &) { return std::make_unique<recording::EditPeer>(); }
std::unique_ptr<TBitBtnPeer> NewBitBtn(TBitBtn &, TFormPeer &) { return std::make_unique<recording::BitBtnPeer>(); }
std::unique_ptr<TStatusBarPeer> NewStatusBar(TStatusBar &, TFormPeer &) {
    return std::make_unique<recording::StatusBarPeer>();
}

}  // namespace platform::backend
