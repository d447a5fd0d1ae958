// The error report on Windows, behind the application peer's ShowMessageBox
// (Backend.h): the system's message box, modal to the program.
#pragma once

#include <string>

#include "MessageBox.h"
#include "ReportBoxText.h"

namespace platform::win32 {

// Returns kOkPressed, or 0 when the system could not show the box.
int ShowReportBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind);

}  // namespace platform::win32
