// The table of subcommands: a new one is a row here and a file of its own.
#include "Subcommand.h"

#include <array>

#include "CheckCommands.h"
#include "ConversionCommands.h"

namespace cli {

namespace {

const std::array<const Subcommand *, 5> kSubcommands{&kMkTimeCommand, &kLocalTimeCommand, &kGmTimeCommand,
                                                     &kCheckCommand, &kExplainCommand};

}  // namespace

std::span<const Subcommand *const> Subcommands() { return kSubcommands; }

std::string SubcommandNames() {
    std::string names;
    for (std::size_t i = 0; i < kSubcommands.size(); ++i) {
        if (i != 0) names += i + 1 == kSubcommands.size() ? " or " : ", ";
        names += kSubcommands[i]->name;
    }
    return names;
}

}  // namespace cli
