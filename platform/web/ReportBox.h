// The error report in the page, behind the application peer's ShowMessageBox
// (Backend.h): a modal dialog the page takes no other input beside; returns
// once it is closed.
#pragma once

#include <optional>
#include <string>

#include "Exception.h"

namespace platform::web {

int ShowReportBox(const std::string &text, const std::string &caption, unsigned flags,
                  const std::optional<TextSpan> &quoted);

}  // namespace platform::web
