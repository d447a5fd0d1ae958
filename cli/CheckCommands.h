// check and explain: a time library held against the zone reference in
// every zone asked for, and one local time or time value explained. The
// checker (check/) does the work; these parse its options and print.
#pragma once

#include "Subcommand.h"

namespace cli {

extern const Subcommand kCheckCommand;
extern const Subcommand kExplainCommand;

}  // namespace cli
