// mktime, localtime and gmtime as subcommands: the window's three buttons.
#pragma once

#include "Subcommand.h"

namespace cli {

extern const Subcommand kMkTimeCommand;
extern const Subcommand kLocalTimeCommand;
extern const Subcommand kGmTimeCommand;

// The commands of a batch, from standard input or a file (Options::batch).
int RunBatch(const Options &options);

}  // namespace cli
