// The error report on Windows, behind the application peer's ShowMessageBox
// (Backend.h): the system's message box, modal to the program.
#pragma once

#include <optional>
#include <string>

#include "Exception.h"

namespace platform::win32 {

// Returns kOkPressed, or 0 when the system could not show the box.
int ShowReportBox(const std::string &text, const std::string &caption, unsigned flags,
                  const std::optional<TextSpan> &quoted);

}  // namespace platform::win32
