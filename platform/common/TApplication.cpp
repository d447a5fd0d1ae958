/*
 * Ties the backend's loop to the program's forms, pictures and current hint. The constructor makes
 * the peer first, because the title and icon go through it; forms are adopted next, and Run
 * returns at once without one. While the loop runs, the idle step feeds SetHint, which calls the
 * handler only on a change, and ShowException holds that step still through reporting_.
 */
#include "TApplication.h"

#include "ApplicationTitle.h"
#include "Dispatch.h"
#include "Hint.h"
#include "MessageBox.h"
#include "ReportBoxText.h"
#include "TForm.h"

namespace platform {

TApplication *Application = nullptr;

TApplication::TApplication(int &argc, char **argv, std::span<const TPictureResource> pictures)
    : peer_(backend::NewApplication(*this, argc, argv)) {
    for (const TPictureResource &resource : pictures)
        pictures_.push_back({resource.Name, DecodeXpm(resource.Xpm)});
    title_ = ApplicationTitle(peer_->ExecutableName(),
                              [this](std::string_view text) { return peer_->LowerCase(text); });
    peer_->SetIconAndTitle(Picture("MAINICON"), title_);
    // Set last, so a constructor that throws, on a picture that does not decode for instance,
    // leaves the global pointer as it was.
    Application = this;
}

TApplication::~TApplication() {
    mainForm_ = nullptr;
    // Cleared here, while Application still points to this object; left to member destruction, the
    // forms would go after the pointer is reset.
    forms_.clear();
    if (Application == this) Application = nullptr;
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    if (mainForm_ == nullptr) mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

int TApplication::Run() {
    if (mainForm_ == nullptr) return 0;
    const TShowRequest request = peer_->StartupShowRequest();
    mainForm_->ShowAsRequested(request);
    // A program started from a desktop comes up active; ask for that where no
    // window manager grants it (a minimised start stays in the background).
    if (request != TShowRequest::Minimized) mainForm_->FormPeer().Activate();
    peer_->Run();
    return 0;
}

void TApplication::Terminate() { peer_->Terminate(); }

void TApplication::SetHint(std::string hint) {
    if (hint == hint_) return;
    hint_ = std::move(hint);
    if (onHint_) onHint_(this);
}

void TApplication::ShowException(const std::string &message, const std::optional<TextSpan> &quoted) {
    reporting_ = true;
    // The destructor resets the flag even if showing the box throws; otherwise the hint would stay
    // frozen from then on.
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{reporting_};
    ShowMessageBox(ReportText(message), title_, TMessageBoxKind::Error, quoted);
}

void TApplication::Idle() noexcept {
    Dispatch([this] {
        // While a report is open the hint line stands still.
        if (reporting_) return;
        SetHint(GetLongHint(HintOf(peer_->ControlUnderPointer())));
    });
}

const TPicture *TApplication::Picture(std::string_view name) const {
    for (const NamedPicture &named : pictures_)
        if (named.name == name) return &named.picture;
    return nullptr;
}

}  // namespace platform
