// The error report's box, behind one replaceable function so that a test can
// see every report instead of a modal window; by default the backend's
// system box (backend::TApplicationPeer::MessageBox).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Exception.h"

namespace platform {

inline constexpr unsigned MB_OK = 0x00;         // one OK button
inline constexpr unsigned MB_ICONERROR = 0x10;  // the stop icon
inline constexpr int IDOK = 1;

// text and caption are UTF-8 and shown as plain text; returns the button pressed.
using MessageBoxFunction = std::function<int(const std::string &text, const std::string &caption,
                                             unsigned flags)>;

// Shows a box modal to the whole program and returns once it is closed.
int MessageBox(const std::string &text, const std::string &caption, unsigned flags);
// The same, with the part of text that is the user's own, which the system's
// box shows isolated from the words around it (a replacement gets text as it is).
int MessageBox(const std::string &text, const std::string &caption, unsigned flags,
               const std::optional<TextSpan> &quoted);

// Puts function in the place of the box; an empty function restores the
// system's. Returns the one it replaced (empty for the system's).
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);

}  // namespace platform
