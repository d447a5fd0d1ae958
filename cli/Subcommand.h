// The subcommands of convert-test, one row each in Subcommands(): a new one
// is a row and a file of its own (ConversionCommands.cpp holds mktime,
// localtime and gmtime), and the parser takes it from the table.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Options.h"

namespace CLI {
class App;
}

namespace cli {

inline constexpr int kSucceeded = 0;
inline constexpr int kFailed = 1;       // a field, a line or a library call failed
inline constexpr int kUsageError = 2;   // the command line itself, or a file that cannot be read or written

struct Subcommand {
    std::string_view name;
    std::string_view summary;    // its line in the help
    // Declares its operands on its parser, with their numbers and whether
    // they are required, to be taken into operands.
    void (*declare)(CLI::App &parser, std::vector<std::string> &operands);
    // The usage errors in the program's words, after the command's name: an
    // operand too many ("takes one time value (TIME_T)"), and a required one
    // missing ("needs a time value (TIME_T)").
    std::string_view tooMany;
    std::string_view missing;
    // Runs it with the zone and the separator already set; the exit status.
    int (*run)(const Options &options);
};

std::span<const Subcommand *const> Subcommands();

// "mktime, localtime or gmtime": the names for a usage message.
std::string SubcommandNames();

}  // namespace cli
