// The command line read into Options by the argument parser (CLI11), with
// its own checks: the number of each command's fields, the required ones,
// and the options that exclude each other. Every refusal is worded here,
// in the program's own sentences.
#pragma once

#include <string>
#include <vector>

#include "Options.h"

namespace cli {

struct Parsed {
    enum class Kind { Run, Help, Version, UsageError } kind = Kind::Run;
    Options options;   // for Run
    std::string text;  // the help or the version (Help, Version), or the usage error's sentence
};

Parsed Parse(const std::vector<std::string> &arguments);

}  // namespace cli
