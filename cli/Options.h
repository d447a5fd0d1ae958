// What the command line asks for, as the parser took it (Parse.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Subcommand;

struct Options {
    bool json = false;          // --json
    bool locale = false;        // --locale
    bool lineNumbers = false;   // --line-numbers
    std::optional<std::string> zone;       // --tz ZONE
    const Subcommand *command = nullptr;   // nullptr for a batch
    std::vector<std::string> operands;     // the command's, as given
    std::string batch;                     // a batch's file, "-" for standard input
};

}  // namespace cli
