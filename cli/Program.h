// convert-test from its arguments to its exit status.
#pragma once

#include <string>
#include <vector>

namespace cli {

int RunProgram(const std::vector<std::string> &arguments);

}  // namespace cli
