/*
 * Opens a message box through one replaceable function: both MessageBox overloads end in the
 * function that SetMessageBoxFunction stored, or in ShowReportBox while the slot is empty.
 */
#include "MessageBox.h"

#include <utility>

#include "ReportBox.h"

namespace platform {
namespace {

// Empty while the system's box is in place.
MessageBoxFunction &Replacement() {
    static MessageBoxFunction replacement;
    return replacement;
}

int SystemMessageBox(const std::string &text, const std::string &caption, unsigned flags) {
    return ShowReportBox(text, std::nullopt, caption, flags);
}

}  // namespace

int MessageBox(const std::string &text, const std::string &caption, unsigned flags) {
    return MessageBox(text, caption, flags, std::nullopt);
}

int MessageBox(const std::string &text, const std::string &caption, unsigned flags,
               const std::optional<TextSpan> &quoted) {
    if (Replacement()) return Replacement()(text, caption, flags);
    return ShowReportBox(text, quoted, caption, flags);
}

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) {
    // An empty slot is reported as SystemMessageBox, so the caller gets a function it can call or
    // hand back later.
    MessageBoxFunction previous =
        Replacement() ? std::move(Replacement()) : MessageBoxFunction(SystemMessageBox);
    Replacement() = std::move(function);
    return previous;
}

}  // namespace platform
