// The error report's box, behind one replaceable function so that a test can
// see every report instead of a modal window; by default the backend's
// system box (backend::TApplicationPeer::ShowMessageBox).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Exception.h"

namespace platform {

// What a box is, its icon and buttons; each backend shows it as its system's.
enum class TMessageBoxKind {
    Plain,  // one OK button, no icon
    Error,  // the stop icon and one OK button
};
// What a box returns once its OK button has closed it.
inline constexpr int kOkPressed = 1;

// text and caption are UTF-8 and shown as plain text; returns the button pressed.
using MessageBoxFunction = std::function<int(const std::string &text, const std::string &caption,
                                             TMessageBoxKind kind)>;

// Shows a box modal to the whole program and returns once it is closed.
int ShowMessageBox(const std::string &text, const std::string &caption, TMessageBoxKind kind);
// The same, with the part of text that is the user's own, which the system's
// box shows isolated from the words around it (a replacement gets text as it is).
int ShowMessageBox(const std::string &text, const std::string &caption, TMessageBoxKind kind,
                   const std::optional<TextSpan> &quoted);

// Puts function in the place of the box; an empty function restores the
// system's. Returns the one it replaced (empty for the system's).
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);

}  // namespace platform
