/*
 * Sends a box to the first of three places that exists: the installed replacement, the
 * application's peer, or stderr.
 */
#include "MessageBox.h"

#include <cstdio>
#include <utility>

#include "ReportBoxText.h"
#include "TApplication.h"

namespace platform {
namespace {

// Being a local static, it is constructed at first use, so a replacement can be set even during
// the initialisation of other files' statics.
MessageBoxFunction &Replacement() {
    static MessageBoxFunction replacement;
    return replacement;
}

}  // namespace

int ShowMessageBox(const std::string &text, const std::string &caption, TMessageBoxKind kind) {
    return ShowMessageBox(text, caption, kind, std::nullopt);
}

int ShowMessageBox(const std::string &text, const std::string &caption, TMessageBoxKind kind,
                   const std::optional<TextSpan> &quoted) {
    if (Replacement()) return Replacement()(text, caption, kind);
    if (Application != nullptr)
        return Application->Peer().ShowMessageBox(BoxReport(text, quoted), caption, kind);
    // No window system to show it on.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // Nobody can press a button here, so callers get the same answer as from a closed box.
    return kOkPressed;
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) {
    return std::exchange(Replacement(), std::move(function));
}

}  // namespace platform
