// The error report in the page, behind the application peer's ShowMessageBox
// (Backend.h): a modal dialog the page takes no other input beside; returns
// once it is closed.
#pragma once

#include <string>

#include "MessageBox.h"
#include "ReportBoxText.h"

namespace platform::web {

int ShowReportBox(const BoxReport &report, const std::string &caption, TMessageBoxKind kind);

}  // namespace platform::web
